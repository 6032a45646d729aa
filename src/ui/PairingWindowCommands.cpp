// The pairing window's menus, display settings, searches, filters and auto-pair.
#include <QActionGroup>
#include <QMenu>
#include <QTreeView>

#include "pairing/ChannelLists.h"
#include "ui/AutoPairDialog.h"
#include "ui/Dialogs.h"
#include "ui/PairingDialogs.h"
#include "ui/PairingSearch.h"
#include "ui/PairingWindow.h"

namespace orvex::ui {

namespace {

QAction* Item(QMenu* menu, const QString& caption, Qt::Key key = Qt::Key_unknown)
{
    QAction* action = menu->addAction(caption);
    if (key != Qt::Key_unknown) {
        // The window's own shortcuts do the work; the menu only shows the key.
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    return action;
}

QAction* Check(QMenu* menu, const QString& caption, bool checked)
{
    QAction* action = menu->addAction(caption);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

} // namespace

QString PairingWindow::MatchTypeCaption(TMatchType type, const TAutoPairCriteria& criteria)
{
    switch (type) {
    case TMatchType::Exact: return tr("Exact");
    case TMatchType::XMLTVInDVBViewer: return tr("XMLTV name in DVBVierwer name");
    case TMatchType::DVBViewerInXMLTV: return tr("DVBViewer name in XMLTV name");
    case TMatchType::FirstN: return tr("First %1 Characters").arg(QString::fromStdString(criteria.FirstChars));
    case TMatchType::AnyN: return tr("Any %1 Characters").arg(QString::fromStdString(criteria.AnyChars));
    }
    return {};
}

QMenu* PairingWindow::treeMenu(QTreeView* tree, const char* name)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(name);
    connect(Item(menu, tr("&Expand Tree")), &QAction::triggered, tree, &QTreeView::expandAll);
    connect(Item(menu, tr("&Collapse Tree")), &QAction::triggered, tree, &QTreeView::collapseAll);
    connect(tree, &QTreeView::customContextMenuRequested, this,
            [this, tree, menu](const QPoint& at) { ShowTreeMenu(tree, menu, at); });
    return menu;
}

void PairingWindow::addPathActions(QMenu* menu, const std::array<QString, 3>& captions, QAction* (&actions)[3],
                                   PathMode current, void (PairingWindow::*choose)(PathMode))
{
    menu->addSeparator();
    auto* group = new QActionGroup(this);
    for (int i = 0; i < 3; ++i) {
        const auto mode = static_cast<PathMode>(i);
        actions[i] = Check(menu, captions[static_cast<std::size_t>(i)], mode == current);
        group->addAction(actions[i]);
        connect(actions[i], &QAction::triggered, this, [this, mode, choose] { (this->*choose)(mode); });
    }
}

void PairingWindow::CreateMenus()
{
    XMLTVMenu = treeMenu(m_xmltvTree, "xmltvMenu");
    m_showXmltvId = Check(XMLTVMenu, tr("Show [&XMLTV ID]"), m_display.ShowXMLTVID);
    connect(m_showXmltvId, &QAction::toggled, this, &PairingWindow::SetShowXMLTVID);
    m_xmltvSorted = Check(XMLTVMenu, tr("&Alpha Sorted"), m_display.XMLTVSorted);
    connect(m_xmltvSorted, &QAction::toggled, this, &PairingWindow::SetXMLTVSorted);
    connect(Item(XMLTVMenu, tr("&Search..."), Qt::Key_F3), &QAction::triggered, this, &PairingWindow::ShowXMLTVSearch);
    connect(Item(XMLTVMenu, tr("Hide Filter..."), Qt::Key_F4), &QAction::triggered, this,
            &PairingWindow::ShowXMLTVHideFilter);
    connect(Item(XMLTVMenu, tr("&Prev"), Qt::Key_F5), &QAction::triggered, this, &PairingWindow::DoXMLTVPrev);
    connect(Item(XMLTVMenu, tr("&Next"), Qt::Key_F6), &QAction::triggered, this, &PairingWindow::DoXMLTVNext);
    connect(Item(XMLTVMenu, tr("P&rev Unpaired"), Qt::Key_F7), &QAction::triggered, this,
            &PairingWindow::DoXMLTVPrevUnpaired);
    connect(Item(XMLTVMenu, tr("Nex&t Unpaired"), Qt::Key_F8), &QAction::triggered, this,
            &PairingWindow::DoXMLTVNextUnpaired);
    addPathActions(XMLTVMenu,
                   {tr("Show F&ull Path (DVBViewer Channels)"), tr("Show S&mall Path (DVBViewer Channels)"),
                    tr("Show N&o Path (DVBViewer Channels)")},
                   m_xmltvPathActions, m_display.XMLTVPath, &PairingWindow::SetXMLTVPathMode);

    DVBVMenu = treeMenu(m_dvbViewerTree, "dvbViewerMenu");
    m_showEpgChannelId = Check(DVBVMenu, tr("Show [NID-&TID-SID-Tuner]"), m_display.ShowEPGChannelID);
    connect(m_showEpgChannelId, &QAction::toggled, this, &PairingWindow::SetShowEPGChannelID);
    m_dvbViewerSorted = Check(DVBVMenu, tr("&Alpha Sorted"), m_display.DVBVSorted);
    connect(m_dvbViewerSorted, &QAction::toggled, this, &PairingWindow::SetDVBVSorted);
    m_showChannelNo = Check(DVBVMenu, tr("Show C&hannel No"), m_display.ShowChannelNo);
    connect(m_showChannelNo, &QAction::toggled, this, &PairingWindow::SetShowChannelNo);
    m_listView = Check(DVBVMenu, tr("&List View"), m_display.ListView);
    connect(m_listView, &QAction::toggled, this, &PairingWindow::SetListView);
    connect(Item(DVBVMenu, tr("&Search..."), Qt::Key_F9), &QAction::triggered, this, &PairingWindow::ShowDVBVSearch);
    connect(Item(DVBVMenu, tr("Hide &Filter..."), Qt::Key_F10), &QAction::triggered, this,
            &PairingWindow::ShowDVBVHideFilter);
    addPathActions(DVBVMenu, {tr("Show F&ull Path"), tr("Show S&mall Path"), tr("Show N&o Path")},
                   m_dvbViewerPathActions, m_display.DVBVPath, &PairingWindow::SetDVBVPathMode);
}

void PairingWindow::ShowTreeMenu(QTreeView* tree, QMenu* menu, const QPoint& at)
{
    menu->popup(tree->viewport()->mapToGlobal(at));
}

void PairingWindow::RefreshXMLTVTexts()
{
    for (const auto& node : m_xmltvModel->Root()->Children)
        m_xmltvModel->SetText(node.get(), XMLTVText(*node->XMLTV));
    for (const auto& [channel, node] : m_dvbViewerNodes)
        for (const auto& pairing : node->Children)
            m_dvbViewerModel->SetText(pairing.get(), XMLTVText(*pairing->XMLTV));
}

void PairingWindow::RefreshDVBVTexts()
{
    for (const auto& [channel, node] : m_dvbViewerNodes)
        m_dvbViewerModel->SetText(node, DVBVText(*channel, m_display.DVBVPath));
    for (const auto& node : m_xmltvModel->Root()->Children)
        for (const auto& pairing : node->Children)
            m_xmltvModel->SetText(pairing.get(), DVBVText(*pairing->DVBV, m_display.XMLTVPath));
}

void PairingWindow::SetShowXMLTVID(bool on)
{
    m_display.ShowXMLTVID = on;
    m_showXmltvId->setChecked(on);
    RefreshXMLTVTexts();
}

void PairingWindow::SetXMLTVPathMode(PathMode mode)
{
    m_xmltvPathActions[static_cast<int>(mode)]->setChecked(true);
    if (mode == m_display.XMLTVPath)
        return;
    m_display.XMLTVPath = mode;
    RefreshDVBVTexts();
}

void PairingWindow::SetXMLTVSorted(bool on)
{
    m_xmltvSorted->setChecked(on);
    if (on == m_display.XMLTVSorted)
        return;
    m_display.XMLTVSorted = on;
    if (on)
        m_xmltvModel->SortChildren(nullptr, false);
    else
        RebuildXMLTVSide();
}

void PairingWindow::SetShowEPGChannelID(bool on)
{
    m_display.ShowEPGChannelID = on;
    m_showEpgChannelId->setChecked(on);
    RefreshDVBVTexts();
}

void PairingWindow::SetShowChannelNo(bool on)
{
    m_display.ShowChannelNo = on;
    m_showChannelNo->setChecked(on);
    RefreshDVBVTexts();
}

void PairingWindow::SetDVBVPathMode(PathMode mode)
{
    m_dvbViewerPathActions[static_cast<int>(mode)]->setChecked(true);
    if (mode == m_display.DVBVPath)
        return;
    m_display.DVBVPath = mode;
    RefreshDVBVTexts();
}

void PairingWindow::SetDVBVSorted(bool on)
{
    m_dvbViewerSorted->setChecked(on);
    if (on == m_display.DVBVSorted)
        return;
    m_display.DVBVSorted = on;
    if (on)
        SortDVBVTree();
    else
        RebuildDVBVSide();
}

void PairingWindow::SortDVBVTree()
{
    // The numbers in front would decide the order: sort by the names, then show the numbers again.
    const bool numbers = m_display.ShowChannelNo;
    if (numbers) {
        m_display.ShowChannelNo = false;
        RefreshDVBVTexts();
    }
    m_dvbViewerModel->SortChildren(nullptr, true);
    if (numbers) {
        m_display.ShowChannelNo = true;
        RefreshDVBVTexts();
    }
    m_dvbViewerFoundIndex = -1;
    if (m_dvbViewerFoundNode) {
        m_dvbViewerModel->SetIcon(m_dvbViewerFoundNode, ChannelKindIcon(*m_dvbViewerFoundNode->DVBV));
        m_dvbViewerFoundNode = nullptr;
    }
}

void PairingWindow::SetListView(bool on)
{
    m_listView->setChecked(on);
    if (on == m_display.ListView)
        return;
    m_display.ListView = on;
    RebuildDVBVSide();
}

void PairingWindow::SetXMLTVHideFilter(std::uint16_t filter)
{
    m_xmltvHideFilter = filter;
    RebuildXMLTVSide();
}

void PairingWindow::SetDVBVHideFilter(std::uint16_t filter)
{
    m_dvbViewerHideFilter = filter;
    RebuildDVBVSide();
}

void PairingWindow::ShowXMLTVHideFilter()
{
    XmltvHideFilterDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        SetXMLTVHideFilter(static_cast<std::uint16_t>((m_xmltvHideFilter & ~0x3C0u) | dialog.Filter()));
}

void PairingWindow::ShowDVBVHideFilter()
{
    ChannelHideFilterDialog dialog(m_dvbViewerHideFilter, this);
    if (dialog.exec() == QDialog::Accepted)
        SetDVBVHideFilter(dialog.Filter());
}

void PairingWindow::ShowXMLTVSearch()
{
    XmltvSearchDialog(*this, this).exec();
}

void PairingWindow::ShowDVBVSearch()
{
    ChannelSearchDialog(*this, this).exec();
}

void PairingWindow::ShowPairSearch()
{
    PairSearchDialog(*this, this).exec();
}

bool PairingWindow::DVBVNodeMatches(const PairingNode* node, const QString& prepared, bool ignoreSpaces,
                                    bool ignoreCase) const
{
    return IsDVBVChannelNode(node) &&
           PrepareSearchText(QString::fromStdString(node->DVBV->Name), ignoreSpaces, ignoreCase).contains(prepared);
}

int PairingWindow::NextDVBVMatch(const QString& text, bool ignoreSpaces, bool ignoreCase, bool forward) const
{
    if (!forward && m_dvbViewerFoundIndex < 0)
        return -1;
    const QString prepared = PrepareSearchText(text, ignoreSpaces, ignoreCase);
    const std::vector<PairingNode*> nodes = m_dvbViewerModel->AllNodes();
    const int count = static_cast<int>(nodes.size());
    const int step = forward ? 1 : -1;
    for (int i = m_dvbViewerFoundIndex + step; i >= 0 && i < count; i += step)
        if (DVBVNodeMatches(nodes[static_cast<std::size_t>(i)], prepared, ignoreSpaces, ignoreCase))
            return i;
    return -1;
}

PairingNode* PairingWindow::FindDVBVPartialMatch(const QString& text, bool ignoreSpaces, bool ignoreCase, bool forward)
{
    const int found = NextDVBVMatch(text, ignoreSpaces, ignoreCase, forward);
    if (found < 0)
        return nullptr;
    PairingNode* node = m_dvbViewerModel->AllNodes()[static_cast<std::size_t>(found)];
    if (m_dvbViewerFoundNode)
        m_dvbViewerModel->SetIcon(m_dvbViewerFoundNode, ChannelKindIcon(*m_dvbViewerFoundNode->DVBV));
    m_dvbViewerFoundNode = node;
    m_dvbViewerFoundIndex = found;
    m_dvbViewerModel->SetIcon(node, piSearchHit);
    m_dvbViewerTree->setFocus();
    MoveToNode(m_dvbViewerTree, node);
    return node;
}

bool PairingWindow::ThereIsANextDVBV(const QString& text, bool ignoreSpaces, bool ignoreCase) const
{
    return NextDVBVMatch(text, ignoreSpaces, ignoreCase, true) >= 0;
}

bool PairingWindow::ThereIsAPrevDVBV(const QString& text, bool ignoreSpaces, bool ignoreCase) const
{
    return NextDVBVMatch(text, ignoreSpaces, ignoreCase, false) >= 0;
}

void PairingWindow::ResetDVBVSearching()
{
    if (m_dvbViewerFoundNode)
        m_dvbViewerModel->SetIcon(m_dvbViewerFoundNode, ChannelKindIcon(*m_dvbViewerFoundNode->DVBV));
    m_dvbViewerFoundNode = nullptr;
    m_dvbViewerFoundIndex = -1;
}

PairingNode* PairingWindow::FindXMLTVPartialMatch(const QString& text, bool ignoreSpaces, bool ignoreCase, bool forward,
                                                  bool moveFocus)
{
    const QString prepared = PrepareSearchText(text, ignoreSpaces, ignoreCase);
    if (!m_xmltvFocusNode || prepared.isEmpty())
        return nullptr;
    const auto& nodes = m_xmltvModel->Root()->Children;
    const int count = static_cast<int>(nodes.size());
    const int step = forward ? 1 : -1;
    for (int i = m_xmltvFocusNode->Row + step; i >= 0 && i < count; i += step) {
        PairingNode* node = nodes[static_cast<std::size_t>(i)].get();
        if (PrepareSearchText(QString::fromStdString(node->XMLTV->DisplayName), ignoreSpaces, ignoreCase)
                .contains(prepared)) {
            if (moveFocus)
                SetXMLTVFocusNode(node);
            return node;
        }
    }
    return nullptr;
}

PairingNode* PairingWindow::FindXMLTVFromTop(const QString& text, bool ignoreSpaces, bool ignoreCase)
{
    const QString prepared = PrepareSearchText(text, ignoreSpaces, ignoreCase);
    if (prepared.isEmpty())
        return nullptr;
    for (const auto& node : m_xmltvModel->Root()->Children) {
        if (PrepareSearchText(QString::fromStdString(node->XMLTV->DisplayName), ignoreSpaces, ignoreCase)
                .contains(prepared)) {
            SetXMLTVFocusNode(node.get());
            return node.get();
        }
    }
    return nullptr;
}

bool PairingWindow::ThereIsANextXMLTV(const QString& text, bool ignoreSpaces, bool ignoreCase)
{
    return FindXMLTVPartialMatch(text, ignoreSpaces, ignoreCase, true, false) != nullptr;
}

bool PairingWindow::ThereIsAPrevXMLTV(const QString& text, bool ignoreSpaces, bool ignoreCase)
{
    return FindXMLTVPartialMatch(text, ignoreSpaces, ignoreCase, false, false) != nullptr;
}

void PairingWindow::RunAutoPairSession(const TAutoPairCriteria& criteria, TAutoPairSession::TAsk ask)
{
    TAutoPairSession session(criteria, m_lists.Pairs, std::move(ask),
                             [this](TXMLTVChannel& x, TDVBVChannel& d) { DoPair(XMLTVNodeOf(&x), DVBVNodeOf(&d)); });
    session.Run(ShownXMLTVChannels(), ShownDVBVChannels());
}

void PairingWindow::AutoPair()
{
    AutoPairDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TAutoPairCriteria criteria = dialog.Criteria();
    if (dialog.bestMatchChosen()) {
        reviewBestMatches(criteria.SearchTimeSharing);
        return;
    }
    RunAutoPairSession(criteria, [this, &criteria](const TXMLTVChannel& x, const TDVBVChannel& d, TMatchType type) {
        const QString caption = tr("PAIR?    (Match type: %1)").arg(MatchTypeCaption(type, criteria));
        switch (AskPairDialog::Ask(this, caption, x, d, AskPairDialog::TMode::AutoPair)) {
        case AskAnswer::Yes: return TAutoPairAnswer::Yes;
        case AskAnswer::Stop: return TAutoPairAnswer::Stop;
        case AskAnswer::Ignore: return TAutoPairAnswer::Ignore;
        default: return TAutoPairAnswer::No;
        }
    });
    MessageBox::Information(this, tr("Information"), tr("Auto Pair Session Finished."));
}

} // namespace orvex::ui
