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

// Adds a command item and returns it for the caller to connect. Without a key, as for expand and
// collapse, no shortcut is set.
QAction* item(QMenu* menu, const QString& caption, Qt::Key key = Qt::Key_unknown)
{
    QAction* action = menu->addAction(caption);
    if (key != Qt::Key_unknown) {
        // The window's own shortcuts do the work; the menu only shows the key.
        action->setShortcut(QKeySequence(key));
        // Qt's default context covers the whole window, where the same key could become ambiguous
        // with the window's own shortcut.
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    return action;
}

// The tick is set before the caller connects to the action, so the starting state does not call a
// setter.
QAction* check(QMenu* menu, const QString& caption, bool checked)
{
    QAction* action = menu->addAction(caption);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

// Tick a display option's menu item and store the option; false when it had that value already.
bool tickOption(bool& option, QAction* item, bool on)
{
    // For an action connected through toggled, this line can call the setter again before the
    // comparison below. Say the option is false, its item is unticked and code calls the setter
    // with true: the tick changes, the nested call finds the option still false, stores true and
    // does the work. Back here the option equals on, so the outer call returns false and the work
    // is done once. Comparing before ticking would lose that.
    item->setChecked(on);
    if (option == on)
        return false;
    option = on;
    return true;
}

// The items are indexed by the value of the mode. Ticking one unticks the others through their
// exclusive group. These actions are connected to triggered, which setChecked does not emit, so
// there is no nested call here.
bool tickOption(PathMode& option, QAction* const (&items)[3], PathMode mode)
{
    items[static_cast<int>(mode)]->setChecked(true);
    if (option == mode)
        return false;
    option = mode;
    return true;
}

} // namespace

QString PairingWindow::matchTypeCaption(MatchType type, const AutoPairCriteria& criteria)
{
    switch (type) {
    case MatchType::Exact: return tr("Exact");
    case MatchType::XMLTVInDVBViewer: return tr("XMLTV name in DVBVierwer name");
    case MatchType::DVBViewerInXMLTV: return tr("DVBViewer name in XMLTV name");
    // The criterion is text and goes in as it stands: "4" gives "First 4 Characters".
    case MatchType::FirstN: return tr("First %1 Characters").arg(QString::fromStdString(criteria.firstChars));
    case MatchType::AnyN: return tr("Any %1 Characters").arg(QString::fromStdString(criteria.anyChars));
    }
    // The switch has no default, so a value outside its cases ends here with an empty caption.
    return {};
}

// The tree must exist already, since its signals are connected here. The menu belongs to the
// window. Qt emits customContextMenuRequested just for a widget whose context menu policy is
// Qt::CustomContextMenu.
QMenu* PairingWindow::treeMenu(QTreeView* tree, const char* name)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(name);
    connect(item(menu, tr("&Expand Tree")), &QAction::triggered, tree, &QTreeView::expandAll);
    connect(item(menu, tr("&Collapse Tree")), &QAction::triggered, tree, &QTreeView::collapseAll);
    connect(tree, &QTreeView::customContextMenuRequested, this,
            [this, tree, menu](const QPoint& at) { showTreeMenu(tree, menu, at); });
    return menu;
}

// Position i in captions and actions stands for the PathMode of value i, so the captions must come
// in the order of the enumeration. The created actions are stored in the caller's array, where
// tickOption later finds them by mode.
void PairingWindow::addPathActions(QMenu* menu, const std::array<QString, 3>& captions, QAction* (&actions)[3],
                                   PathMode current, void (PairingWindow::*choose)(PathMode))
{
    menu->addSeparator();
    auto* group = new QActionGroup(this);
    for (int i = 0; i < 3; ++i) {
        const auto mode = static_cast<PathMode>(i);
        actions[i] = check(menu, captions[static_cast<std::size_t>(i)], mode == current);
        group->addAction(actions[i]);
        // Connected to triggered, not toggled: a change of mode toggles two actions, the old and
        // the new, but triggers just the chosen one. mode and choose are captured by value because
        // they must outlive this call.
        connect(actions[i], &QAction::triggered, this, [this, mode, choose] { (this->*choose)(mode); });
    }
}

// Needs both trees, and must run before the display setters, which use the actions stored here.
// The tick items start from m_display and call their setters through toggled, so a tick changed by
// code reaches the setter as well as a click does. Plain commands use triggered.
void PairingWindow::createMenus()
{
    m_xmltvMenu = treeMenu(m_xmltvTree, "xmltvMenu");
    m_showXmltvId = check(m_xmltvMenu, tr("Show [&XMLTV ID]"), m_display.showXMLTVID);
    connect(m_showXmltvId, &QAction::toggled, this, &PairingWindow::setShowXMLTVID);
    m_xmltvSorted = check(m_xmltvMenu, tr("&Alpha Sorted"), m_display.xmltvSorted);
    connect(m_xmltvSorted, &QAction::toggled, this, &PairingWindow::setXMLTVSorted);
    connect(item(m_xmltvMenu, tr("&Search..."), Qt::Key_F3), &QAction::triggered, this,
            &PairingWindow::showXMLTVSearch);
    connect(item(m_xmltvMenu, tr("Hide Filter..."), Qt::Key_F4), &QAction::triggered, this,
            &PairingWindow::showXMLTVHideFilter);
    connect(item(m_xmltvMenu, tr("&Prev"), Qt::Key_F5), &QAction::triggered, this, &PairingWindow::doXMLTVPrev);
    connect(item(m_xmltvMenu, tr("&Next"), Qt::Key_F6), &QAction::triggered, this, &PairingWindow::doXMLTVNext);
    connect(item(m_xmltvMenu, tr("P&rev Unpaired"), Qt::Key_F7), &QAction::triggered, this,
            &PairingWindow::doXMLTVPrevUnpaired);
    connect(item(m_xmltvMenu, tr("Nex&t Unpaired"), Qt::Key_F8), &QAction::triggered, this,
            &PairingWindow::doXMLTVNextUnpaired);
    addPathActions(m_xmltvMenu,
                   {tr("Show F&ull Path (DVBViewer Channels)"), tr("Show S&mall Path (DVBViewer Channels)"),
                    tr("Show N&o Path (DVBViewer Channels)")},
                   m_xmltvPathActions, m_display.xmltvPath, &PairingWindow::setXMLTVPathMode);

    m_dvbvMenu = treeMenu(m_dvbViewerTree, "dvbViewerMenu");
    m_showEpgChannelId = check(m_dvbvMenu, tr("Show [NID-&TID-SID-Tuner]"), m_display.showEPGChannelID);
    connect(m_showEpgChannelId, &QAction::toggled, this, &PairingWindow::setShowEPGChannelID);
    m_dvbViewerSorted = check(m_dvbvMenu, tr("&Alpha Sorted"), m_display.dvbvSorted);
    connect(m_dvbViewerSorted, &QAction::toggled, this, &PairingWindow::setDVBVSorted);
    m_showChannelNo = check(m_dvbvMenu, tr("Show C&hannel No"), m_display.showChannelNo);
    connect(m_showChannelNo, &QAction::toggled, this, &PairingWindow::setShowChannelNo);
    m_listView = check(m_dvbvMenu, tr("&List View"), m_display.listView);
    connect(m_listView, &QAction::toggled, this, &PairingWindow::setListView);
    connect(item(m_dvbvMenu, tr("&Search..."), Qt::Key_F9), &QAction::triggered, this, &PairingWindow::showDVBVSearch);
    connect(item(m_dvbvMenu, tr("Hide &Filter..."), Qt::Key_F10), &QAction::triggered, this,
            &PairingWindow::showDVBVHideFilter);
    addPathActions(m_dvbvMenu, {tr("Show F&ull Path"), tr("Show S&mall Path"), tr("Show N&o Path")},
                   m_dvbViewerPathActions, m_display.dvbvPath, &PairingWindow::setDVBVPathMode);
}

void PairingWindow::showTreeMenu(QTreeView* tree, QMenu* menu, const QPoint& at)
{
    // A scroll area reports the position in viewport coordinates, so the viewport and not the tree
    // does the mapping. popup returns at once; the chosen action arrives through its signal.
    menu->popup(tree->viewport()->mapToGlobal(at));
}

// An XMLTV channel is shown in two places: as a top-level node on the left and as a pairing under
// DVBViewer channels on the right. Both must be rewritten, or the two trees would name the same
// channel differently.
void PairingWindow::refreshXMLTVTexts()
{
    for (const auto& node : m_xmltvModel->root()->m_children)
        m_xmltvModel->setText(node.get(), xmltvText(*node->m_xmltv));
    // The map leads straight to the channel nodes, whether they stand under groups or in the flat
    // list.
    for (const auto& [channel, node] : m_dvbViewerNodes)
        for (const auto& pairing : node->m_children)
            m_dvbViewerModel->setText(pairing.get(), xmltvText(*pairing->m_xmltv));
}

// The counterpart for DVBViewer channels, with a path mode for each place: dvbvPath for their own
// nodes, xmltvPath for the pairings under the XMLTV channels.
void PairingWindow::refreshDVBVTexts()
{
    for (const auto& [channel, node] : m_dvbViewerNodes)
        m_dvbViewerModel->setText(node, dvbvText(*channel, m_display.dvbvPath));
    for (const auto& node : m_xmltvModel->root()->m_children)
        for (const auto& pairing : node->m_children)
            m_xmltvModel->setText(pairing.get(), dvbvText(*pairing->m_dvbv, m_display.xmltvPath));
}

void PairingWindow::setShowXMLTVID(bool on)
{
    // Stored before the tick is set, because setChecked can call this setter again through toggled
    // and that call refreshes the texts too. The nested call ends there, as the tick no longer
    // changes.
    m_display.showXMLTVID = on;
    m_showXmltvId->setChecked(on);
    refreshXMLTVTexts();
}

void PairingWindow::setXMLTVPathMode(PathMode mode)
{
    // The XMLTV tree's pairings show DVBViewer channels, so their texts are DVBViewer texts.
    if (tickOption(m_display.xmltvPath, m_xmltvPathActions, mode))
        refreshDVBVTexts();
}

// Switching on sorts the nodes in place. That loses the unsorted order, so switching off has to
// rebuild the side.
void PairingWindow::setXMLTVSorted(bool on)
{
    if (!tickOption(m_display.xmltvSorted, m_xmltvSorted, on))
        return;
    if (on)
        m_xmltvModel->sortChildren(nullptr, false);
    else
        rebuildXMLTVSide();
}

void PairingWindow::setShowEPGChannelID(bool on)
{
    m_display.showEPGChannelID = on;
    m_showEpgChannelId->setChecked(on);
    refreshDVBVTexts();
}

void PairingWindow::setShowChannelNo(bool on)
{
    m_display.showChannelNo = on;
    m_showChannelNo->setChecked(on);
    refreshDVBVTexts();
}

void PairingWindow::setDVBVPathMode(PathMode mode)
{
    // The refresh also rewrites the pairings in the XMLTV tree, but their texts follow xmltvPath
    // and keep their path.
    if (tickOption(m_display.dvbvPath, m_dvbViewerPathActions, mode))
        refreshDVBVTexts();
}

// Works like setXMLTVSorted, but sorting goes through sortDVBVTree, which has to deal with channel
// numbers and the search hit.
void PairingWindow::setDVBVSorted(bool on)
{
    if (!tickOption(m_display.dvbvSorted, m_dvbViewerSorted, on))
        return;
    if (on)
        sortDVBVTree();
    else
        rebuildDVBVSide();
}

void PairingWindow::sortDVBVTree()
{
    // The numbers in front would decide the order: sort by the names, then show the numbers again.
    const bool numbers = m_display.showChannelNo;
    if (numbers) {
        // The flag is changed directly, not through setShowChannelNo, so the menu tick stays as it
        // is. For example, channel 1 named Beta would sort before channel 2 named Alpha while the
        // numbers lead the texts; without them Alpha comes first.
        m_display.showChannelNo = false;
        refreshDVBVTexts();
    }
    m_dvbViewerModel->sortChildren(nullptr, true);
    if (numbers) {
        m_display.showChannelNo = true;
        refreshDVBVTexts();
    }
    // The index is a position among the model's nodes, which sorting has just changed, so the
    // search starts again from the top. The old hit gets its normal icon back before its pointer
    // is dropped, or it would stay marked.
    m_dvbViewerFoundIndex = -1;
    if (m_dvbViewerFoundNode) {
        m_dvbViewerModel->setIcon(m_dvbViewerFoundNode, channelKindIcon(*m_dvbViewerFoundNode->m_dvbv));
        m_dvbViewerFoundNode = nullptr;
    }
}

void PairingWindow::setListView(bool on)
{
    // When code calls this, the tick can run the setter a second time through toggled. That nested
    // call stores the value and rebuilds, and the comparison below then ends the outer call
    // without a second rebuild.
    m_listView->setChecked(on);
    if (on == m_display.listView)
        return;
    m_display.listView = on;
    rebuildDVBVSide();
}

void PairingWindow::setXMLTVHideFilter(std::uint16_t filter)
{
    // Stored first, as the rebuild takes no argument. There is no comparison with the old value:
    // setting the same filter again rebuilds too.
    m_xmltvHideFilter = filter;
    rebuildXMLTVSide();
}

void PairingWindow::setDVBVHideFilter(std::uint16_t filter)
{
    m_dvbViewerHideFilter = filter;
    rebuildDVBVSide();
}

void PairingWindow::showXMLTVHideFilter()
{
    XmltvHideFilterDialog dialog(this);
    // The dialog is not given the current filter. Its answer replaces the bits of 0x3C0 and the
    // others are kept: with 0x145 set and 0x080 chosen, clearing leaves 0x005 and the result is
    // 0x085.
    if (dialog.exec() == QDialog::Accepted)
        setXMLTVHideFilter(static_cast<std::uint16_t>((m_xmltvHideFilter & ~0x3C0u) | dialog.filter()));
}

void PairingWindow::showDVBVHideFilter()
{
    // This dialog starts from the current filter, and its answer replaces the whole value, so no
    // bits need merging.
    ChannelHideFilterDialog dialog(m_dvbViewerHideFilter, this);
    if (dialog.exec() == QDialog::Accepted)
        setDVBVHideFilter(dialog.filter());
}

void PairingWindow::showXMLTVSearch()
{
    XmltvSearchDialog(*this, this).exec();
}

void PairingWindow::showDVBVSearch()
{
    ChannelSearchDialog(*this, this).exec();
}

void PairingWindow::showPairSearch()
{
    PairSearchDialog(*this, this).exec();
}

// prepared must come from prepareSearchText with the same two flags, because the name is prepared
// that way before comparing. The node test comes first, so m_dvbv is read just for channel nodes.
// An empty prepared text is contained in every name and so matches any channel node.
bool PairingWindow::dvbvNodeMatches(const PairingNode* node, const QString& prepared, bool ignoreSpaces,
                                    bool ignoreCase) const
{
    return isDVBVChannelNode(node) &&
           prepareSearchText(QString::fromStdString(node->m_dvbv->name), ignoreSpaces, ignoreCase).contains(prepared);
}

// Finds the position of the next match in allNodes(), or -1, without moving the hit. Nodes that
// are not channels count as positions but never match. The search does not wrap round: from hit 4,
// forward tests 5, 6 and so on to the end, backward 3 down to 0.
int PairingWindow::nextDVBVMatch(const QString& text, bool ignoreSpaces, bool ignoreCase, bool forward) const
{
    // Without a hit there is nothing to go back from. Forward needs no such test, since -1 plus 1
    // starts at the first node.
    if (!forward && m_dvbViewerFoundIndex < 0)
        return -1;
    const QString prepared = prepareSearchText(text, ignoreSpaces, ignoreCase);
    const std::vector<PairingNode*> nodes = m_dvbViewerModel->allNodes();
    const int count = static_cast<int>(nodes.size());
    const int step = forward ? 1 : -1;
    for (int i = m_dvbViewerFoundIndex + step; i >= 0 && i < count; i += step)
        if (dvbvNodeMatches(nodes[static_cast<std::size_t>(i)], prepared, ignoreSpaces, ignoreCase))
            return i;
    return -1;
}

PairingNode* PairingWindow::findDVBVPartialMatch(const QString& text, bool ignoreSpaces, bool ignoreCase, bool forward)
{
    const int found = nextDVBVMatch(text, ignoreSpaces, ignoreCase, forward);
    if (found < 0)
        return nullptr;
    // The nodes are listed again, but the tree has not changed since the search, so the position
    // still fits.
    PairingNode* node = m_dvbViewerModel->allNodes()[static_cast<std::size_t>(found)];
    // The old hit loses its mark before the new one gets it, so one node at a time carries the
    // search icon.
    if (m_dvbViewerFoundNode)
        m_dvbViewerModel->setIcon(m_dvbViewerFoundNode, channelKindIcon(*m_dvbViewerFoundNode->m_dvbv));
    m_dvbViewerFoundNode = node;
    m_dvbViewerFoundIndex = found;
    m_dvbViewerModel->setIcon(node, PiSearchHit);
    m_dvbViewerTree->setFocus();
    moveToNode(m_dvbViewerTree, node);
    return node;
}

// Asks without moving the hit or changing an icon, unlike findDVBVPartialMatch, which goes through
// the same search.
bool PairingWindow::thereIsANextDVBV(const QString& text, bool ignoreSpaces, bool ignoreCase) const
{
    return nextDVBVMatch(text, ignoreSpaces, ignoreCase, true) >= 0;
}

bool PairingWindow::thereIsAPrevDVBV(const QString& text, bool ignoreSpaces, bool ignoreCase) const
{
    return nextDVBVMatch(text, ignoreSpaces, ignoreCase, false) >= 0;
}

// After this a forward search starts at the first node and a backward search finds nothing.
void PairingWindow::resetDVBVSearching()
{
    if (m_dvbViewerFoundNode)
        m_dvbViewerModel->setIcon(m_dvbViewerFoundNode, channelKindIcon(*m_dvbViewerFoundNode->m_dvbv));
    m_dvbViewerFoundNode = nullptr;
    m_dvbViewerFoundIndex = -1;
}

PairingNode* PairingWindow::findXMLTVPartialMatch(const QString& text, bool ignoreSpaces, bool ignoreCase, bool forward,
                                                  bool moveFocus)
{
    const QString prepared = prepareSearchText(text, ignoreSpaces, ignoreCase);
    // Unlike the DVBViewer search, an empty text finds nothing here.
    if (!m_xmltvFocusNode || prepared.isEmpty())
        return nullptr;
    const auto& nodes = m_xmltvModel->root()->m_children;
    const int count = static_cast<int>(nodes.size());
    const int step = forward ? 1 : -1;
    // m_row serves as the index among the root's children, so the current node must be a top-level
    // one. With five channels and row 3 current, forward tests row 4 and backward rows 2, 1 and 0.
    for (int i = m_xmltvFocusNode->m_row + step; i >= 0 && i < count; i += step) {
        PairingNode* node = nodes[static_cast<std::size_t>(i)].get();
        if (prepareSearchText(QString::fromStdString(node->m_xmltv->displayName), ignoreSpaces, ignoreCase)
                .contains(prepared)) {
            // Without moveFocus this is a pure question, which is how thereIsANextXMLTV and
            // thereIsAPrevXMLTV use it.
            if (moveFocus)
                setXMLTVFocusNode(node);
            return node;
        }
    }
    return nullptr;
}

// Needs no current channel, so it can supply the one from which findXMLTVPartialMatch then goes
// on.
PairingNode* PairingWindow::findXMLTVFromTop(const QString& text, bool ignoreSpaces, bool ignoreCase)
{
    const QString prepared = prepareSearchText(text, ignoreSpaces, ignoreCase);
    if (prepared.isEmpty())
        return nullptr;
    for (const auto& node : m_xmltvModel->root()->m_children) {
        if (prepareSearchText(QString::fromStdString(node->m_xmltv->displayName), ignoreSpaces, ignoreCase)
                .contains(prepared)) {
            setXMLTVFocusNode(node.get());
            return node.get();
        }
    }
    return nullptr;
}

bool PairingWindow::thereIsANextXMLTV(const QString& text, bool ignoreSpaces, bool ignoreCase)
{
    return findXMLTVPartialMatch(text, ignoreSpaces, ignoreCase, true, false) != nullptr;
}

bool PairingWindow::thereIsAPrevXMLTV(const QString& text, bool ignoreSpaces, bool ignoreCase)
{
    return findXMLTVPartialMatch(text, ignoreSpaces, ignoreCase, false, false) != nullptr;
}

// The session works with channels while doPair needs tree nodes, so the callback looks up both
// nodes. Pairing through doPair keeps the trees in step with the pairs.
void PairingWindow::runAutoPairSession(const AutoPairCriteria& criteria, AutoPairSession::Ask ask)
{
    AutoPairSession session(criteria, m_lists.m_pairs, std::move(ask),
                            [this](XMLTVChannel& x, DVBVChannel& d) { doPair(xmltvNodeOf(&x), dvbvNodeOf(&d)); });
    // Both sequences are taken before the session starts and follow the order of the trees, so
    // sorting and hide filters decide which channels take part and in what order.
    session.run(shownXMLTVChannels(), shownDVBVChannels());
}

void PairingWindow::autoPair()
{
    AutoPairDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const AutoPairCriteria criteria = dialog.criteria();
    if (dialog.bestMatchChosen()) {
        // This returns while the worker may still be running, so the closing message below would
        // come too early. The best-match run shows its own.
        reviewBestMatches(criteria.searchTimeSharing);
        return;
    }
    // Capturing criteria by reference is enough here: the session runs to its end inside this
    // call, while criteria still exists.
    runAutoPairSession(criteria, [this, &criteria](const XMLTVChannel& x, const DVBVChannel& d, MatchType type) {
        const QString caption = tr("PAIR?    (Match type: %1)").arg(matchTypeCaption(type, criteria));
        switch (AskPairDialog::ask(this, caption, x, d, AskPairDialog::Mode::AutoPair)) {
        case AskAnswer::Yes: return AutoPairAnswer::Yes;
        case AskAnswer::Stop: return AutoPairAnswer::Stop;
        case AskAnswer::Ignore: return AutoPairAnswer::Ignore;
        // An answer other than Yes, Stop or Ignore counts as No.
        default: return AutoPairAnswer::No;
        }
    });
    MessageBox::information(this, tr("Information"), tr("Auto Pair Session Finished."));
}

} // namespace orvex::ui
