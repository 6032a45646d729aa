#include "ui/AutomateDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <filesystem>

#include "WindowTestSupport.h"

namespace orvex::ui {
namespace {

class AutomateDialogTest : public testing::Test, protected test::TWindowFixture {
protected:
    AutomateDialogTest()
    {
        FOldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(Dir.Path() + "config"));
        qunsetenv("ORVEX_COMMON_APPDATA");
        FOldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", "/run/user/4242");
    }
    ~AutomateDialogTest() override
    {
        qputenv("XDG_CONFIG_HOME", FOldConfig);
        qputenv("XDG_RUNTIME_DIR", FOldRuntime);
        qunsetenv("ORVEX_COMMON_APPDATA");
    }

    std::string UnitFolder() const { return Dir.Path() + "config/systemd/user/"; }

private:
    QByteArray FOldConfig;
    QByteArray FOldRuntime;
};

TEST_F(AutomateDialogTest, TheFieldsFollowTaskTypeAndEndAction)
{
    TfrmAutomate window(nullptr, "/usr/bin/orvex");
    window.show();
    EXPECT_EQ(window.windowTitle(), "Create Windows/Recording Service Task(s)");
    EXPECT_EQ(window.edtProgram->text(), "/usr/bin/orvex");
    EXPECT_EQ(window.edtParameters->text(), "-xGrabThenImport");
    EXPECT_EQ(window.edtCommandLine->text(), "\"/usr/bin/orvex\" -xGrabThenImport");
    EXPECT_EQ(window.edtMinutes->text(), "60");
    EXPECT_TRUE(window.btnHelp->isDefault());
    EXPECT_TRUE(test::UnnamedControls(window).isEmpty()) << test::UnnamedControls(window).join(", ").toStdString();

    struct TStep {
        int taskType;
        int endAction;
        const char* minutes;
        const char* parameters;
    };
    const TStep steps[] = {
        {2, 1, "60", "-xImport -eStandby"},        {2, 2, "60", "-xImport -eHibernate"}, {2, 0, "60", "-xImport"},
        {4, 2, "90", "-xWakeUp -eHibernate -t90"}, {2, 2, "90", "-xImport -eHibernate"}, {3, 0, "90", "-xGrab"},
        {4, 1, "", "-xWakeUp -eStandby -t60"},
    };
    for (const TStep& s : steps) {
        window.TaskTypeButtons->button(s.taskType)->click();
        window.cbxEndAction->setCurrentIndex(s.endAction);
        window.edtMinutes->setText(s.minutes);
        EXPECT_EQ(window.edtParameters->text(), s.parameters);
        EXPECT_EQ(window.edtCommandLine->text(), QString("\"/usr/bin/orvex\" ") + s.parameters);
    }
    EXPECT_TRUE(TMessageBox::Shown().empty());

    window.btnCopyCommandLine->click();
    EXPECT_EQ(TClipboard::LastSetText(), "\"/usr/bin/orvex\" -xWakeUp -eStandby -t60");
    window.btnCopyParameters->click();
    EXPECT_EQ(TClipboard::LastSetText(), "-xWakeUp -eStandby -t60");
    window.btnCopyProgram->click();
    EXPECT_EQ(TClipboard::LastSetText(), "/usr/bin/orvex");
}

TEST_F(AutomateDialogTest, InvalidWakeUpMinutesAreReportedAtEveryChangeAndReplacedBy60)
{
    TfrmAutomate window(nullptr, "/usr/bin/orvex");
    window.show();
    window.TaskTypeButtons->button(4)->click();
    window.edtMinutes->setText("0");
    ASSERT_EQ(TMessageBox::Shown().size(), 1u);
    EXPECT_EQ(TMessageBox::LastShown().Icon, TMessageBox::TIcon::Error);
    EXPECT_EQ(TMessageBox::LastShown().Text, "Not valid integer for Minutes\r\n0");
    EXPECT_EQ(window.focusWidget(), window.edtMinutes);
    EXPECT_EQ(window.edtParameters->text(), "-xWakeUp -t60");

    window.cbxEndAction->setCurrentIndex(1);
    EXPECT_EQ(TMessageBox::Shown().size(), 2u);
    window.edtMinutes->setText("45");
    EXPECT_EQ(window.edtParameters->text(), "-xWakeUp -eStandby -t45");
    window.TaskTypeButtons->button(2)->click();
    EXPECT_EQ(window.edtParameters->text(), "-xImport -eStandby");
    EXPECT_EQ(TMessageBox::Shown().size(), 2u);
}

TEST_F(AutomateDialogTest, UnitsAndCrontabFollowTheTimeOfDayAndAreWrittenOnlyWhenAllowed)
{
    TfrmAutomate window(nullptr, "/usr/bin/orvex");
    window.show();
    window.TaskTypeButtons->button(2)->click();
    window.tmeDailyTime->setTime(QTime(5, 45));
    EXPECT_TRUE(window.edtService->toPlainText().contains("ExecStart=\"/usr/bin/orvex\" -xImport\n"));
    EXPECT_TRUE(window.edtTimer->toPlainText().contains("OnCalendar=*-*-* 05:45:00\n"));
    const QString crontab = "45 5 * * * XDG_RUNTIME_DIR='/run/user/4242' "
                            "DBUS_SESSION_BUS_ADDRESS='unix:path=/run/user/4242/bus' '/usr/bin/orvex' -xImport";
    EXPECT_EQ(window.edtCrontab->text(), crontab);
    window.btnCopyCrontab->click();
    EXPECT_EQ(TClipboard::LastSetText(), crontab);
    window.btnCopyTimer->click();
    EXPECT_EQ(TClipboard::LastSetText(), window.edtTimer->toPlainText());

    window.btnWriteUnits->click();
    EXPECT_EQ(TMessageBox::LastShown().Icon, TMessageBox::TIcon::Information);
    EXPECT_TRUE(TMessageBox::LastShown().Text.contains("systemctl --user enable --now orvex-import-only.timer"));
    EXPECT_EQ(Dir.Read("config/systemd/user/orvex-import-only.service"),
              window.edtService->toPlainText().toStdString());

    window.tmeDailyTime->setTime(QTime(6, 0));
    TMessageBox::ClearShown();
    TMessageBox::SetNextAnswer(QMessageBox::No);
    window.btnWriteUnits->click();
    ASSERT_EQ(TMessageBox::Shown().size(), 1u);
    EXPECT_EQ(TMessageBox::LastShown().Icon, TMessageBox::TIcon::Question);
    EXPECT_EQ(TMessageBox::LastShown().DefaultButton, QMessageBox::No);
    EXPECT_NE(Dir.Read("config/systemd/user/orvex-import-only.timer").find("05:45"), std::string::npos);

    TMessageBox::SetNextAnswer(QMessageBox::Yes);
    window.btnWriteUnits->click();
    EXPECT_NE(Dir.Read("config/systemd/user/orvex-import-only.timer").find("06:00"), std::string::npos);
    EXPECT_EQ(TMessageBox::LastShown().Icon, TMessageBox::TIcon::Information);
}

TEST_F(AutomateDialogTest, APathWithAControlCharacterIsRefusedWithTheReason)
{
    TfrmAutomate window(nullptr, "/opt/x\nExecStartPre=/bin/touch /tmp/owned\n/orvex");
    window.show();
    ASSERT_EQ(TMessageBox::Shown().size(), 1u);
    EXPECT_EQ(TMessageBox::LastShown().Icon, TMessageBox::TIcon::Error);
    EXPECT_EQ(TMessageBox::LastShown().Text,
              "The program path \"/opt/x\\nExecStartPre=/bin/touch /tmp/owned\\n/orvex\" holds a control character "
              "(such as a line break), which a scheduled run cannot be given.");
    EXPECT_EQ(window.edtService->toPlainText(), "");
    EXPECT_EQ(window.edtTimer->toPlainText(), "");
    EXPECT_EQ(window.edtCrontab->text(), "");
    for (QPushButton* button :
         {window.btnWriteUnits, window.btnCopyService, window.btnCopyTimer, window.btnCopyCrontab})
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    // Changing the time composes again without repeating the box.
    window.tmeDailyTime->setTime(QTime(5, 0));
    EXPECT_EQ(TMessageBox::Shown().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(UnitFolder()));
}

TEST_F(AutomateDialogTest, ARelativeDataFolderIsWrittenAbsolute)
{
    qputenv("ORVEX_COMMON_APPDATA", "tv data");
    const std::string absolute = std::filesystem::current_path().string() + "/tv data";
    TfrmAutomate window(nullptr, "/usr/bin/orvex");
    window.show();
    EXPECT_TRUE(window.edtService->toPlainText().contains(
        QString::fromStdString("Environment=\"ORVEX_COMMON_APPDATA=" + absolute + "\"\n")))
        << window.edtService->toPlainText().toStdString();
    EXPECT_TRUE(window.edtCrontab->text().contains(QString::fromStdString("ORVEX_COMMON_APPDATA='" + absolute + "' ")));
    EXPECT_TRUE(TMessageBox::Shown().empty());
}

} // namespace
} // namespace orvex::ui
