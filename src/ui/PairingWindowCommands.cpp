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

// Without a key, Key_unknown leaves the item with no shortcut. The action is returned so that the
// caller can connect it.
QAction* Item(QMenu* menu, const QString& caption, Qt::Key key = Qt::Key_unknown)
{
    QAction* action = menu->addAction(caption);
    if (key != Qt::Key_unknown) {
        // The window's own shortcuts do the work; the menu only shows the key.
        action->setShortcut(QKeySequence(key));
        // WidgetShortcut limits the key to the menu's own focus. With a window-wide context Qt
        // could see the same key twice in the window, call it ambiguous and trigger neither.
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    return action;
}

// The check mark is set before the caller connects toggled, so the initial state does not run a
// setter while the menus are still being built.
QAction* Check(QMenu* menu, const QString& caption, bool checked)
{
    QAction* action = menu->addAction(caption);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

} // namespace

// Builds both context menus with their check marks taken from FDisplay. The display setters below
// dereference the actions stored here, so this has to run before any of them is called.
void TfrmPairing::CreateMenus()
{
    XMLTVMenu = new QMenu(this);
    connect(Item(XMLTVMenu, "&Expand Tree"), &QAction::triggered, tvXMLTV, &QTreeView::expandAll);
    connect(Item(XMLTVMenu, "&Collapse Tree"), &QAction::triggered, tvXMLTV, &QTreeView::collapseAll);
    FShowXMLTVID = Check(XMLTVMenu, "Show [&XMLTV ID]", FDisplay.ShowXMLTVID);
    // toggled also fires when code calls setChecked with a new value, so a setter can re-enter
    // itself once through this connection. It stops there, because setting the same value again
    // emits nothing.
    connect(FShowXMLTVID, &QAction::toggled, this, &TfrmPairing::SetShowXMLTVID);
    FXMLTVSorted = Check(XMLTVMenu, "&Alpha Sorted", FDisplay.XMLTVSorted);
    connect(FXMLTVSorted, &QAction::toggled, this, &TfrmPairing::SetXMLTVSorted);
    connect(Item(XMLTVMenu, "&Search...", Qt::Key_F3), &QAction::triggered, this, &TfrmPairing::ShowXMLTVSearch);
    connect(Item(XMLTVMenu, "Hide Filter...", Qt::Key_F4), &QAction::triggered, this,
            &TfrmPairing::ShowXMLTVHideFilter);
    connect(Item(XMLTVMenu, "&Prev", Qt::Key_F5), &QAction::triggered, this, &TfrmPairing::DoXMLTVPrev);
    connect(Item(XMLTVMenu, "&Next", Qt::Key_F6), &QAction::triggered, this, &TfrmPairing::DoXMLTVNext);
    connect(Item(XMLTVMenu, "P&rev Unpaired", Qt::Key_F7), &QAction::triggered, this,
            &TfrmPairing::DoXMLTVPrevUnpaired);
    connect(Item(XMLTVMenu, "Nex&t Unpaired", Qt::Key_F8), &QAction::triggered, this,
            &TfrmPairing::DoXMLTVNextUnpaired);
    XMLTVMenu->addSeparator();
    // An action group is exclusive by default, so checking one path item unchecks the other two.
    auto* xmltvPaths = new QActionGroup(this);
    // The index of a caption is cast to TPathMode and also indexes FXMLTVPathActions, so the order
    // here has to follow the values of the enum.
    const char* xmltvCaptions[3] = {"Show F&ull Path (DVBViewer Channels)", "Show S&mall Path (DVBViewer Channels)",
                                    "Show N&o Path (DVBViewer Channels)"};
    for (int i = 0; i < 3; ++i) {
        const auto mode = static_cast<TPathMode>(i);
        FXMLTVPathActions[i] = Check(XMLTVMenu, xmltvCaptions[i], mode == FDisplay.XMLTVPath);
        xmltvPaths->addAction(FXMLTVPathActions[i]);
        // Unlike toggled, triggered comes from the user's choice and not from setChecked, so the
        // setter can check the item without being called again. The mode is captured by value
        // because it ends with the loop pass.
        connect(FXMLTVPathActions[i], &QAction::triggered, this, [this, mode] { SetXMLTVPathMode(mode); });
    }

    DVBVMenu = new QMenu(this);
    connect(Item(DVBVMenu, "&Expand Tree"), &QAction::triggered, tvDVBV, &QTreeView::expandAll);
    connect(Item(DVBVMenu, "&Collapse Tree"), &QAction::triggered, tvDVBV, &QTreeView::collapseAll);
    FShowEPGChannelID = Check(DVBVMenu, "Show [NID-&TID-SID-Tuner]", FDisplay.ShowEPGChannelID);
    connect(FShowEPGChannelID, &QAction::toggled, this, &TfrmPairing::SetShowEPGChannelID);
    FDVBVSorted = Check(DVBVMenu, "&Alpha Sorted", FDisplay.DVBVSorted);
    connect(FDVBVSorted, &QAction::toggled, this, &TfrmPairing::SetDVBVSorted);
    FShowChannelNo = Check(DVBVMenu, "Show C&hannel No", FDisplay.ShowChannelNo);
    connect(FShowChannelNo, &QAction::toggled, this, &TfrmPairing::SetShowChannelNo);
    FListView = Check(DVBVMenu, "&List View", FDisplay.ListView);
    connect(FListView, &QAction::toggled, this, &TfrmPairing::SetListView);
    connect(Item(DVBVMenu, "&Search...", Qt::Key_F9), &QAction::triggered, this, &TfrmPairing::ShowDVBVSearch);
    connect(Item(DVBVMenu, "Hide &Filter...", Qt::Key_F10), &QAction::triggered, this,
            &TfrmPairing::ShowDVBVHideFilter);
    DVBVMenu->addSeparator();
    auto* dvbvPaths = new QActionGroup(this);
    const char* dvbvCaptions[3] = {"Show F&ull Path", "Show S&mall Path", "Show N&o Path"};
    for (int i = 0; i < 3; ++i) {
        const auto mode = static_cast<TPathMode>(i);
        FDVBVPathActions[i] = Check(DVBVMenu, dvbvCaptions[i], mode == FDisplay.DVBVPath);
        dvbvPaths->addAction(FDVBVPathActions[i]);
        connect(FDVBVPathActions[i], &QAction::triggered, this, [this, mode] { SetDVBVPathMode(mode); });
    }

    connect(tvXMLTV, &QTreeView::customContextMenuRequested, this,
            [this](const QPoint& at) { ShowTreeMenu(tvXMLTV, XMLTVMenu, at); });
    connect(tvDVBV, &QTreeView::customContextMenuRequested, this,
            [this](const QPoint& at) { ShowTreeMenu(tvDVBV, DVBVMenu, at); });
}

// The tree reports the position in coordinates of its viewport, so it is mapped from there and not
// from the tree itself. popup returns at once instead of waiting for a choice.
void TfrmPairing::ShowTreeMenu(QTreeView* tree, QMenu* menu, const QPoint& at)
{
    menu->popup(tree->viewport()->mapToGlobal(at));
}

// An XMLTV channel can be shown in two places: at the top level of its own tree and as a pairing
// below DVBViewer channels. Both are rewritten so that the two trees agree.
void TfrmPairing::RefreshXMLTVTexts()
{
    for (const auto& node : FXMLTVModel->Root()->Children)
        FXMLTVModel->SetText(node.get(), XMLTVText(*node->XMLTV));
    for (const auto& [channel, node] : FDVBVNodes)
        for (const auto& pairing : node->Children)
            FDVBVModel->SetText(pairing.get(), XMLTVText(*pairing->XMLTV));
}

// The counterpart for DVBViewer channels. Their own nodes follow FDisplay.DVBVPath, while the
// pairings below XMLTV channels follow FDisplay.XMLTVPath, so one channel may show a different
// path in each tree.
void TfrmPairing::RefreshDVBVTexts()
{
    for (const auto& [channel, node] : FDVBVNodes)
        FDVBVModel->SetText(node, DVBVText(*channel, FDisplay.DVBVPath));
    for (const auto& node : FXMLTVModel->Root()->Children)
        for (const auto& pairing : node->Children)
            FXMLTVModel->SetText(pairing.get(), DVBVText(*pairing->DVBV, FDisplay.XMLTVPath));
}

void TfrmPairing::SetShowXMLTVID(bool on)
{
    FDisplay.ShowXMLTVID = on;
    FShowXMLTVID->setChecked(on);
    RefreshXMLTVTexts();
}

// The XMLTV path mode shapes the DVBViewer channels listed under XMLTV channels, which is why a
// change refreshes the DVBViewer texts and not the XMLTV ones.
void TfrmPairing::SetXMLTVPathMode(TPathMode mode)
{
    FXMLTVPathActions[static_cast<int>(mode)]->setChecked(true);
    if (mode == FDisplay.XMLTVPath)
        return;
    FDisplay.XMLTVPath = mode;
    RefreshDVBVTexts();
}

void TfrmPairing::SetXMLTVSorted(bool on)
{
    // If this changes the check mark, toggled calls the setter again before the next line. That
    // inner call stores the value and reorders the tree; the outer one then finds the value equal
    // and returns, so the work is done once.
    FXMLTVSorted->setChecked(on);
    if (on == FDisplay.XMLTVSorted)
        return;
    FDisplay.XMLTVSorted = on;
    // Sorting works on the existing nodes, but the unsorted order cannot be recovered from a
    // sorted tree, so switching off rebuilds the side.
    if (on)
        FXMLTVModel->SortChildren(nullptr, false);
    else
        RebuildXMLTVSide();
}

void TfrmPairing::SetShowEPGChannelID(bool on)
{
    FDisplay.ShowEPGChannelID = on;
    FShowEPGChannelID->setChecked(on);
    RefreshDVBVTexts();
}

void TfrmPairing::SetShowChannelNo(bool on)
{
    FDisplay.ShowChannelNo = on;
    FShowChannelNo->setChecked(on);
    RefreshDVBVTexts();
}

void TfrmPairing::SetDVBVPathMode(TPathMode mode)
{
    FDVBVPathActions[static_cast<int>(mode)]->setChecked(true);
    if (mode == FDisplay.DVBVPath)
        return;
    FDisplay.DVBVPath = mode;
    RefreshDVBVTexts();
}

void TfrmPairing::SetDVBVSorted(bool on)
{
    FDVBVSorted->setChecked(on);
    if (on == FDisplay.DVBVSorted)
        return;
    FDisplay.DVBVSorted = on;
    if (on)
        SortDVBVTree();
    else
        RebuildDVBVSide();
}

// Sorts by what the nodes show, so the texts are switched before and after. FDisplay.ShowChannelNo
// is changed directly, without its setter, which leaves the menu's check mark alone.
void TfrmPairing::SortDVBVTree()
{
    // The numbers in front would decide the order: sort by the names, then show the numbers again.
    const bool numbers = FDisplay.ShowChannelNo;
    if (numbers) {
        FDisplay.ShowChannelNo = false;
        RefreshDVBVTexts();
    }
    FDVBVModel->SortChildren(nullptr, true);
    if (numbers) {
        FDisplay.ShowChannelNo = true;
        RefreshDVBVTexts();
    }
    // FDVBVFoundIndex is a position in AllNodes and means nothing once the nodes have moved. The
    // hit is dropped with it and gets its normal icon back, so the next forward search starts at
    // the first node.
    FDVBVFoundIndex = -1;
    if (FDVBVFoundNode) {
        FDVBVModel->SetIcon(FDVBVFoundNode, ChannelKindIcon(*FDVBVFoundNode->DVBV));
        FDVBVFoundNode = nullptr;
    }
}

void TfrmPairing::SetListView(bool on)
{
    FListView->setChecked(on);
    if (on == FDisplay.ListView)
        return;
    FDisplay.ListView = on;
    RebuildDVBVSide();
}

// There is no check for an unchanged filter: each call rebuilds the side, because the filter is
// applied while the nodes are built.
void TfrmPairing::SetXMLTVHideFilter(std::uint16_t filter)
{
    FXMLTVHideFilter = filter;
    RebuildXMLTVSide();
}

void TfrmPairing::SetDVBVHideFilter(std::uint16_t filter)
{
    FDVBVHideFilter = filter;
    RebuildDVBVSide();
}

void TfrmPairing::ShowXMLTVHideFilter()
{
    TfrmXMLTVHideFilter dialog(this);
    // Only the bits of 0x3C0 are cleared and refilled from the dialog; the others survive. With a
    // filter of 0x0C5 and a dialog result of 0x100, the mask leaves 0x005 and the new filter is
    // 0x105.
    if (dialog.exec() == QDialog::Accepted)
        SetXMLTVHideFilter(static_cast<std::uint16_t>((FXMLTVHideFilter & ~0x3C0u) | dialog.Filter()));
}

void TfrmPairing::ShowDVBVHideFilter()
{
    TfrmDVBVHideFilter dialog(FDVBVHideFilter, this);
    // This dialog was given the current filter, so its result replaces the whole value without
    // masking.
    if (dialog.exec() == QDialog::Accepted)
        SetDVBVHideFilter(dialog.Filter());
}

void TfrmPairing::ShowXMLTVSearch()
{
    TfrmXMLTVSearch(*this, this).exec();
}

void TfrmPairing::ShowDVBVSearch()
{
    TfrmDVBVSearch(*this, this).exec();
}

void TfrmPairing::ShowPairSearch()
{
    TfrmPairSearch(*this, this).exec();
}

// The node kind is tested first, so DVBV is not dereferenced for other nodes in the list. The
// channel's Name is compared, not the node's text, so shown numbers, IDs and paths do not count.
// The caller must have prepared the text with the same two flags.
bool TfrmPairing::DVBVNodeMatches(const TPairingNode* node, const QString& prepared, bool ignoreSpaces,
                                  bool ignoreCase) const
{
    return IsDVBVChannelNode(node) &&
           PrepareSearchText(QString::fromStdString(node->DVBV->Name), ignoreSpaces, ignoreCase).contains(prepared);
}

// Searches from the last hit without wrapping round and without changing anything. After a hit at
// index 4, forward starts at 5 and backward at 3; with no hit yet (-1), forward starts at 0 and
// backward has nothing to search. Returns -1 when no node matches.
int TfrmPairing::NextDVBVMatch(const QString& text, bool ignoreSpaces, bool ignoreCase, bool forward) const
{
    if (!forward && FDVBVFoundIndex < 0)
        return -1;
    const QString prepared = PrepareSearchText(text, ignoreSpaces, ignoreCase);
    const std::vector<TPairingNode*> nodes = FDVBVModel->AllNodes();
    const int count = static_cast<int>(nodes.size());
    const int step = forward ? 1 : -1;
    for (int i = FDVBVFoundIndex + step; i >= 0 && i < count; i += step)
        if (DVBVNodeMatches(nodes[static_cast<std::size_t>(i)], prepared, ignoreSpaces, ignoreCase))
            return i;
    return -1;
}

// Moves the search hit to the next match. When there is none it returns null and leaves the old
// hit marked, so a search in the other direction can continue from it.
TPairingNode* TfrmPairing::FindDVBVPartialMatch(const QString& text, bool ignoreSpaces, bool ignoreCase, bool forward)
{
    const int found = NextDVBVMatch(text, ignoreSpaces, ignoreCase, forward);
    if (found < 0)
        return nullptr;
    TPairingNode* node = FDVBVModel->AllNodes()[static_cast<std::size_t>(found)];
    // The previous hit gets its channel icon back before the fields are overwritten, otherwise it
    // would keep the search icon.
    if (FDVBVFoundNode)
        FDVBVModel->SetIcon(FDVBVFoundNode, ChannelKindIcon(*FDVBVFoundNode->DVBV));
    FDVBVFoundNode = node;
    FDVBVFoundIndex = found;
    FDVBVModel->SetIcon(node, piSearchHit);
    tvDVBV->setFocus();
    MoveToNode(tvDVBV, node);
    return node;
}

// Asks the same search as FindDVBVPartialMatch but ignores the position, so neither the hit nor
// the focus moves.
bool TfrmPairing::ThereIsANextDVBV(const QString& text, bool ignoreSpaces, bool ignoreCase) const
{
    return NextDVBVMatch(text, ignoreSpaces, ignoreCase, true) >= 0;
}

bool TfrmPairing::ThereIsAPrevDVBV(const QString& text, bool ignoreSpaces, bool ignoreCase) const
{
    return NextDVBVMatch(text, ignoreSpaces, ignoreCase, false) >= 0;
}

// Node and index are cleared together, as both describe the same hit. The node belongs to the
// model, so this must run while it still exists.
void TfrmPairing::ResetDVBVSearching()
{
    if (FDVBVFoundNode)
        FDVBVModel->SetIcon(FDVBVFoundNode, ChannelKindIcon(*FDVBVFoundNode->DVBV));
    FDVBVFoundNode = nullptr;
    FDVBVFoundIndex = -1;
}

// Starts beside the focused XMLTV node instead of keeping a hit of its own: with the focus on row
// 3, backward tries 2, 1 and 0. Only top-level nodes are searched, so pairings are skipped. No
// focus node or an empty prepared text gives null. With moveFocus off it merely reports the match.
TPairingNode* TfrmPairing::FindXMLTVPartialMatch(const QString& text, bool ignoreSpaces, bool ignoreCase, bool forward,
                                                 bool moveFocus)
{
    const QString prepared = PrepareSearchText(text, ignoreSpaces, ignoreCase);
    if (!FXMLTVFocusNode || prepared.isEmpty())
        return nullptr;
    const auto& nodes = FXMLTVModel->Root()->Children;
    const int count = static_cast<int>(nodes.size());
    const int step = forward ? 1 : -1;
    for (int i = FXMLTVFocusNode->Row + step; i >= 0 && i < count; i += step) {
        TPairingNode* node = nodes[static_cast<std::size_t>(i)].get();
        if (PrepareSearchText(QString::fromStdString(node->XMLTV->DisplayName), ignoreSpaces, ignoreCase)
                .contains(prepared)) {
            if (moveFocus)
                SetXMLTVFocusNode(node);
            return node;
        }
    }
    return nullptr;
}

bool TfrmPairing::ThereIsANextXMLTV(const QString& text, bool ignoreSpaces, bool ignoreCase)
{
    return FindXMLTVPartialMatch(text, ignoreSpaces, ignoreCase, true, false) != nullptr;
}

bool TfrmPairing::ThereIsAPrevXMLTV(const QString& text, bool ignoreSpaces, bool ignoreCase)
{
    return FindXMLTVPartialMatch(text, ignoreSpaces, ignoreCase, false, false) != nullptr;
}

// The session decides on pairs and this window carries them out: channels are translated to their
// tree nodes and go through DoPair. Questions go to the caller's ask, so no dialog is needed here.
void TfrmPairing::RunAutoPairSession(const TAutoPairCriteria& criteria, TAutoPairSession::TAsk ask)
{
    TAutoPairSession session(criteria, FLists.Pairs, std::move(ask),
                             [this](TXMLTVChannel& x, TDVBVChannel& d) { DoPair(XMLTVNodeOf(&x), DVBVNodeOf(&d)); });
    session.Run(ShownXMLTVChannels(), ShownDVBVChannels());
}

void TfrmPairing::AutoPair()
{
    TfrmAutoPairCriteria dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TAutoPairCriteria criteria = dialog.Criteria();
    // Capturing the local criteria by reference holds because the session is a local of
    // RunAutoPairSession and ends before this method does.
    RunAutoPairSession(criteria, [this, &criteria](const TXMLTVChannel& x, const TDVBVChannel& d, TMatchType type) {
        const QString caption = "PAIR?    (Match type: " + QString::fromStdString(MatchTypeText(type, criteria)) + ")";
        switch (TfrmAskPair::Ask(this, caption, x, d, TfrmAskPair::TMode::AutoPair)) {
        case TAskAnswer::Yes: return TAutoPairAnswer::Yes;
        case TAskAnswer::Stop: return TAutoPairAnswer::Stop;
        case TAskAnswer::Ignore: return TAutoPairAnswer::Ignore;
        // Any answer besides the three above counts as No.
        default: return TAutoPairAnswer::No;
        }
    });
    TMessageBox::Information(this, "Information", AutoPairFinishedText);
}

} // namespace orvex::ui
