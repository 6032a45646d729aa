#include "ui/Dialogs.h"

#include <gtest/gtest.h>

namespace orvex::ui {
namespace {

class DialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        MessageBox::ClearShown();
        FileDialog::ClearShown();
        Clipboard::Clear();
    }
};

TEST_F(DialogsTest, QueuedAnswersAreReturnedInOrderAndEveryBoxIsRecorded)
{
    MessageBox::SetNextAnswer(QMessageBox::Yes);
    MessageBox::SetNextAnswer(QMessageBox::No);
    EXPECT_EQ(MessageBox::Question(nullptr, "Confirm", "Remove Job. Are you Sure?"), QMessageBox::Yes);
    EXPECT_EQ(MessageBox::Warning(nullptr, "Warn", "Sure?", QMessageBox::Yes | QMessageBox::No), QMessageBox::No);
    ASSERT_EQ(MessageBox::Shown().size(), 2u);
    EXPECT_EQ(MessageBox::Shown()[0].Icon, MessageBox::TIcon::Question);
    EXPECT_EQ(MessageBox::Shown()[0].Text, "Remove Job. Are you Sure?");
    EXPECT_EQ(MessageBox::LastShown().Title, "Warn");
    EXPECT_EQ(MessageBox::LastShown().Answer, QMessageBox::No);
    EXPECT_FALSE(MessageBox::HasNextAnswer());
}

TEST_F(DialogsTest, TheAutoAnswerTakesTheDefaultButtonThenOk)
{
    EXPECT_EQ(MessageBox::Warning(nullptr, "t", "x", QMessageBox::Yes | QMessageBox::No, QMessageBox::No),
              QMessageBox::No);
    EXPECT_EQ(MessageBox::Error(nullptr, "t", "x"), QMessageBox::Ok);
    EXPECT_EQ(MessageBox::LastShown().Icon, MessageBox::TIcon::Error);
}

TEST_F(DialogsTest, FileDialogsAnswerFromTheQueueAndRecordTitleFolderAndFilter)
{
    FileDialog::SetNextFileName("/tmp/guide.xml");
    FileDialog::SetNextFileName("");
    EXPECT_EQ(FileDialog::GetOpenFileName(nullptr, "Open XMLTV", "/data/", "XML (*.xml)"), "/tmp/guide.xml");
    EXPECT_EQ(FileDialog::GetSaveFileName(nullptr, "Save", "/data/"), "");
    ASSERT_EQ(FileDialog::Shown().size(), 2u);
    EXPECT_EQ(FileDialog::Shown()[0].Kind, FileDialog::TKind::Open);
    EXPECT_EQ(FileDialog::Shown()[0].Filter, "XML (*.xml)");
    EXPECT_EQ(FileDialog::LastShown().Kind, FileDialog::TKind::Save);
}

TEST_F(DialogsTest, ThePrivateClipboardKeepsTheCopiedText)
{
    Clipboard::SetText("line 1\nline 2");
    EXPECT_EQ(Clipboard::LastSetText(), "line 1\nline 2");
    EXPECT_EQ(Clipboard::Text(), "line 1\nline 2");
    Clipboard::SetNextText("queued");
    EXPECT_EQ(Clipboard::Text(), "queued");
}

} // namespace
} // namespace orvex::ui
