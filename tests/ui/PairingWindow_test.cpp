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

using test::Control;
using test::ModalScript;
using test::Tr;

QString W(const char* source)
{
    return Tr("orvex::ui::PairingWindow", source);
}
QString None()
{
    return Tr("orvex::ui::SearchGrid", "<none>");
}
QString NoXMLTVHit(const char* dialog, const char* text)
{
    return Tr(dialog, "No XMLTV channel contains \"%1\".").arg(text);
}
// The title of the auto-pair question for a match type.
std::string Question(const char* matchType, const QString& count = {})
{
    QString type = W(matchType);
    if (!count.isEmpty())
        type = type.arg(count);
    return W("PAIR?    (Match type: %1)").arg(type).toStdString();
}

struct ViewerChannel {
    const char* Name;
    const char* Category;
    bool Encrypted = false;
    bool Radio = false;
};

// XMLTV channels and DVBViewer channels whose names are close enough for every auto-pair pass to find something.
class PairingWindowTest : public testing::Test {
protected:
    PairingWindowTest()
    {
        std::filesystem::create_directories(Folders().DataFolder);
        for (const auto& [id, name] : std::vector<std::pair<const char*, const char*>>{{"ard.de", "Das Erste HD"},
                                                                                       {"zdf.de", "ZDF"},
                                                                                       {"arte.de", "Arte"},
                                                                                       {"kabel1.de", "Kabel Eins"},
                                                                                       {"rtl.de", "RTL Television"},
                                                                                       {"empty.de", ""}})
            Lists.XMLTVChannels.Add(std::make_unique<TXMLTVChannel>(TXMLTVChannel{id, name}));
        const ViewerChannel channels[] = {{"Das Erste HD", "ARD"},
                                          {"ZDF HD", "ZDF"},
                                          {"arte", "ARD"},
                                          {"Kabel1", "Private", true},
                                          {"RTL Tele", "Private", true},
                                          {"Radio Eins", "Radio", false, true}};
        std::uint16_t sid = 1;
        for (const ViewerChannel& wanted : channels) {
            auto channel = std::make_unique<TDVBVChannel>();
            channel->rEPGChannelID = TEPGChannelID::FromChannel(sid, 2, 3, 0);
            channel->ChannelNo = sid++;
            channel->Name = wanted.Name;
            channel->Category = wanted.Category;
            channel->Root = "Astra";
            channel->IsEncrypted = wanted.Encrypted;
            channel->IsRadio = wanted.Radio;
            Lists.DVBVChannels.Add(std::move(channel));
        }
    }
    ~PairingWindowTest() override
    {
        m_window.reset();
        MessageBox::ClearShown();
    }

    PairingWindow& Window()
    {
        if (!m_window) {
            m_window = std::make_unique<PairingWindow>(Lists);
            m_window->show();
            m_window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        }
        return *m_window;
    }
    TXMLTVChannel* X(const char* id) { return Lists.XMLTVChannels.Find(id); }
    TDVBVChannel* D(int index) { return Lists.DVBVChannels[index]; }
    PairingNode* XNode(const char* id) { return Window().XMLTVNodeOf(X(id)); }
    PairingNode* DNode(int index) { return Window().DVBVNodeOf(D(index)); }
    void Pair(int dvbv, const char* xmltv) { AddChannelPair(Lists.Pairs, *D(dvbv), *X(xmltv)); }
    bool Paired(int dvbv, const char* xmltv) { return Lists.Pairs.IndexOf(D(dvbv)->rEPGChannelID, xmltv) >= 0; }

    void Click(QTreeView* tree, PairingNode* node)
    {
        auto* model = static_cast<PairingTreeModel*>(tree->model());
        const QModelIndex index = model->IndexOf(node);
        tree->scrollTo(index);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    }
    // Pairing nodes of both trees, as "xmltv id>dvbv channel no", sorted; "!" marks a node of one tree only.
    std::vector<std::string> ShownPairs()
    {
        std::vector<std::string> xmltvSide;
        std::vector<std::string> dvbvSide;
        for (PairingNode* node : Window().XMLTVModel()->AllNodes())
            if (node->Level() == 1)
                xmltvSide.push_back(node->Parent->XMLTV->ID + ">" + std::to_string(node->DVBV->ChannelNo));
        for (PairingNode* node : Window().DVBVModel()->AllNodes())
            if (Window().IsDVBVPairingNode(node))
                dvbvSide.push_back(node->XMLTV->ID + ">" + std::to_string(node->Parent->DVBV->ChannelNo));
        std::sort(xmltvSide.begin(), xmltvSide.end());
        std::sort(dvbvSide.begin(), dvbvSide.end());
        EXPECT_EQ(xmltvSide, dvbvSide) << "both trees show the same pairings";
        return xmltvSide;
    }
    // A key pressed in the pairing window, or in one of its controls, with the window active as a user has it.
    void Key(Qt::Key key, QWidget* target = nullptr)
    {
        Window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(target ? target : m_window.get(), key);
    }
    static int Icon(const PairingNode* node) { return node->Icon; }
    std::string PairingsFile() const { return Folders().DataFolder + "Pairings.xml"; }
    PairingNode* PairNodeOf(PairingNode* dvbvNode) { return dvbvNode->Children.front().get(); }

    test::WindowFixture Fixture;
    TChannelLists Lists;
    std::unique_ptr<PairingWindow> m_window;
};

TEST_F(PairingWindowTest, OpensWithGroupsListsAndExistingPairs)
{
    Pair(1, "zdf.de");
    auto pair = std::make_unique<TChannelPair>();
    pair->rEPGChannelID = D(0)->rEPGChannelID; // empty id: kept, never shown
    Lists.Pairs.Add(std::move(pair));
    PairingWindow& window = Window();
    EXPECT_EQ(window.windowTitle(), W("Pairing of XMLTV Channels and DVBViewer Channels"));
    EXPECT_FALSE(Control<QPushButton>(window, "applyButton")->isEnabled());
    EXPECT_TRUE(test::UnnamedControls(window).isEmpty()) << test::UnnamedControls(window).join(", ").toStdString();

    const PairingNode* root = window.DVBVModel()->Root();
    ASSERT_EQ(root->Children.size(), 1u);
    EXPECT_EQ(root->Children[0]->Text, "Astra");
    EXPECT_EQ(Icon(root->Children[0].get()), piRoot);
    QStringList categories;
    for (const auto& category : root->Children[0]->Children)
        categories << category->Text;
    EXPECT_EQ(categories, QStringList({"ARD", "ZDF", "Private", "Radio"}));
    EXPECT_EQ(DNode(1)->Text, "[2] ZDF HD");
    EXPECT_EQ(Icon(DNode(3)), piTVEncrypted);
    EXPECT_EQ(Icon(DNode(5)), piRadio);
    EXPECT_EQ(XNode("empty.de")->Text, " [empty.de]");
    EXPECT_EQ(window.XMLTVFocusNode(), XNode("ard.de"));
    EXPECT_EQ(Icon(XNode("ard.de")), piXMLTVCurrent);
    EXPECT_EQ(ShownPairs(), std::vector<std::string>{"zdf.de>2"});
    EXPECT_EQ(XNode("zdf.de")->Children[0]->Text, "[2] ZDF HD\\ZDF");

    window.SetListView(true);
    EXPECT_EQ(window.DVBVModel()->Root()->Children.size(), 6u);
    EXPECT_TRUE(window.IsDVBVChannelNode(DNode(0)));
    EXPECT_EQ(ShownPairs(), std::vector<std::string>{"zdf.de>2"});
    window.SetShowEPGChannelID(true);
    window.SetDVBVPathMode(PathMode::Full);
    EXPECT_EQ(DNode(1)->Text, "[2] ZDF HD\\ZDF\\Astra [3-2-2-0]");
    EXPECT_EQ(XNode("zdf.de")->Children[0]->Text, "[2] ZDF HD\\ZDF [3-2-2-0]");
    window.SetShowChannelNo(false);
    window.SetShowEPGChannelID(false);
    window.SetDVBVPathMode(PathMode::None);
    window.SetShowChannelNo(true);
    window.SetDVBVSorted(true);
    QStringList order;
    for (const auto& node : window.DVBVModel()->Root()->Children)
        order << node->Text;
    EXPECT_EQ(order, QStringList({"[3] arte", "[1] Das Erste HD", "[4] Kabel1", "[6] Radio Eins", "[5] RTL Tele",
                                  "[2] ZDF HD"}))
        << "sorted by names, not by the numbers in front";
}

TEST_F(PairingWindowTest, PairByClickUnpairByDeleteAndByClick)
{
    PairingWindow& window = Window();
    ModalScript script;
    script.On<AskPairDialog>([](AskPairDialog& ask) {
        EXPECT_EQ(ask.windowTitle(), W("PAIR?"));
        EXPECT_EQ(Control<QLabel>(ask, "xmltvLabel")->text(), "Das Erste HD   [ard.de]");
        EXPECT_EQ(Control<QLabel>(ask, "dvbViewerLabel")->text(), "[1] Das Erste HD   (ARD\\Astra  [3-2-1-0])");
        EXPECT_FALSE(Control<QPushButton>(ask, "stopButton")->isVisible());
        EXPECT_FALSE(Control<QPushButton>(ask, "timingsButton")->isVisible());
        Control<QPushButton>(ask, "yesButton")->click();
    });
    Click(Control<QTreeView>(window, "dvbViewerTree"), DNode(0));
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(Paired(0, "ard.de"));
    EXPECT_TRUE(Control<QPushButton>(window, "applyButton")->isEnabled());
    EXPECT_EQ(ShownPairs(), std::vector<std::string>{"ard.de>1"});

    Click(Control<QTreeView>(window, "dvbViewerTree"),
          DNode(0)); // already paired with the current channel: no question
    QCoreApplication::processEvents();
    EXPECT_TRUE(script.Unexpected().empty());

    script.On<AskPairDialog>([](AskPairDialog& ask) { Control<QPushButton>(ask, "noButton")->click(); });
    Click(Control<QTreeView>(window, "dvbViewerTree"), DNode(1));
    EXPECT_FALSE(Paired(1, "ard.de"));

    Click(Control<QTreeView>(window, "xmltvTree"), XNode("ard.de")->Children[0].get());
    EXPECT_EQ(window.XMLTVFocusNode(), XNode("ard.de"));
    script.On<AskPairDialog>([](AskPairDialog& ask) {
        EXPECT_EQ(ask.windowTitle(), W("UNPAIR?"));
        Control<QPushButton>(ask, "yesButton")->click();
    });
    Control<QTreeView>(window, "xmltvTree")->setFocus();
    QTest::keyClick(Control<QTreeView>(window, "xmltvTree"), Qt::Key_Delete);
    EXPECT_FALSE(Paired(0, "ard.de"));
    EXPECT_TRUE(ShownPairs().empty());

    Pair(2, "arte.de");
    Control<QPushButton>(window, "applyButton")->click();
    m_window.reset();
    PairingWindow& reopened = Window();
    EXPECT_FALSE(Control<QPushButton>(reopened, "applyButton")->isEnabled());
    script.On<AskPairDialog>([](AskPairDialog& ask) {
        EXPECT_EQ(ask.windowTitle(), W("UNPAIR?    (Or Set/Edit Timings)"));
        EXPECT_TRUE(Control<QPushButton>(ask, "timingsButton")->isVisible());
        Control<QPushButton>(ask, "yesButton")->click();
    });
    Click(Control<QTreeView>(reopened, "dvbViewerTree"), PairNodeOf(DNode(2)));
    EXPECT_FALSE(Paired(2, "arte.de"));
    EXPECT_TRUE(ShownPairs().empty());
    EXPECT_TRUE(Control<QPushButton>(reopened, "applyButton")->isEnabled());
    EXPECT_TRUE(script.Unexpected().empty());
}

// Timings set through the dialog, saved with Apply and read back by the import's loader.
TEST_F(PairingWindowTest, TimingsAreSavedAndReadBack)
{
    Pair(2, "arte.de");
    PairingWindow& window = Window();
    ModalScript script;
    const auto openTimings = [&](std::function<void(TimeShareDialog&)> edit) {
        script.On<AskPairDialog>([](AskPairDialog& ask) { Control<QPushButton>(ask, "timingsButton")->click(); });
        script.On<TimeShareDialog>(std::move(edit));
        Click(Control<QTreeView>(window, "dvbViewerTree"), PairNodeOf(DNode(2)));
        EXPECT_TRUE(script.Done());
    };

    openTimings([](TimeShareDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), Tr("orvex::ui::TimeShareDialog", "Force Time Interval and/or Adjust Time"));
        EXPECT_FALSE(Control<QPushButton>(dialog, "okButton")->isEnabled());
        EXPECT_FALSE(Control<QTimeEdit>(dialog, "from")->isEnabled());
        Control<QLineEdit>(dialog, "adjustMinutes")->setText("0");
        Control<QPushButton>(dialog, "okButton")->click();
    });
    EXPECT_EQ(Icon(PairNodeOf(DNode(2))), piXMLTV);
    EXPECT_FALSE(Control<QPushButton>(window, "applyButton")->isEnabled()) << "nothing changed";

    openTimings([](TimeShareDialog& dialog) {
        Control<QLineEdit>(dialog, "adjustMinutes")->setText("x5");
        Control<QPushButton>(dialog, "okButton")->click();
        EXPECT_EQ(MessageBox::LastShown().Text,
                  Tr("orvex::ui::TimeShareDialog", "'%1' is not a valid integer value").arg("x5"));
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays for a correction";
        Control<QLineEdit>(dialog, "adjustMinutes")->setText("-30");
        Control<QCheckBox>(dialog, "useTimeInterval")->setChecked(true);
        Control<QTimeEdit>(dialog, "from")->setTime(QTime(22, 0));
        Control<QTimeEdit>(dialog, "to")->setTime(QTime(6, 0));
        Control<QPushButton>(dialog, "okButton")->click();
    });
    EXPECT_EQ(Icon(PairNodeOf(DNode(2))), piPairTimed);
    EXPECT_TRUE(Control<QPushButton>(window, "applyButton")->isEnabled());
    Control<QPushButton>(window, "applyButton")->click();
    EXPECT_FALSE(Control<QPushButton>(window, "applyButton")->isEnabled());

    openTimings([](TimeShareDialog& dialog) {
        EXPECT_EQ(Control<QTimeEdit>(dialog, "from")->time(), QTime(22, 0));
        EXPECT_EQ(Control<QLineEdit>(dialog, "adjustMinutes")->text(), "-30");
        Control<QTimeEdit>(dialog, "to")->setTime(QTime(7, 15));
        Control<QPushButton>(dialog, "okButton")->click();
    });
    EXPECT_TRUE(Control<QPushButton>(window, "applyButton")->isEnabled()) << "changing only the end is a change";
    Control<QPushButton>(window, "applyButton")->click();

    TChannelLists loaded;
    ASSERT_TRUE(LoadPairings(PairingsFile(), loaded.Pairs, {}));
    ASSERT_EQ(loaded.Pairs.Count(), 1);
    EXPECT_EQ(loaded.Pairs[0]->ID, "arte.de");
    EXPECT_EQ(loaded.Pairs[0]->tsFrom, 22 * 60);
    EXPECT_EQ(loaded.Pairs[0]->tsTo, 7 * 60 + 15);
    EXPECT_EQ(loaded.Pairs[0]->tsAdjust, -30);
}

TEST_F(PairingWindowTest, HideFiltersAndStepping)
{
    Pair(0, "ard.de");
    Pair(1, "ard.de");
    Pair(2, "arte.de");
    PairingWindow& window = Window();
    ModalScript script;
    script.On<XmltvHideFilterDialog>([](XmltvHideFilterDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), Tr("orvex::ui::XmltvHideFilterDialog", "Do NOT Show (XMLTV tree)"));
        EXPECT_TRUE(test::UnnamedControls(dialog).isEmpty());
        Control<QCheckBox>(dialog, "hideBit6")->setChecked(true); // Currently Paired
        Control<QPushButton>(dialog, "okButton")->click();
    });
    Key(Qt::Key_F4);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(window.XMLTVHideFilter(), hbPaired);
    EXPECT_EQ(XNode("ard.de"), nullptr);
    EXPECT_EQ(window.XMLTVFocusNode(), XNode("zdf.de"));
    Key(Qt::Key_F5); // previous of the first shown channel: the last shown one
    EXPECT_EQ(window.XMLTVFocusNode(), XNode("empty.de"));
    Key(Qt::Key_F6);
    EXPECT_EQ(window.XMLTVFocusNode(), XNode("zdf.de"));

    window.DoPair(XNode("zdf.de"), DNode(3));
    EXPECT_NE(XNode("zdf.de"), nullptr) << "pairing leaves a channel visible until the next build";
    Key(Qt::Key_F8);
    EXPECT_EQ(window.XMLTVFocusNode(), XNode("kabel1.de")) << "next unpaired";
    Key(Qt::Key_F7);
    EXPECT_EQ(window.XMLTVFocusNode(), XNode("kabel1.de")) << "no unpaired one before: stays (beep)";

    Pair(0, "rtl.de"); // channel 1 is now time shared
    const struct {
        std::uint16_t Filter;
        std::vector<int> Shown;
    } cases[] = {
        {hbEncrypted, {0, 2, 1, 5}}, {hbFTA | hbRadio, {3, 4}}, {hbPaired, {4, 5}},
        {hbNotShared, {0}},          {hbTV | hbNotPaired, {}},
    };
    for (const auto& c : cases) {
        window.SetDVBVHideFilter(c.Filter);
        std::vector<int> shown;
        for (TDVBVChannel* channel : window.ShownDVBVChannels())
            shown.push_back(channel->ChannelNo - 1);
        EXPECT_EQ(shown, c.Shown) << "filter " << c.Filter;
    }
    script.On<ChannelHideFilterDialog>([](ChannelHideFilterDialog& dialog) {
        EXPECT_TRUE(Control<QCheckBox>(dialog, "hideBit5")->isChecked()) << "kind boxes open with the current bits";
        EXPECT_FALSE(Control<QCheckBox>(dialog, "hideBit7")->isChecked()) << "the Currently boxes open unchecked";
        dialog.reject();
    });
    Control<QTreeView>(window, "xmltvTree")->setFocus();
    Key(Qt::Key_F10, Control<QTreeView>(window, "xmltvTree"));
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(window.DVBVHideFilter(), hbTV | hbNotPaired) << "Cancel keeps the filter";
}

TEST_F(PairingWindowTest, UnpairAllWithHiddenChannelsLeavesNoPairingNode)
{
    Pair(0, "ard.de");
    Pair(2, "arte.de");
    PairingWindow& window = Window();
    window.SetXMLTVHideFilter(hbPaired);
    window.DoPair(XNode("zdf.de"), DNode(1));
    MessageBox::SetNextAnswer(QMessageBox::Cancel);
    Control<QPushButton>(window, "unpairAllButton")->click();
    EXPECT_EQ(Lists.Pairs.Count(), 3);
    EXPECT_EQ(MessageBox::LastShown().Text, W("Unpair all. Are you sure?"));
    EXPECT_EQ(MessageBox::LastShown().DefaultButton, QMessageBox::Cancel);
    MessageBox::SetNextAnswer(QMessageBox::Yes);
    Control<QPushButton>(window, "unpairAllButton")->click();
    EXPECT_TRUE(Lists.Pairs.Empty());
    EXPECT_TRUE(ShownPairs().empty());
    for (PairingNode* node : window.DVBVModel()->AllNodes())
        EXPECT_FALSE(window.IsDVBVPairingNode(node)) << node->Text.toStdString();
}

TEST_F(PairingWindowTest, DVBViewerSearchFindsStepsAndPairs)
{
    PairingWindow& window = Window();
    ModalScript script;
    script.On<ChannelSearchDialog>([&](ChannelSearchDialog& dialog) {
        EXPECT_TRUE(test::UnnamedControls(dialog).isEmpty()) << test::UnnamedControls(dialog).join(", ").toStdString();
        EXPECT_EQ(Control<QLabel>(dialog, "dvbViewerLabel")->text(), Tr("orvex::ui::ChannelSearchDialog", "<None>"));
        Control<QLineEdit>(dialog, "search")->setText("x");
        Control<QLineEdit>(dialog, "search")->setText("");
        EXPECT_EQ(window.DVBVFoundNode(), DNode(0)) << "an empty text finds the first channel";
        EXPECT_EQ(Icon(DNode(0)), piSearchHit);
        Control<QLineEdit>(dialog, "search")->setText("e");
        EXPECT_EQ(window.DVBVFoundNode(), DNode(0));
        EXPECT_FALSE(Control<QPushButton>(dialog, "prevButton")->isEnabled());
        Control<QPushButton>(dialog, "nextButton")->click();
        EXPECT_EQ(window.DVBVFoundNode(), DNode(2)) << "arte";
        EXPECT_EQ(Icon(DNode(0)), piTV) << "the previous hit gets its icon back";
        Control<QPushButton>(dialog, "prevButton")->click();
        EXPECT_EQ(window.DVBVFoundNode(), DNode(0));
        Control<QCheckBox>(dialog, "ignoreCase")->click();
        Control<QLineEdit>(dialog, "search")->setText("ERSTE");
        EXPECT_EQ(window.DVBVFoundNode(), nullptr) << "case counts now";
        EXPECT_EQ(Control<QLabel>(dialog, "dvbViewerLabel")->text(), None());
        Control<QCheckBox>(dialog, "ignoreCase")->click();
        EXPECT_EQ(window.DVBVFoundNode(), DNode(0));
        Control<QLineEdit>(dialog, "search")->setText("kabel-1");
        EXPECT_EQ(window.DVBVFoundNode(), DNode(3));
        QTest::keyClick(&dialog, Qt::Key_F6);
        EXPECT_EQ(window.XMLTVFocusNode(), XNode("zdf.de"));
        EXPECT_EQ(Control<QLabel>(dialog, "xmltvLabel")->text(), "ZDF   [zdf.de]");
        QTest::keyClick(&dialog, Qt::Key_F8);
        EXPECT_EQ(window.XMLTVFocusNode(), XNode("arte.de"));
        ASSERT_TRUE(Control<QPushButton>(dialog, "pairButton")->isEnabled());
        Control<QPushButton>(dialog, "pairButton")->click();
        EXPECT_FALSE(Control<QPushButton>(dialog, "pairButton")->isEnabled());
        Control<QPushButton>(dialog, "okButton")->click();
    });
    Key(Qt::Key_F9);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(Paired(3, "arte.de"));
    EXPECT_EQ(window.DVBVFoundIndex(), -1) << "closing the dialog forgets the hit";
    EXPECT_EQ(Icon(DNode(3)), piTVEncrypted);
}

TEST_F(PairingWindowTest, XMLTVAndPairingSearches)
{
    PairingWindow& window = Window();
    ModalScript script;
    script.On<XmltvSearchDialog>([&](XmltvSearchDialog& dialog) {
        EXPECT_TRUE(test::UnnamedControls(dialog).isEmpty());
        Control<QLineEdit>(dialog, "search")->setText("Das Erste");
        EXPECT_EQ(window.XMLTVFocusNode(), XNode("ard.de")) << "a new text is looked for from the first channel on";
        EXPECT_FALSE(Control<QPushButton>(dialog, "prevButton")->isEnabled());
        Control<QLineEdit>(dialog, "search")->setText("e");
        EXPECT_EQ(window.XMLTVFocusNode(), XNode("ard.de")) << "the first channel counts as a hit too";
        EXPECT_FALSE(Control<QPushButton>(dialog, "prevButton")->isEnabled());
        Control<QPushButton>(dialog, "nextButton")->click();
        EXPECT_EQ(window.XMLTVFocusNode(), XNode("arte.de"));
        EXPECT_TRUE(Control<QPushButton>(dialog, "prevButton")->isEnabled());
        Control<QPushButton>(dialog, "prevButton")->click();
        EXPECT_EQ(window.XMLTVFocusNode(), XNode("ard.de")) << "backward finds the first channel";
        EXPECT_EQ(Control<QLabel>(dialog, "xmltvLabel")->text(), "Das Erste HD   [ard.de]");
        Control<QPushButton>(dialog, "okButton")->click();
    });
    Key(Qt::Key_F3);
    EXPECT_TRUE(script.Done());

    script.On<PairSearchDialog>([&](PairSearchDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), Tr("orvex::ui::PairSearchDialog", "Pairing Search"));
        EXPECT_TRUE(test::UnnamedControls(dialog).isEmpty());
        Control<QLineEdit>(dialog, "search")->setText("RTL");
        EXPECT_EQ(Control<QLineEdit>(dialog, "xmltvSearch")->text(), "RTL") << "auto paste";
        EXPECT_EQ(window.DVBVFoundNode(), DNode(4));
        EXPECT_EQ(window.XMLTVFocusNode(), XNode("rtl.de"));
        Control<QPushButton>(dialog, "pairButton")->click();
        Control<QCheckBox>(dialog, "autoPaste")->setChecked(false);
        Control<QLineEdit>(dialog, "search")->setText("Eins");
        EXPECT_EQ(Control<QLineEdit>(dialog, "xmltvSearch")->text(), "RTL");
        Control<QLineEdit>(dialog, "xmltvSearch")->setText("Eins");
        EXPECT_EQ(window.XMLTVFocusNode(), XNode("kabel1.de"));
        EXPECT_FALSE(Control<QPushButton>(dialog, "nextMatchButton")->isEnabled());
        Control<QPushButton>(dialog, "nextButton")->click();
        EXPECT_EQ(window.DVBVFoundNode(), DNode(5)) << "Radio Eins";
        Control<QPushButton>(dialog, "pairButton")->click();
        Control<QPushButton>(dialog, "okButton")->click();
    });
    Control<QPushButton>(window, "pairSearchButton")->click();
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(Paired(4, "rtl.de"));
    EXPECT_TRUE(Paired(5, "kabel1.de"));
}

// A text that no XMLTV channel contains leaves no XMLTV channel chosen (not the first of the tree), PAIR! stays
// off, and the dialog says which search found nothing.
TEST_F(PairingWindowTest, SearchesWithoutAHitChooseNothingAndSaySo)
{
    PairingWindow& window = Window();
    ModalScript script;
    script.On<PairSearchDialog>([&](PairSearchDialog& dialog) {
        ASSERT_TRUE(Control<QCheckBox>(dialog, "autoPaste")->isChecked());
        EXPECT_TRUE(Control<QLabel>(dialog, "noHitLabel")->isHidden());
        window.SetXMLTVFocusNode(XNode("arte.de"));
        Control<QLineEdit>(dialog, "search")->setText("ZDF HD");
        EXPECT_EQ(window.DVBVFoundNode(), DNode(1));
        EXPECT_EQ(Control<QLabel>(dialog, "xmltvLabel")->text(), None());
        EXPECT_FALSE(Control<QPushButton>(dialog, "pairButton")->isEnabled());
        EXPECT_EQ(window.XMLTVFocusNode(), XNode("arte.de")) << "the current channel stays where it was";
        EXPECT_FALSE(Control<QLabel>(dialog, "noHitLabel")->isHidden());
        EXPECT_EQ(Control<QLabel>(dialog, "noHitLabel")->text(),
                  NoXMLTVHit("orvex::ui::ChannelSearchDialog", "ZDF HD"));

        Control<QLineEdit>(dialog, "search")->setText("RTLZWEI");
        EXPECT_EQ(Control<QLabel>(dialog, "dvbViewerLabel")->text(), None());
        EXPECT_EQ(Control<QLabel>(dialog, "xmltvLabel")->text(), None());
        EXPECT_FALSE(Control<QPushButton>(dialog, "pairButton")->isEnabled());
        EXPECT_EQ(Control<QLabel>(dialog, "noHitLabel")->text(),
                  Tr("orvex::ui::ChannelSearchDialog", "No DVBViewer channel contains \"%1\".").arg("RTLZWEI") + "\n" +
                      NoXMLTVHit("orvex::ui::ChannelSearchDialog", "RTLZWEI"));
        EXPECT_EQ(Control<QLabel>(dialog, "noHitLabel")->accessibleName(),
                  Control<QLabel>(dialog, "noHitLabel")->text());

        // A hit on both sides, the first channel of the tree included, brings the pair back.
        Control<QLineEdit>(dialog, "search")->setText("Das Erste");
        EXPECT_EQ(window.XMLTVFocusNode(), XNode("ard.de"));
        EXPECT_EQ(Control<QLabel>(dialog, "xmltvLabel")->text(), "Das Erste HD   [ard.de]");
        EXPECT_TRUE(Control<QPushButton>(dialog, "pairButton")->isEnabled());
        EXPECT_TRUE(Control<QLabel>(dialog, "noHitLabel")->isHidden());
        Control<QPushButton>(dialog, "okButton")->click();
    });
    Control<QPushButton>(window, "pairSearchButton")->click();
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(Paired(1, "ard.de"));

    script.On<XmltvSearchDialog>([&](XmltvSearchDialog& dialog) {
        window.SetXMLTVFocusNode(XNode("kabel1.de"));
        Control<QLineEdit>(dialog, "search")->setText("RTLZWEI");
        EXPECT_EQ(Control<QLabel>(dialog, "xmltvLabel")->text(), None());
        EXPECT_EQ(window.XMLTVFocusNode(), XNode("kabel1.de"));
        EXPECT_FALSE(Control<QLabel>(dialog, "noHitLabel")->isHidden());
        EXPECT_EQ(Control<QLabel>(dialog, "noHitLabel")->text(), NoXMLTVHit("orvex::ui::XmltvSearchDialog", "RTLZWEI"));
        EXPECT_FALSE(Control<QPushButton>(dialog, "nextButton")->isEnabled());
        Control<QLineEdit>(dialog, "search")->setText("RTL");
        EXPECT_EQ(window.XMLTVFocusNode(), XNode("rtl.de"));
        EXPECT_EQ(Control<QLabel>(dialog, "xmltvLabel")->text(), "RTL Television   [rtl.de]");
        EXPECT_TRUE(Control<QLabel>(dialog, "noHitLabel")->isHidden());
        Control<QPushButton>(dialog, "okButton")->click();
    });
    Key(Qt::Key_F3);
    EXPECT_TRUE(script.Done());
}

TEST_F(PairingWindowTest, AutoPairAnswersYesNoIgnoreAndStop)
{
    PairingWindow& window = Window();
    ModalScript script;
    std::vector<std::string> questions;
    const auto answer = [&](const char* button) {
        script.On<AskPairDialog>([&questions, button](AskPairDialog& ask) {
            questions.push_back((ask.windowTitle() + " " + Control<QLabel>(ask, "xmltvLabel")->text()).toStdString());
            Control<QPushButton>(ask, button)->click();
        });
    };
    script.On<AutoPairDialog>([](AutoPairDialog& dialog) {
        EXPECT_TRUE(test::UnnamedControls(dialog).isEmpty());
        Control<QCheckBox>(dialog, "matchFirst")->setChecked(true);
        Control<QLineEdit>(dialog, "firstChars")->setText("0");
        Control<QPushButton>(dialog, "goButton")->click();
        EXPECT_EQ(MessageBox::LastShown().Text, Tr("orvex::ui::AutoPairDialog", "Not a legal number"));
        EXPECT_TRUE(dialog.isVisible());
        Control<QLineEdit>(dialog, "firstChars")->setText("3");
        Control<QPushButton>(dialog, "goButton")->click();
    });
    // Pass 0 pairs "Das Erste HD" and "Arte" without a question; pass 1 asks for ZDF in "ZDF HD" and for the empty
    // name (contained in every name), pass 2 for "RTL Tele" in "RTL Television", pass 3 for Kabel Eins / Kabel1.
    answer("yesButton");
    answer("ignoreButton"); // no further channel offered to the empty name in this pass
    answer("noButton");
    answer("stopButton"); // pass 4 never runs
    Control<QPushButton>(window, "autoPairButton")->click();
    EXPECT_TRUE(script.Done()) << script.Left() << " steps left";
    EXPECT_TRUE(script.Unexpected().empty());
    EXPECT_EQ(questions,
              (std::vector<std::string>{Question("XMLTV name in DVBVierwer name") + " ZDF   [zdf.de]",
                                        Question("XMLTV name in DVBVierwer name") + "    [empty.de]",
                                        Question("DVBViewer name in XMLTV name") + " RTL Television   [rtl.de]",
                                        Question("First %1 Characters", "3") + " Kabel Eins   [kabel1.de]"}));
    EXPECT_EQ(MessageBox::LastShown().Text, W("Auto Pair Session Finished."));
    EXPECT_TRUE(Paired(0, "ard.de"));
    EXPECT_TRUE(Paired(1, "zdf.de"));
    EXPECT_EQ(ShownPairs(), (std::vector<std::string>{"ard.de>1", "arte.de>3", "zdf.de>2"}))
        << "Stop ends the session; pairs made stay";
    EXPECT_TRUE(Control<QPushButton>(window, "applyButton")->isEnabled());

    MessageBox::ClearShown();
    script.On<AutoPairDialog>([](AutoPairDialog& dialog) { dialog.reject(); });
    Control<QPushButton>(window, "autoPairButton")->click();
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(MessageBox::Shown().empty()) << "Cancel runs no session and shows no box";
}

TEST_F(PairingWindowTest, ClosingWithUnsavedPairsAsks)
{
    PairingWindow& window = Window();
    window.DoPair(XNode("arte.de"), DNode(2));

    MessageBox::SetNextAnswer(QMessageBox::Cancel);
    Control<QPushButton>(window, "exitButton")->click();
    EXPECT_EQ(MessageBox::LastShown().Text, W("Pairings are not saved! Save?"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(std::filesystem::exists(PairingsFile()));

    // A save that fails keeps the window open with its pairs.
    const std::string dataFolder = Folders().DataFolder;
    std::ofstream(Fixture.Dir.Path() + "plain-file") << "x";
    Folders().DataFolder = Fixture.Dir.Path() + "plain-file/";
    MessageBox::SetNextAnswer(QMessageBox::Yes);
    Control<QPushButton>(window, "exitButton")->click();
    Folders().DataFolder = dataFolder;
    EXPECT_EQ(MessageBox::LastShown().Text,
              W("Could not write file Pairings.xml\r\nPlease if possible rename Pairings.bak to Pairings.xml"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(Control<QPushButton>(window, "applyButton")->isEnabled());

    MessageBox::SetNextAnswer(QMessageBox::Yes);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    TChannelLists loaded;
    ASSERT_TRUE(LoadPairings(PairingsFile(), loaded.Pairs, {}));
    EXPECT_EQ(loaded.Pairs.Count(), 1);

    m_window.reset();
    PairingWindow& second = Window();
    second.DoPair(XNode("zdf.de"), DNode(1));
    MessageBox::SetNextAnswer(QMessageBox::No);
    second.close();
    EXPECT_FALSE(second.isVisible());
    loaded.Clear();
    ASSERT_TRUE(LoadPairings(PairingsFile(), loaded.Pairs, {}));
    EXPECT_EQ(loaded.Pairs.Count(), 1) << "No closes without saving";
}

} // namespace
} // namespace orvex::ui
