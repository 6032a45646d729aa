#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "pairing/AutoPair.h"
#include "pairing/BestMatch.h"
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

struct BestMatchJob;

// The pairing window: XMLTV channels with their pairings on the left, DVBViewer channels (grouped by root and
// category, or a flat list) with theirs on the right. Every change goes to the pairs at once; the trees follow
// node by node; "&Apply" or the close question writes Pairings.xml. Tests find the trees and buttons by their
// object names (the member names without "m_"), the menus as "xmltvMenu" and "dvbViewerMenu".
class PairingWindow : public QDialog {
    Q_OBJECT
public:
    explicit PairingWindow(TChannelLists& lists, QWidget* parent = nullptr);
    ~PairingWindow() override;

    // Pairs the XMLTV channel of xmltvNode with the DVBViewer channel of dvbvNode and adds both pairing nodes;
    // nothing without both nodes.
    void DoPair(PairingNode* xmltvNode, PairingNode* dvbvNode);
    // Removes the pair of a DVBViewer channel node and one of its pairing nodes, with the nodes of both trees.
    void DoUnpair(PairingNode* dvbvNode, PairingNode* pairingNode);
    // Whether the DVBViewer channel node shows a pairing with the XMLTV channel of xmltvNode.
    bool IsDVBVPairedVisual(const PairingNode* xmltvNode, const PairingNode* dvbvNode) const;

    PairingNode* XMLTVFocusNode() const { return m_xmltvFocusNode; }
    void SetXMLTVFocusNode(PairingNode* node);
    void DoXMLTVNext();
    void DoXMLTVPrev();
    void DoXMLTVNextUnpaired();
    void DoXMLTVPrevUnpaired();
    PairingNode* FindNextXMLTVUnpairedNode(const PairingNode* node) const;
    PairingNode* FindPrevXMLTVUnpairedNode(const PairingNode* node) const;

    // The DVBViewer search: the next (forward) or previous channel node from the current hit whose name contains
    // text becomes the hit; none leaves the hit as it was.
    PairingNode* FindDVBVPartialMatch(const QString& text, bool ignoreSpaces, bool ignoreCase, bool forward);
    bool ThereIsANextDVBV(const QString& text, bool ignoreSpaces, bool ignoreCase) const;
    bool ThereIsAPrevDVBV(const QString& text, bool ignoreSpaces, bool ignoreCase) const;
    void ResetDVBVSearching();
    int DVBVFoundIndex() const { return m_dvbViewerFoundIndex; }
    PairingNode* DVBVFoundNode() const { return m_dvbViewerFoundNode; }
    // The first XMLTV channel from the top of the tree (the first one included) whose name contains text; the focus
    // moves to it. nullptr, the focus left where it was, when text is empty or no channel contains it.
    PairingNode* FindXMLTVFromTop(const QString& text, bool ignoreSpaces, bool ignoreCase);
    // The XMLTV search from the current channel (which itself is not tested); needs a current channel and a
    // text that is not empty once prepared. moveFocus makes the match current.
    PairingNode* FindXMLTVPartialMatch(const QString& text, bool ignoreSpaces, bool ignoreCase, bool forward,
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
    const PairingDisplay& Display() const { return m_display; }
    void SetShowXMLTVID(bool on);
    void SetXMLTVPathMode(PathMode mode);
    void SetXMLTVSorted(bool on);
    void SetShowEPGChannelID(bool on);
    void SetShowChannelNo(bool on);
    void SetDVBVPathMode(PathMode mode);
    void SetDVBVSorted(bool on);
    void SetListView(bool on);
    void SetXMLTVHideFilter(std::uint16_t filter);
    void SetDVBVHideFilter(std::uint16_t filter);
    std::uint16_t XMLTVHideFilter() const { return m_xmltvHideFilter; }
    std::uint16_t DVBVHideFilter() const { return m_dvbViewerHideFilter; }

    // The DVBViewer channel node of a channel (the first, top to bottom), the XMLTV top-level node of a channel.
    PairingNode* DVBVNodeOf(const TDVBVChannel* channel) const;
    PairingNode* XMLTVNodeOf(const TXMLTVChannel* channel) const;
    bool IsDVBVChannelNode(const PairingNode* node) const;
    bool IsDVBVPairingNode(const PairingNode* node) const;
    // The channels as the trees show them, top to bottom: the sequences of an auto-pair session.
    std::vector<TXMLTVChannel*> ShownXMLTVChannels() const;
    std::vector<TDVBVChannel*> ShownDVBVChannels() const;
    // Everything the window would ask before pairing by auto-pair, without dialogs: for the benchmark.
    void RunAutoPairSession(const TAutoPairCriteria& criteria, TAutoPairSession::TAsk ask);

    // Computes best-match proposals; runs on a worker thread over copies of the shown channels and adds what went
    // wrong with aliases or maps to warnings.
    using BestMatchSource =
        std::function<std::vector<MatchProposal>(const TXMLTVChannelList&, const TDVBVChannelList&,
                                                 const BestMatchOptions&, std::vector<std::string>& warnings)>;
    // Best match over the shown channels on a worker thread (the window is inert meanwhile), then the review
    // window; the rows checked there are paired through DoPair. Nothing is saved.
    void reviewBestMatches(bool timeSharing);
    // Tests: another source of proposals than the alias table and channel maps of the data folder.
    void setBestMatchSource(BestMatchSource source) { m_bestMatchSource = std::move(source); }

    TChannelLists& Lists() { return m_lists; }
    PairingTreeModel* XMLTVModel() const { return m_xmltvModel; }
    PairingTreeModel* DVBVModel() const { return m_dvbViewerModel; }

    // Shows the window modally over the lists; returns when it closes.
    static void Execute(TChannelLists& lists, QWidget* parent);

    // Escape, "E&xit" and closing the window: asks to save unsaved pairings first.
    void reject() override;

signals:
    // A best-match run has ended: after its review window closed, its pairs were made and the closing message
    // was shown, or after the message that it failed.
    void bestMatchFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateMenus();
    // A tree's context menu, opening with "&Expand Tree" and "&Collapse Tree".
    QMenu* treeMenu(QTreeView* tree, const char* name);
    // The three path modes as checkable actions of one group, current checked; choosing one calls choose.
    void addPathActions(QMenu* menu, const std::array<QString, 3>& captions, QAction* (&actions)[3], PathMode current,
                        void (PairingWindow::*choose)(PathMode));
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
    QString DVBVText(const TDVBVChannel& channel, PathMode mode) const;
    int PairingIcon(const TDVBVChannel& dvbv, const TXMLTVChannel& xmltv) const;
    PairingNode* PairingNodeUnder(PairingNode* parent, const void* channel) const;
    void xmltvTreeClicked(const QModelIndex& index);
    void dvbViewerTreeClicked(const QModelIndex& index);
    void XMLTVDeletePressed();
    void EditTimings(PairingNode* pairingNode);
    void Changed();
    bool CanClose();
    void showSaveFailed();
    void ShowTreeMenu(QTreeView* tree, QMenu* menu, const QPoint& at);
    void MoveToNode(QTreeView* tree, PairingNode* node);
    bool DVBVNodeMatches(const PairingNode* node, const QString& prepared, bool ignoreSpaces, bool ignoreCase) const;
    int NextDVBVMatch(const QString& text, bool ignoreSpaces, bool ignoreCase, bool forward) const;
    // The match type in the auto-pair question, as MatchTypeText gives it in English.
    static QString MatchTypeCaption(TMatchType type, const TAutoPairCriteria& criteria);
    // The end of a best-match run: its failure, or the review window and the pairs checked there.
    void reviewAndPair(const BestMatchJob& result, bool timeSharing);

    TChannelLists& m_lists;
    PairingDisplay m_display;
    std::uint16_t m_dvbViewerHideFilter = 0;
    std::uint16_t m_xmltvHideFilter = 0;
    PairingNode* m_dvbViewerFoundNode = nullptr;
    PairingNode* m_xmltvFocusNode = nullptr;
    int m_dvbViewerFoundIndex = -1;

    PairingTreeModel* m_xmltvModel = nullptr;
    PairingTreeModel* m_dvbViewerModel = nullptr;
    std::unordered_map<const TXMLTVChannel*, PairingNode*> m_xmltvNodes;
    std::unordered_map<const TDVBVChannel*, PairingNode*> m_dvbViewerNodes;
    QLabel* m_xmltvChannelsLabel = nullptr;
    QLabel* m_dvbViewerChannelsLabel = nullptr;
    QSplitter* m_splitter = nullptr;
    QAction* m_showXmltvId = nullptr;
    QAction* m_xmltvSorted = nullptr;
    QAction* m_showEpgChannelId = nullptr;
    QAction* m_showChannelNo = nullptr;
    QAction* m_dvbViewerSorted = nullptr;
    QAction* m_listView = nullptr;
    QAction* m_xmltvPathActions[3] = {};
    QAction* m_dvbViewerPathActions[3] = {};
    BestMatchSource m_bestMatchSource;
    bool m_bestMatchRunning = false;

    QTreeView* m_xmltvTree = nullptr;
    QTreeView* m_dvbViewerTree = nullptr;
    QPushButton* m_autoPairButton = nullptr;
    QPushButton* m_unpairAllButton = nullptr;
    QPushButton* m_pairSearchButton = nullptr;
    QPushButton* m_exitButton = nullptr;
    QPushButton* m_helpButton = nullptr;
    QPushButton* m_applyButton = nullptr;
    QMenu* XMLTVMenu = nullptr;
    QMenu* DVBVMenu = nullptr;
};

} // namespace orvex::ui
