/*
 * Drives the help viewers through the shared helpWindows() registry, which holds at most one
 * viewer under the integer id of a topic. The tests write the help or log files they need into the
 * fixture's folder, ask for a topic or a file, and then inspect the registered viewer, the number
 * of live viewers and the recorded message boxes. Since the registry is reached globally, the
 * fixture closes the viewers when a test ends. The last test opens no window and checks topic
 * names against the help files in the source tree.
 */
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
    // This body runs before the base classes are destroyed, so the viewers are gone while the
    // fixture's folder and window support still exist.
    ~HelpWindowsTest() override { helpWindows().closeAll(); }

    static int viewers()
    {
        // A viewer closed through deleteLater() stays a top-level widget until its deferred delete
        // is delivered. The null receiver flushes these for every object, so that a closed viewer
        // is not counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            count += qobject_cast<HelpWindow*>(w) ? 1 : 0;
        return count;
    }

    static QTextBrowser* text(const HelpWindow& viewer) { return viewer.findChild<QTextBrowser*>("text"); }

    static constexpr int kMainId = static_cast<int>(HelpTopic::Main);
    static constexpr int kAnyFileId = static_cast<int>(HelpTopic::AnyFile);
};

TEST_F(HelpWindowsTest, HelpTwiceKeepsOneViewerShowingTheRichText)
{
    // The group with \b must come out bold and \'e4 is the ANSI escape for the letter that the
    // expected text below spells as the UTF-8 bytes C3 A4.
    dir.write("Orvex/Language/English/Main.rtf", "{\\rtf1\\ansi {\\b Orvex} imports \\'e4 guides\\par}");
    helpWindows().showHelpTopic(QString("Main"));
    // The first call names the topic by text and the next by enum value. Both must lead to the
    // same id, so the pointers are compared.
    HelpWindow* first = helpWindows().viewer(kMainId);
    ASSERT_NE(first, nullptr);
    helpWindows().showHelpTopic(HelpTopic::Main);
    EXPECT_EQ(helpWindows().viewer(kMainId), first);
    EXPECT_EQ(viewers(), 1);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), test::tr("orvex::ui::HelpWindow", "Help-%1").arg("Main"));
    QTextBrowser* textValue = text(*first);
    ASSERT_NE(textValue, nullptr);
    EXPECT_EQ(textValue->toPlainText().trimmed(), QString::fromUtf8("Orvex imports \xC3\xA4 guides"));
    EXPECT_TRUE(textValue->toHtml().contains("font-weight:700") || textValue->toHtml().contains("font-weight:bold"));
    EXPECT_TRUE(test::unnamedControls(*first).isEmpty());

    first->findChild<QPushButton*>("copyButton")->click();
    EXPECT_EQ(Clipboard::lastSetText(), textValue->toPlainText());

    // The key goes to the text area, not to the window, because that child would otherwise be able
    // to swallow Escape.
    QTest::keyClick(textValue, Qt::Key_Escape);
    EXPECT_FALSE(helpWindows().isLaunched(kMainId));
    EXPECT_EQ(viewers(), 0);
}

TEST_F(HelpWindowsTest, AMissingHelpFileLeavesNoViewerBehind)
{
    // An unknown name is ignored without a message, whereas a known topic without its file reports
    // an error.
    helpWindows().showHelpTopic(QString("NoSuchTopic"));
    EXPECT_TRUE(MessageBox::shown().empty());
    helpWindows().showHelpTopic(HelpTopic::Options);
    EXPECT_FALSE(helpWindows().isLaunched(static_cast<int>(HelpTopic::Options)));
    EXPECT_EQ(viewers(), 0);
    ASSERT_EQ(MessageBox::shown().size(), 1u);
    EXPECT_EQ(MessageBox::lastShown().icon, MessageBox::Icon::Error);
    EXPECT_EQ(MessageBox::lastShown().text, test::tr("Orvex", "Could not create/show help window"));

    helpWindows().showAnyFile(QString::fromStdString(dir.path() + "Orvex/Orvex.LOG"));
    EXPECT_EQ(viewers(), 0);
    EXPECT_EQ(MessageBox::lastShown().text, test::tr("Orvex", "Could not create/show window"));
}

TEST_F(HelpWindowsTest, AnyFileReplacesItsViewerWithTheCurrentFile)
{
    const QString log = QString::fromStdString(dir.write("Orvex/Orvex.LOG", "2026-01-01 04:00:00 first\n"));
    helpWindows().showAnyFile(log);
    HelpWindow* first = helpWindows().viewer(kAnyFileId);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), "Orvex.LOG");

    // RTF and HTML markup in a log must appear literally, which the plain text comparison checks.
    dir.write("Orvex/Orvex.LOG", "2026-01-02 04:00:00 {\\b second} <b>\n");
    helpWindows().showAnyFile(log);
    // The viewer is fetched again because showing the file replaces it; the earlier pointer must
    // not be used from here on.
    HelpWindow* second = helpWindows().viewer(kAnyFileId);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(text(*second)->toPlainText(), "2026-01-02 04:00:00 {\\b second} <b>\n");
    EXPECT_EQ(viewers(), 1);

    second->findChild<QPushButton*>("okButton")->click();
    EXPECT_FALSE(helpWindows().isLaunched(kAnyFileId));
}

// A German interface shows the German help where the data folder has it and the English help elsewhere.
TEST_F(HelpWindowsTest, GermanInterfaceShowsTheGermanHelpWhereItExists)
{
    dir.write("Orvex/Language/English/Main.rtf", "{\\rtf1\\ansi Orvex imports guides\\par}");
    dir.write("Orvex/Language/German/Main.rtf", "{\\rtf1\\ansi Orvex importiert Programmf\\'fchrer\\par}");
    // Options exists in English alone, so it covers the fallback while Main covers the choice of
    // language.
    dir.write("Orvex/Language/English/Options.rtf", "{\\rtf1\\ansi The options\\par}");
    helpWindows().showHelpTopic(HelpTopic::Main);
    helpWindows().showHelpTopic(HelpTopic::Options);
    ASSERT_TRUE(helpWindows().viewer(kMainId) && helpWindows().viewer(static_cast<int>(HelpTopic::Options)));
    EXPECT_EQ(text(*helpWindows().viewer(kMainId))->toPlainText().trimmed(),
              widgets::interfaceIsGerman() ? QString::fromUtf8("Orvex importiert Programmf\xC3\xBChrer")
                                           : QString("Orvex imports guides"));
    EXPECT_EQ(text(*helpWindows().viewer(static_cast<int>(HelpTopic::Options)))->toPlainText().trimmed(),
              "The options");
}

TEST(HelpTopics, NamesAndShippedFiles)
{
    // The position in this array is the numeric value of the topic, so a change to the enum's
    // order or size needs the same change here and in the loop bound.
    const char* names[] = {"Main",     "Pairing", "EditJob",     "Options",    "ReadMe", "Automate",
                           "AutoPair", "Timings", "AutoAskPair", "PairSearch", "Format"};
    for (int id = 0; id < 11; ++id) {
        EXPECT_EQ(helpTopicName(static_cast<HelpTopic>(id)), names[id]);
        for (const char* language : {"English", "German"}) {
            const std::string file =
                std::string(ORVEX_SOURCE_DIR) + "/data/Language/" + language + "/" + names[id] + ".rtf";
            QFile rtf(QString::fromStdString(file));
            ASSERT_TRUE(rtf.open(QIODevice::ReadOnly)) << file;
            EXPECT_TRUE(rtf.readAll().startsWith("{\\rtf1")) << file;
        }
    }
    // AnyFile shows a file chosen by the caller and therefore has no name from which a help file
    // could be found.
    EXPECT_EQ(helpTopicName(HelpTopic::AnyFile), "");
}

} // namespace
} // namespace orvex::ui
