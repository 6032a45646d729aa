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

QTreeView* Tree(PairingTreeModel* model, const QString& name, QWidget* parent)
{
    auto* tree = new QTreeView(parent);
    tree->setModel(model);
    tree->setHeaderHidden(true);
    tree->setUniformRowHeights(true);
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setAccessibleName(name);
    return tree;
}

} // namespace

PairingWindow::PairingWindow(TChannelLists& lists, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint), m_lists(lists)
{
    setWindowTitle(tr("Pairing of XMLTV Channels and DVBViewer Channels"));
    setMinimumSize(300, 300);
    CreateControls();
    CreateMenus();
    CreateShortcuts();
    BuildDVBVTree();
    BuildXMLTVTree();
    AddPairingsToXMLTVTree();
    AddPairingsToDVBVTree();
}

PairingWindow::~PairingWindow()
{
    // A best-match run that has not reported back yet never will.
    if (m_bestMatchRunning)
        QApplication::restoreOverrideCursor();
}

void PairingWindow::Execute(TChannelLists& lists, QWidget* parent)
{
    PairingWindow window(lists, parent);
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
}

void PairingWindow::CreateControls()
{
    m_xmltvModel = new PairingTreeModel(this);
    m_dvbViewerModel = new PairingTreeModel(this);
    m_splitter = new QSplitter(Qt::Horizontal, this);

    const auto side = [this](const QString& caption, const QString& name, PairingTreeModel* model, QLabel*& label,
                             QTreeView*& tree) {
        auto* panel = new QWidget(m_splitter);
        label = new QLabel(caption, panel);
        tree = Tree(model, name, panel);
        auto* layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(label);
        layout->addWidget(tree);
        m_splitter->addWidget(panel);
    };
    side(tr("XMLTV Channels:"), tr("XMLTV Channels"), m_xmltvModel, m_xmltvChannelsLabel, m_xmltvTree);
    side(tr("DVBViewer Channels:"), tr("DVBViewer Channels"), m_dvbViewerModel, m_dvbViewerChannelsLabel,
         m_dvbViewerTree);

    m_autoPairButton = NamedButton(tr("Auto &Pair..."), this);
    m_unpairAllButton = NamedButton(tr("&Unpair All"), this);
    m_pairSearchButton = NamedButton(tr("Pair &Search..."), this);
    m_exitButton = NamedButton(tr("E&xit"), this);
    m_helpButton = NamedButton(tr("&Help!"), this);
    m_helpButton->setDefault(true);
    m_applyButton = NamedButton(tr("&Apply"), this);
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

    connect(m_autoPairButton, &QPushButton::clicked, this, &PairingWindow::AutoPair);
    connect(m_unpairAllButton, &QPushButton::clicked, this, &PairingWindow::UnpairAll);
    connect(m_pairSearchButton, &QPushButton::clicked, this, &PairingWindow::ShowPairSearch);
    connect(m_exitButton, &QPushButton::clicked, this, &PairingWindow::close);
    connect(m_helpButton, &QPushButton::clicked, this, [] { HelpWindows().ShowHelpTopic(HelpTopic::Pairing); });
    connect(m_applyButton, &QPushButton::clicked, this, &PairingWindow::Apply);
    connect(m_xmltvTree, &QTreeView::clicked, this, &PairingWindow::xmltvTreeClicked);
    connect(m_dvbViewerTree, &QTreeView::clicked, this, &PairingWindow::dvbViewerTreeClicked);
    m_xmltvTree->installEventFilter(this);
}

void PairingWindow::CreateShortcuts()
{
    const std::pair<Qt::Key, void (PairingWindow::*)()> keys[] = {
        {Qt::Key_F3, &PairingWindow::ShowXMLTVSearch},     {Qt::Key_F4, &PairingWindow::ShowXMLTVHideFilter},
        {Qt::Key_F5, &PairingWindow::DoXMLTVPrev},         {Qt::Key_F6, &PairingWindow::DoXMLTVNext},
        {Qt::Key_F7, &PairingWindow::DoXMLTVPrevUnpaired}, {Qt::Key_F8, &PairingWindow::DoXMLTVNextUnpaired},
        {Qt::Key_F9, &PairingWindow::ShowDVBVSearch},      {Qt::Key_F10, &PairingWindow::ShowDVBVHideFilter},
    };
    for (const auto& [key, command] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, command);
    }
}

QString PairingWindow::XMLTVText(const TXMLTVChannel& channel) const
{
    return XMLTVChannelText(channel, m_display);
}

QString PairingWindow::DVBVText(const TDVBVChannel& channel, PathMode mode) const
{
    return DVBVChannelText(channel, mode, m_display);
}

int PairingWindow::PairingIcon(const TDVBVChannel& dvbv, const TXMLTVChannel& xmltv) const
{
    const TChannelPair* pair = m_lists.Pairs.Items(m_lists.Pairs.IndexOf(dvbv.rEPGChannelID, xmltv.ID));
    return pair && (pair->tsFrom >= 0 || pair->tsAdjust != 0) ? piPairTimed : piXMLTV;
}

void PairingWindow::BuildDVBVTree()
{
    m_dvbViewerFoundNode = nullptr;
    m_dvbViewerFoundIndex = -1;
    m_dvbViewerNodes.clear();
    m_dvbViewerModel->BeginRebuild();
    if (m_display.ListView) {
        for (const auto& channel : m_lists.DVBVChannels)
            if (!IsDVBVChannelHidden(*channel, m_dvbViewerHideFilter, m_lists.Pairs))
                m_dvbViewerNodes.emplace(channel.get(),
                                         m_dvbViewerModel->Add(nullptr, DVBVText(*channel, m_display.DVBVPath),
                                                               ChannelKindIcon(*channel), nullptr, channel.get()));
    } else {
        std::unordered_map<std::string, PairingNode*> roots;
        std::unordered_map<std::string, PairingNode*> categories;
        for (const auto& channel : m_lists.DVBVChannels) {
            PairingNode*& root = roots[channel->Root];
            if (!root)
                root = m_dvbViewerModel->Add(nullptr, QString::fromStdString(channel->Root), piRoot);
            PairingNode*& category = categories[channel->Root + '\n' + channel->Category];
            if (!category)
                category = m_dvbViewerModel->Add(root, QString::fromStdString(channel->Category), piCategory);
            if (!IsDVBVChannelHidden(*channel, m_dvbViewerHideFilter, m_lists.Pairs))
                m_dvbViewerNodes.emplace(channel.get(),
                                         m_dvbViewerModel->Add(category, DVBVText(*channel, m_display.DVBVPath),
                                                               ChannelKindIcon(*channel), nullptr, channel.get()));
        }
        for (const auto& [key, category] : categories)
            if (category->Children.empty())
                m_dvbViewerModel->Remove(category);
    }
    m_dvbViewerModel->EndRebuild();
    if (m_display.DVBVSorted)
        SortDVBVTree();
}

void PairingWindow::BuildXMLTVTree()
{
    m_xmltvFocusNode = nullptr;
    m_xmltvNodes.clear();
    m_xmltvModel->BeginRebuild();
    for (const auto& channel : m_lists.XMLTVChannels)
        if (!IsXMLTVChannelHidden(*channel, m_xmltvHideFilter, m_lists.Pairs))
            m_xmltvNodes.emplace(channel.get(),
                                 m_xmltvModel->Add(nullptr, XMLTVText(*channel), piXMLTV, channel.get()));
    m_xmltvModel->EndRebuild();
    if (m_display.XMLTVSorted)
        m_xmltvModel->SortChildren(nullptr, false);
    PairingNode* root = m_xmltvModel->Root();
    SetXMLTVFocusNode(root->Children.empty() ? nullptr : root->Children.front().get());
}

void PairingWindow::AddPairingsToXMLTVTree()
{
    for (const auto& pair : m_lists.Pairs) {
        if (pair->ID.empty())
            continue;
        TDVBVChannel* dvbv = m_lists.DVBVChannels.Find(pair->rEPGChannelID);
        PairingNode* node = XMLTVNodeOf(m_lists.XMLTVChannels.Find(pair->ID));
        if (dvbv && node)
            m_xmltvModel->Add(node, DVBVText(*dvbv, m_display.XMLTVPath), ChannelKindIcon(*dvbv), nullptr, dvbv);
    }
}

void PairingWindow::AddPairingsToDVBVTree()
{
    for (const auto& pair : m_lists.Pairs) {
        if (pair->ID.empty())
            continue;
        PairingNode* node = DVBVNodeOf(m_lists.DVBVChannels.Find(pair->rEPGChannelID));
        TXMLTVChannel* xmltv = m_lists.XMLTVChannels.Find(pair->ID);
        if (node && xmltv)
            m_dvbViewerModel->Add(node, XMLTVText(*xmltv), PairingIcon(*node->DVBV, *xmltv), xmltv);
    }
}

void PairingWindow::RebuildXMLTVSide()
{
    BuildXMLTVTree();
    AddPairingsToXMLTVTree();
}

void PairingWindow::RebuildDVBVSide()
{
    BuildDVBVTree();
    AddPairingsToDVBVTree();
}

PairingNode* PairingWindow::DVBVNodeOf(const TDVBVChannel* channel) const
{
    const auto found = m_dvbViewerNodes.find(channel);
    return found == m_dvbViewerNodes.end() ? nullptr : found->second;
}

PairingNode* PairingWindow::XMLTVNodeOf(const TXMLTVChannel* channel) const
{
    const auto found = m_xmltvNodes.find(channel);
    return found == m_xmltvNodes.end() ? nullptr : found->second;
}

bool PairingWindow::IsDVBVChannelNode(const PairingNode* node) const
{
    return node && node->DVBV && node->Level() == (m_display.ListView ? 0 : 2);
}

bool PairingWindow::IsDVBVPairingNode(const PairingNode* node) const
{
    return node && node->XMLTV && node->Level() == (m_display.ListView ? 1 : 3);
}

PairingNode* PairingWindow::PairingNodeUnder(PairingNode* parent, const void* channel) const
{
    if (!parent)
        return nullptr;
    for (const auto& child : parent->Children)
        if (child->XMLTV == channel || child->DVBV == channel)
            return child.get();
    return nullptr;
}

std::vector<TXMLTVChannel*> PairingWindow::ShownXMLTVChannels() const
{
    std::vector<TXMLTVChannel*> channels;
    for (const auto& node : m_xmltvModel->Root()->Children)
        channels.push_back(node->XMLTV);
    return channels;
}

std::vector<TDVBVChannel*> PairingWindow::ShownDVBVChannels() const
{
    std::vector<TDVBVChannel*> channels;
    for (PairingNode* node : m_dvbViewerModel->AllNodes())
        if (IsDVBVChannelNode(node))
            channels.push_back(node->DVBV);
    return channels;
}

void PairingWindow::Changed()
{
    m_applyButton->setEnabled(true);
}

void PairingWindow::DoPair(PairingNode* xmltvNode, PairingNode* dvbvNode)
{
    if (!xmltvNode || !dvbvNode || !xmltvNode->XMLTV || !dvbvNode->DVBV)
        return;
    TXMLTVChannel& xmltv = *xmltvNode->XMLTV;
    TDVBVChannel& dvbv = *dvbvNode->DVBV;
    if (!AddChannelPair(m_lists.Pairs, dvbv, xmltv))
        return;
    m_xmltvModel->Add(xmltvNode, DVBVText(dvbv, m_display.XMLTVPath), ChannelKindIcon(dvbv), nullptr, &dvbv);
    m_dvbViewerModel->Add(dvbvNode, XMLTVText(xmltv), piXMLTV, &xmltv);
    Changed();
}

void PairingWindow::DoUnpair(PairingNode* dvbvNode, PairingNode* pairingNode)
{
    if (!dvbvNode || !pairingNode || !dvbvNode->DVBV || !pairingNode->XMLTV)
        return;
    TDVBVChannel& dvbv = *dvbvNode->DVBV;
    TXMLTVChannel& xmltv = *pairingNode->XMLTV;
    RemoveChannelPair(m_lists.Pairs, dvbv, xmltv);
    if (PairingNode* node = PairingNodeUnder(XMLTVNodeOf(&xmltv), &dvbv))
        m_xmltvModel->Remove(node);
    m_dvbViewerModel->Remove(pairingNode);
    Changed();
}

bool PairingWindow::IsDVBVPairedVisual(const PairingNode* xmltvNode, const PairingNode* dvbvNode) const
{
    if (!xmltvNode || !dvbvNode)
        return false;
    return PairingNodeUnder(const_cast<PairingNode*>(dvbvNode), xmltvNode->XMLTV) != nullptr;
}

void PairingWindow::MoveToNode(QTreeView* tree, PairingNode* node)
{
    auto* model = static_cast<PairingTreeModel*>(tree->model());
    const QModelIndex index = model->IndexOf(node);
    tree->scrollTo(index);
    tree->setCurrentIndex(index);
}

void PairingWindow::SetXMLTVFocusNode(PairingNode* node)
{
    if (m_xmltvFocusNode)
        m_xmltvModel->SetIcon(m_xmltvFocusNode, piXMLTV);
    m_xmltvFocusNode = node;
    if (node) {
        m_xmltvModel->SetIcon(node, piXMLTVCurrent);
        m_xmltvTree->scrollTo(m_xmltvModel->IndexOf(node));
    }
}

void PairingWindow::DoXMLTVNext()
{
    if (!m_xmltvFocusNode)
        return;
    const auto& nodes = m_xmltvModel->Root()->Children;
    const auto next = static_cast<std::size_t>(m_xmltvFocusNode->Row + 1);
    SetXMLTVFocusNode(next < nodes.size() ? nodes[next].get() : nodes.front().get());
}

void PairingWindow::DoXMLTVPrev()
{
    if (!m_xmltvFocusNode)
        return;
    const auto& nodes = m_xmltvModel->Root()->Children;
    SetXMLTVFocusNode(m_xmltvFocusNode->Row > 0 ? nodes[static_cast<std::size_t>(m_xmltvFocusNode->Row - 1)].get()
                                                : nodes.back().get());
}

PairingNode* PairingWindow::FindNextXMLTVUnpairedNode(const PairingNode* node) const
{
    if (!node)
        return nullptr;
    const auto& nodes = m_xmltvModel->Root()->Children;
    for (auto i = static_cast<std::size_t>(node->Row + 1); i < nodes.size(); ++i)
        if (nodes[i]->Children.empty())
            return nodes[i].get();
    return nullptr;
}

PairingNode* PairingWindow::FindPrevXMLTVUnpairedNode(const PairingNode* node) const
{
    if (!node)
        return nullptr;
    const auto& nodes = m_xmltvModel->Root()->Children;
    for (int i = node->Row - 1; i >= 0; --i)
        if (nodes[static_cast<std::size_t>(i)]->Children.empty())
            return nodes[static_cast<std::size_t>(i)].get();
    return nullptr;
}

void PairingWindow::DoXMLTVNextUnpaired()
{
    if (PairingNode* node = FindNextXMLTVUnpairedNode(m_xmltvFocusNode))
        SetXMLTVFocusNode(node);
    else
        QApplication::beep();
}

void PairingWindow::DoXMLTVPrevUnpaired()
{
    if (PairingNode* node = FindPrevXMLTVUnpairedNode(m_xmltvFocusNode))
        SetXMLTVFocusNode(node);
    else
        QApplication::beep();
}

void PairingWindow::xmltvTreeClicked(const QModelIndex& index)
{
    PairingNode* node = m_xmltvModel->Node(index);
    if (!node)
        return;
    SetXMLTVFocusNode(node->Level() == 0 ? node : node->Parent);
}

void PairingWindow::dvbViewerTreeClicked(const QModelIndex& index)
{
    PairingNode* node = m_dvbViewerModel->Node(index);
    if (IsDVBVChannelNode(node)) {
        if (!m_xmltvFocusNode || IsDVBVPairedVisual(m_xmltvFocusNode, node))
            return;
        if (AskPairDialog::Ask(this, tr("PAIR?"), *m_xmltvFocusNode->XMLTV, *node->DVBV,
                               AskPairDialog::TMode::Manual) == AskAnswer::Yes)
            DoPair(m_xmltvFocusNode, node);
    } else if (IsDVBVPairingNode(node)) {
        switch (AskPairDialog::Ask(this, tr("UNPAIR?    (Or Set/Edit Timings)"), *node->XMLTV, *node->Parent->DVBV,
                                   AskPairDialog::TMode::ManualWithTimings)) {
        case AskAnswer::Yes: DoUnpair(node->Parent, node); break;
        case AskAnswer::Timings: EditTimings(node); break;
        default: break;
        }
    }
}

void PairingWindow::XMLTVDeletePressed()
{
    PairingNode* node = m_xmltvModel->Node(m_xmltvTree->currentIndex());
    if (!node || node->Level() != 1 || !node->DVBV)
        return;
    TXMLTVChannel& xmltv = *node->Parent->XMLTV;
    TDVBVChannel& dvbv = *node->DVBV;
    if (AskPairDialog::Ask(this, tr("UNPAIR?"), xmltv, dvbv, AskPairDialog::TMode::Manual) != AskAnswer::Yes)
        return;
    RemoveChannelPair(m_lists.Pairs, dvbv, xmltv);
    if (PairingNode* pairing = PairingNodeUnder(DVBVNodeOf(&dvbv), &xmltv))
        m_dvbViewerModel->Remove(pairing);
    m_xmltvModel->Remove(node);
    Changed();
}

void PairingWindow::EditTimings(PairingNode* pairingNode)
{
    TDVBVChannel& dvbv = *pairingNode->Parent->DVBV;
    TXMLTVChannel& xmltv = *pairingNode->XMLTV;
    TChannelPair* pair = m_lists.Pairs.Items(m_lists.Pairs.IndexOf(dvbv.rEPGChannelID, xmltv.ID));
    if (!pair)
        return;
    const TChannelPair before = *pair;
    TimeShareDialog dialog(*pair, xmltv, dvbv, this);
    dialog.exec();
    m_dvbViewerModel->SetIcon(pairingNode, PairingIcon(dvbv, xmltv));
    if (pair->tsFrom != before.tsFrom || pair->tsTo != before.tsTo || pair->tsAdjust != before.tsAdjust)
        Changed();
}

bool PairingWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_xmltvTree && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            XMLTVDeletePressed();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PairingWindow::UnpairAll()
{
    if (MessageBox::Warning(this, tr("Warning"), tr("Unpair all. Are you sure?"),
                            QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel) != QMessageBox::Yes)
        return;
    for (const auto& node : m_xmltvModel->Root()->Children)
        while (!node->Children.empty())
            m_xmltvModel->Remove(node->Children.back().get());
    for (const auto& [channel, node] : m_dvbViewerNodes)
        while (!node->Children.empty())
            m_dvbViewerModel->Remove(node->Children.back().get());
    if (!m_lists.Pairs.Empty())
        Changed();
    m_lists.Pairs.Clear();
}

void PairingWindow::Apply()
{
    if (!SavePairings(Folders().DataFolder, m_lists.Pairs, nullptr))
        showSaveFailed();
    m_applyButton->setEnabled(false);
}

// The window's words for SavePairingsFailedText, the one way a save fails.
void PairingWindow::showSaveFailed()
{
    MessageBox::Error(
        this, tr("Error"),
        tr("Could not write file Pairings.xml\r\nPlease if possible rename Pairings.bak to Pairings.xml"));
}

bool PairingWindow::CanClose()
{
    if (!m_applyButton->isEnabled())
        return true;
    switch (MessageBox::Question(this, tr("Confirm"), tr("Pairings are not saved! Save?"),
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes: {
        if (SavePairings(Folders().DataFolder, m_lists.Pairs, nullptr))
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
    if (CanClose()) {
        m_applyButton->setEnabled(false);
        QDialog::reject();
    }
}

} // namespace orvex::ui
