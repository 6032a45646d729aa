/*
 * Shows XMLTV and DVBViewer channels in two trees and lets the user pair, unpair and time them by
 * mouse or keyboard. The pairs themselves are in m_lists.m_pairs; the pairing nodes below the
 * channels mirror them, so pairing and unpairing change the list, patch both trees in place and
 * call changed(). Two maps lead from a channel to its node and hold just the channels the hide
 * filters let through. One XMLTV channel, m_xmltvFocusNode, is the current one, and a click on a
 * DVBViewer channel offers to pair it with that. A tree has to be built before its pairings are
 * added, and rebuilding frees its nodes.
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
#include "ui/Dialogs.h"
#include "ui/HelpWindows.h"
#include "ui/PairingDialogs.h"
#include "widgets/Accessible.h"
#include "widgets/ObjectNames.h"

namespace orvex::ui {

namespace {

QTreeView* tree(PairingTreeModel* model, const QString& name, QWidget* parent)
{
    auto* tree = new QTreeView(parent);
    tree->setModel(model);
    tree->setHeaderHidden(true);
    // Lets the view measure one row instead of all of them, which holds as long as every row has
    // the same height.
    tree->setUniformRowHeights(true);
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setAccessibleName(name);
    return tree;
}

} // namespace

PairingWindow::PairingWindow(ChannelLists& lists, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint), m_lists(lists)
{
    setWindowTitle(tr("Pairing of XMLTV Channels and DVBViewer Channels"));
    setMinimumSize(300, 300);
    // Must come before the trees are built: building fills the models created here and scrolls the
    // XMLTV view to the current channel.
    createControls();
    createMenus();
    createShortcuts();
    buildDVBVTree();
    buildXMLTVTree();
    addPairingsToXMLTVTree();
    addPairingsToDVBVTree();
}

// The override cursor belongs to the application and not to this window, so it would stay in place
// after the window is gone.
PairingWindow::~PairingWindow()
{
    // A best-match run that has not reported back yet never will.
    if (m_bestMatchRunning)
        QApplication::restoreOverrideCursor();
}

// Blocks until the window is closed, because exec() runs its own event loop; the window can
// therefore live on the stack.
void PairingWindow::execute(ChannelLists& lists, QWidget* parent)
{
    PairingWindow window(lists, parent);
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
}

void PairingWindow::createControls()
{
    // The window is the parent of the models because a view does not take ownership of the model
    // it is given.
    m_xmltvModel = new PairingTreeModel(this);
    m_dvbViewerModel = new PairingTreeModel(this);
    m_splitter = new QSplitter(Qt::Horizontal, this);

    // Builds one half of the splitter. Label and view are passed as references to the member
    // pointers, so the call fills in the members.
    const auto side = [this](const QString& caption, const QString& name, PairingTreeModel* model, QLabel*& label,
                             QTreeView*& treeValue) {
        auto* panel = new QWidget(m_splitter);
        label = new QLabel(caption, panel);
        treeValue = tree(model, name, panel);
        auto* layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(label);
        layout->addWidget(treeValue);
        m_splitter->addWidget(panel);
    };
    side(tr("XMLTV Channels:"), tr("XMLTV Channels"), m_xmltvModel, m_xmltvChannelsLabel, m_xmltvTree);
    side(tr("DVBViewer Channels:"), tr("DVBViewer Channels"), m_dvbViewerModel, m_dvbViewerChannelsLabel,
         m_dvbViewerTree);

    m_autoPairButton = namedButton(tr("Auto &Pair..."), this);
    m_unpairAllButton = namedButton(tr("&Unpair All"), this);
    m_pairSearchButton = namedButton(tr("Pair &Search..."), this);
    m_exitButton = namedButton(tr("E&xit"), this);
    m_helpButton = namedButton(tr("&Help!"), this);
    // Enter presses the default button, so unless another button has the focus it opens the help
    // and does not touch the pairs.
    m_helpButton->setDefault(true);
    m_applyButton = namedButton(tr("&Apply"), this);
    // The enabled state of this button doubles as the record of unsaved changes: changed()
    // switches it on, and canClose() reads it to decide whether to ask.
    m_applyButton->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_autoPairButton, m_unpairAllButton, m_pairSearchButton})
        buttons->addWidget(button);
    buttons->addStretch();
    for (QPushButton* button : {m_applyButton, m_helpButton, m_exitButton})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_splitter, 1);
    layout->addLayout(buttons);
    resize(900, 600);
    setObjectNames({{m_xmltvTree, "xmltvTree"},
                    {m_dvbViewerTree, "dvbViewerTree"},
                    {m_autoPairButton, "autoPairButton"},
                    {m_unpairAllButton, "unpairAllButton"},
                    {m_pairSearchButton, "pairSearchButton"},
                    {m_exitButton, "exitButton"},
                    {m_helpButton, "helpButton"},
                    {m_applyButton, "applyButton"}});

    connect(m_autoPairButton, &QPushButton::clicked, this, &PairingWindow::autoPair);
    connect(m_unpairAllButton, &QPushButton::clicked, this, &PairingWindow::unpairAll);
    connect(m_pairSearchButton, &QPushButton::clicked, this, &PairingWindow::showPairSearch);
    // close() ends up in reject(), since QDialog handles its close event that way, so Exit, Escape
    // and the title bar button all pass the question about unsaved pairs.
    connect(m_exitButton, &QPushButton::clicked, this, &PairingWindow::close);
    connect(m_helpButton, &QPushButton::clicked, this, [] { helpWindows().showHelpTopic(HelpTopic::Pairing); });
    connect(m_applyButton, &QPushButton::clicked, this, &PairingWindow::apply);
    connect(m_xmltvTree, &QTreeView::clicked, this, &PairingWindow::xmltvTreeClicked);
    connect(m_dvbViewerTree, &QTreeView::clicked, this, &PairingWindow::dvbViewerTreeClicked);
    // Lets eventFilter() see the Delete key before the tree view handles it.
    m_xmltvTree->installEventFilter(this);
}

void PairingWindow::createShortcuts()
{
    const std::pair<Qt::Key, void (PairingWindow::*)()> keys[] = {
        {Qt::Key_F3, &PairingWindow::showXMLTVSearch},     {Qt::Key_F4, &PairingWindow::showXMLTVHideFilter},
        {Qt::Key_F5, &PairingWindow::doXMLTVPrev},         {Qt::Key_F6, &PairingWindow::doXMLTVNext},
        {Qt::Key_F7, &PairingWindow::doXMLTVPrevUnpaired}, {Qt::Key_F8, &PairingWindow::doXMLTVNextUnpaired},
        {Qt::Key_F9, &PairingWindow::showDVBVSearch},      {Qt::Key_F10, &PairingWindow::showDVBVHideFilter},
    };
    for (const auto& [key, command] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // The keys work whichever control of this window has the focus, but not while one of its
        // modal dialogs is active.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, command);
    }
}

QString PairingWindow::xmltvText(const XMLTVChannel& channel) const
{
    return xmltvChannelText(channel, m_display);
}

QString PairingWindow::dvbvText(const DVBVChannel& channel, PathMode mode) const
{
    return dvbvChannelText(channel, mode, m_display);
}

int PairingWindow::pairingIcon(const DVBVChannel& dvbv, const XMLTVChannel& xmltv) const
{
    // The pair may be missing, and then the plain picture is used. A tsFrom of 0 already counts as
    // timed; tsFrom -1 with tsAdjust 0 does not, while tsFrom -1 with tsAdjust 5 does.
    const ChannelPair* pair = m_lists.m_pairs.items(m_lists.m_pairs.indexOf(dvbv.rEPGChannelID, xmltv.id));
    return pair && (pair->tsFrom >= 0 || pair->tsAdjust != 0) ? PiPairTimed : PiXMLTV;
}

void PairingWindow::buildDVBVTree()
{
    // The search hit and the map point to nodes that beginRebuild() frees, so they are reset
    // first.
    m_dvbViewerFoundNode = nullptr;
    m_dvbViewerFoundIndex = -1;
    m_dvbViewerNodes.clear();
    m_dvbViewerModel->beginRebuild();
    if (m_display.listView) {
        for (const auto& channel : m_lists.m_dvbvChannels)
            if (!isDVBVChannelHidden(*channel, m_dvbViewerHideFilter, m_lists.m_pairs))
                m_dvbViewerNodes.emplace(channel.get(),
                                         m_dvbViewerModel->add(nullptr, dvbvText(*channel, m_display.dvbvPath),
                                                               channelKindIcon(*channel), nullptr, channel.get()));
    } else {
        std::unordered_map<std::string, PairingNode*> roots;
        std::unordered_map<std::string, PairingNode*> categories;
        for (const auto& channel : m_lists.m_dvbvChannels) {
            // A reference into the map: a root seen for the first time yields a null entry, which
            // is filled below and found again by the next channel of that root.
            PairingNode*& root = roots[channel->root];
            if (!root)
                root = m_dvbViewerModel->add(nullptr, QString::fromStdString(channel->root), PiRoot);
            // The root is part of the key, so categories of the same name under different roots
            // stay apart. The line break keeps the two parts distinct: without it, root "A" with
            // category "BC" and root "AB" with category "C" would share one key.
            PairingNode*& category = categories[channel->root + '\n' + channel->category];
            if (!category)
                category = m_dvbViewerModel->add(root, QString::fromStdString(channel->category), PiCategory);
            // Root and category already exist at this point even if the channel is hidden, which
            // is why empty categories are cleared away after the loop.
            if (!isDVBVChannelHidden(*channel, m_dvbViewerHideFilter, m_lists.m_pairs))
                m_dvbViewerNodes.emplace(channel.get(),
                                         m_dvbViewerModel->add(category, dvbvText(*channel, m_display.dvbvPath),
                                                               channelKindIcon(*channel), nullptr, channel.get()));
        }
        // Works because pairings are added later: a category without children here has no visible
        // channel. The map's pointers to removed categories are not used again.
        for (const auto& [key, category] : categories)
            if (category->m_children.empty())
                m_dvbViewerModel->remove(category);
    }
    m_dvbViewerModel->endRebuild();
    if (m_display.dvbvSorted)
        sortDVBVTree();
}

void PairingWindow::buildXMLTVTree()
{
    // Must be null before the nodes are freed, because setXMLTVFocusNode() below would otherwise
    // reset the picture of a node that no longer exists.
    m_xmltvFocusNode = nullptr;
    m_xmltvNodes.clear();
    m_xmltvModel->beginRebuild();
    for (const auto& channel : m_lists.m_xmltvChannels)
        if (!isXMLTVChannelHidden(*channel, m_xmltvHideFilter, m_lists.m_pairs))
            m_xmltvNodes.emplace(channel.get(),
                                 m_xmltvModel->add(nullptr, xmltvText(*channel), PiXMLTV, channel.get()));
    m_xmltvModel->endRebuild();
    // Sorting sends its own layout signals, so it waits until the model reset has ended.
    if (m_display.xmltvSorted)
        m_xmltvModel->sortChildren(nullptr, false);
    PairingNode* root = m_xmltvModel->root();
    // The first visible channel becomes the current one; if the filter hides all of them, there is
    // none.
    setXMLTVFocusNode(root->m_children.empty() ? nullptr : root->m_children.front().get());
}

// Adds a DVBViewer channel below its XMLTV channel for each pair. A pair gets no node if it has no
// id, if one of its channels is not in the lists or if its XMLTV channel is hidden, but it stays
// in the pair list.
void PairingWindow::addPairingsToXMLTVTree()
{
    for (const auto& pair : m_lists.m_pairs) {
        if (pair->id.empty())
            continue;
        DVBVChannel* dvbv = m_lists.m_dvbvChannels.find(pair->rEPGChannelID);
        PairingNode* node = xmltvNodeOf(m_lists.m_xmltvChannels.find(pair->id));
        if (dvbv && node)
            m_xmltvModel->add(node, dvbvText(*dvbv, m_display.xmltvPath), channelKindIcon(*dvbv), nullptr, dvbv);
    }
}

// The counterpart for the DVBViewer tree. Here the picture shows whether the pair has timings,
// whereas in the XMLTV tree it shows the kind of channel.
void PairingWindow::addPairingsToDVBVTree()
{
    for (const auto& pair : m_lists.m_pairs) {
        if (pair->id.empty())
            continue;
        PairingNode* node = dvbvNodeOf(m_lists.m_dvbvChannels.find(pair->rEPGChannelID));
        XMLTVChannel* xmltv = m_lists.m_xmltvChannels.find(pair->id);
        if (node && xmltv)
            m_dvbViewerModel->add(node, xmltvText(*xmltv), pairingIcon(*node->m_dvbv, *xmltv), xmltv);
    }
}

// Pairing nodes are lost with the old tree, so they have to be added again after each build. Node
// pointers taken before this call are no longer valid.
void PairingWindow::rebuildXMLTVSide()
{
    buildXMLTVTree();
    addPairingsToXMLTVTree();
}

void PairingWindow::rebuildDVBVSide()
{
    buildDVBVTree();
    addPairingsToDVBVTree();
}

// Gives null for a hidden channel and also for a null argument, as no null key is stored; callers
// can pass on the result of a failed lookup.
PairingNode* PairingWindow::dvbvNodeOf(const DVBVChannel* channel) const
{
    const auto found = m_dvbViewerNodes.find(channel);
    return found == m_dvbViewerNodes.end() ? nullptr : found->second;
}

PairingNode* PairingWindow::xmltvNodeOf(const XMLTVChannel* channel) const
{
    const auto found = m_xmltvNodes.find(channel);
    return found == m_xmltvNodes.end() ? nullptr : found->second;
}

bool PairingWindow::isDVBVChannelNode(const PairingNode* node) const
{
    // Channels are at level 2, below root and category, or at level 0 in the list view, where
    // those two levels do not exist. Pairing nodes are one level deeper.
    return node && node->m_dvbv && node->level() == (m_display.listView ? 0 : 2);
}

bool PairingWindow::isDVBVPairingNode(const PairingNode* node) const
{
    return node && node->m_xmltv && node->level() == (m_display.listView ? 1 : 3);
}

// Compares addresses, so the channel must be the very object the node was made with. It must not
// be null: a pairing node has one of its two channel pointers unset, and null would match that
// one.
PairingNode* PairingWindow::pairingNodeUnder(PairingNode* parent, const void* channel) const
{
    if (!parent)
        return nullptr;
    for (const auto& child : parent->m_children)
        if (child->m_xmltv == channel || child->m_dvbv == channel)
            return child.get();
    return nullptr;
}

// Follows the order on screen and leaves out hidden channels, because it reads the tree and not
// the channel list.
std::vector<XMLTVChannel*> PairingWindow::shownXMLTVChannels() const
{
    std::vector<XMLTVChannel*> channels;
    for (const auto& node : m_xmltvModel->root()->m_children)
        channels.push_back(node->m_xmltv);
    return channels;
}

std::vector<DVBVChannel*> PairingWindow::shownDVBVChannels() const
{
    std::vector<DVBVChannel*> channels;
    for (PairingNode* node : m_dvbViewerModel->allNodes())
        if (isDVBVChannelNode(node))
            channels.push_back(node->m_dvbv);
    return channels;
}

void PairingWindow::changed()
{
    m_applyButton->setEnabled(true);
}

// Offers that lack a node or a channel are ignored. The new nodes go to the end of their parents'
// children, and the hide filters are not applied again, so a channel stays visible even if its new
// pair would now hide it.
void PairingWindow::doPair(PairingNode* xmltvNode, PairingNode* dvbvNode)
{
    if (!xmltvNode || !dvbvNode || !xmltvNode->m_xmltv || !dvbvNode->m_dvbv)
        return;
    XMLTVChannel& xmltv = *xmltvNode->m_xmltv;
    DVBVChannel& dvbv = *dvbvNode->m_dvbv;
    // False means that no pair was added, so the trees and the Apply button stay as they are.
    if (!addChannelPair(m_lists.m_pairs, dvbv, xmltv))
        return;
    m_xmltvModel->add(xmltvNode, dvbvText(dvbv, m_display.xmltvPath), channelKindIcon(dvbv), nullptr, &dvbv);
    m_dvbViewerModel->add(dvbvNode, xmltvText(xmltv), PiXMLTV, &xmltv);
    changed();
}

void PairingWindow::doUnpair(PairingNode* dvbvNode, PairingNode* pairingNode)
{
    if (!dvbvNode || !pairingNode || !dvbvNode->m_dvbv || !pairingNode->m_xmltv)
        return;
    // These refer to the channels and not to the nodes, so they stay valid while the nodes are
    // removed.
    DVBVChannel& dvbv = *dvbvNode->m_dvbv;
    XMLTVChannel& xmltv = *pairingNode->m_xmltv;
    removeChannelPair(m_lists.m_pairs, dvbv, xmltv);
    // The XMLTV channel may be hidden by its filter; then there is no node on that side to remove.
    if (PairingNode* node = pairingNodeUnder(xmltvNodeOf(&xmltv), &dvbv))
        m_xmltvModel->remove(node);
    m_dvbViewerModel->remove(pairingNode);
    changed();
}

// Looks at the nodes and not at the pair list, so it answers for what the tree shows. The cast is
// needed just for the parameter type; the search changes nothing.
bool PairingWindow::isDVBVPairedVisual(const PairingNode* xmltvNode, const PairingNode* dvbvNode) const
{
    if (!xmltvNode || !dvbvNode)
        return false;
    return pairingNodeUnder(const_cast<PairingNode*>(dvbvNode), xmltvNode->m_xmltv) != nullptr;
}

void PairingWindow::moveToNode(QTreeView* tree, PairingNode* node)
{
    auto* model = static_cast<PairingTreeModel*>(tree->model());
    const QModelIndex index = model->indexOf(node);
    // Also expands collapsed parents, so the node becomes visible.
    tree->scrollTo(index);
    tree->setCurrentIndex(index);
}

// Expects a top-level node of the XMLTV tree or null. The old node gets its normal picture back
// first, so that one node at most carries the mark; the old node must therefore still exist.
void PairingWindow::setXMLTVFocusNode(PairingNode* node)
{
    if (m_xmltvFocusNode)
        m_xmltvModel->setIcon(m_xmltvFocusNode, PiXMLTV);
    m_xmltvFocusNode = node;
    if (node) {
        m_xmltvModel->setIcon(node, PiXMLTVCurrent);
        m_xmltvTree->scrollTo(m_xmltvModel->indexOf(node));
    }
}

void PairingWindow::doXMLTVNext()
{
    if (!m_xmltvFocusNode)
        return;
    const auto& nodes = m_xmltvModel->root()->m_children;
    const auto next = static_cast<std::size_t>(m_xmltvFocusNode->m_row + 1);
    // Wraps around: with three channels and the current one in row 2, next is 3, which is past the
    // end, so row 0 follows. The list cannot be empty here, as the current node is part of it.
    setXMLTVFocusNode(next < nodes.size() ? nodes[next].get() : nodes.front().get());
}

void PairingWindow::doXMLTVPrev()
{
    if (!m_xmltvFocusNode)
        return;
    const auto& nodes = m_xmltvModel->root()->m_children;
    setXMLTVFocusNode(m_xmltvFocusNode->m_row > 0 ? nodes[static_cast<std::size_t>(m_xmltvFocusNode->m_row - 1)].get()
                                                  : nodes.back().get());
}

// Searches from the row after node to the end without wrapping. Unpaired means without a child
// node, so a channel whose pairs all name DVBViewer channels that are not in the list counts as
// unpaired too.
PairingNode* PairingWindow::findNextXMLTVUnpairedNode(const PairingNode* node) const
{
    if (!node)
        return nullptr;
    const auto& nodes = m_xmltvModel->root()->m_children;
    for (auto i = static_cast<std::size_t>(node->m_row + 1); i < nodes.size(); ++i)
        if (nodes[i]->m_children.empty())
            return nodes[i].get();
    return nullptr;
}

PairingNode* PairingWindow::findPrevXMLTVUnpairedNode(const PairingNode* node) const
{
    if (!node)
        return nullptr;
    const auto& nodes = m_xmltvModel->root()->m_children;
    // Counts with a signed type so that the loop can end at -1; an unsigned index would wrap at 0
    // and never become negative.
    for (int i = node->m_row - 1; i >= 0; --i)
        if (nodes[static_cast<std::size_t>(i)]->m_children.empty())
            return nodes[static_cast<std::size_t>(i)].get();
    return nullptr;
}

void PairingWindow::doXMLTVNextUnpaired()
{
    // With no further unpaired channel, the current one stays and a beep tells the user.
    if (PairingNode* node = findNextXMLTVUnpairedNode(m_xmltvFocusNode))
        setXMLTVFocusNode(node);
    else
        QApplication::beep();
}

void PairingWindow::doXMLTVPrevUnpaired()
{
    if (PairingNode* node = findPrevXMLTVUnpairedNode(m_xmltvFocusNode))
        setXMLTVFocusNode(node);
    else
        QApplication::beep();
}

void PairingWindow::xmltvTreeClicked(const QModelIndex& index)
{
    PairingNode* node = m_xmltvModel->node(index);
    if (!node)
        return;
    // A click on a pairing node selects the XMLTV channel above it, so the current node is always
    // a top-level one.
    setXMLTVFocusNode(node->level() == 0 ? node : node->m_parent);
}

void PairingWindow::dvbViewerTreeClicked(const QModelIndex& index)
{
    PairingNode* node = m_dvbViewerModel->node(index);
    if (isDVBVChannelNode(node)) {
        // Nothing is asked without a current XMLTV channel, or when the two are already shown as
        // paired.
        if (!m_xmltvFocusNode || isDVBVPairedVisual(m_xmltvFocusNode, node))
            return;
        if (AskPairDialog::ask(this, tr("PAIR?"), *m_xmltvFocusNode->m_xmltv, *node->m_dvbv,
                               AskPairDialog::Mode::Manual) == AskAnswer::Yes)
            doPair(m_xmltvFocusNode, node);
    } else if (isDVBVPairingNode(node)) {
        switch (AskPairDialog::ask(this, tr("UNPAIR?    (Or Set/Edit Timings)"), *node->m_xmltv,
                                   *node->m_parent->m_dvbv, AskPairDialog::Mode::ManualWithTimings)) {
        // Here the parent is the DVBViewer channel's node. The clicked node is freed by doUnpair()
        // and must not be used afterwards.
        case AskAnswer::Yes: doUnpair(node->m_parent, node); break;
        case AskAnswer::Timings: editTimings(node); break;
        default: break;
        }
    }
}

void PairingWindow::xmltvDeletePressed()
{
    PairingNode* node = m_xmltvModel->node(m_xmltvTree->currentIndex());
    // Delete acts on pairing nodes, which are at level 1; on a channel row it does nothing.
    if (!node || node->level() != 1 || !node->m_dvbv)
        return;
    XMLTVChannel& xmltv = *node->m_parent->m_xmltv;
    DVBVChannel& dvbv = *node->m_dvbv;
    if (AskPairDialog::ask(this, tr("UNPAIR?"), xmltv, dvbv, AskPairDialog::Mode::Manual) != AskAnswer::Yes)
        return;
    removeChannelPair(m_lists.m_pairs, dvbv, xmltv);
    // Does the work of doUnpair() from the other side: the XMLTV node is known and its counterpart
    // has to be looked up, which fails harmlessly when the DVBViewer channel is hidden.
    if (PairingNode* pairing = pairingNodeUnder(dvbvNodeOf(&dvbv), &xmltv))
        m_dvbViewerModel->remove(pairing);
    m_xmltvModel->remove(node);
    changed();
}

void PairingWindow::editTimings(PairingNode* pairingNode)
{
    DVBVChannel& dvbv = *pairingNode->m_parent->m_dvbv;
    XMLTVChannel& xmltv = *pairingNode->m_xmltv;
    ChannelPair* pair = m_lists.m_pairs.items(m_lists.m_pairs.indexOf(dvbv.rEPGChannelID, xmltv.id));
    if (!pair)
        return;
    // The copy is what tells whether the dialog changed anything. Its result is not looked at:
    // leaving the timings as they were does not enable Apply, while a tsAdjust going from 0 to 5
    // does and also brings up the timed picture.
    const ChannelPair before = *pair;
    TimeShareDialog dialog(*pair, xmltv, dvbv, this);
    dialog.exec();
    m_dvbViewerModel->setIcon(pairingNode, pairingIcon(dvbv, xmltv));
    if (pair->tsFrom != before.tsFrom || pair->tsTo != before.tsTo || pair->tsAdjust != before.tsAdjust)
        changed();
}

bool PairingWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_xmltvTree && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            xmltvDeletePressed();
            // Swallows the key so that the tree does not handle it as well. Delete together with
            // Shift or Ctrl takes the normal way.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PairingWindow::unpairAll()
{
    if (MessageBox::warning(this, tr("Warning"), tr("Unpair all. Are you sure?"),
                            QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel) != QMessageBox::Yes)
        return;
    // Channel nodes stay, and just their pairing nodes go. Taking the last child each time leaves
    // no siblings to renumber and avoids looping over a vector while it shrinks.
    for (const auto& node : m_xmltvModel->root()->m_children)
        while (!node->m_children.empty())
            m_xmltvModel->remove(node->m_children.back().get());
    for (const auto& [channel, node] : m_dvbViewerNodes)
        while (!node->m_children.empty())
            m_dvbViewerModel->remove(node->m_children.back().get());
    // Has to be tested before the list is cleared. It asks the list and not the trees, because
    // pairs of hidden channels have no nodes but are deleted as well.
    if (!m_lists.m_pairs.empty())
        changed();
    m_lists.m_pairs.clear();
}

void PairingWindow::apply()
{
    if (!savePairings(folders().m_dataFolder, m_lists.m_pairs, nullptr))
        showSaveFailed();
    m_applyButton->setEnabled(false);
}

// The window's words for SavePairingsFailedText, the one way a save fails.
void PairingWindow::showSaveFailed()
{
    MessageBox::error(
        this, tr("Error"),
        tr("Could not write file Pairings.xml\r\nPlease if possible rename Pairings.bak to Pairings.xml"));
}

// Returns whether the window may close. Without changes it does so silently; otherwise Yes closes
// after a successful save, No closes without writing the file, and Cancel keeps the window open.
bool PairingWindow::canClose()
{
    if (!m_applyButton->isEnabled())
        return true;
    switch (MessageBox::question(this, tr("Confirm"), tr("Pairings are not saved! Save?"),
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes: {
        if (savePairings(folders().m_dataFolder, m_lists.m_pairs, nullptr))
            return true;
        // A failed save keeps the window open, so the pairings are not lost with it.
        showSaveFailed();
        return false;
    }
    case QMessageBox::No: return true;
    default: return false;
    }
}

void PairingWindow::reject()
{
    if (canClose()) {
        // With the mark for unsaved changes cleared, another pass through here while the window
        // closes does not ask again.
        m_applyButton->setEnabled(false);
        QDialog::reject();
    }
}

} // namespace orvex::ui
