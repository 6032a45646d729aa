/*
 * Follows best match from the pairing window's auto pair button through the review to the pairs
 * made, and tests the review window on its own. The fixture supplies channels, two existing pairs
 * and fixed proposals, which the pairing window gets through a source set by the test. Modal
 * windows are handled by a ModalScript, whose handlers must be registered before the click that
 * opens them. The run finishes later than the call that starts it, so tests wait for
 * bestMatchFinished before they look at pairs, boxes and buttons.
 */
#include "ui/BestMatchReviewWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "pairing/ChannelLists.h"
#include "ui/AutoPairDialog.h"
#include "ui/Dialogs.h"
#include "ui/ModalScript.h"
#include "ui/PairingWindow.h"
#include "ui/UiTestSupport.h"
#include "ui/WindowControls.h"
#include "ui/WindowTestSupport.h"

namespace orvex::ui {
namespace {

using test::control;
using test::ModalScript;
using test::tr;

// Looks the text up in the model's translation context and leaves its placeholders for the caller
// to fill.
QString modelText(const char* source)
{
    return tr("orvex::ui::BestMatchReviewModel", source);
}
// The text of the count label: checkedCountText(2, 6, 5) stands for "2 of 6 channels checked, 5
// shown". The total includes rows the filter hides.
QString checkedCountText(int checked, int rows, int shown)
{
    return tr("orvex::ui::BestMatchReviewWindow", "%1 of %2 channels checked, %3 shown")
        .arg(checked)
        .arg(rows)
        .arg(shown);
}
using test::waitUntil;

// Channels and a hand-made list of proposals, so that what the review does does not hang on the matcher's scores.
// The proposals name channels by their positions in the lists the pairing window hands to the source.
class BestMatchReviewTest : public testing::Test {
protected:
    BestMatchReviewTest()
    {
        // The order matters: a proposal names its XMLTV channel by position, so ard.de is 0 and
        // vox.de is 5.
        for (const auto& [id, name] : std::vector<std::pair<const char*, const char*>>{{"ard.de", "Das Erste"},
                                                                                       {"zdf.de", "ZDF"},
                                                                                       {"arte.de", "arte"},
                                                                                       {"kabel1.de", "Kabel Eins"},
                                                                                       {"rtl.de", "RTL"},
                                                                                       {"vox.de", "VOX"}})
            m_lists.m_xmltvChannels.add(std::make_unique<XMLTVChannel>(XMLTVChannel{id, name}));
        // Runs from 1 to 8, giving each service its own EPG id and channel number. It is one more
        // than the position: RTL is at position 5 with sid 6.
        std::uint16_t sid = 1;
        for (const char* name : {"Das Erste HD", "Das Erste", "ZDF HD", "ZDF", "arte HD", "RTL", "VOX", "RTL2"}) {
            auto channel = std::make_unique<DVBVChannel>();
            channel->rEPGChannelID = EPGChannelID::fromChannel(sid, 2, 3, 0);
            channel->channelNo = sid++;
            channel->name = name;
            channel->category = "Astra";
            channel->root = "19.2E";
            m_lists.m_dvbvChannels.add(std::move(channel));
        }
        // RTL is paired already; VOX's service is paired with RTL too (time sharing would be needed).
        addChannelPair(m_lists.m_pairs, *m_lists.m_dvbvChannels[5], *m_lists.m_xmltvChannels.find("rtl.de"));
        addChannelPair(m_lists.m_pairs, *m_lists.m_dvbvChannels[6], *m_lists.m_xmltvChannels.find("rtl.de"));
        // Builds a candidate from a position in the DVBV list. The reasons are English as the
        // matcher words them, which lets the tests check their translation.
        const auto c = [](int dvbv, int confidence, bool proposed) {
            return MatchCandidate{dvbv, confidence, proposed ? "same name without HD" : "similar name", proposed};
        };
        // Each entry holds the XMLTV position, the candidates with the best first, and whether the
        // match is sure. Two candidates marked as proposed, as for ard, mean that one XMLTV
        // channel is to be paired with both services.
        m_proposals = {
            {0, {c(0, 98, true), c(1, 97, true), c(4, 10, false)}, true}, // ard: two services, sure
            {1, {c(2, 70, false), c(3, 69, false)}, false},               // zdf: unsure
            {2, {c(4, 95, true)}, true},                                  // arte: sure
            {3, {}, false},                                               // kabel1: nothing
            {4, {c(5, 99, true)}, true},                                  // rtl: sure, paired already
            {5, {c(6, 96, true), c(7, 30, false)}, true},                 // vox: sure, service taken
        };
    }

    PairingWindow& window()
    {
        // Made on first use, so a test that needs only the lists opens no pairing window; later
        // calls return the same one.
        if (!m_window) {
            m_window = std::make_unique<PairingWindow>(m_lists);
            m_window->setBestMatchSource([this](const XMLTVChannelList& xmltv, const DVBVChannelList& dvbv,
                                                const BestMatchOptions& options, std::vector<std::string>& warnings) {
                // Notes the sizes and the option of each run, such as "6x8" or "6x8 time sharing",
                // so a test can tell how often the source ran and with what.
                m_sourceCalls.push_back(std::to_string(xmltv.count()) + "x" + std::to_string(dvbv.count()) +
                                        (options.timeSharing ? " time sharing" : ""));
                // English on purpose: the review is expected to show it translated, with the file
                // name kept.
                warnings.emplace_back("Channel map nowhere.csv not found; it is left out");
                return m_proposals;
            });
            m_window->show();
        }
        return *m_window;
    }

    // Pairing nodes of both trees as "xmltv id>dvbv name", checked to agree, sorted.
    std::vector<std::string> shownPairs()
    {
        // The trees are built the opposite way round: here the parent holds the XMLTV channel and
        // the child the service, in the other tree the reverse. Both are written in the same form
        // so that they can be compared.
        std::vector<std::string> xmltvSide;
        std::vector<std::string> dvbvSide;
        for (PairingNode* node : window().xmltvModel()->allNodes())
            if (node->level() == 1)
                xmltvSide.push_back(node->m_parent->m_xmltv->id + ">" + node->m_dvbv->name);
        for (PairingNode* node : window().dvbvModel()->allNodes())
            if (window().isDVBVPairingNode(node))
                dvbvSide.push_back(node->m_xmltv->id + ">" + node->m_parent->m_dvbv->name);
        // The trees order their nodes differently, so both lists are sorted before they are
        // compared.
        std::sort(xmltvSide.begin(), xmltvSide.end());
        std::sort(dvbvSide.begin(), dvbvSide.end());
        EXPECT_EQ(xmltvSide, dvbvSide) << "both trees show the same pairings";
        return xmltvSide;
    }

    // The proxy index of the row of an XMLTV id in the review's table, invalid when it is not shown.
    static QModelIndex rowOf(BestMatchReviewWindow& review, const std::string& id, int column = 0)
    {
        // The view's model, not the review's own, so the rows are those left by filter and
        // sorting, in the order on screen.
        QAbstractItemModel* shown = control<QTableView>(review, "table")->model();
        for (int row = 0; row < shown->rowCount(); ++row)
            if (shown->index(row, BestMatchReviewModel::XMLTVIDColumn).data().toString().toStdString() == id)
                return shown->index(row, column);
        // An invalid index doubles as the answer "not shown", which the filter test compares with
        // directly.
        return {};
    }
    // Reads the review's own model, so it also answers for rows the filter hides, such as rtl.de.
    static bool checked(BestMatchReviewWindow& review, const std::string& id)
    {
        for (const ReviewRow& row : review.model()->rows())
            if (row.xmltv->id == id)
                return row.checked;
        // A misspelt id must fail the test; a bare false would pass as "unchecked".
        ADD_FAILURE() << id;
        return false;
    }
    static void pressSpaceOn(BestMatchReviewWindow& review, const std::string& id)
    {
        // The key acts on the current row, so the cursor is moved there first.
        control<QTableView>(review, "table")->setCurrentIndex(rowOf(review, id));
        QTest::keyClick(control<QTableView>(review, "table"), Qt::Key_Space);
    }
    static std::vector<std::string> shownIDs(BestMatchReviewWindow& review)
    {
        std::vector<std::string> ids;
        QAbstractItemModel* shown = control<QTableView>(review, "table")->model();
        for (int row = 0; row < shown->rowCount(); ++row)
            ids.push_back(shown->index(row, BestMatchReviewModel::XMLTVIDColumn).data().toString().toStdString());
        return ids;
    }

    // Declared first, so it is set up before the lists and the window and outlives them.
    test::WindowFixture m_fixture;
    ChannelLists m_lists;
    std::vector<MatchProposal> m_proposals;
    std::vector<std::string> m_sourceCalls;
    // Declared last and so destroyed first: its source reads m_proposals and writes m_sourceCalls
    // through this fixture, and it was built on m_lists.
    std::unique_ptr<PairingWindow> m_window;
};

TEST_F(BestMatchReviewTest, ChosenInAutoPairThenCheckedChangedAndPaired)
{
    PairingWindow& windowValue = window();
    // The handlers run while the click on the auto pair button is still being followed up, so most
    // of this test's checks sit inside them.
    ModalScript script;
    script.on<AutoPairDialog>([](AutoPairDialog& dialog) {
        EXPECT_TRUE(control<QRadioButton>(dialog, "fivePasses")->isChecked()) << "the five passes stay the default";
        EXPECT_TRUE(test::unnamedControls(dialog).isEmpty()) << test::unnamedControls(dialog).join(", ").toStdString();
        control<QLineEdit>(dialog, "firstChars")->setText("no number"); // only the five passes read it
        control<QRadioButton>(dialog, "bestMatch")->click();
        // Choosing best match disables this option but leaves time sharing open.
        EXPECT_FALSE(control<QCheckBox>(dialog, "exactMatch")->isEnabled());
        EXPECT_TRUE(control<QCheckBox>(dialog, "searchTimeSharing")->isEnabled());
        control<QPushButton>(dialog, "goButton")->click();
    });
    script.on<BestMatchReviewWindow>([](BestMatchReviewWindow& review) {
        EXPECT_TRUE(test::unnamedControls(review).isEmpty()) << test::unnamedControls(review).join(", ").toStdString();
        // The run's warning, in the window's language.
        const QString warning =
            tr("orvex::ui::MatchReasons", "Channel map %1 not found; it is left out").arg("nowhere.csv");
        QStringList labels;
        for (const QLabel* label : review.findChildren<QLabel*>())
            labels << label->text();
        EXPECT_TRUE(labels.contains(warning)) << labels.join(" | ").toStdString();
        // Sure rows of free channels are checked; the paired RTL row is not shown by the default filter.
        EXPECT_EQ(shownIDs(review), (std::vector<std::string>{"ard.de", "zdf.de", "arte.de", "kabel1.de", "vox.de"}));
        EXPECT_TRUE(checked(review, "ard.de"));
        EXPECT_FALSE(checked(review, "zdf.de"));
        EXPECT_TRUE(checked(review, "arte.de"));
        EXPECT_FALSE(checked(review, "kabel1.de"));
        EXPECT_FALSE(checked(review, "rtl.de"));
        EXPECT_FALSE(checked(review, "vox.de")) << "its service has another XMLTV channel";
        // Both proposed services are joined; the third candidate, arte HD with 10, is not proposed
        // and stays out.
        EXPECT_EQ(rowOf(review, "ard.de", BestMatchReviewModel::ProposedColumn).data().toString().toStdString(),
                  "Das Erste HD (Astra) + Das Erste (Astra)");
        // The higher of the two proposed confidences, 98 and 97.
        EXPECT_EQ(rowOf(review, "ard.de", BestMatchReviewModel::ConfidenceColumn).data().toString(),
                  modelText("%1 (sure)").arg(98));
        // The matcher's English reason in the window's language.
        EXPECT_EQ(rowOf(review, "ard.de", BestMatchReviewModel::ReasonColumn).data().toString(),
                  tr("orvex::ui::MatchReasons", "same name without %1").arg("HD"));
        EXPECT_EQ(rowOf(review, "kabel1.de", BestMatchReviewModel::ProposedColumn).data().toString(),
                  modelText("(no candidate)"));
        // Checked are ard and arte; rtl counts among the six rows but is not shown.
        EXPECT_EQ(control<QLabel>(review, "checkedCount")->text(), checkedCountText(2, 6, 5));

        pressSpaceOn(review, "arte.de");
        EXPECT_FALSE(checked(review, "arte.de"));
        pressSpaceOn(review, "kabel1.de");
        EXPECT_FALSE(checked(review, "kabel1.de")) << "nothing to pair";
        // Starts from unchecked: the first press checks the row, the second clears it again.
        pressSpaceOn(review, "arte.de");
        pressSpaceOn(review, "arte.de");
        EXPECT_FALSE(checked(review, "arte.de")) << "Space twice gives back what was there";

        // ZDF: the drop-down chooses the second candidate alone, which checks the row.
        const QModelIndex proposed = rowOf(review, "zdf.de", BestMatchReviewModel::ProposedColumn);
        control<QTableView>(review, "table")->setCurrentIndex(proposed);
        // F2 opens the cell's editor, which Qt places as a child of the table's viewport; that is
        // where the box is looked for.
        QTest::keyClick(control<QTableView>(review, "table"), Qt::Key_F2);
        auto* box = control<QTableView>(review, "table")->viewport()->findChild<QComboBox*>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->accessibleName(),
                  tr("orvex::ui::CandidateDelegate", "Proposed DVBViewer channel for %1").arg("ZDF"));
        EXPECT_EQ(box->count(), 2) << "the best candidate, then the other one";
        EXPECT_EQ(box->currentIndex(), 0);
        // Reads "ZDF (Astra) (69, similar name)" in English: name, category, confidence and
        // reason.
        EXPECT_EQ(
            box->itemText(1),
            modelText("%1 (%2, %3)").arg("ZDF (Astra)").arg(69).arg(tr("orvex::ui::MatchReasons", "similar name")));
        box->setCurrentIndex(1);
        // Setting the index from code does not send activated, which Qt keeps for a user's choice,
        // so it is sent by hand.
        emit box->activated(1);
        EXPECT_EQ(proposed.data().toString().toStdString(), "ZDF (Astra)");
        // Now the confidence of the chosen candidate, without "(sure)", since this proposal is
        // unsure.
        EXPECT_EQ(rowOf(review, "zdf.de", BestMatchReviewModel::ConfidenceColumn).data().toString().toStdString(),
                  "69");
        EXPECT_TRUE(checked(review, "zdf.de"));
        // Still two, but others: zdf came in and arte was cleared. The row also stays shown after
        // being checked.
        EXPECT_EQ(control<QLabel>(review, "checkedCount")->text(), checkedCountText(2, 6, 5));
        control<QPushButton>(review, "pairChecked")->click();
    });
    // Connected before the click, so the signal cannot be missed.
    QSignalSpy finished(&windowValue, &PairingWindow::bestMatchFinished);
    control<QPushButton>(windowValue, "autoPairButton")->click();
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(windowValue.isEnabled());
    EXPECT_TRUE(script.unexpected().empty());
    EXPECT_EQ(m_sourceCalls, std::vector<std::string>{"6x8"});
    // Three pairs from two checked rows: ard gives two and zdf one.
    EXPECT_EQ(MessageBox::lastShown().text, tr("orvex::ui::PairingWindow", "%n pair(s) made.", 3));
    // The two pairs that existed plus the three new ones. arte is absent because it was cleared,
    // and zdf has ZDF, not ZDF HD, because the second candidate was chosen.
    EXPECT_EQ(shownPairs(), (std::vector<std::string>{"ard.de>Das Erste", "ard.de>Das Erste HD", "rtl.de>RTL",
                                                      "rtl.de>VOX", "zdf.de>ZDF"}));
    EXPECT_TRUE(control<QPushButton>(windowValue, "applyButton")->isEnabled());
    EXPECT_FALSE(std::filesystem::exists(folders().m_dataFolder + "Pairings.xml")) << "nothing is saved before Apply";
}

TEST_F(BestMatchReviewTest, FilterSearchAndCheckingWhatIsShown)
{
    std::vector<ReviewRow> rows;
    {
        // Plain pointers in list order, since the proposals refer to positions; the lists in the
        // fixture keep ownership and outlive the review.
        std::vector<const XMLTVChannel*> xmltv;
        std::vector<const DVBVChannel*> dvbv;
        for (const auto& channel : m_lists.m_xmltvChannels)
            xmltv.push_back(channel.get());
        for (const auto& channel : m_lists.m_dvbvChannels)
            dvbv.push_back(channel.get());
        rows = buildReviewRows(m_proposals, xmltv, dvbv, m_lists.m_pairs, m_lists.m_dvbvChannels, false);
    }
    BestMatchReviewWindow review(std::move(rows), {"Channel map nowhere.xml could not be read"});
    review.show();
    EXPECT_EQ(rowOf(review, "rtl.de"), QModelIndex()) << "unpaired only by default";
    struct Case {
        int filter;
        QString search;
        std::vector<std::string> shown;
    };
    // Filter 0 leaves out the paired rtl, 1 leaves the two rows without a sure match, and 2 shows
    // all six. Search and filter must both agree: "erste" finds ard, but under filter 1 nothing is
    // left.
    const Case cases[] = {
        {0, "", {"ard.de", "zdf.de", "arte.de", "kabel1.de", "vox.de"}},
        {1, "", {"zdf.de", "kabel1.de"}},
        {2, "", {"ard.de", "zdf.de", "arte.de", "kabel1.de", "rtl.de", "vox.de"}},
        {2, "erste", {"ard.de"}},       // the XMLTV name, ignoring case
        {2, " KABEL1 ", {"kabel1.de"}}, // the id, blanks around the text ignored
        {2, "rtl2", {"vox.de"}},        // a candidate's name
        {1, "erste", {}},
    };
    for (const Case& c : cases) {
        control<QComboBox>(review, "filter")->setCurrentIndex(c.filter);
        control<QLineEdit>(review, "search")->setText(c.search);
        EXPECT_EQ(shownIDs(review), c.shown) << c.filter << " " << c.search.toStdString();
    }

    // The last case left a filter and a search that show no row, so both are reset before sorting.
    control<QComboBox>(review, "filter")->setCurrentIndex(2);
    control<QLineEdit>(review, "search")->setText("");
    control<QTableView>(review, "table")->sortByColumn(BestMatchReviewModel::ConfidenceColumn, Qt::DescendingOrder);
    // By confidence 99, 98, 96, 95 and 70; kabel1 has no candidate and comes last.
    EXPECT_EQ(shownIDs(review),
              (std::vector<std::string>{"rtl.de", "ard.de", "vox.de", "arte.de", "zdf.de", "kabel1.de"}));

    control<QComboBox>(review, "filter")->setCurrentIndex(1);
    // Only zdf and kabel1 are shown now. zdf gets checked, while kabel1 has nothing to pair and
    // stays as it is.
    control<QPushButton>(review, "checkShown")->click();
    EXPECT_TRUE(checked(review, "zdf.de"));
    EXPECT_FALSE(checked(review, "kabel1.de"));
    EXPECT_TRUE(checked(review, "ard.de")) << "a row that is not shown keeps its check";
    // Unchecking reaches only shown rows, so all six are shown first to bring the count to 0.
    control<QComboBox>(review, "filter")->setCurrentIndex(2);
    control<QPushButton>(review, "uncheckShown")->click();
    EXPECT_EQ(review.model()->checkedCount(), 0);
    EXPECT_FALSE(control<QPushButton>(review, "pairChecked")->isEnabled());
    EXPECT_EQ(control<QLabel>(review, "checkedCount")->text(), checkedCountText(0, 6, 6));

    // Space acts on every selected row, as the row under the cursor decides.
    control<QTableView>(review, "table")->selectAll();
    control<QTableView>(review, "table")->setCurrentIndex(rowOf(review, "ard.de"));
    // Setting the current index reduces the selection to that row, so everything is selected again
    // with the cursor now on ard.
    control<QTableView>(review, "table")->selectAll();
    QTest::keyClick(control<QTableView>(review, "table"), Qt::Key_Space);
    // The cursor's row was unchecked, so the others are checked along with it: six rows less
    // kabel1.
    EXPECT_EQ(review.model()->checkedCount(), 5) << "every row with a candidate";
    EXPECT_TRUE(control<QPushButton>(review, "pairChecked")->isEnabled());
    // Five rows give six pairs: two for ard and one each for zdf, arte, rtl and vox.
    EXPECT_EQ(review.checkedPairs().size(), 6u) << "ard pairs two services";
}

TEST_F(BestMatchReviewTest, CancelPairsNothing)
{
    PairingWindow& windowValue = window();
    ModalScript script;
    script.on<AutoPairDialog>([](AutoPairDialog& dialog) {
        control<QRadioButton>(dialog, "bestMatch")->click();
        control<QCheckBox>(dialog, "searchTimeSharing")->setChecked(true);
        control<QPushButton>(dialog, "goButton")->click();
    });
    script.on<BestMatchReviewWindow>([](BestMatchReviewWindow& review) {
        // The same row starts unchecked in the run without time sharing, because the VOX service
        // is already paired with rtl.de.
        EXPECT_TRUE(checked(review, "vox.de")) << "with time sharing a taken service may be paired";
        control<QPushButton>(review, "cancel")->click();
    });
    QSignalSpy finished(&windowValue, &PairingWindow::bestMatchFinished);
    control<QPushButton>(windowValue, "autoPairButton")->click();
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    EXPECT_TRUE(script.done());
    EXPECT_EQ(m_sourceCalls, std::vector<std::string>{"6x8 time sharing"});
    // Just the two pairs the fixture made.
    EXPECT_EQ(shownPairs(), (std::vector<std::string>{"rtl.de>RTL", "rtl.de>VOX"}));
    EXPECT_FALSE(control<QPushButton>(windowValue, "applyButton")->isEnabled());
    // Cancelling ends quietly, without a box about pairs made.
    EXPECT_TRUE(MessageBox::shown().empty());
}

TEST_F(BestMatchReviewTest, AFailedRunSaysSoAndLeavesTheWindowUsable)
{
    PairingWindow& windowValue = window();
    // Replaces the source that window() installed, so this run ends in an exception instead of
    // proposals.
    windowValue.setBestMatchSource([](const XMLTVChannelList&, const DVBVChannelList&, const BestMatchOptions&,
                                      std::vector<std::string>&) -> std::vector<MatchProposal> {
        throw std::runtime_error("no memory for the candidates");
    });
    QSignalSpy finished(&windowValue, &PairingWindow::bestMatchFinished);
    // Starts the run directly, without the auto pair dialog, and returns before it has finished;
    // that is why the disabled window can be seen on the next line.
    windowValue.reviewBestMatches(false);
    EXPECT_FALSE(windowValue.isEnabled()) << "inert while best match runs";
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    EXPECT_TRUE(windowValue.isEnabled());
    // The exception's own text goes into the message untranslated.
    EXPECT_EQ(MessageBox::lastShown().text,
              tr("orvex::ui::PairingWindow", "Best match failed: %1").arg("no memory for the candidates"));
    EXPECT_EQ(shownPairs(), (std::vector<std::string>{"rtl.de>RTL", "rtl.de>VOX"}));
    EXPECT_FALSE(control<QPushButton>(windowValue, "applyButton")->isEnabled());
}

} // namespace
} // namespace orvex::ui
