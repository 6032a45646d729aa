/*
 * Checks that message boxes, file dialogs and the clipboard can be used without a user: queued
 * answers are handed out in order, and calls leave records to read back. Queues and records are
 * static, so the fixture empties them before each test; otherwise counts would include earlier
 * boxes.
 */
#include "ui/Dialogs.h"

#include <gtest/gtest.h>

namespace orvex::ui {
namespace {

class DialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        MessageBox::clearShown();
        FileDialog::clearShown();
        Clipboard::clear();
    }
};

TEST_F(DialogsTest, QueuedAnswersAreReturnedInOrderAndEveryBoxIsRecorded)
{
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::No);
    // Takes the first queued answer, Yes; the warning below gets the No.
    EXPECT_EQ(MessageBox::question(nullptr, "Confirm", "Remove Job. Are you Sure?"), QMessageBox::Yes);
    EXPECT_EQ(MessageBox::warning(nullptr, "Warn", "Sure?", QMessageBox::Yes | QMessageBox::No), QMessageBox::No);
    ASSERT_EQ(MessageBox::shown().size(), 2u);
    EXPECT_EQ(MessageBox::shown()[0].icon, MessageBox::Icon::Question);
    EXPECT_EQ(MessageBox::shown()[0].text, "Remove Job. Are you Sure?");
    EXPECT_EQ(MessageBox::lastShown().title, "Warn");
    EXPECT_EQ(MessageBox::lastShown().answer, QMessageBox::No);
    // Two answers for two boxes leave the queue empty.
    EXPECT_FALSE(MessageBox::hasNextAnswer());
}

TEST_F(DialogsTest, TheAutoAnswerTakesTheDefaultButtonThenOk)
{
    // Nothing is queued here: the default button No is the answer, and the error box, given no
    // default, answers Ok.
    EXPECT_EQ(MessageBox::warning(nullptr, "t", "x", QMessageBox::Yes | QMessageBox::No, QMessageBox::No),
              QMessageBox::No);
    EXPECT_EQ(MessageBox::error(nullptr, "t", "x"), QMessageBox::Ok);
    EXPECT_EQ(MessageBox::lastShown().icon, MessageBox::Icon::Error);
}

TEST_F(DialogsTest, FileDialogsAnswerFromTheQueueAndRecordTitleFolderAndFilter)
{
    FileDialog::setNextFileName("/tmp/guide.xml");
    // An empty name is what Qt returns for a cancelled file dialog; the call is still recorded.
    FileDialog::setNextFileName("");
    EXPECT_EQ(FileDialog::getOpenFileName(nullptr, "Open XMLTV", "/data/", "XML (*.xml)"), "/tmp/guide.xml");
    EXPECT_EQ(FileDialog::getSaveFileName(nullptr, "Save", "/data/"), "");
    ASSERT_EQ(FileDialog::shown().size(), 2u);
    EXPECT_EQ(FileDialog::shown()[0].kind, FileDialog::Kind::Open);
    EXPECT_EQ(FileDialog::shown()[0].filter, "XML (*.xml)");
    EXPECT_EQ(FileDialog::lastShown().kind, FileDialog::Kind::Save);
}

TEST_F(DialogsTest, ThePrivateClipboardKeepsTheCopiedText)
{
    Clipboard::setText("line 1\nline 2");
    EXPECT_EQ(Clipboard::lastSetText(), "line 1\nline 2");
    EXPECT_EQ(Clipboard::text(), "line 1\nline 2");
    Clipboard::setNextText("queued");
    // A queued text goes before the copied one.
    EXPECT_EQ(Clipboard::text(), "queued");
}

} // namespace
} // namespace orvex::ui
