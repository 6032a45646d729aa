#include "ui/Dialogs.h"

#include <gtest/gtest.h>

namespace orvex::ui {
namespace {

class DialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        TMessageBox::ClearShown();
        TFileDialog::ClearShown();
        TClipboard::Clear();
    }
};

TEST_F(DialogsTest, QueuedAnswersAreReturnedInOrderAndEveryBoxIsRecorded)
{
    TMessageBox::SetNextAnswer(QMessageBox::Yes);
    TMessageBox::SetNextAnswer(QMessageBox::No);
    EXPECT_EQ(TMessageBox::Question(nullptr, "Confirm", "Remove Job. Are you Sure?"), QMessageBox::Yes);
    EXPECT_EQ(TMessageBox::Warning(nullptr, "Warn", "Sure?", QMessageBox::Yes | QMessageBox::No), QMessageBox::No);
    ASSERT_EQ(TMessageBox::Shown().size(), 2u);
    EXPECT_EQ(TMessageBox::Shown()[0].Icon, TMessageBox::TIcon::Question);
    EXPECT_EQ(TMessageBox::Shown()[0].Text, "Remove Job. Are you Sure?");
    EXPECT_EQ(TMessageBox::LastShown().Title, "Warn");
    EXPECT_EQ(TMessageBox::LastShown().Answer, QMessageBox::No);
    EXPECT_FALSE(TMessageBox::HasNextAnswer());
}

TEST_F(DialogsTest, TheAutoAnswerTakesTheDefaultButtonThenOk)
{
    EXPECT_EQ(TMessageBox::Warning(nullptr, "t", "x", QMessageBox::Yes | QMessageBox::No, QMessageBox::No),
              QMessageBox::No);
    EXPECT_EQ(TMessageBox::Error(nullptr, "t", "x"), QMessageBox::Ok);
    EXPECT_EQ(TMessageBox::LastShown().Icon, TMessageBox::TIcon::Error);
}

TEST_F(DialogsTest, FileDialogsAnswerFromTheQueueAndRecordTitleFolderAndFilter)
{
    TFileDialog::SetNextFileName("/tmp/guide.xml");
    TFileDialog::SetNextFileName("");
    EXPECT_EQ(TFileDialog::GetOpenFileName(nullptr, "Open XMLTV", "/data/", "XML (*.xml)"), "/tmp/guide.xml");
    EXPECT_EQ(TFileDialog::GetSaveFileName(nullptr, "Save", "/data/"), "");
    ASSERT_EQ(TFileDialog::Shown().size(), 2u);
    EXPECT_EQ(TFileDialog::Shown()[0].Kind, TFileDialog::TKind::Open);
    EXPECT_EQ(TFileDialog::Shown()[0].Filter, "XML (*.xml)");
    EXPECT_EQ(TFileDialog::LastShown().Kind, TFileDialog::TKind::Save);
}

TEST_F(DialogsTest, ThePrivateClipboardKeepsTheCopiedText)
{
    TClipboard::SetText("line 1\nline 2");
    EXPECT_EQ(TClipboard::LastSetText(), "line 1\nline 2");
    EXPECT_EQ(TClipboard::Text(), "line 1\nline 2");
    TClipboard::SetNextText("queued");
    EXPECT_EQ(TClipboard::Text(), "queued");
}

} // namespace
} // namespace orvex::ui
