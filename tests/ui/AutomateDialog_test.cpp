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

class AutomateDialogTest : public testing::Test, protected test::WindowFixture {
protected:
    AutomateDialogTest()
    {
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(Dir.Path() + "config"));
        qunsetenv("ORVEX_COMMON_APPDATA");
        m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", "/run/user/4242");
    }
    ~AutomateDialogTest() override
    {
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
        qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
        qunsetenv("ORVEX_COMMON_APPDATA");
    }

    std::string UnitFolder() const { return Dir.Path() + "config/systemd/user/"; }

private:
    QByteArray m_oldConfig;
    QByteArray m_oldRuntime;
};

TEST_F(AutomateDialogTest, TheFieldsFollowTaskTypeAndEndAction)
{
    AutomateDialog window(nullptr, "/usr/bin/orvex");
    window.show();
    EXPECT_EQ(window.windowTitle(), "Create Windows/Recording Service Task(s)");
    EXPECT_EQ(window.m_program->text(), "/usr/bin/orvex");
    EXPECT_EQ(window.m_parameters->text(), "-xGrabThenImport");
    EXPECT_EQ(window.m_commandLine->text(), "\"/usr/bin/orvex\" -xGrabThenImport");
    EXPECT_EQ(window.m_minutes->text(), "60");
    EXPECT_TRUE(window.m_helpButton->isDefault());
    EXPECT_TRUE(test::UnnamedControls(window).isEmpty()) << test::UnnamedControls(window).join(", ").toStdString();

    struct Step {
        int taskType;
        int endAction;
        const char* minutes;
        const char* parameters;
    };
    const Step steps[] = {
        {2, 1, "60", "-xImport -eStandby"},        {2, 2, "60", "-xImport -eHibernate"}, {2, 0, "60", "-xImport"},
        {4, 2, "90", "-xWakeUp -eHibernate -t90"}, {2, 2, "90", "-xImport -eHibernate"}, {3, 0, "90", "-xGrab"},
        {4, 1, "", "-xWakeUp -eStandby -t60"},
    };
    for (const Step& s : steps) {
        window.TaskTypeButtons->button(s.taskType)->click();
        window.m_endAction->setCurrentIndex(s.endAction);
        window.m_minutes->setText(s.minutes);
        EXPECT_EQ(window.m_parameters->text(), s.parameters);
        EXPECT_EQ(window.m_commandLine->text(), QString("\"/usr/bin/orvex\" ") + s.parameters);
    }
    EXPECT_TRUE(MessageBox::Shown().empty());

    window.m_copyCommandLineButton->click();
    EXPECT_EQ(Clipboard::LastSetText(), "\"/usr/bin/orvex\" -xWakeUp -eStandby -t60");
    window.m_copyParametersButton->click();
    EXPECT_EQ(Clipboard::LastSetText(), "-xWakeUp -eStandby -t60");
    window.m_copyProgramButton->click();
    EXPECT_EQ(Clipboard::LastSetText(), "/usr/bin/orvex");
}

TEST_F(AutomateDialogTest, InvalidWakeUpMinutesAreReportedAtEveryChangeAndReplacedBy60)
{
    AutomateDialog window(nullptr, "/usr/bin/orvex");
    window.show();
    window.TaskTypeButtons->button(4)->click();
    window.m_minutes->setText("0");
    ASSERT_EQ(MessageBox::Shown().size(), 1u);
    EXPECT_EQ(MessageBox::LastShown().Icon, MessageBox::TIcon::Error);
    EXPECT_EQ(MessageBox::LastShown().Text, "Not valid integer for Minutes\r\n0");
    EXPECT_EQ(window.focusWidget(), window.m_minutes);
    EXPECT_EQ(window.m_parameters->text(), "-xWakeUp -t60");

    window.m_endAction->setCurrentIndex(1);
    EXPECT_EQ(MessageBox::Shown().size(), 2u);
    window.m_minutes->setText("45");
    EXPECT_EQ(window.m_parameters->text(), "-xWakeUp -eStandby -t45");
    window.TaskTypeButtons->button(2)->click();
    EXPECT_EQ(window.m_parameters->text(), "-xImport -eStandby");
    EXPECT_EQ(MessageBox::Shown().size(), 2u);
}

TEST_F(AutomateDialogTest, UnitsAndCrontabFollowTheTimeOfDayAndAreWrittenOnlyWhenAllowed)
{
    AutomateDialog window(nullptr, "/usr/bin/orvex");
    window.show();
    window.TaskTypeButtons->button(2)->click();
    window.m_dailyTime->setTime(QTime(5, 45));
    EXPECT_TRUE(window.m_service->toPlainText().contains("ExecStart=\"/usr/bin/orvex\" -xImport\n"));
    EXPECT_TRUE(window.m_timer->toPlainText().contains("OnCalendar=*-*-* 05:45:00\n"));
    const QString crontab = "45 5 * * * XDG_RUNTIME_DIR='/run/user/4242' "
                            "DBUS_SESSION_BUS_ADDRESS='unix:path=/run/user/4242/bus' '/usr/bin/orvex' -xImport";
    EXPECT_EQ(window.m_crontab->text(), crontab);
    window.m_copyCrontabButton->click();
    EXPECT_EQ(Clipboard::LastSetText(), crontab);
    window.m_copyTimerButton->click();
    EXPECT_EQ(Clipboard::LastSetText(), window.m_timer->toPlainText());

    window.m_writeUnitsButton->click();
    EXPECT_EQ(MessageBox::LastShown().Icon, MessageBox::TIcon::Information);
    EXPECT_TRUE(MessageBox::LastShown().Text.contains("systemctl --user enable --now orvex-import-only.timer"));
    EXPECT_EQ(Dir.Read("config/systemd/user/orvex-import-only.service"), window.m_service->toPlainText().toStdString());

    window.m_dailyTime->setTime(QTime(6, 0));
    MessageBox::ClearShown();
    MessageBox::SetNextAnswer(QMessageBox::No);
    window.m_writeUnitsButton->click();
    ASSERT_EQ(MessageBox::Shown().size(), 1u);
    EXPECT_EQ(MessageBox::LastShown().Icon, MessageBox::TIcon::Question);
    EXPECT_EQ(MessageBox::LastShown().DefaultButton, QMessageBox::No);
    EXPECT_NE(Dir.Read("config/systemd/user/orvex-import-only.timer").find("05:45"), std::string::npos);

    MessageBox::SetNextAnswer(QMessageBox::Yes);
    window.m_writeUnitsButton->click();
    EXPECT_NE(Dir.Read("config/systemd/user/orvex-import-only.timer").find("06:00"), std::string::npos);
    EXPECT_EQ(MessageBox::LastShown().Icon, MessageBox::TIcon::Information);
}

TEST_F(AutomateDialogTest, APathWithAControlCharacterIsRefusedWithTheReason)
{
    AutomateDialog window(nullptr, "/opt/x\nExecStartPre=/bin/touch /tmp/owned\n/orvex");
    window.show();
    ASSERT_EQ(MessageBox::Shown().size(), 1u);
    EXPECT_EQ(MessageBox::LastShown().Icon, MessageBox::TIcon::Error);
    EXPECT_EQ(MessageBox::LastShown().Text,
              "The program path \"/opt/x\\nExecStartPre=/bin/touch /tmp/owned\\n/orvex\" holds a control character "
              "(such as a line break), which a scheduled run cannot be given.");
    EXPECT_EQ(window.m_service->toPlainText(), "");
    EXPECT_EQ(window.m_timer->toPlainText(), "");
    EXPECT_EQ(window.m_crontab->text(), "");
    for (QPushButton* button :
         {window.m_writeUnitsButton, window.m_copyServiceButton, window.m_copyTimerButton, window.m_copyCrontabButton})
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    // Changing the time composes again without repeating the box.
    window.m_dailyTime->setTime(QTime(5, 0));
    EXPECT_EQ(MessageBox::Shown().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(UnitFolder()));
}

TEST_F(AutomateDialogTest, ARelativeDataFolderIsWrittenAbsolute)
{
    qputenv("ORVEX_COMMON_APPDATA", "tv data");
    const std::string absolute = std::filesystem::current_path().string() + "/tv data";
    AutomateDialog window(nullptr, "/usr/bin/orvex");
    window.show();
    EXPECT_TRUE(window.m_service->toPlainText().contains(
        QString::fromStdString("Environment=\"ORVEX_COMMON_APPDATA=" + absolute + "\"\n")))
        << window.m_service->toPlainText().toStdString();
    EXPECT_TRUE(window.m_crontab->text().contains(QString::fromStdString("ORVEX_COMMON_APPDATA='" + absolute + "' ")));
    EXPECT_TRUE(MessageBox::Shown().empty());
}

} // namespace
} // namespace orvex::ui
