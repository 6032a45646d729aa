/*
 * Drives the pairing window through clicks, keys and scripted dialogs, and checks both its trees
 * and the pair list behind them. The fixture fills m_lists with six XMLTV and six DVBViewer
 * channels, and window() opens the window on those same lists at first use, so a test can add
 * pairs beforehand or reopen the window later. Dialogs are modal: their ModalScript steps and the
 * next MessageBox answer must be set before the action that opens them. The tests cover display
 * options, pairing by hand, timings, hide filters, searches, auto-pair and saving on exit.
 */
#include "ui/PairingWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QTreeView>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Folders.h"
#include "pairing/ChannelLists.h"
#include "pairing/PairingRun.h"
#include "ui/AutoPairDialog.h"
#include "ui/Dialogs.h"
#include "ui/ModalScript.h"
#include "ui/PairingDialogs.h"
#include "ui/PairingSearch.h"
#include "ui/WindowControls.h"
#include "ui/WindowTestSupport.h"

namespace orvex::ui {
namespace {

using test::control;
using test::ModalScript;
using test::tr;

QString w(const char* source)
{
    return tr("orvex::ui::PairingWindow", source);
}
QString none()
{
    return tr("orvex::ui::SearchGrid", "<none>");
}
// The dialog argument is the translation context. The same sentence is looked up under the class
// name of whichever dialog shows it, and the searched text then replaces %1.
QString noXMLTVHit(const char* dialog, const char* text)
{
    return tr(dialog, "No XMLTV channel contains \"%1\".").arg(text);
}
// The title of the auto-pair question for a match type.
std::string question(const char* matchType, const QString& count = {})
{
    QString type = w(matchType);
    // Only match types with a placeholder of their own get a count. "First %1 Characters" with "3"
    // becomes "First 3 Characters", which then fills the %1 of the title: "PAIR?    (Match type:
    // First 3 Characters)".
    if (!count.isEmpty())
        type = type.arg(count);
    return w("PAIR?    (Match type: %1)").arg(type).toStdString();
}

// One row of the DVBViewer test channels. The two flags default to a free TV channel, so only
// encrypted and radio rows spell them out.
struct ViewerChannel {
    const char* name;
    const char* category;
    bool encrypted = false;
    bool radio = false;
};

// XMLTV channels and DVBViewer channels whose names are close enough for every auto-pair pass to find something.
class PairingWindowTest : public testing::Test {
protected:
    // The order of both lists matters to the tests: "ard.de" comes first and so becomes the
    // current XMLTV channel, and stepping and auto-pair questions follow this order. The channel
    // with the empty name is there for the edge cases of labels and name matching.
    PairingWindowTest()
    {
        std::filesystem::create_directories(folders().m_dataFolder);
        for (const auto& [id, name] : std::vector<std::pair<const char*, const char*>>{{"ard.de", "Das Erste HD"},
                                                                                       {"zdf.de", "ZDF"},
                                                                                       {"arte.de", "Arte"},
                                                                                       {"kabel1.de", "Kabel Eins"},
                                                                                       {"rtl.de", "RTL Television"},
                                                                                       {"empty.de", ""}})
            m_lists.m_xmltvChannels.add(std::make_unique<XMLTVChannel>(XMLTVChannel{id, name}));
        // The position in this array is the index that d(), dNode(), pair() and paired() take.
        // "arte" stands after "ZDF HD" although it shares the category of the first row, so tree
        // order (0, 2, 1, 3, 4, 5) differs from list order.
        const ViewerChannel channels[] = {{"Das Erste HD", "ARD"},
                                          {"ZDF HD", "ZDF"},
                                          {"arte", "ARD"},
                                          {"Kabel1", "Private", true},
                                          {"RTL Tele", "Private", true},
                                          {"Radio Eins", "Radio", false, true}};
        std::uint16_t sid = 1;
        for (const ViewerChannel& wanted : channels) {
            auto channel = std::make_unique<DVBVChannel>();
            // The number is the first argument here but is shown in third place: channel 2 appears
            // as [3-2-2-0]. It starts at 1, so index 1 has channel number 2 and every expected
            // "[n]" is the index plus one.
            channel->rEPGChannelID = EPGChannelID::fromChannel(sid, 2, 3, 0);
            channel->channelNo = sid++;
            channel->name = wanted.name;
            channel->category = wanted.category;
            channel->root = "Astra";
            channel->isEncrypted = wanted.encrypted;
            channel->isRadio = wanted.radio;
            m_lists.m_dvbvChannels.add(std::move(channel));
        }
    }
    ~PairingWindowTest() override
    {
        // The window works on m_lists and must be gone before the lists are. The recorded message
        // boxes are static state and would otherwise be visible to the next test.
        m_window.reset();
        MessageBox::clearShown();
    }

    // Creates the window on first call, so pairs added before that count as existing ones. After
    // m_window.reset() the next call opens a fresh window on the same lists. Waiting until it is
    // active matters for the tests that send keys and set the focus.
    PairingWindow& window()
    {
        if (!m_window) {
            m_window = std::make_unique<PairingWindow>(m_lists);
            m_window->show();
            m_window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        }
        return *m_window;
    }
    XMLTVChannel* x(const char* id) { return m_lists.m_xmltvChannels.find(id); }
    DVBVChannel* d(int index) { return m_lists.m_dvbvChannels[index]; }
    // Returns null when the hide filter keeps the channel out of the tree. Like dNode() it goes
    // through window(), so it opens the window if there is none yet.
    PairingNode* xNode(const char* id) { return window().xmltvNodeOf(x(id)); }
    PairingNode* dNode(int index) { return window().dvbvNodeOf(d(index)); }
    // Writes straight to the pair list, past the window. An open window gets no node for such a
    // pair until its trees are built again. Both ids must exist, since the lookups are
    // dereferenced unchecked.
    void pair(int dvbv, const char* xmltv) { addChannelPair(m_lists.m_pairs, *d(dvbv), *x(xmltv)); }
    // Looks at the pair list only; what the trees display is checked by shownPairs().
    bool paired(int dvbv, const char* xmltv) { return m_lists.m_pairs.indexOf(d(dvbv)->rEPGChannelID, xmltv) >= 0; }

    // Clicks a node the way a mouse does. The node must belong to the model of the given tree, and
    // the tree must be one of the two pairing trees, because the cast is not checked.
    void click(QTreeView* tree, PairingNode* node)
    {
        auto* model = static_cast<PairingTreeModel*>(tree->model());
        const QModelIndex index = model->indexOf(node);
        // An item that is scrolled away or inside a collapsed branch has no usable rectangle.
        // scrollTo opens the parents and brings it into view before visualRect is asked for the
        // click position.
        tree->scrollTo(index);
        // Item views receive mouse events on their viewport, and visualRect is in viewport
        // coordinates, so the click goes there and not to the tree itself.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    }
    // Pairing nodes of both trees, as "xmltv id>dvbv channel no", sorted; "!" marks a node of one tree only.
    std::vector<std::string> shownPairs()
    {
        std::vector<std::string> xmltvSide;
        std::vector<std::string> dvbvSide;
        // XMLTV channels are the top level of their tree, so level 1 is always a pairing. In the
        // DVBViewer tree the depth changes between group view and list view, so the window is
        // asked instead.
        for (PairingNode* node : window().xmltvModel()->allNodes())
            if (node->level() == 1)
                xmltvSide.push_back(node->m_parent->m_xmltv->id + ">" + std::to_string(node->m_dvbv->channelNo));
        for (PairingNode* node : window().dvbvModel()->allNodes())
            if (window().isDVBVPairingNode(node))
                dvbvSide.push_back(node->m_xmltv->id + ">" + std::to_string(node->m_parent->m_dvbv->channelNo));
        // Each tree lists the pairs in the order of its own channels. Sorting removes that
        // difference before the two sides are compared.
        std::sort(xmltvSide.begin(), xmltvSide.end());
        std::sort(dvbvSide.begin(), dvbvSide.end());
        EXPECT_EQ(xmltvSide, dvbvSide) << "both trees show the same pairings";
        return xmltvSide;
    }
    // A key pressed in the pairing window, or in one of its controls, with the window active as a user has it.
    void key(Qt::Key key, QWidget* target = nullptr)
    {
        // A dialog closed earlier may have taken the activation away, and Qt triggers window
        // shortcuts only in the active window.
        window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(target ? target : m_window.get(), key);
    }
    static int icon(const PairingNode* node) { return node->m_icon; }
    std::string pairingsFile() const { return folders().m_dataFolder + "Pairings.xml"; }
    // Takes the first pairing below a DVBViewer channel. The channel must have at least one, as
    // front() on an empty list is undefined.
    PairingNode* pairNodeOf(PairingNode* dvbvNode) { return dvbvNode->m_children.front().get(); }

    // Members are destroyed in reverse order, so the fixture set up first also goes last, after
    // the window and the lists.
    test::WindowFixture m_fixture;
    ChannelLists m_lists;
    std::unique_ptr<PairingWindow> m_window;
};

// Starts with one normal pair and one without an XMLTV id, then switches the display options one
// after another and checks the node texts after each group of changes.
TEST_F(PairingWindowTest, OpensWithGroupsListsAndExistingPairs)
{
    pair(1, "zdf.de");
    auto pair = std::make_unique<ChannelPair>();
    pair->rEPGChannelID = d(0)->rEPGChannelID; // empty id: kept, never shown
    m_lists.m_pairs.add(std::move(pair));
    PairingWindow& windowValue = window();
    EXPECT_EQ(windowValue.windowTitle(), w("Pairing of XMLTV Channels and DVBViewer Channels"));
    // Pairs that were in the lists before opening do not count as changes, so there is nothing to
    // apply yet.
    EXPECT_FALSE(control<QPushButton>(windowValue, "applyButton")->isEnabled());
    EXPECT_TRUE(test::unnamedControls(windowValue).isEmpty())
        << test::unnamedControls(windowValue).join(", ").toStdString();

    const PairingNode* root = windowValue.dvbvModel()->root();
    ASSERT_EQ(root->m_children.size(), 1u);
    EXPECT_EQ(root->m_children[0]->m_text, "Astra");
    EXPECT_EQ(icon(root->m_children[0].get()), PiRoot);
    QStringList categories;
    for (const auto& category : root->m_children[0]->m_children)
        categories << category->m_text;
    // Categories appear in the order in which the channels first mention them; "arte" joins the
    // existing ARD group and adds none.
    EXPECT_EQ(categories, QStringList({"ARD", "ZDF", "Private", "Radio"}));
    EXPECT_EQ(dNode(1)->m_text, "[2] ZDF HD");
    EXPECT_EQ(icon(dNode(3)), PiTVEncrypted);
    EXPECT_EQ(icon(dNode(5)), PiRadio);
    EXPECT_EQ(xNode("empty.de")->m_text, " [empty.de]");
    EXPECT_EQ(windowValue.xmltvFocusNode(), xNode("ard.de"));
    EXPECT_EQ(icon(xNode("ard.de")), PiXMLTVCurrent);
    EXPECT_EQ(shownPairs(), std::vector<std::string>{"zdf.de>2"});
    // Below an XMLTV channel the pairing names the DVBViewer channel with its category, so
    // channels of the same name can be told apart.
    EXPECT_EQ(xNode("zdf.de")->m_children[0]->m_text, "[2] ZDF HD\\ZDF");

    windowValue.setListView(true);
    EXPECT_EQ(windowValue.dvbvModel()->root()->m_children.size(), 6u);
    EXPECT_TRUE(windowValue.isDVBVChannelNode(dNode(0)));
    EXPECT_EQ(shownPairs(), std::vector<std::string>{"zdf.de>2"});
    windowValue.setShowEPGChannelID(true);
    windowValue.setDVBVPathMode(PathMode::Full);
    EXPECT_EQ(dNode(1)->m_text, "[2] ZDF HD\\ZDF\\Astra [3-2-2-0]");
    // The full path applies to the DVBViewer tree only. The pairing in the XMLTV tree gains the
    // channel id but still stops at the category.
    EXPECT_EQ(xNode("zdf.de")->m_children[0]->m_text, "[2] ZDF HD\\ZDF [3-2-2-0]");
    windowValue.setShowChannelNo(false);
    windowValue.setShowEPGChannelID(false);
    windowValue.setDVBVPathMode(PathMode::None);
    windowValue.setShowChannelNo(true);
    windowValue.setDVBVSorted(true);
    QStringList order;
    for (const auto& node : windowValue.dvbvModel()->root()->m_children)
        order << node->m_text;
    // The order also shows that case is ignored: by character code "arte" would come last, and
    // "RTL Tele" would stand before "Radio Eins".
    EXPECT_EQ(order, QStringList({"[3] arte", "[1] Das Erste HD", "[4] Kabel1", "[6] Radio Eins", "[5] RTL Tele",
                                  "[2] ZDF HD"}))
        << "sorted by names, not by the numbers in front";
}

// A click on a DVBViewer channel offers to pair it with the current XMLTV channel, here "ard.de"
// because it is the first. Unpairing is tried twice, with Delete in the XMLTV tree and with a
// click on the pairing in the DVBViewer tree.
TEST_F(PairingWindowTest, PairByClickUnpairByDeleteAndByClick)
{
    PairingWindow& windowValue = window();
    ModalScript script;
    script.on<AskPairDialog>([](AskPairDialog& ask) {
        EXPECT_EQ(ask.windowTitle(), w("PAIR?"));
        EXPECT_EQ(control<QLabel>(ask, "xmltvLabel")->text(), "Das Erste HD   [ard.de]");
        EXPECT_EQ(control<QLabel>(ask, "dvbViewerLabel")->text(), "[1] Das Erste HD   (ARD\\Astra  [3-2-1-0])");
        // Stop belongs to an auto-pair session and timings need an existing pair, so a plain
        // question shows neither.
        EXPECT_FALSE(control<QPushButton>(ask, "stopButton")->isVisible());
        EXPECT_FALSE(control<QPushButton>(ask, "timingsButton")->isVisible());
        control<QPushButton>(ask, "yesButton")->click();
    });
    click(control<QTreeView>(windowValue, "dvbViewerTree"), dNode(0));
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(paired(0, "ard.de"));
    EXPECT_TRUE(control<QPushButton>(windowValue, "applyButton")->isEnabled());
    EXPECT_EQ(shownPairs(), std::vector<std::string>{"ard.de>1"});

    click(control<QTreeView>(windowValue, "dvbViewerTree"),
          dNode(0)); // already paired with the current channel: no question
    // Gives a question that was only posted the chance to open, so that it would be recorded as
    // unexpected by the next check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(script.unexpected().empty());

    script.on<AskPairDialog>([](AskPairDialog& ask) { control<QPushButton>(ask, "noButton")->click(); });
    click(control<QTreeView>(windowValue, "dvbViewerTree"), dNode(1));
    EXPECT_FALSE(paired(1, "ard.de"));

    // Selecting the pairing node keeps its parent channel current and opens no dialog; the script
    // has no step for one, and the final check of unexpected() would report it.
    click(control<QTreeView>(windowValue, "xmltvTree"), xNode("ard.de")->m_children[0].get());
    EXPECT_EQ(windowValue.xmltvFocusNode(), xNode("ard.de"));
    script.on<AskPairDialog>([](AskPairDialog& ask) {
        EXPECT_EQ(ask.windowTitle(), w("UNPAIR?"));
        control<QPushButton>(ask, "yesButton")->click();
    });
    control<QTreeView>(windowValue, "xmltvTree")->setFocus();
    QTest::keyClick(control<QTreeView>(windowValue, "xmltvTree"), Qt::Key_Delete);
    EXPECT_FALSE(paired(0, "ard.de"));
    EXPECT_TRUE(shownPairs().empty());

    // The open window does not know this pair. Only the window created after the reset builds a
    // node for it, which the click further down needs.
    pair(2, "arte.de");
    control<QPushButton>(windowValue, "applyButton")->click();
    m_window.reset();
    PairingWindow& reopened = window();
    EXPECT_FALSE(control<QPushButton>(reopened, "applyButton")->isEnabled());
    script.on<AskPairDialog>([](AskPairDialog& ask) {
        EXPECT_EQ(ask.windowTitle(), w("UNPAIR?    (Or Set/Edit Timings)"));
        EXPECT_TRUE(control<QPushButton>(ask, "timingsButton")->isVisible());
        control<QPushButton>(ask, "yesButton")->click();
    });
    click(control<QTreeView>(reopened, "dvbViewerTree"), pairNodeOf(dNode(2)));
    EXPECT_FALSE(paired(2, "arte.de"));
    EXPECT_TRUE(shownPairs().empty());
    EXPECT_TRUE(control<QPushButton>(reopened, "applyButton")->isEnabled());
    EXPECT_TRUE(script.unexpected().empty());
}

// Timings set through the dialog, saved with Apply and read back by the import's loader.
TEST_F(PairingWindowTest, TimingsAreSavedAndReadBack)
{
    pair(2, "arte.de");
    PairingWindow& windowValue = window();
    ModalScript script;
    // Queues both dialogs before the click: the question on the pairing node, whose timings button
    // leads on, and then the timing dialog with the given edit. The node is looked up anew on each
    // call, so no pointer is kept across changes to the tree.
    const auto openTimings = [&](std::function<void(TimeShareDialog&)> edit) {
        script.on<AskPairDialog>([](AskPairDialog& ask) { control<QPushButton>(ask, "timingsButton")->click(); });
        script.on<TimeShareDialog>(std::move(edit));
        click(control<QTreeView>(windowValue, "dvbViewerTree"), pairNodeOf(dNode(2)));
        EXPECT_TRUE(script.done());
    };

    // An adjustment of 0 without an interval equals having no timing. OK becomes usable after the
    // input, but the pair keeps its normal icon and Apply stays off.
    openTimings([](TimeShareDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), tr("orvex::ui::TimeShareDialog", "Force Time Interval and/or Adjust Time"));
        EXPECT_FALSE(control<QPushButton>(dialog, "okButton")->isEnabled());
        EXPECT_FALSE(control<QTimeEdit>(dialog, "from")->isEnabled());
        control<QLineEdit>(dialog, "adjustMinutes")->setText("0");
        control<QPushButton>(dialog, "okButton")->click();
    });
    EXPECT_EQ(icon(pairNodeOf(dNode(2))), PiXMLTV);
    EXPECT_FALSE(control<QPushButton>(windowValue, "applyButton")->isEnabled()) << "nothing changed";

    // The first OK is refused because "x5" is no integer. The second passes with -30 minutes and
    // an interval from 22:00 to 06:00, so an end earlier than the start, across midnight, is
    // accepted.
    openTimings([](TimeShareDialog& dialog) {
        control<QLineEdit>(dialog, "adjustMinutes")->setText("x5");
        control<QPushButton>(dialog, "okButton")->click();
        EXPECT_EQ(MessageBox::lastShown().text,
                  tr("orvex::ui::TimeShareDialog", "'%1' is not a valid integer value").arg("x5"));
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays for a correction";
        control<QLineEdit>(dialog, "adjustMinutes")->setText("-30");
        control<QCheckBox>(dialog, "useTimeInterval")->setChecked(true);
        control<QTimeEdit>(dialog, "from")->setTime(QTime(22, 0));
        control<QTimeEdit>(dialog, "to")->setTime(QTime(6, 0));
        control<QPushButton>(dialog, "okButton")->click();
    });
    EXPECT_EQ(icon(pairNodeOf(dNode(2))), PiPairTimed);
    EXPECT_TRUE(control<QPushButton>(windowValue, "applyButton")->isEnabled());
    control<QPushButton>(windowValue, "applyButton")->click();
    EXPECT_FALSE(control<QPushButton>(windowValue, "applyButton")->isEnabled());

    openTimings([](TimeShareDialog& dialog) {
        EXPECT_EQ(control<QTimeEdit>(dialog, "from")->time(), QTime(22, 0));
        EXPECT_EQ(control<QLineEdit>(dialog, "adjustMinutes")->text(), "-30");
        control<QTimeEdit>(dialog, "to")->setTime(QTime(7, 15));
        control<QPushButton>(dialog, "okButton")->click();
    });
    EXPECT_TRUE(control<QPushButton>(windowValue, "applyButton")->isEnabled()) << "changing only the end is a change";
    control<QPushButton>(windowValue, "applyButton")->click();

    // A separate set of lists makes sure that the values come from the file and not from the
    // window's memory.
    ChannelLists loaded;
    ASSERT_TRUE(loadPairings(pairingsFile(), loaded.m_pairs, {}));
    ASSERT_EQ(loaded.m_pairs.count(), 1);
    EXPECT_EQ(loaded.m_pairs[0]->id, "arte.de");
    // Times are stored as minutes since midnight: 22:00 is 1320 and 07:15 is 435. The end stays
    // smaller than the start and is not moved to the next day.
    EXPECT_EQ(loaded.m_pairs[0]->tsFrom, 22 * 60);
    EXPECT_EQ(loaded.m_pairs[0]->tsTo, 7 * 60 + 15);
    EXPECT_EQ(loaded.m_pairs[0]->tsAdjust, -30);
}

// Hides paired channels in the XMLTV tree, steps through what is left, and then runs the DVBViewer
// filter through several bit combinations.
TEST_F(PairingWindowTest, HideFiltersAndStepping)
{
    pair(0, "ard.de");
    pair(1, "ard.de");
    pair(2, "arte.de");
    PairingWindow& windowValue = window();
    ModalScript script;
    script.on<XmltvHideFilterDialog>([](XmltvHideFilterDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), tr("orvex::ui::XmltvHideFilterDialog", "Do NOT Show (XMLTV tree)"));
        EXPECT_TRUE(test::unnamedControls(dialog).isEmpty());
        control<QCheckBox>(dialog, "hideBit6")->setChecked(true); // Currently Paired
        control<QPushButton>(dialog, "okButton")->click();
    });
    key(Qt::Key_F4);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(windowValue.xmltvHideFilter(), HbPaired);
    EXPECT_EQ(xNode("ard.de"), nullptr);
    EXPECT_EQ(windowValue.xmltvFocusNode(), xNode("zdf.de"));
    key(Qt::Key_F5); // previous of the first shown channel: the last shown one
    EXPECT_EQ(windowValue.xmltvFocusNode(), xNode("empty.de"));
    // Next wraps around as well: from the last shown channel back to "zdf.de", because "ard.de" is
    // hidden.
    key(Qt::Key_F6);
    EXPECT_EQ(windowValue.xmltvFocusNode(), xNode("zdf.de"));

    windowValue.doPair(xNode("zdf.de"), dNode(3));
    EXPECT_NE(xNode("zdf.de"), nullptr) << "pairing leaves a channel visible until the next build";
    // The step starts at "zdf.de", which is paired by now, and passes over "arte.de", which is
    // paired and hidden. The first unpaired channel after it is "kabel1.de".
    key(Qt::Key_F8);
    EXPECT_EQ(windowValue.xmltvFocusNode(), xNode("kabel1.de")) << "next unpaired";
    key(Qt::Key_F7);
    EXPECT_EQ(windowValue.xmltvFocusNode(), xNode("kabel1.de")) << "no unpaired one before: stays (beep)";

    pair(0, "rtl.de"); // channel 1 is now time shared
    // The values are indexes in tree order, and a set bit hides channels. The pairs at this point
    // are 0 with "ard.de" and "rtl.de", 1 with "ard.de", 2 with "arte.de" and 3 with "zdf.de". So
    // HbPaired leaves 4 and 5, and HbNotShared leaves only 0, the one channel with two partners.
    // HbTV with HbNotPaired leaves nothing, since the only radio channel is unpaired.
    const struct {
        std::uint16_t filter;
        std::vector<int> shown;
    } cases[] = {
        {HbEncrypted, {0, 2, 1, 5}}, {HbFTA | HbRadio, {3, 4}}, {HbPaired, {4, 5}},
        {HbNotShared, {0}},          {HbTV | HbNotPaired, {}},
    };
    for (const auto& c : cases) {
        windowValue.setDVBVHideFilter(c.filter);
        std::vector<int> shown;
        // Turns the channel number back into the index used by d().
        for (DVBVChannel* channel : windowValue.shownDVBVChannels())
            shown.push_back(channel->channelNo - 1);
        EXPECT_EQ(shown, c.shown) << "filter " << c.filter;
    }
    // The last case of the loop is still in force here, so the dialog opens with that filter.
    script.on<ChannelHideFilterDialog>([](ChannelHideFilterDialog& dialog) {
        EXPECT_TRUE(control<QCheckBox>(dialog, "hideBit5")->isChecked()) << "kind boxes open with the current bits";
        EXPECT_FALSE(control<QCheckBox>(dialog, "hideBit7")->isChecked()) << "the Currently boxes open unchecked";
        dialog.reject();
    });
    control<QTreeView>(windowValue, "xmltvTree")->setFocus();
    // The key goes to the XMLTV tree on purpose: F10 opens the DVBViewer filter there too.
    key(Qt::Key_F10, control<QTreeView>(windowValue, "xmltvTree"));
    EXPECT_TRUE(script.done());
    EXPECT_EQ(windowValue.dvbvHideFilter(), HbTV | HbNotPaired) << "Cancel keeps the filter";
}

// Unpairing everything must also reach pairs whose XMLTV channel has no node because the filter
// hides it.
TEST_F(PairingWindowTest, UnpairAllWithHiddenChannelsLeavesNoPairingNode)
{
    pair(0, "ard.de");
    pair(2, "arte.de");
    PairingWindow& windowValue = window();
    // From here on "ard.de" and "arte.de" have no node, while "zdf.de" is still shown and gets the
    // third pair.
    windowValue.setXMLTVHideFilter(HbPaired);
    windowValue.doPair(xNode("zdf.de"), dNode(1));
    MessageBox::setNextAnswer(QMessageBox::Cancel);
    control<QPushButton>(windowValue, "unpairAllButton")->click();
    EXPECT_EQ(m_lists.m_pairs.count(), 3);
    EXPECT_EQ(MessageBox::lastShown().text, w("Unpair all. Are you sure?"));
    // Cancel is the default, so pressing Enter by accident does not remove all pairs.
    EXPECT_EQ(MessageBox::lastShown().defaultButton, QMessageBox::Cancel);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    control<QPushButton>(windowValue, "unpairAllButton")->click();
    EXPECT_TRUE(m_lists.m_pairs.empty());
    EXPECT_TRUE(shownPairs().empty());
    // Goes through the DVBViewer tree node by node, so that a leftover pairing is reported with
    // its text.
    for (PairingNode* node : windowValue.dvbvModel()->allNodes())
        EXPECT_FALSE(windowValue.isDVBVPairingNode(node)) << node->m_text.toStdString();
}

TEST_F(PairingWindowTest, DVBViewerSearchFindsStepsAndPairs)
{
    PairingWindow& windowValue = window();
    ModalScript script;
    script.on<ChannelSearchDialog>([&](ChannelSearchDialog& dialog) {
        EXPECT_TRUE(test::unnamedControls(dialog).isEmpty()) << test::unnamedControls(dialog).join(", ").toStdString();
        EXPECT_EQ(control<QLabel>(dialog, "dvbViewerLabel")->text(), tr("orvex::ui::ChannelSearchDialog", "<None>"));
        // QLineEdit signals a change only when the text differs. Setting "x" first makes the empty
        // text a real change that starts a search.
        control<QLineEdit>(dialog, "search")->setText("x");
        control<QLineEdit>(dialog, "search")->setText("");
        EXPECT_EQ(windowValue.dvbvFoundNode(), dNode(0)) << "an empty text finds the first channel";
        EXPECT_EQ(icon(dNode(0)), PiSearchHit);
        control<QLineEdit>(dialog, "search")->setText("e");
        EXPECT_EQ(windowValue.dvbvFoundNode(), dNode(0));
        EXPECT_FALSE(control<QPushButton>(dialog, "prevButton")->isEnabled());
        // Hits follow the tree order, so the next "e" after "Das Erste HD" is "arte" in the same
        // category; "ZDF HD" has none.
        control<QPushButton>(dialog, "nextButton")->click();
        EXPECT_EQ(windowValue.dvbvFoundNode(), dNode(2)) << "arte";
        EXPECT_EQ(icon(dNode(0)), PiTV) << "the previous hit gets its icon back";
        control<QPushButton>(dialog, "prevButton")->click();
        EXPECT_EQ(windowValue.dvbvFoundNode(), dNode(0));
        // The box starts ticked, so this click makes the search case-sensitive, and "ERSTE" no
        // longer matches "Erste". The second click below repeats the search at once without a new
        // text.
        control<QCheckBox>(dialog, "ignoreCase")->click();
        control<QLineEdit>(dialog, "search")->setText("ERSTE");
        EXPECT_EQ(windowValue.dvbvFoundNode(), nullptr) << "case counts now";
        EXPECT_EQ(control<QLabel>(dialog, "dvbViewerLabel")->text(), none());
        control<QCheckBox>(dialog, "ignoreCase")->click();
        EXPECT_EQ(windowValue.dvbvFoundNode(), dNode(0));
        // The hyphen does not prevent the match with "Kabel1".
        control<QLineEdit>(dialog, "search")->setText("kabel-1");
        EXPECT_EQ(windowValue.dvbvFoundNode(), dNode(3));
        // The stepping keys work inside the dialog too and move the current XMLTV channel, which
        // is the other half of the pair to be made.
        QTest::keyClick(&dialog, Qt::Key_F6);
        EXPECT_EQ(windowValue.xmltvFocusNode(), xNode("zdf.de"));
        EXPECT_EQ(control<QLabel>(dialog, "xmltvLabel")->text(), "ZDF   [zdf.de]");
        QTest::keyClick(&dialog, Qt::Key_F8);
        EXPECT_EQ(windowValue.xmltvFocusNode(), xNode("arte.de"));
        ASSERT_TRUE(control<QPushButton>(dialog, "pairButton")->isEnabled());
        control<QPushButton>(dialog, "pairButton")->click();
        // The two channels are partners now, so the same pair cannot be made again.
        EXPECT_FALSE(control<QPushButton>(dialog, "pairButton")->isEnabled());
        control<QPushButton>(dialog, "okButton")->click();
    });
    key(Qt::Key_F9);
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(paired(3, "arte.de"));
    EXPECT_EQ(windowValue.dvbvFoundIndex(), -1) << "closing the dialog forgets the hit";
    EXPECT_EQ(icon(dNode(3)), PiTVEncrypted);
}

// Covers the search in the XMLTV tree alone and then the dialog that searches both trees side by
// side. Here a hit becomes the current XMLTV channel.
TEST_F(PairingWindowTest, XMLTVAndPairingSearches)
{
    PairingWindow& windowValue = window();
    ModalScript script;
    script.on<XmltvSearchDialog>([&](XmltvSearchDialog& dialog) {
        EXPECT_TRUE(test::unnamedControls(dialog).isEmpty());
        control<QLineEdit>(dialog, "search")->setText("Das Erste");
        EXPECT_EQ(windowValue.xmltvFocusNode(), xNode("ard.de"))
            << "a new text is looked for from the first channel on";
        EXPECT_FALSE(control<QPushButton>(dialog, "prevButton")->isEnabled());
        control<QLineEdit>(dialog, "search")->setText("e");
        EXPECT_EQ(windowValue.xmltvFocusNode(), xNode("ard.de")) << "the first channel counts as a hit too";
        EXPECT_FALSE(control<QPushButton>(dialog, "prevButton")->isEnabled());
        control<QPushButton>(dialog, "nextButton")->click();
        // "zdf.de" is passed over although its id contains an "e", so the text is compared with
        // names and not with ids.
        EXPECT_EQ(windowValue.xmltvFocusNode(), xNode("arte.de"));
        EXPECT_TRUE(control<QPushButton>(dialog, "prevButton")->isEnabled());
        control<QPushButton>(dialog, "prevButton")->click();
        EXPECT_EQ(windowValue.xmltvFocusNode(), xNode("ard.de")) << "backward finds the first channel";
        EXPECT_EQ(control<QLabel>(dialog, "xmltvLabel")->text(), "Das Erste HD   [ard.de]");
        control<QPushButton>(dialog, "okButton")->click();
    });
    key(Qt::Key_F3);
    EXPECT_TRUE(script.done());

    script.on<PairSearchDialog>([&](PairSearchDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), tr("orvex::ui::PairSearchDialog", "Pairing Search"));
        EXPECT_TRUE(test::unnamedControls(dialog).isEmpty());
        // With auto paste on, one text drives both searches. "RTL" finds "RTL Tele" on one side
        // and "RTL Television" on the other.
        control<QLineEdit>(dialog, "search")->setText("RTL");
        EXPECT_EQ(control<QLineEdit>(dialog, "xmltvSearch")->text(), "RTL") << "auto paste";
        EXPECT_EQ(windowValue.dvbvFoundNode(), dNode(4));
        EXPECT_EQ(windowValue.xmltvFocusNode(), xNode("rtl.de"));
        control<QPushButton>(dialog, "pairButton")->click();
        // Without auto paste the two fields are independent, which allows a pair whose names are
        // found by different texts.
        control<QCheckBox>(dialog, "autoPaste")->setChecked(false);
        control<QLineEdit>(dialog, "search")->setText("Eins");
        EXPECT_EQ(control<QLineEdit>(dialog, "xmltvSearch")->text(), "RTL");
        control<QLineEdit>(dialog, "xmltvSearch")->setText("Eins");
        EXPECT_EQ(windowValue.xmltvFocusNode(), xNode("kabel1.de"));
        EXPECT_FALSE(control<QPushButton>(dialog, "nextMatchButton")->isEnabled());
        control<QPushButton>(dialog, "nextButton")->click();
        EXPECT_EQ(windowValue.dvbvFoundNode(), dNode(5)) << "Radio Eins";
        control<QPushButton>(dialog, "pairButton")->click();
        control<QPushButton>(dialog, "okButton")->click();
    });
    control<QPushButton>(windowValue, "pairSearchButton")->click();
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(paired(4, "rtl.de"));
    EXPECT_TRUE(paired(5, "kabel1.de"));
}

// A text that no XMLTV channel contains leaves no XMLTV channel chosen (not the first of the tree), PAIR! stays
// off, and the dialog says which search found nothing.
TEST_F(PairingWindowTest, SearchesWithoutAHitChooseNothingAndSaySo)
{
    PairingWindow& windowValue = window();
    ModalScript script;
    script.on<PairSearchDialog>([&](PairSearchDialog& dialog) {
        ASSERT_TRUE(control<QCheckBox>(dialog, "autoPaste")->isChecked());
        EXPECT_TRUE(control<QLabel>(dialog, "noHitLabel")->isHidden());
        // Picks a channel that is neither the first nor a hit, so a miss that moved the current
        // channel would be noticed.
        windowValue.setXMLTVFocusNode(xNode("arte.de"));
        // Only the DVBViewer side has a hit: the XMLTV channel is called just "ZDF", which does
        // not contain "ZDF HD".
        control<QLineEdit>(dialog, "search")->setText("ZDF HD");
        EXPECT_EQ(windowValue.dvbvFoundNode(), dNode(1));
        EXPECT_EQ(control<QLabel>(dialog, "xmltvLabel")->text(), none());
        EXPECT_FALSE(control<QPushButton>(dialog, "pairButton")->isEnabled());
        EXPECT_EQ(windowValue.xmltvFocusNode(), xNode("arte.de")) << "the current channel stays where it was";
        EXPECT_FALSE(control<QLabel>(dialog, "noHitLabel")->isHidden());
        EXPECT_EQ(control<QLabel>(dialog, "noHitLabel")->text(),
                  noXMLTVHit("orvex::ui::ChannelSearchDialog", "ZDF HD"));

        // With a miss on both sides the label carries two lines, the DVBViewer one first. The
        // accessible name has to follow the text, so that screen readers get the same message.
        control<QLineEdit>(dialog, "search")->setText("RTLZWEI");
        EXPECT_EQ(control<QLabel>(dialog, "dvbViewerLabel")->text(), none());
        EXPECT_EQ(control<QLabel>(dialog, "xmltvLabel")->text(), none());
        EXPECT_FALSE(control<QPushButton>(dialog, "pairButton")->isEnabled());
        EXPECT_EQ(control<QLabel>(dialog, "noHitLabel")->text(),
                  tr("orvex::ui::ChannelSearchDialog", "No DVBViewer channel contains \"%1\".").arg("RTLZWEI") + "\n" +
                      noXMLTVHit("orvex::ui::ChannelSearchDialog", "RTLZWEI"));
        EXPECT_EQ(control<QLabel>(dialog, "noHitLabel")->accessibleName(),
                  control<QLabel>(dialog, "noHitLabel")->text());

        // A hit on both sides, the first channel of the tree included, brings the pair back.
        control<QLineEdit>(dialog, "search")->setText("Das Erste");
        EXPECT_EQ(windowValue.xmltvFocusNode(), xNode("ard.de"));
        EXPECT_EQ(control<QLabel>(dialog, "xmltvLabel")->text(), "Das Erste HD   [ard.de]");
        EXPECT_TRUE(control<QPushButton>(dialog, "pairButton")->isEnabled());
        EXPECT_TRUE(control<QLabel>(dialog, "noHitLabel")->isHidden());
        control<QPushButton>(dialog, "okButton")->click();
    });
    control<QPushButton>(windowValue, "pairSearchButton")->click();
    EXPECT_TRUE(script.done());
    EXPECT_FALSE(paired(1, "ard.de"));

    script.on<XmltvSearchDialog>([&](XmltvSearchDialog& dialog) {
        // Again not the first channel, to tell "stays where it was" from "falls back to the top of
        // the tree".
        windowValue.setXMLTVFocusNode(xNode("kabel1.de"));
        control<QLineEdit>(dialog, "search")->setText("RTLZWEI");
        EXPECT_EQ(control<QLabel>(dialog, "xmltvLabel")->text(), none());
        EXPECT_EQ(windowValue.xmltvFocusNode(), xNode("kabel1.de"));
        EXPECT_FALSE(control<QLabel>(dialog, "noHitLabel")->isHidden());
        EXPECT_EQ(control<QLabel>(dialog, "noHitLabel")->text(), noXMLTVHit("orvex::ui::XmltvSearchDialog", "RTLZWEI"));
        EXPECT_FALSE(control<QPushButton>(dialog, "nextButton")->isEnabled());
        control<QLineEdit>(dialog, "search")->setText("RTL");
        EXPECT_EQ(windowValue.xmltvFocusNode(), xNode("rtl.de"));
        EXPECT_EQ(control<QLabel>(dialog, "xmltvLabel")->text(), "RTL Television   [rtl.de]");
        EXPECT_TRUE(control<QLabel>(dialog, "noHitLabel")->isHidden());
        control<QPushButton>(dialog, "okButton")->click();
    });
    key(Qt::Key_F3);
    EXPECT_TRUE(script.done());
}

// Each answer affects the session differently: Yes makes the pair, No goes on with the next
// candidate, Ignore drops the XMLTV channel for the current pass, and Stop ends the session but
// keeps the pairs made so far. The recorded titles prove which pass asked.
TEST_F(PairingWindowTest, AutoPairAnswersYesNoIgnoreAndStop)
{
    PairingWindow& windowValue = window();
    ModalScript script;
    std::vector<std::string> questions;
    // The step runs long after this lambda has returned, so the button name is captured by value.
    // The list of questions lives in the test body and can be captured by reference.
    const auto answer = [&](const char* button) {
        script.on<AskPairDialog>([&questions, button](AskPairDialog& ask) {
            questions.push_back((ask.windowTitle() + " " + control<QLabel>(ask, "xmltvLabel")->text()).toStdString());
            control<QPushButton>(ask, button)->click();
        });
    };
    script.on<AutoPairDialog>([](AutoPairDialog& dialog) {
        EXPECT_TRUE(test::unnamedControls(dialog).isEmpty());
        control<QCheckBox>(dialog, "matchFirst")->setChecked(true);
        // Zero characters would match everything and is refused; the dialog stays open for the
        // correction to 3.
        control<QLineEdit>(dialog, "firstChars")->setText("0");
        control<QPushButton>(dialog, "goButton")->click();
        EXPECT_EQ(MessageBox::lastShown().text, tr("orvex::ui::AutoPairDialog", "Not a legal number"));
        EXPECT_TRUE(dialog.isVisible());
        control<QLineEdit>(dialog, "firstChars")->setText("3");
        control<QPushButton>(dialog, "goButton")->click();
    });
    // Pass 0 pairs "Das Erste HD" and "Arte" without a question; pass 1 asks for ZDF in "ZDF HD" and for the empty
    // name (contained in every name), pass 2 for "RTL Tele" in "RTL Television", pass 3 for Kabel Eins / Kabel1.
    answer("yesButton");
    answer("ignoreButton"); // no further channel offered to the empty name in this pass
    answer("noButton");
    answer("stopButton"); // pass 4 never runs
    control<QPushButton>(windowValue, "autoPairButton")->click();
    EXPECT_TRUE(script.done()) << script.left() << " steps left";
    EXPECT_TRUE(script.unexpected().empty());
    // The label puts three spaces between name and id, and the test adds one before it. The
    // channel with the empty name therefore appears with four spaces in front of "[empty.de]".
    EXPECT_EQ(questions,
              (std::vector<std::string>{question("XMLTV name in DVBVierwer name") + " ZDF   [zdf.de]",
                                        question("XMLTV name in DVBVierwer name") + "    [empty.de]",
                                        question("DVBViewer name in XMLTV name") + " RTL Television   [rtl.de]",
                                        question("First %1 Characters", "3") + " Kabel Eins   [kabel1.de]"}));
    EXPECT_EQ(MessageBox::lastShown().text, w("Auto Pair Session Finished."));
    EXPECT_TRUE(paired(0, "ard.de"));
    EXPECT_TRUE(paired(1, "zdf.de"));
    EXPECT_EQ(shownPairs(), (std::vector<std::string>{"ard.de>1", "arte.de>3", "zdf.de>2"}))
        << "Stop ends the session; pairs made stay";
    EXPECT_TRUE(control<QPushButton>(windowValue, "applyButton")->isEnabled());

    MessageBox::clearShown();
    script.on<AutoPairDialog>([](AutoPairDialog& dialog) { dialog.reject(); });
    control<QPushButton>(windowValue, "autoPairButton")->click();
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(MessageBox::shown().empty()) << "Cancel runs no session and shows no box";
}

// Goes through each way out with unsaved pairs: Cancel, Yes with a save that fails, Yes with one
// that works, and No.
TEST_F(PairingWindowTest, ClosingWithUnsavedPairsAsks)
{
    PairingWindow& windowValue = window();
    windowValue.doPair(xNode("arte.de"), dNode(2));

    MessageBox::setNextAnswer(QMessageBox::Cancel);
    control<QPushButton>(windowValue, "exitButton")->click();
    EXPECT_EQ(MessageBox::lastShown().text, w("Pairings are not saved! Save?"));
    EXPECT_TRUE(windowValue.isVisible());
    EXPECT_FALSE(std::filesystem::exists(pairingsFile()));

    // A save that fails keeps the window open with its pairs.
    const std::string dataFolder = folders().m_dataFolder;
    // A regular file used as a folder makes every path below it impossible to open, whatever
    // rights the user running the test has. The real folder is put back right after the click,
    // before the checks.
    std::ofstream(m_fixture.dir.path() + "plain-file") << "x";
    folders().m_dataFolder = m_fixture.dir.path() + "plain-file/";
    MessageBox::setNextAnswer(QMessageBox::Yes);
    control<QPushButton>(windowValue, "exitButton")->click();
    folders().m_dataFolder = dataFolder;
    EXPECT_EQ(MessageBox::lastShown().text,
              w("Could not write file Pairings.xml\r\nPlease if possible rename Pairings.bak to Pairings.xml"));
    EXPECT_TRUE(windowValue.isVisible());
    EXPECT_TRUE(control<QPushButton>(windowValue, "applyButton")->isEnabled());

    MessageBox::setNextAnswer(QMessageBox::Yes);
    QTest::keyClick(&windowValue, Qt::Key_Escape);
    EXPECT_FALSE(windowValue.isVisible());
    ChannelLists loaded;
    ASSERT_TRUE(loadPairings(pairingsFile(), loaded.m_pairs, {}));
    EXPECT_EQ(loaded.m_pairs.count(), 1);

    m_window.reset();
    PairingWindow& second = window();
    // The lists still hold the first pair, so there are two in memory now, while the file has one.
    second.doPair(xNode("zdf.de"), dNode(1));
    MessageBox::setNextAnswer(QMessageBox::No);
    second.close();
    EXPECT_FALSE(second.isVisible());
    // Emptied first, so the count below comes from the second read alone.
    loaded.clear();
    ASSERT_TRUE(loadPairings(pairingsFile(), loaded.m_pairs, {}));
    EXPECT_EQ(loaded.m_pairs.count(), 1) << "No closes without saving";
}

} // namespace
} // namespace orvex::ui
