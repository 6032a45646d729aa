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
struct ChannelLists;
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
    explicit PairingWindow(ChannelLists& lists, QWidget* parent = nullptr);
    ~PairingWindow() override;

    // Pairs the XMLTV channel of xmltvNode with the DVBViewer channel of dvbvNode and adds both pairing nodes;
    // nothing without both nodes.
    void doPair(PairingNode* xmltvNode, PairingNode* dvbvNode);
    // Removes the pair of a DVBViewer channel node and one of its pairing nodes, with the nodes of both trees.
    void doUnpair(PairingNode* dvbvNode, PairingNode* pairingNode);
    // Whether the DVBViewer channel node shows a pairing with the XMLTV channel of xmltvNode.
    bool isDVBVPairedVisual(const PairingNode* xmltvNode, const PairingNode* dvbvNode) const;

    PairingNode* xmltvFocusNode() const { return m_xmltvFocusNode; }
    void setXMLTVFocusNode(PairingNode* node);
    void doXMLTVNext();
    void doXMLTVPrev();
    void doXMLTVNextUnpaired();
    void doXMLTVPrevUnpaired();
    PairingNode* findNextXMLTVUnpairedNode(const PairingNode* node) const;
    PairingNode* findPrevXMLTVUnpairedNode(const PairingNode* node) const;

    // The DVBViewer search: the next (forward) or previous channel node from the current hit whose name contains
    // text becomes the hit; none leaves the hit as it was.
    PairingNode* findDVBVPartialMatch(const QString& text, bool ignoreSpaces, bool ignoreCase, bool forward);
    bool thereIsANextDVBV(const QString& text, bool ignoreSpaces, bool ignoreCase) const;
    bool thereIsAPrevDVBV(const QString& text, bool ignoreSpaces, bool ignoreCase) const;
    void resetDVBVSearching();
    int dvbvFoundIndex() const { return m_dvbViewerFoundIndex; }
    PairingNode* dvbvFoundNode() const { return m_dvbViewerFoundNode; }
    // The first XMLTV channel from the top of the tree (the first one included) whose name contains text; the focus
    // moves to it. nullptr, the focus left where it was, when text is empty or no channel contains it.
    PairingNode* findXMLTVFromTop(const QString& text, bool ignoreSpaces, bool ignoreCase);
    // The XMLTV search from the current channel (which itself is not tested); needs a current channel and a
    // text that is not empty once prepared. moveFocus makes the match current.
    PairingNode* findXMLTVPartialMatch(const QString& text, bool ignoreSpaces, bool ignoreCase, bool forward,
                                       bool moveFocus);
    bool thereIsANextXMLTV(const QString& text, bool ignoreSpaces, bool ignoreCase);
    bool thereIsAPrevXMLTV(const QString& text, bool ignoreSpaces, bool ignoreCase);

    // The commands of the buttons, keys and menus.
    void autoPair();
    void unpairAll();
    void apply();
    void showXMLTVSearch();
    void showDVBVSearch();
    void showPairSearch();
    void showXMLTVHideFilter();
    void showDVBVHideFilter();

    // The display settings of the two menus; each refreshes, sorts or rebuilds as the menu item does.
    const PairingDisplay& display() const { return m_display; }
    void setShowXMLTVID(bool on);
    void setXMLTVPathMode(PathMode mode);
    void setXMLTVSorted(bool on);
    void setShowEPGChannelID(bool on);
    void setShowChannelNo(bool on);
    void setDVBVPathMode(PathMode mode);
    void setDVBVSorted(bool on);
    void setListView(bool on);
    void setXMLTVHideFilter(std::uint16_t filter);
    void setDVBVHideFilter(std::uint16_t filter);
    std::uint16_t xmltvHideFilter() const { return m_xmltvHideFilter; }
    std::uint16_t dvbvHideFilter() const { return m_dvbViewerHideFilter; }

    // The DVBViewer channel node of a channel (the first, top to bottom), the XMLTV top-level node of a channel.
    PairingNode* dvbvNodeOf(const DVBVChannel* channel) const;
    PairingNode* xmltvNodeOf(const XMLTVChannel* channel) const;
    bool isDVBVChannelNode(const PairingNode* node) const;
    bool isDVBVPairingNode(const PairingNode* node) const;
    // The channels as the trees show them, top to bottom: the sequences of an auto-pair session.
    std::vector<XMLTVChannel*> shownXMLTVChannels() const;
    std::vector<DVBVChannel*> shownDVBVChannels() const;
    // Everything the window would ask before pairing by auto-pair, without dialogs: for the benchmark.
    void runAutoPairSession(const AutoPairCriteria& criteria, AutoPairSession::Ask ask);

    // Computes best-match proposals; runs on a worker thread over copies of the shown channels and adds what went
    // wrong with aliases or maps to warnings.
    using BestMatchSource = std::function<std::vector<MatchProposal>(
        const XMLTVChannelList&, const DVBVChannelList&, const BestMatchOptions&, std::vector<std::string>& warnings)>;
    // Best match over the shown channels on a worker thread (the window is inert meanwhile), then the review
    // window; the rows checked there are paired through DoPair. Nothing is saved.
    void reviewBestMatches(bool timeSharing);
    // Tests: another source of proposals than the alias table and channel maps of the data folder.
    void setBestMatchSource(BestMatchSource source) { m_bestMatchSource = std::move(source); }

    ChannelLists& lists() { return m_lists; }
    PairingTreeModel* xmltvModel() const { return m_xmltvModel; }
    PairingTreeModel* dvbvModel() const { return m_dvbViewerModel; }

    // Shows the window modally over the lists; returns when it closes.
    static void execute(ChannelLists& lists, QWidget* parent);

    // Escape, "E&xit" and closing the window: asks to save unsaved pairings first.
    void reject() override;

signals:
    // A best-match run has ended: after its review window closed, its pairs were made and the closing message
    // was shown, or after the message that it failed.
    void bestMatchFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createMenus();
    // A tree's context menu, opening with "&Expand Tree" and "&Collapse Tree".
    QMenu* treeMenu(QTreeView* tree, const char* name);
    // The three path modes as checkable actions of one group, current checked; choosing one calls choose.
    void addPathActions(QMenu* menu, const std::array<QString, 3>& captions, QAction* (&actions)[3], PathMode current,
                        void (PairingWindow::*choose)(PathMode));
    void createShortcuts();
    void buildDVBVTree();
    void buildXMLTVTree();
    void addPairingsToXMLTVTree();
    void addPairingsToDVBVTree();
    void rebuildXMLTVSide();
    void rebuildDVBVSide();
    void sortDVBVTree();
    void refreshXMLTVTexts();
    void refreshDVBVTexts();
    QString xmltvText(const XMLTVChannel& channel) const;
    QString dvbvText(const DVBVChannel& channel, PathMode mode) const;
    int pairingIcon(const DVBVChannel& dvbv, const XMLTVChannel& xmltv) const;
    PairingNode* pairingNodeUnder(PairingNode* parent, const void* channel) const;
    void xmltvTreeClicked(const QModelIndex& index);
    void dvbViewerTreeClicked(const QModelIndex& index);
    void xmltvDeletePressed();
    void editTimings(PairingNode* pairingNode);
    void changed();
    bool canClose();
    void showSaveFailed();
    void showTreeMenu(QTreeView* tree, QMenu* menu, const QPoint& at);
    void moveToNode(QTreeView* tree, PairingNode* node);
    bool dvbvNodeMatches(const PairingNode* node, const QString& prepared, bool ignoreSpaces, bool ignoreCase) const;
    int nextDVBVMatch(const QString& text, bool ignoreSpaces, bool ignoreCase, bool forward) const;
    // The match type in the auto-pair question, as MatchTypeText gives it in English.
    static QString matchTypeCaption(MatchType type, const AutoPairCriteria& criteria);
    // The end of a best-match run: its failure, or the review window and the pairs checked there.
    void reviewAndPair(const BestMatchJob& result, bool timeSharing);

    ChannelLists& m_lists;
    PairingDisplay m_display;
    std::uint16_t m_dvbViewerHideFilter = 0;
    std::uint16_t m_xmltvHideFilter = 0;
    PairingNode* m_dvbViewerFoundNode = nullptr;
    PairingNode* m_xmltvFocusNode = nullptr;
    int m_dvbViewerFoundIndex = -1;

    PairingTreeModel* m_xmltvModel = nullptr;
    PairingTreeModel* m_dvbViewerModel = nullptr;
    std::unordered_map<const XMLTVChannel*, PairingNode*> m_xmltvNodes;
    std::unordered_map<const DVBVChannel*, PairingNode*> m_dvbViewerNodes;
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
    QMenu* m_xmltvMenu = nullptr;
    QMenu* m_dvbvMenu = nullptr;
};

} // namespace orvex::ui
