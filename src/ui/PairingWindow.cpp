/*
 * Shows two trees side by side, XMLTV channels on the left and DVBViewer channels on the right,
 * and lets the user pair, unpair and time them. FLists.Pairs holds the real state, and the trees
 * mirror it: a pairing is a child node under its channel in both. Building a side fills its
 * channel nodes and the map from channel to node first, then hangs the pairings below them through
 * that map. Later edits change the pairs first, then single nodes in both trees, then call
 * Changed, which enables Apply. That enabled state also decides whether closing asks to save.
 */
#include "ui/PairingWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/Folders.h"
#include "pairing/ChannelLists.h"
#include "pairing/Pairings.h"
#include "ui/Accessible.h"
#include "ui/Dialogs.h"
#include "ui/HelpWindows.h"
#include "ui/PairingDialogs.h"

namespace orvex::ui {

namespace {

QTreeView* Tree(TPairingTreeModel* model, const QString& name, QWidget* parent)
{
    auto* tree = new QTreeView(parent);
    tree->setModel(model);
    tree->setHeaderHidden(true);
    // With uniform heights the view measures one row and uses that height for the rest, which
    // keeps long channel lists quick to lay out and scroll.
    tree->setUniformRowHeights(true);
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setAccessibleName(name);
    return tree;
}

} // namespace

// The order matters: the build steps need the models and views from CreateControls, and the
// pairing steps need the node maps that both build steps fill. The window keeps a reference to
// lists, so lists must outlive it.
TfrmPairing::TfrmPairing(TChannelLists& lists, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint), FLists(lists)
{
    setWindowTitle("Pairing of XMLTV Channels and DVBViewer Channels");
    setMinimumSize(300, 300);
    CreateControls();
    CreateMenus();
    CreateShortcuts();
    BuildDVBVTree();
    BuildXMLTVTree();
    AddPairingsToXMLTVTree();
    AddPairingsToDVBVTree();
}

TfrmPairing::~TfrmPairing() = default;

void TfrmPairing::Execute(TChannelLists& lists, QWidget* parent)
{
    TfrmPairing window(lists, parent);
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
}

void TfrmPairing::CreateControls()
{
    FXMLTVModel = new TPairingTreeModel(this);
    FDVBVModel = new TPairingTreeModel(this);
    FSplitter = new QSplitter(Qt::Horizontal, this);

    auto* left = new QWidget(FSplitter);
    lblXMLTVChannels = new QLabel("XMLTV Channels:", left);
    tvXMLTV = Tree(FXMLTVModel, "XMLTV Channels", left);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(lblXMLTVChannels);
    leftLayout->addWidget(tvXMLTV);

    auto* right = new QWidget(FSplitter);
    lblDVBVChannels = new QLabel("DVBViewer Channels:", right);
    tvDVBV = Tree(FDVBVModel, "DVBViewer Channels", right);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(lblDVBVChannels);
    rightLayout->addWidget(tvDVBV);
    FSplitter->addWidget(left);
    FSplitter->addWidget(right);

    btnAutoPair = NamedButton("Auto &Pair...", this);
    btnUnpairAll = NamedButton("&Unpair All", this);
    btnPairSearch = NamedButton("Pair &Search...", this);
    btnExit = NamedButton("E&xit", this);
    btnHelp = NamedButton("&Help!", this);
    btnHelp->setDefault(true);
    btnApply = NamedButton("&Apply", this);
    // The enabled state of this button doubles as the "unsaved changes" flag: Changed sets it and
    // CanClose reads it.
    btnApply->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btnAutoPair, btnUnpairAll, btnPairSearch})
        buttons->addWidget(button);
    buttons->addStretch();
    for (QPushButton* button : {btnApply, btnHelp, btnExit})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FSplitter, 1);
    layout->addLayout(buttons);
    resize(900, 600);

    connect(btnAutoPair, &QPushButton::clicked, this, &TfrmPairing::AutoPair);
    connect(btnUnpairAll, &QPushButton::clicked, this, &TfrmPairing::UnpairAll);
    connect(btnPairSearch, &QPushButton::clicked, this, &TfrmPairing::ShowPairSearch);
    connect(btnExit, &QPushButton::clicked, this, &TfrmPairing::close);
    connect(btnHelp, &QPushButton::clicked, this, [] { HelpWindows().ShowHelpTopic(THelpTopic::Pairing); });
    connect(btnApply, &QPushButton::clicked, this, &TfrmPairing::Apply);
    connect(tvXMLTV, &QTreeView::clicked, this, &TfrmPairing::XMLTVTreeClick);
    connect(tvDVBV, &QTreeView::clicked, this, &TfrmPairing::DVBVTreeClick);
    // Key presses go to the focused tree before the dialog sees them, so Delete is caught by a
    // filter on the tree, in eventFilter.
    tvXMLTV->installEventFilter(this);
}

void TfrmPairing::CreateShortcuts()
{
    const std::pair<Qt::Key, void (TfrmPairing::*)()> keys[] = {
        {Qt::Key_F3, &TfrmPairing::ShowXMLTVSearch},     {Qt::Key_F4, &TfrmPairing::ShowXMLTVHideFilter},
        {Qt::Key_F5, &TfrmPairing::DoXMLTVPrev},         {Qt::Key_F6, &TfrmPairing::DoXMLTVNext},
        {Qt::Key_F7, &TfrmPairing::DoXMLTVPrevUnpaired}, {Qt::Key_F8, &TfrmPairing::DoXMLTVNextUnpaired},
        {Qt::Key_F9, &TfrmPairing::ShowDVBVSearch},      {Qt::Key_F10, &TfrmPairing::ShowDVBVHideFilter},
    };
    for (const auto& [key, command] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, command);
    }
}

QString TfrmPairing::XMLTVText(const TXMLTVChannel& channel) const
{
    return XMLTVChannelText(channel, FDisplay);
}

QString TfrmPairing::DVBVText(const TDVBVChannel& channel, TPathMode mode) const
{
    return DVBVChannelText(channel, mode, FDisplay);
}

// A pair counts as timed when it has a start (tsFrom of 0 or more) or a shift. For example, tsFrom
// -1 with tsAdjust 0 gives piXMLTV, while tsFrom 0 or tsAdjust 5 gives piPairTimed. A null pair
// gives the plain picture.
int TfrmPairing::PairingIcon(const TDVBVChannel& dvbv, const TXMLTVChannel& xmltv) const
{
    const TChannelPair* pair = FLists.Pairs.Items(FLists.Pairs.IndexOf(dvbv.rEPGChannelID, xmltv.ID));
    return pair && (pair->tsFrom >= 0 || pair->tsAdjust != 0) ? piPairTimed : piXMLTV;
}

void TfrmPairing::BuildDVBVTree()
{
    // The found node and the map point into the tree about to be freed, so they are reset before
    // BeginRebuild empties it.
    FDVBVFoundNode = nullptr;
    FDVBVFoundIndex = -1;
    FDVBVNodes.clear();
    FDVBVModel->BeginRebuild();
    if (FDisplay.ListView) {
        for (const auto& channel : FLists.DVBVChannels)
            if (!IsDVBVChannelHidden(*channel, FDVBVHideFilter, FLists.Pairs))
                FDVBVNodes.emplace(channel.get(), FDVBVModel->Add(nullptr, DVBVText(*channel, FDisplay.DVBVPath),
                                                                  ChannelKindIcon(*channel), nullptr, channel.get()));
    } else {
        std::unordered_map<std::string, TPairingNode*> roots;
        std::unordered_map<std::string, TPairingNode*> categories;
        for (const auto& channel : FLists.DVBVChannels) {
            // operator[] inserts a null pointer for a new name, and the reference writes the
            // created node back into that slot, so later channels with the same root reuse it.
            TPairingNode*& root = roots[channel->Root];
            if (!root)
                root = FDVBVModel->Add(nullptr, QString::fromStdString(channel->Root), piRoot);
            // The key joins root and category, so "News" under two roots gives two category nodes.
            // The line break keeps the parts apart: "AB" with "C" and "A" with "BC" would
            // otherwise share a key.
            TPairingNode*& category = categories[channel->Root + '\n' + channel->Category];
            if (!category)
                category = FDVBVModel->Add(root, QString::fromStdString(channel->Category), piCategory);
            if (!IsDVBVChannelHidden(*channel, FDVBVHideFilter, FLists.Pairs))
                FDVBVNodes.emplace(channel.get(), FDVBVModel->Add(category, DVBVText(*channel, FDisplay.DVBVPath),
                                                                  ChannelKindIcon(*channel), nullptr, channel.get()));
        }
        // Category nodes are made before the hide filter is tested, so a category whose channels
        // are all hidden ends up empty and is dropped here. This must run before pairings are
        // added and while the map's pointers are still valid. Root nodes stay, even when they lose
        // their last category.
        for (const auto& [key, category] : categories)
            if (category->Children.empty())
                FDVBVModel->Remove(category);
    }
    FDVBVModel->EndRebuild();
    if (FDisplay.DVBVSorted)
        SortDVBVTree();
}

void TfrmPairing::BuildXMLTVTree()
{
    // Cleared before the rebuild frees the node; otherwise SetXMLTVFocusNode at the end would
    // restore the picture of a node that no longer exists.
    FXMLTVFocusNode = nullptr;
    FXMLTVNodes.clear();
    FXMLTVModel->BeginRebuild();
    for (const auto& channel : FLists.XMLTVChannels)
        if (!IsXMLTVChannelHidden(*channel, FXMLTVHideFilter, FLists.Pairs))
            FXMLTVNodes.emplace(channel.get(), FXMLTVModel->Add(nullptr, XMLTVText(*channel), piXMLTV, channel.get()));
    FXMLTVModel->EndRebuild();
    if (FDisplay.XMLTVSorted)
        FXMLTVModel->SortChildren(nullptr, false);
    TPairingNode* root = FXMLTVModel->Root();
    // Done after sorting, so the current channel is the one shown at the top. With every channel
    // hidden, or none loaded, there is no current channel.
    SetXMLTVFocusNode(root->Children.empty() ? nullptr : root->Children.front().get());
}

// A pairing gets a node only if its DVBViewer channel is in the list and its XMLTV channel has a
// node. A channel that is unknown or hidden by the filter has no entry in the map, so the pair
// stays in FLists.Pairs without being shown. A DVBViewer channel hidden on the right still appears
// here, because it is looked up in the list and not in the other tree.
void TfrmPairing::AddPairingsToXMLTVTree()
{
    for (const auto& pair : FLists.Pairs) {
        if (pair->ID.empty())
            continue;
        TDVBVChannel* dvbv = FLists.DVBVChannels.Find(pair->rEPGChannelID);
        TPairingNode* node = XMLTVNodeOf(FLists.XMLTVChannels.Find(pair->ID));
        if (dvbv && node)
            FXMLTVModel->Add(node, DVBVText(*dvbv, FDisplay.XMLTVPath), ChannelKindIcon(*dvbv), nullptr, dvbv);
    }
}

// The mirror case: here the DVBViewer channel needs a node, while the XMLTV channel only has to be
// in the list.
void TfrmPairing::AddPairingsToDVBVTree()
{
    for (const auto& pair : FLists.Pairs) {
        if (pair->ID.empty())
            continue;
        TPairingNode* node = DVBVNodeOf(FLists.DVBVChannels.Find(pair->rEPGChannelID));
        TXMLTVChannel* xmltv = FLists.XMLTVChannels.Find(pair->ID);
        if (node && xmltv)
            FDVBVModel->Add(node, XMLTVText(*xmltv), PairingIcon(*node->DVBV, *xmltv), xmltv);
    }
}

void TfrmPairing::RebuildXMLTVSide()
{
    BuildXMLTVTree();
    AddPairingsToXMLTVTree();
}

// Pairing nodes are appended after the build has sorted the channels, so they stand in the order
// of FLists.Pairs.
void TfrmPairing::RebuildDVBVSide()
{
    BuildDVBVTree();
    AddPairingsToDVBVTree();
}

TPairingNode* TfrmPairing::DVBVNodeOf(const TDVBVChannel* channel) const
{
    const auto found = FDVBVNodes.find(channel);
    return found == FDVBVNodes.end() ? nullptr : found->second;
}

TPairingNode* TfrmPairing::XMLTVNodeOf(const TXMLTVChannel* channel) const
{
    const auto found = FXMLTVNodes.find(channel);
    return found == FXMLTVNodes.end() ? nullptr : found->second;
}

// The channel level depends on the layout: 0 in the flat list, 2 when grouped (root 0, category 1,
// channel 2). FDisplay.ListView must therefore match the tree as it was last built.
bool TfrmPairing::IsDVBVChannelNode(const TPairingNode* node) const
{
    return node && node->DVBV && node->Level() == (FDisplay.ListView ? 0 : 2);
}

bool TfrmPairing::IsDVBVPairingNode(const TPairingNode* node) const
{
    return node && node->XMLTV && node->Level() == (FDisplay.ListView ? 1 : 3);
}

// Compares plain addresses, so one search serves both trees. The channel must not be null: a
// pairing node leaves one of its two pointers null, so null would match the first child.
TPairingNode* TfrmPairing::PairingNodeUnder(TPairingNode* parent, const void* channel) const
{
    if (!parent)
        return nullptr;
    for (const auto& child : parent->Children)
        if (child->XMLTV == channel || child->DVBV == channel)
            return child.get();
    return nullptr;
}

std::vector<TXMLTVChannel*> TfrmPairing::ShownXMLTVChannels() const
{
    std::vector<TXMLTVChannel*> channels;
    for (const auto& node : FXMLTVModel->Root()->Children)
        channels.push_back(node->XMLTV);
    return channels;
}

// AllNodes also yields roots, categories and pairing nodes, so the level test picks out the
// channels in either layout.
std::vector<TDVBVChannel*> TfrmPairing::ShownDVBVChannels() const
{
    std::vector<TDVBVChannel*> channels;
    for (TPairingNode* node : FDVBVModel->AllNodes())
        if (IsDVBVChannelNode(node))
            channels.push_back(node->DVBV);
    return channels;
}

void TfrmPairing::Changed()
{
    btnApply->setEnabled(true);
}

// Both nodes must be channel nodes. If AddChannelPair reports false, neither tree is touched, so
// they stay in step with the pairs.
void TfrmPairing::DoPair(TPairingNode* xmltvNode, TPairingNode* dvbvNode)
{
    if (!xmltvNode || !dvbvNode || !xmltvNode->XMLTV || !dvbvNode->DVBV)
        return;
    TXMLTVChannel& xmltv = *xmltvNode->XMLTV;
    TDVBVChannel& dvbv = *dvbvNode->DVBV;
    if (!AddChannelPair(FLists.Pairs, dvbv, xmltv))
        return;
    FXMLTVModel->Add(xmltvNode, DVBVText(dvbv, FDisplay.XMLTVPath), ChannelKindIcon(dvbv), nullptr, &dvbv);
    FDVBVModel->Add(dvbvNode, XMLTVText(xmltv), piXMLTV, &xmltv);
    Changed();
}

// Takes the channels out of the nodes first, because Remove frees pairingNode while the channels
// live on in the lists. The XMLTV side may have no node for this channel when it is hidden; the
// lookup then yields null and only the right tree changes.
void TfrmPairing::DoUnpair(TPairingNode* dvbvNode, TPairingNode* pairingNode)
{
    if (!dvbvNode || !pairingNode || !dvbvNode->DVBV || !pairingNode->XMLTV)
        return;
    TDVBVChannel& dvbv = *dvbvNode->DVBV;
    TXMLTVChannel& xmltv = *pairingNode->XMLTV;
    RemoveChannelPair(FLists.Pairs, dvbv, xmltv);
    if (TPairingNode* node = PairingNodeUnder(XMLTVNodeOf(&xmltv), &dvbv))
        FXMLTVModel->Remove(node);
    FDVBVModel->Remove(pairingNode);
    Changed();
}

bool TfrmPairing::IsDVBVPairedVisual(const TPairingNode* xmltvNode, const TPairingNode* dvbvNode) const
{
    if (!xmltvNode || !dvbvNode)
        return false;
    return PairingNodeUnder(const_cast<TPairingNode*>(dvbvNode), xmltvNode->XMLTV) != nullptr;
}

// The cast is unchecked, so the tree must show a TPairingTreeModel directly, with no proxy model
// between.
void TfrmPairing::MoveToNode(QTreeView* tree, TPairingNode* node)
{
    auto* model = static_cast<TPairingTreeModel*>(tree->model());
    const QModelIndex index = model->IndexOf(node);
    tree->scrollTo(index);
    tree->setCurrentIndex(index);
}

// The current channel is marked by its picture and is separate from the view's own selection. The
// node must be a top-level one, since stepping uses its Row as an index into the root's children.
// Null clears the mark.
void TfrmPairing::SetXMLTVFocusNode(TPairingNode* node)
{
    if (FXMLTVFocusNode)
        FXMLTVModel->SetIcon(FXMLTVFocusNode, piXMLTV);
    FXMLTVFocusNode = node;
    if (node) {
        FXMLTVModel->SetIcon(node, piXMLTVCurrent);
        tvXMLTV->scrollTo(FXMLTVModel->IndexOf(node));
    }
}

void TfrmPairing::DoXMLTVNext()
{
    if (!FXMLTVFocusNode)
        return;
    const auto& nodes = FXMLTVModel->Root()->Children;
    const auto next = static_cast<std::size_t>(FXMLTVFocusNode->Row + 1);
    // Wraps round at the end: with 5 channels and Row 4, next is 5, which is out of range, so the
    // first one becomes current. A current node implies the list is not empty, so front() is
    // valid.
    SetXMLTVFocusNode(next < nodes.size() ? nodes[next].get() : nodes.front().get());
}

void TfrmPairing::DoXMLTVPrev()
{
    if (!FXMLTVFocusNode)
        return;
    const auto& nodes = FXMLTVModel->Root()->Children;
    SetXMLTVFocusNode(FXMLTVFocusNode->Row > 0 ? nodes[static_cast<std::size_t>(FXMLTVFocusNode->Row - 1)].get()
                                               : nodes.back().get());
}

// Unpaired means without child nodes, so a pair whose DVBViewer channel is not in the list does
// not count. Unlike DoXMLTVNext, the search stops at the end instead of wrapping, and the caller
// beeps.
TPairingNode* TfrmPairing::FindNextXMLTVUnpairedNode(const TPairingNode* node) const
{
    if (!node)
        return nullptr;
    const auto& nodes = FXMLTVModel->Root()->Children;
    for (auto i = static_cast<std::size_t>(node->Row + 1); i < nodes.size(); ++i)
        if (nodes[i]->Children.empty())
            return nodes[i].get();
    return nullptr;
}

TPairingNode* TfrmPairing::FindPrevXMLTVUnpairedNode(const TPairingNode* node) const
{
    if (!node)
        return nullptr;
    const auto& nodes = FXMLTVModel->Root()->Children;
    // The index is signed so that the countdown can pass 0 and end at -1; an unsigned one would
    // never fall below 0.
    for (int i = node->Row - 1; i >= 0; --i)
        if (nodes[static_cast<std::size_t>(i)]->Children.empty())
            return nodes[static_cast<std::size_t>(i)].get();
    return nullptr;
}

void TfrmPairing::DoXMLTVNextUnpaired()
{
    if (TPairingNode* node = FindNextXMLTVUnpairedNode(FXMLTVFocusNode))
        SetXMLTVFocusNode(node);
    else
        QApplication::beep();
}

void TfrmPairing::DoXMLTVPrevUnpaired()
{
    if (TPairingNode* node = FindPrevXMLTVUnpairedNode(FXMLTVFocusNode))
        SetXMLTVFocusNode(node);
    else
        QApplication::beep();
}

void TfrmPairing::XMLTVTreeClick(const QModelIndex& index)
{
    TPairingNode* node = FXMLTVModel->Node(index);
    if (!node)
        return;
    // This tree has just two levels, so a click on a pairing makes the channel above it current.
    SetXMLTVFocusNode(node->Level() == 0 ? node : node->Parent);
}

// A click on a channel offers to pair it with the current XMLTV channel, unless the two are paired
// already. A click on a pairing offers to unpair it or edit its timings. Root and category nodes
// match neither test and do nothing.
void TfrmPairing::DVBVTreeClick(const QModelIndex& index)
{
    TPairingNode* node = FDVBVModel->Node(index);
    if (IsDVBVChannelNode(node)) {
        if (!FXMLTVFocusNode || IsDVBVPairedVisual(FXMLTVFocusNode, node))
            return;
        if (TfrmAskPair::Ask(this, "PAIR?", *FXMLTVFocusNode->XMLTV, *node->DVBV, TfrmAskPair::TMode::Manual) ==
            TAskAnswer::Yes)
            DoPair(FXMLTVFocusNode, node);
    } else if (IsDVBVPairingNode(node)) {
        switch (TfrmAskPair::Ask(this, "UNPAIR?    (Or Set/Edit Timings)", *node->XMLTV, *node->Parent->DVBV,
                                 TfrmAskPair::TMode::ManualWithTimings)) {
        case TAskAnswer::Yes: DoUnpair(node->Parent, node); break;
        case TAskAnswer::Timings: EditTimings(node); break;
        default: break;
        }
    }
}

// Does the work of DoUnpair from the left tree. It cannot rely on that method, which needs the
// DVBViewer node, because that channel may be hidden on the right.
void TfrmPairing::XMLTVDeletePressed()
{
    TPairingNode* node = FXMLTVModel->Node(tvXMLTV->currentIndex());
    if (!node || node->Level() != 1 || !node->DVBV)
        return;
    TXMLTVChannel& xmltv = *node->Parent->XMLTV;
    TDVBVChannel& dvbv = *node->DVBV;
    if (TfrmAskPair::Ask(this, "UNPAIR?", xmltv, dvbv, TfrmAskPair::TMode::Manual) != TAskAnswer::Yes)
        return;
    RemoveChannelPair(FLists.Pairs, dvbv, xmltv);
    if (TPairingNode* pairing = PairingNodeUnder(DVBVNodeOf(&dvbv), &xmltv))
        FDVBVModel->Remove(pairing);
    // Freed last, after both channels have been used to find the node in the other tree.
    FXMLTVModel->Remove(node);
    Changed();
}

void TfrmPairing::EditTimings(TPairingNode* pairingNode)
{
    TDVBVChannel& dvbv = *pairingNode->Parent->DVBV;
    TXMLTVChannel& xmltv = *pairingNode->XMLTV;
    TChannelPair* pair = FLists.Pairs.Items(FLists.Pairs.IndexOf(dvbv.rEPGChannelID, xmltv.ID));
    if (!pair)
        return;
    // The dialog is given the stored pair itself, so a copy from before is needed to tell whether
    // the timings changed and Apply should be enabled.
    const TChannelPair before = *pair;
    TfrmTimeShare dialog(*pair, xmltv, dvbv, this);
    dialog.exec();
    FDVBVModel->SetIcon(pairingNode, PairingIcon(dvbv, xmltv));
    if (pair->tsFrom != before.tsFrom || pair->tsTo != before.tsTo || pair->tsAdjust != before.tsAdjust)
        Changed();
}

bool TfrmPairing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tvXMLTV && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            XMLTVDeletePressed();
            // Returning true ends the key press here. Delete with a modifier, and other keys, go
            // on to the tree.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmPairing::UnpairAll()
{
    if (TMessageBox::Warning(this, "Warning", "Unpair all. Are you sure?", QMessageBox::Yes | QMessageBox::Cancel,
                             QMessageBox::Cancel) != QMessageBox::Yes)
        return;
    // Takes the last child until none is left, so no iterator into Children is held while Remove
    // shrinks it. The channel nodes themselves stay.
    for (const auto& node : FXMLTVModel->Root()->Children)
        while (!node->Children.empty())
            FXMLTVModel->Remove(node->Children.back().get());
    // The map holds just the channel nodes, so this clears pairings in both layouts without
    // touching roots or categories.
    for (const auto& [channel, node] : FDVBVNodes)
        while (!node->Children.empty())
            FDVBVModel->Remove(node->Children.back().get());
    // Must be tested before Clear, which would make the list look unchanged. Clear also drops
    // pairs that had no node in the trees.
    if (!FLists.Pairs.Empty())
        Changed();
    FLists.Pairs.Clear();
}

void TfrmPairing::Apply()
{
    std::string error;
    if (!SavePairings(Folders().DataFolder, FLists.Pairs, &error))
        TMessageBox::Error(this, "Error", QString::fromStdString(error));
    btnApply->setEnabled(false);
}

bool TfrmPairing::CanClose()
{
    if (!btnApply->isEnabled())
        return true;
    switch (TMessageBox::Question(this, "Confirm", "Pairings are not saved! Save?",
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes: {
        std::string error;
        if (SavePairings(Folders().DataFolder, FLists.Pairs, &error))
            return true;
        // A failed save keeps the window open, so the pairings are not lost with it.
        TMessageBox::Error(this, "Error", QString::fromStdString(error));
        return false;
    }
    // Skips the file only: the changes already made to FLists.Pairs remain in the caller's lists.
    case QMessageBox::No: return true;
    default: return false;
    }
}

void TfrmPairing::reject()
{
    if (CanClose()) {
        // With the flag down, a further pass through CanClose returns true at once, so the
        // question is not asked twice.
        btnApply->setEnabled(false);
        QDialog::reject();
    }
}

} // namespace orvex::ui
