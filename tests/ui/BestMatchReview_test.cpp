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

using test::Control;
using test::ModalScript;
using test::Tr;

QString ModelText(const char* source)
{
    return Tr("orvex::ui::BestMatchReviewModel", source);
}
QString CheckedCountText(int checked, int rows, int shown)
{
    return Tr("orvex::ui::BestMatchReviewWindow", "%1 of %2 channels checked, %3 shown")
        .arg(checked)
        .arg(rows)
        .arg(shown);
}
using test::WaitUntil;

// Channels and a hand-made list of proposals, so that what the review does does not hang on the matcher's scores.
// The proposals name channels by their positions in the lists the pairing window hands to the source.
class BestMatchReviewTest : public testing::Test {
protected:
    BestMatchReviewTest()
    {
        for (const auto& [id, name] : std::vector<std::pair<const char*, const char*>>{{"ard.de", "Das Erste"},
                                                                                       {"zdf.de", "ZDF"},
                                                                                       {"arte.de", "arte"},
                                                                                       {"kabel1.de", "Kabel Eins"},
                                                                                       {"rtl.de", "RTL"},
                                                                                       {"vox.de", "VOX"}})
            Lists.XMLTVChannels.Add(std::make_unique<TXMLTVChannel>(TXMLTVChannel{id, name}));
        std::uint16_t sid = 1;
        for (const char* name : {"Das Erste HD", "Das Erste", "ZDF HD", "ZDF", "arte HD", "RTL", "VOX", "RTL2"}) {
            auto channel = std::make_unique<TDVBVChannel>();
            channel->rEPGChannelID = TEPGChannelID::FromChannel(sid, 2, 3, 0);
            channel->ChannelNo = sid++;
            channel->Name = name;
            channel->Category = "Astra";
            channel->Root = "19.2E";
            Lists.DVBVChannels.Add(std::move(channel));
        }
        // RTL is paired already; VOX's service is paired with RTL too (time sharing would be needed).
        AddChannelPair(Lists.Pairs, *Lists.DVBVChannels[5], *Lists.XMLTVChannels.Find("rtl.de"));
        AddChannelPair(Lists.Pairs, *Lists.DVBVChannels[6], *Lists.XMLTVChannels.Find("rtl.de"));
        const auto c = [](int dvbv, int confidence, bool proposed) {
            return MatchCandidate{dvbv, confidence, proposed ? "same name without HD" : "similar name", proposed};
        };
        Proposals = {
            {0, {c(0, 98, true), c(1, 97, true), c(4, 10, false)}, true}, // ard: two services, sure
            {1, {c(2, 70, false), c(3, 69, false)}, false},               // zdf: unsure
            {2, {c(4, 95, true)}, true},                                  // arte: sure
            {3, {}, false},                                               // kabel1: nothing
            {4, {c(5, 99, true)}, true},                                  // rtl: sure, paired already
            {5, {c(6, 96, true), c(7, 30, false)}, true},                 // vox: sure, service taken
        };
    }

    PairingWindow& Window()
    {
        if (!m_window) {
            m_window = std::make_unique<PairingWindow>(Lists);
            m_window->setBestMatchSource([this](const TXMLTVChannelList& xmltv, const TDVBVChannelList& dvbv,
                                                const BestMatchOptions& options, std::vector<std::string>& warnings) {
                SourceCalls.push_back(std::to_string(xmltv.Count()) + "x" + std::to_string(dvbv.Count()) +
                                      (options.timeSharing ? " time sharing" : ""));
                warnings.push_back("Channel map nowhere.csv not found; it is left out");
                return Proposals;
            });
            m_window->show();
        }
        return *m_window;
    }

    // Pairing nodes of both trees as "xmltv id>dvbv name", checked to agree, sorted.
    std::vector<std::string> ShownPairs()
    {
        std::vector<std::string> xmltvSide;
        std::vector<std::string> dvbvSide;
        for (PairingNode* node : Window().XMLTVModel()->AllNodes())
            if (node->Level() == 1)
                xmltvSide.push_back(node->Parent->XMLTV->ID + ">" + node->DVBV->Name);
        for (PairingNode* node : Window().DVBVModel()->AllNodes())
            if (Window().IsDVBVPairingNode(node))
                dvbvSide.push_back(node->XMLTV->ID + ">" + node->Parent->DVBV->Name);
        std::sort(xmltvSide.begin(), xmltvSide.end());
        std::sort(dvbvSide.begin(), dvbvSide.end());
        EXPECT_EQ(xmltvSide, dvbvSide) << "both trees show the same pairings";
        return xmltvSide;
    }

    // The proxy index of the row of an XMLTV id in the review's table, invalid when it is not shown.
    static QModelIndex RowOf(BestMatchReviewWindow& review, const std::string& id, int column = 0)
    {
        QAbstractItemModel* shown = Control<QTableView>(review, "table")->model();
        for (int row = 0; row < shown->rowCount(); ++row)
            if (shown->index(row, BestMatchReviewModel::XMLTVIDColumn).data().toString().toStdString() == id)
                return shown->index(row, column);
        return {};
    }
    static bool Checked(BestMatchReviewWindow& review, const std::string& id)
    {
        for (const ReviewRow& row : review.model()->rows())
            if (row.xmltv->ID == id)
                return row.checked;
        ADD_FAILURE() << id;
        return false;
    }
    static void PressSpaceOn(BestMatchReviewWindow& review, const std::string& id)
    {
        Control<QTableView>(review, "table")->setCurrentIndex(RowOf(review, id));
        QTest::keyClick(Control<QTableView>(review, "table"), Qt::Key_Space);
    }
    static std::vector<std::string> ShownIDs(BestMatchReviewWindow& review)
    {
        std::vector<std::string> ids;
        QAbstractItemModel* shown = Control<QTableView>(review, "table")->model();
        for (int row = 0; row < shown->rowCount(); ++row)
            ids.push_back(shown->index(row, BestMatchReviewModel::XMLTVIDColumn).data().toString().toStdString());
        return ids;
    }

    test::WindowFixture Fixture;
    TChannelLists Lists;
    std::vector<MatchProposal> Proposals;
    std::vector<std::string> SourceCalls;
    std::unique_ptr<PairingWindow> m_window;
};

TEST_F(BestMatchReviewTest, ChosenInAutoPairThenCheckedChangedAndPaired)
{
    PairingWindow& window = Window();
    ModalScript script;
    script.On<AutoPairDialog>([](AutoPairDialog& dialog) {
        EXPECT_TRUE(Control<QRadioButton>(dialog, "fivePasses")->isChecked()) << "the five passes stay the default";
        EXPECT_TRUE(test::UnnamedControls(dialog).isEmpty()) << test::UnnamedControls(dialog).join(", ").toStdString();
        Control<QLineEdit>(dialog, "firstChars")->setText("no number"); // only the five passes read it
        Control<QRadioButton>(dialog, "bestMatch")->click();
        EXPECT_FALSE(Control<QCheckBox>(dialog, "exactMatch")->isEnabled());
        EXPECT_TRUE(Control<QCheckBox>(dialog, "searchTimeSharing")->isEnabled());
        Control<QPushButton>(dialog, "goButton")->click();
    });
    script.On<BestMatchReviewWindow>([this](BestMatchReviewWindow& review) {
        EXPECT_TRUE(test::UnnamedControls(review).isEmpty()) << test::UnnamedControls(review).join(", ").toStdString();
        // The run's warning, in the window's language.
        const QString warning =
            Tr("orvex::ui::MatchReasons", "Channel map %1 not found; it is left out").arg("nowhere.csv");
        QStringList labels;
        for (const QLabel* label : review.findChildren<QLabel*>())
            labels << label->text();
        EXPECT_TRUE(labels.contains(warning)) << labels.join(" | ").toStdString();
        // Sure rows of free channels are checked; the paired RTL row is not shown by the default filter.
        EXPECT_EQ(ShownIDs(review), (std::vector<std::string>{"ard.de", "zdf.de", "arte.de", "kabel1.de", "vox.de"}));
        EXPECT_TRUE(Checked(review, "ard.de"));
        EXPECT_FALSE(Checked(review, "zdf.de"));
        EXPECT_TRUE(Checked(review, "arte.de"));
        EXPECT_FALSE(Checked(review, "kabel1.de"));
        EXPECT_FALSE(Checked(review, "rtl.de"));
        EXPECT_FALSE(Checked(review, "vox.de")) << "its service has another XMLTV channel";
        EXPECT_EQ(RowOf(review, "ard.de", BestMatchReviewModel::ProposedColumn).data().toString().toStdString(),
                  "Das Erste HD (Astra) + Das Erste (Astra)");
        EXPECT_EQ(RowOf(review, "ard.de", BestMatchReviewModel::ConfidenceColumn).data().toString(),
                  ModelText("%1 (sure)").arg(98));
        // The matcher's English reason in the window's language.
        EXPECT_EQ(RowOf(review, "ard.de", BestMatchReviewModel::ReasonColumn).data().toString(),
                  Tr("orvex::ui::MatchReasons", "same name without %1").arg("HD"));
        EXPECT_EQ(RowOf(review, "kabel1.de", BestMatchReviewModel::ProposedColumn).data().toString(),
                  ModelText("(no candidate)"));
        EXPECT_EQ(Control<QLabel>(review, "checkedCount")->text(), CheckedCountText(2, 6, 5));

        PressSpaceOn(review, "arte.de");
        EXPECT_FALSE(Checked(review, "arte.de"));
        PressSpaceOn(review, "kabel1.de");
        EXPECT_FALSE(Checked(review, "kabel1.de")) << "nothing to pair";
        PressSpaceOn(review, "arte.de");
        PressSpaceOn(review, "arte.de");
        EXPECT_FALSE(Checked(review, "arte.de")) << "Space twice gives back what was there";

        // ZDF: the drop-down chooses the second candidate alone, which checks the row.
        const QModelIndex proposed = RowOf(review, "zdf.de", BestMatchReviewModel::ProposedColumn);
        Control<QTableView>(review, "table")->setCurrentIndex(proposed);
        QTest::keyClick(Control<QTableView>(review, "table"), Qt::Key_F2);
        auto* box = Control<QTableView>(review, "table")->viewport()->findChild<QComboBox*>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->accessibleName(),
                  Tr("orvex::ui::CandidateDelegate", "Proposed DVBViewer channel for %1").arg("ZDF"));
        EXPECT_EQ(box->count(), 2) << "the best candidate, then the other one";
        EXPECT_EQ(box->currentIndex(), 0);
        EXPECT_EQ(
            box->itemText(1),
            ModelText("%1 (%2, %3)").arg("ZDF (Astra)").arg(69).arg(Tr("orvex::ui::MatchReasons", "similar name")));
        box->setCurrentIndex(1);
        emit box->activated(1);
        EXPECT_EQ(proposed.data().toString().toStdString(), "ZDF (Astra)");
        EXPECT_EQ(RowOf(review, "zdf.de", BestMatchReviewModel::ConfidenceColumn).data().toString().toStdString(),
                  "69");
        EXPECT_TRUE(Checked(review, "zdf.de"));
        EXPECT_EQ(Control<QLabel>(review, "checkedCount")->text(), CheckedCountText(2, 6, 5));
        Control<QPushButton>(review, "pairChecked")->click();
    });
    QSignalSpy finished(&window, &PairingWindow::bestMatchFinished);
    Control<QPushButton>(window, "autoPairButton")->click();
    ASSERT_TRUE(WaitUntil([&] { return finished.count() == 1; }));
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(script.Unexpected().empty());
    EXPECT_EQ(SourceCalls, std::vector<std::string>{"6x8"});
    EXPECT_EQ(MessageBox::LastShown().Text, Tr("orvex::ui::PairingWindow", "%n pair(s) made.", 3));
    EXPECT_EQ(ShownPairs(), (std::vector<std::string>{"ard.de>Das Erste", "ard.de>Das Erste HD", "rtl.de>RTL",
                                                      "rtl.de>VOX", "zdf.de>ZDF"}));
    EXPECT_TRUE(Control<QPushButton>(window, "applyButton")->isEnabled());
    EXPECT_FALSE(std::filesystem::exists(Folders().DataFolder + "Pairings.xml")) << "nothing is saved before Apply";
}

TEST_F(BestMatchReviewTest, FilterSearchAndCheckingWhatIsShown)
{
    std::vector<ReviewRow> rows;
    {
        std::vector<const TXMLTVChannel*> xmltv;
        std::vector<const TDVBVChannel*> dvbv;
        for (const auto& channel : Lists.XMLTVChannels)
            xmltv.push_back(channel.get());
        for (const auto& channel : Lists.DVBVChannels)
            dvbv.push_back(channel.get());
        rows = buildReviewRows(Proposals, xmltv, dvbv, Lists.Pairs, Lists.DVBVChannels, false);
    }
    BestMatchReviewWindow review(std::move(rows), {"Channel map nowhere.xml could not be read"});
    review.show();
    EXPECT_EQ(RowOf(review, "rtl.de"), QModelIndex()) << "unpaired only by default";
    struct Case {
        int filter;
        QString search;
        std::vector<std::string> shown;
    };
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
        Control<QComboBox>(review, "filter")->setCurrentIndex(c.filter);
        Control<QLineEdit>(review, "search")->setText(c.search);
        EXPECT_EQ(ShownIDs(review), c.shown) << c.filter << " " << c.search.toStdString();
    }

    Control<QComboBox>(review, "filter")->setCurrentIndex(2);
    Control<QLineEdit>(review, "search")->setText("");
    Control<QTableView>(review, "table")->sortByColumn(BestMatchReviewModel::ConfidenceColumn, Qt::DescendingOrder);
    EXPECT_EQ(ShownIDs(review),
              (std::vector<std::string>{"rtl.de", "ard.de", "vox.de", "arte.de", "zdf.de", "kabel1.de"}));

    Control<QComboBox>(review, "filter")->setCurrentIndex(1);
    Control<QPushButton>(review, "checkShown")->click();
    EXPECT_TRUE(Checked(review, "zdf.de"));
    EXPECT_FALSE(Checked(review, "kabel1.de"));
    EXPECT_TRUE(Checked(review, "ard.de")) << "a row that is not shown keeps its check";
    Control<QComboBox>(review, "filter")->setCurrentIndex(2);
    Control<QPushButton>(review, "uncheckShown")->click();
    EXPECT_EQ(review.model()->checkedCount(), 0);
    EXPECT_FALSE(Control<QPushButton>(review, "pairChecked")->isEnabled());
    EXPECT_EQ(Control<QLabel>(review, "checkedCount")->text(), CheckedCountText(0, 6, 6));

    // Space acts on every selected row, as the row under the cursor decides.
    Control<QTableView>(review, "table")->selectAll();
    Control<QTableView>(review, "table")->setCurrentIndex(RowOf(review, "ard.de"));
    Control<QTableView>(review, "table")->selectAll();
    QTest::keyClick(Control<QTableView>(review, "table"), Qt::Key_Space);
    EXPECT_EQ(review.model()->checkedCount(), 5) << "every row with a candidate";
    EXPECT_TRUE(Control<QPushButton>(review, "pairChecked")->isEnabled());
    EXPECT_EQ(review.checkedPairs().size(), 6u) << "ard pairs two services";
}

TEST_F(BestMatchReviewTest, CancelPairsNothing)
{
    PairingWindow& window = Window();
    ModalScript script;
    script.On<AutoPairDialog>([](AutoPairDialog& dialog) {
        Control<QRadioButton>(dialog, "bestMatch")->click();
        Control<QCheckBox>(dialog, "searchTimeSharing")->setChecked(true);
        Control<QPushButton>(dialog, "goButton")->click();
    });
    script.On<BestMatchReviewWindow>([](BestMatchReviewWindow& review) {
        EXPECT_TRUE(Checked(review, "vox.de")) << "with time sharing a taken service may be paired";
        Control<QPushButton>(review, "cancel")->click();
    });
    QSignalSpy finished(&window, &PairingWindow::bestMatchFinished);
    Control<QPushButton>(window, "autoPairButton")->click();
    ASSERT_TRUE(WaitUntil([&] { return finished.count() == 1; }));
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(SourceCalls, std::vector<std::string>{"6x8 time sharing"});
    EXPECT_EQ(ShownPairs(), (std::vector<std::string>{"rtl.de>RTL", "rtl.de>VOX"}));
    EXPECT_FALSE(Control<QPushButton>(window, "applyButton")->isEnabled());
    EXPECT_TRUE(MessageBox::Shown().empty());
}

TEST_F(BestMatchReviewTest, AFailedRunSaysSoAndLeavesTheWindowUsable)
{
    PairingWindow& window = Window();
    window.setBestMatchSource([](const TXMLTVChannelList&, const TDVBVChannelList&, const BestMatchOptions&,
                                 std::vector<std::string>&) -> std::vector<MatchProposal> {
        throw std::runtime_error("no memory for the candidates");
    });
    QSignalSpy finished(&window, &PairingWindow::bestMatchFinished);
    window.reviewBestMatches(false);
    EXPECT_FALSE(window.isEnabled()) << "inert while best match runs";
    ASSERT_TRUE(WaitUntil([&] { return finished.count() == 1; }));
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(MessageBox::LastShown().Text,
              Tr("orvex::ui::PairingWindow", "Best match failed: %1").arg("no memory for the candidates"));
    EXPECT_EQ(ShownPairs(), (std::vector<std::string>{"rtl.de>RTL", "rtl.de>VOX"}));
    EXPECT_FALSE(Control<QPushButton>(window, "applyButton")->isEnabled());
}

} // namespace
} // namespace orvex::ui
