#pragma once

// Classes here still expose data members; remove this pair once they are private.
// NOLINTBEGIN(misc-non-private-member-variables-in-classes)

#include <QDialog>

#include <cstdint>
#include <unordered_map>

#include "pairing/AutoPair.h"
#include "ui/PairingTexts.h"
#include "ui/PairingTreeModel.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTreeView;

namespace orvex {
struct TChannelLists;
}

namespace orvex::ui {

// The pairing window: XMLTV channels with their pairings on the left, DVBViewer channels (grouped by root and
// category, or a flat list) with theirs on the right. Every change goes to the pairs at once; the trees follow
// node by node; "&Apply" or the close question writes Pairings.xml.
class TfrmPairing : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPairing(TChannelLists& lists, QWidget* parent = nullptr);
    ~TfrmPairing() override;

    // Pairs the XMLTV channel of xmltvNode with the DVBViewer channel of dvbvNode and adds both pairing nodes;
    // nothing without both nodes.
    void DoPair(TPairingNode* xmltvNode, TPairingNode* dvbvNode);
    // Removes the pair of a DVBViewer channel node and one of its pairing nodes, with the nodes of both trees.
    void DoUnpair(TPairingNode* dvbvNode, TPairingNode* pairingNode);
    // Whether the DVBViewer channel node shows a pairing with the XMLTV channel of xmltvNode.
    bool IsDVBVPairedVisual(const TPairingNode* xmltvNode, const TPairingNode* dvbvNode) const;

    TPairingNode* XMLTVFocusNode() const { return FXMLTVFocusNode; }
    void SetXMLTVFocusNode(TPairingNode* node);
    void DoXMLTVNext();
    void DoXMLTVPrev();
    void DoXMLTVNextUnpaired();
    void DoXMLTVPrevUnpaired();
    TPairingNode* FindNextXMLTVUnpairedNode(const TPairingNode* node) const;
    TPairingNode* FindPrevXMLTVUnpairedNode(const TPairingNode* node) const;

    // The DVBViewer search: the next (forward) or previous channel node from the current hit whose name contains
    // text becomes the hit; none leaves the hit as it was.
    TPairingNode* FindDVBVPartialMatch(const QString& text, bool ignoreSpaces, bool ignoreCase, bool forward);
    bool ThereIsANextDVBV(const QString& text, bool ignoreSpaces, bool ignoreCase) const;
    bool ThereIsAPrevDVBV(const QString& text, bool ignoreSpaces, bool ignoreCase) const;
    void ResetDVBVSearching();
    int DVBVFoundIndex() const { return FDVBVFoundIndex; }
    TPairingNode* DVBVFoundNode() const { return FDVBVFoundNode; }
    // The XMLTV search from the current channel (which itself is not tested); needs a current channel and a
    // text that is not empty once prepared. moveFocus makes the match current.
    TPairingNode* FindXMLTVPartialMatch(const QString& text, bool ignoreSpaces, bool ignoreCase, bool forward,
                                        bool moveFocus);
    bool ThereIsANextXMLTV(const QString& text, bool ignoreSpaces, bool ignoreCase);
    bool ThereIsAPrevXMLTV(const QString& text, bool ignoreSpaces, bool ignoreCase);

    // The commands of the buttons, keys and menus.
    void AutoPair();
    void UnpairAll();
    void Apply();
    void ShowXMLTVSearch();
    void ShowDVBVSearch();
    void ShowPairSearch();
    void ShowXMLTVHideFilter();
    void ShowDVBVHideFilter();

    // The display settings of the two menus; each refreshes, sorts or rebuilds as the menu item does.
    const TPairingDisplay& Display() const { return FDisplay; }
    void SetShowXMLTVID(bool on);
    void SetXMLTVPathMode(TPathMode mode);
    void SetXMLTVSorted(bool on);
    void SetShowEPGChannelID(bool on);
    void SetShowChannelNo(bool on);
    void SetDVBVPathMode(TPathMode mode);
    void SetDVBVSorted(bool on);
    void SetListView(bool on);
    void SetXMLTVHideFilter(std::uint16_t filter);
    void SetDVBVHideFilter(std::uint16_t filter);
    std::uint16_t XMLTVHideFilter() const { return FXMLTVHideFilter; }
    std::uint16_t DVBVHideFilter() const { return FDVBVHideFilter; }

    // The DVBViewer channel node of a channel (the first, top to bottom), the XMLTV top-level node of a channel.
    TPairingNode* DVBVNodeOf(const TDVBVChannel* channel) const;
    TPairingNode* XMLTVNodeOf(const TXMLTVChannel* channel) const;
    bool IsDVBVChannelNode(const TPairingNode* node) const;
    bool IsDVBVPairingNode(const TPairingNode* node) const;
    // The channels as the trees show them, top to bottom: the sequences of an auto-pair session.
    std::vector<TXMLTVChannel*> ShownXMLTVChannels() const;
    std::vector<TDVBVChannel*> ShownDVBVChannels() const;
    // Everything the window would ask before pairing by auto-pair, without dialogs: for the benchmark.
    void RunAutoPairSession(const TAutoPairCriteria& criteria, TAutoPairSession::TAsk ask);

    TChannelLists& Lists() { return FLists; }
    TPairingTreeModel* XMLTVModel() const { return FXMLTVModel; }
    TPairingTreeModel* DVBVModel() const { return FDVBVModel; }

    QTreeView* tvXMLTV = nullptr;
    QTreeView* tvDVBV = nullptr;
    QPushButton* btnAutoPair = nullptr;
    QPushButton* btnUnpairAll = nullptr;
    QPushButton* btnPairSearch = nullptr;
    QPushButton* btnExit = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnApply = nullptr;
    QMenu* XMLTVMenu = nullptr;
    QMenu* DVBVMenu = nullptr;

    // Shows the window modally over the lists; returns when it closes.
    static void Execute(TChannelLists& lists, QWidget* parent);

    // Escape, "E&xit" and closing the window: asks to save unsaved pairings first.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateMenus();
    void CreateShortcuts();
    void BuildDVBVTree();
    void BuildXMLTVTree();
    void AddPairingsToXMLTVTree();
    void AddPairingsToDVBVTree();
    void RebuildXMLTVSide();
    void RebuildDVBVSide();
    void SortDVBVTree();
    void RefreshXMLTVTexts();
    void RefreshDVBVTexts();
    QString XMLTVText(const TXMLTVChannel& channel) const;
    QString DVBVText(const TDVBVChannel& channel, TPathMode mode) const;
    int PairingIcon(const TDVBVChannel& dvbv, const TXMLTVChannel& xmltv) const;
    TPairingNode* PairingNodeUnder(TPairingNode* parent, const void* channel) const;
    void XMLTVTreeClick(const QModelIndex& index);
    void DVBVTreeClick(const QModelIndex& index);
    void XMLTVDeletePressed();
    void EditTimings(TPairingNode* pairingNode);
    void Changed();
    bool CanClose();
    void ShowTreeMenu(QTreeView* tree, QMenu* menu, const QPoint& at);
    void MoveToNode(QTreeView* tree, TPairingNode* node);
    bool DVBVNodeMatches(const TPairingNode* node, const QString& prepared, bool ignoreSpaces, bool ignoreCase) const;
    int NextDVBVMatch(const QString& text, bool ignoreSpaces, bool ignoreCase, bool forward) const;

    TChannelLists& FLists;
    TPairingDisplay FDisplay;
    std::uint16_t FDVBVHideFilter = 0;
    std::uint16_t FXMLTVHideFilter = 0;
    TPairingNode* FDVBVFoundNode = nullptr;
    TPairingNode* FXMLTVFocusNode = nullptr;
    int FDVBVFoundIndex = -1;

    TPairingTreeModel* FXMLTVModel = nullptr;
    TPairingTreeModel* FDVBVModel = nullptr;
    std::unordered_map<const TXMLTVChannel*, TPairingNode*> FXMLTVNodes;
    std::unordered_map<const TDVBVChannel*, TPairingNode*> FDVBVNodes;
    QLabel* lblXMLTVChannels = nullptr;
    QLabel* lblDVBVChannels = nullptr;
    QSplitter* FSplitter = nullptr;
    QAction* FShowXMLTVID = nullptr;
    QAction* FXMLTVSorted = nullptr;
    QAction* FShowEPGChannelID = nullptr;
    QAction* FShowChannelNo = nullptr;
    QAction* FDVBVSorted = nullptr;
    QAction* FListView = nullptr;
    QAction* FXMLTVPathActions[3] = {};
    QAction* FDVBVPathActions[3] = {};
};

} // namespace orvex::ui
// NOLINTEND(misc-non-private-member-variables-in-classes)
