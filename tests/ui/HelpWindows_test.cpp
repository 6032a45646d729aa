#include "ui/HelpWindows.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "ui/WindowControls.h"
#include "widgets/Translation.h"

namespace orvex::ui {
namespace {

class HelpWindowsTest : public testing::Test, protected test::WindowFixture {
protected:
    ~HelpWindowsTest() override { HelpWindows().CloseAll(); }

    static int Viewers()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            count += qobject_cast<HelpWindow*>(w) ? 1 : 0;
        return count;
    }

    static QTextBrowser* Text(const HelpWindow& viewer) { return viewer.findChild<QTextBrowser*>("text"); }

    static constexpr int MainId = static_cast<int>(HelpTopic::Main);
    static constexpr int AnyFileId = static_cast<int>(HelpTopic::AnyFile);
};

TEST_F(HelpWindowsTest, HelpTwiceKeepsOneViewerShowingTheRichText)
{
    Dir.Write("Orvex/Language/English/Main.rtf", "{\\rtf1\\ansi {\\b Orvex} imports \\'e4 guides\\par}");
    HelpWindows().ShowHelpTopic(QString("Main"));
    HelpWindow* first = HelpWindows().Viewer(MainId);
    ASSERT_NE(first, nullptr);
    HelpWindows().ShowHelpTopic(HelpTopic::Main);
    EXPECT_EQ(HelpWindows().Viewer(MainId), first);
    EXPECT_EQ(Viewers(), 1);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), test::Tr("orvex::ui::HelpWindow", "Help-%1").arg("Main"));
    QTextBrowser* text = Text(*first);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText().trimmed(), QString::fromUtf8("Orvex imports \xC3\xA4 guides"));
    EXPECT_TRUE(text->toHtml().contains("font-weight:700") || text->toHtml().contains("font-weight:bold"));
    EXPECT_TRUE(test::UnnamedControls(*first).isEmpty());

    first->findChild<QPushButton*>("copyButton")->click();
    EXPECT_EQ(Clipboard::LastSetText(), text->toPlainText());

    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_FALSE(HelpWindows().IsLaunched(MainId));
    EXPECT_EQ(Viewers(), 0);
}

TEST_F(HelpWindowsTest, AMissingHelpFileLeavesNoViewerBehind)
{
    HelpWindows().ShowHelpTopic(QString("NoSuchTopic"));
    EXPECT_TRUE(MessageBox::Shown().empty());
    HelpWindows().ShowHelpTopic(HelpTopic::Options);
    EXPECT_FALSE(HelpWindows().IsLaunched(static_cast<int>(HelpTopic::Options)));
    EXPECT_EQ(Viewers(), 0);
    ASSERT_EQ(MessageBox::Shown().size(), 1u);
    EXPECT_EQ(MessageBox::LastShown().Icon, MessageBox::TIcon::Error);
    EXPECT_EQ(MessageBox::LastShown().Text, test::Tr("Orvex", "Could not create/show help window"));

    HelpWindows().ShowAnyFile(QString::fromStdString(Dir.Path() + "Orvex/Orvex.LOG"));
    EXPECT_EQ(Viewers(), 0);
    EXPECT_EQ(MessageBox::LastShown().Text, test::Tr("Orvex", "Could not create/show window"));
}

TEST_F(HelpWindowsTest, AnyFileReplacesItsViewerWithTheCurrentFile)
{
    const QString log = QString::fromStdString(Dir.Write("Orvex/Orvex.LOG", "2026-01-01 04:00:00 first\n"));
    HelpWindows().ShowAnyFile(log);
    HelpWindow* first = HelpWindows().Viewer(AnyFileId);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), "Orvex.LOG");

    Dir.Write("Orvex/Orvex.LOG", "2026-01-02 04:00:00 {\\b second} <b>\n");
    HelpWindows().ShowAnyFile(log);
    HelpWindow* second = HelpWindows().Viewer(AnyFileId);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Text(*second)->toPlainText(), "2026-01-02 04:00:00 {\\b second} <b>\n");
    EXPECT_EQ(Viewers(), 1);

    second->findChild<QPushButton*>("okButton")->click();
    EXPECT_FALSE(HelpWindows().IsLaunched(AnyFileId));
}

// A German interface shows the German help where the data folder has it and the English help elsewhere.
TEST_F(HelpWindowsTest, GermanInterfaceShowsTheGermanHelpWhereItExists)
{
    Dir.Write("Orvex/Language/English/Main.rtf", "{\\rtf1\\ansi Orvex imports guides\\par}");
    Dir.Write("Orvex/Language/German/Main.rtf", "{\\rtf1\\ansi Orvex importiert Programmf\\'fchrer\\par}");
    Dir.Write("Orvex/Language/English/Options.rtf", "{\\rtf1\\ansi The options\\par}");
    HelpWindows().ShowHelpTopic(HelpTopic::Main);
    HelpWindows().ShowHelpTopic(HelpTopic::Options);
    ASSERT_TRUE(HelpWindows().Viewer(MainId) && HelpWindows().Viewer(static_cast<int>(HelpTopic::Options)));
    EXPECT_EQ(Text(*HelpWindows().Viewer(MainId))->toPlainText().trimmed(),
              widgets::InterfaceIsGerman() ? QString::fromUtf8("Orvex importiert Programmf\xC3\xBChrer")
                                           : QString("Orvex imports guides"));
    EXPECT_EQ(Text(*HelpWindows().Viewer(static_cast<int>(HelpTopic::Options)))->toPlainText().trimmed(),
              "The options");
}

TEST(HelpTopics, NamesAndShippedFiles)
{
    const char* names[] = {"Main",     "Pairing", "EditJob",     "Options",    "ReadMe", "Automate",
                           "AutoPair", "Timings", "AutoAskPair", "PairSearch", "Format"};
    for (int id = 0; id < 11; ++id) {
        EXPECT_EQ(HelpTopicName(static_cast<HelpTopic>(id)), names[id]);
        for (const char* language : {"English", "German"}) {
            const std::string file =
                std::string(ORVEX_SOURCE_DIR) + "/data/Language/" + language + "/" + names[id] + ".rtf";
            QFile rtf(QString::fromStdString(file));
            ASSERT_TRUE(rtf.open(QIODevice::ReadOnly)) << file;
            EXPECT_TRUE(rtf.readAll().startsWith("{\\rtf1")) << file;
        }
    }
    EXPECT_EQ(HelpTopicName(HelpTopic::AnyFile), "");
}

} // namespace
} // namespace orvex::ui
