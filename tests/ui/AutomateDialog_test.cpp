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
#include "ui/WindowControls.h"

namespace orvex::ui {
namespace {

constexpr const char kContext[] = "orvex::ui::AutomateDialog";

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

    // The dialog's controls, found by name as a test of a user's view would.
    struct Controls {
        explicit Controls(const AutomateDialog& window)
            : taskType(window.findChild<QButtonGroup*>("taskTypeButtons")),
              endAction(window.findChild<QComboBox*>("endAction")),
              minutes(window.findChild<QLineEdit*>("minutes")),
              program(window.findChild<QLineEdit*>("program")),
              parameters(window.findChild<QLineEdit*>("parameters")),
              commandLine(window.findChild<QLineEdit*>("commandLine")),
              crontab(window.findChild<QLineEdit*>("crontab")),
              dailyTime(window.findChild<QTimeEdit*>("dailyTime")),
              service(window.findChild<QPlainTextEdit*>("service")),
              timer(window.findChild<QPlainTextEdit*>("timer")),
              helpButton(Button(window, "helpButton")),
              copyProgramButton(Button(window, "copyProgramButton")),
              copyParametersButton(Button(window, "copyParametersButton")),
              copyCommandLineButton(Button(window, "copyCommandLineButton")),
              copyServiceButton(Button(window, "copyServiceButton")),
              copyTimerButton(Button(window, "copyTimerButton")),
              copyCrontabButton(Button(window, "copyCrontabButton")),
              writeUnitsButton(Button(window, "writeUnitsButton"))
        {
        }
        static QPushButton* Button(const QWidget& window, const char* name)
        {
            auto* button = window.findChild<QPushButton*>(name);
            EXPECT_NE(button, nullptr) << name;
            return button;
        }

        QButtonGroup* taskType;
        QComboBox* endAction;
        QLineEdit* minutes;
        QLineEdit* program;
        QLineEdit* parameters;
        QLineEdit* commandLine;
        QLineEdit* crontab;
        QTimeEdit* dailyTime;
        QPlainTextEdit* service;
        QPlainTextEdit* timer;
        QPushButton* helpButton;
        QPushButton* copyProgramButton;
        QPushButton* copyParametersButton;
        QPushButton* copyCommandLineButton;
        QPushButton* copyServiceButton;
        QPushButton* copyTimerButton;
        QPushButton* copyCrontabButton;
        QPushButton* writeUnitsButton;
    };

private:
    QByteArray m_oldConfig;
    QByteArray m_oldRuntime;
};

TEST_F(AutomateDialogTest, TheFieldsFollowTaskTypeAndEndAction)
{
    AutomateDialog window(nullptr, "/usr/bin/orvex");
    window.show();
    const Controls c(window);
    EXPECT_EQ(window.windowTitle(), test::Tr(kContext, "Create Windows/Recording Service Task(s)"));
    EXPECT_EQ(c.program->text(), "/usr/bin/orvex");
    EXPECT_EQ(c.parameters->text(), "-xGrabThenImport");
    EXPECT_EQ(c.commandLine->text(), "\"/usr/bin/orvex\" -xGrabThenImport");
    EXPECT_EQ(c.minutes->text(), "60");
    EXPECT_TRUE(c.helpButton->isDefault());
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
        c.taskType->button(s.taskType)->click();
        c.endAction->setCurrentIndex(s.endAction);
        c.minutes->setText(s.minutes);
        EXPECT_EQ(c.parameters->text(), s.parameters);
        EXPECT_EQ(c.commandLine->text(), QString("\"/usr/bin/orvex\" ") + s.parameters);
    }
    EXPECT_TRUE(MessageBox::Shown().empty());

    c.copyCommandLineButton->click();
    EXPECT_EQ(Clipboard::LastSetText(), "\"/usr/bin/orvex\" -xWakeUp -eStandby -t60");
    c.copyParametersButton->click();
    EXPECT_EQ(Clipboard::LastSetText(), "-xWakeUp -eStandby -t60");
    c.copyProgramButton->click();
    EXPECT_EQ(Clipboard::LastSetText(), "/usr/bin/orvex");
}

TEST_F(AutomateDialogTest, InvalidWakeUpMinutesAreReportedAtEveryChangeAndReplacedBy60)
{
    AutomateDialog window(nullptr, "/usr/bin/orvex");
    window.show();
    const Controls c(window);
    c.taskType->button(4)->click();
    c.minutes->setText("0");
    ASSERT_EQ(MessageBox::Shown().size(), 1u);
    EXPECT_EQ(MessageBox::LastShown().Icon, MessageBox::TIcon::Error);
    EXPECT_EQ(MessageBox::LastShown().Text, test::Tr(kContext, "Not valid integer for Minutes\r\n") + "0");
    EXPECT_EQ(window.focusWidget(), c.minutes);
    EXPECT_EQ(c.parameters->text(), "-xWakeUp -t60");

    c.endAction->setCurrentIndex(1);
    EXPECT_EQ(MessageBox::Shown().size(), 2u);
    c.minutes->setText("45");
    EXPECT_EQ(c.parameters->text(), "-xWakeUp -eStandby -t45");
    c.taskType->button(2)->click();
    EXPECT_EQ(c.parameters->text(), "-xImport -eStandby");
    EXPECT_EQ(MessageBox::Shown().size(), 2u);
}

TEST_F(AutomateDialogTest, UnitsAndCrontabFollowTheTimeOfDayAndAreWrittenOnlyWhenAllowed)
{
    AutomateDialog window(nullptr, "/usr/bin/orvex");
    window.show();
    const Controls c(window);
    c.taskType->button(2)->click();
    c.dailyTime->setTime(QTime(5, 45));
    EXPECT_TRUE(c.service->toPlainText().contains("ExecStart=\"/usr/bin/orvex\" -xImport\n"));
    EXPECT_TRUE(c.timer->toPlainText().contains("OnCalendar=*-*-* 05:45:00\n"));
    const QString crontab = "45 5 * * * XDG_RUNTIME_DIR='/run/user/4242' "
                            "DBUS_SESSION_BUS_ADDRESS='unix:path=/run/user/4242/bus' '/usr/bin/orvex' -xImport";
    EXPECT_EQ(c.crontab->text(), crontab);
    c.copyCrontabButton->click();
    EXPECT_EQ(Clipboard::LastSetText(), crontab);
    c.copyTimerButton->click();
    EXPECT_EQ(Clipboard::LastSetText(), c.timer->toPlainText());

    c.writeUnitsButton->click();
    EXPECT_EQ(MessageBox::LastShown().Icon, MessageBox::TIcon::Information);
    EXPECT_TRUE(MessageBox::LastShown().Text.contains("systemctl --user enable --now orvex-import-only.timer"));
    EXPECT_EQ(Dir.Read("config/systemd/user/orvex-import-only.service"), c.service->toPlainText().toStdString());

    c.dailyTime->setTime(QTime(6, 0));
    MessageBox::ClearShown();
    MessageBox::SetNextAnswer(QMessageBox::No);
    c.writeUnitsButton->click();
    ASSERT_EQ(MessageBox::Shown().size(), 1u);
    EXPECT_EQ(MessageBox::LastShown().Icon, MessageBox::TIcon::Question);
    EXPECT_EQ(MessageBox::LastShown().DefaultButton, QMessageBox::No);
    EXPECT_NE(Dir.Read("config/systemd/user/orvex-import-only.timer").find("05:45"), std::string::npos);

    MessageBox::SetNextAnswer(QMessageBox::Yes);
    c.writeUnitsButton->click();
    EXPECT_NE(Dir.Read("config/systemd/user/orvex-import-only.timer").find("06:00"), std::string::npos);
    EXPECT_EQ(MessageBox::LastShown().Icon, MessageBox::TIcon::Information);
}

TEST_F(AutomateDialogTest, APathWithAControlCharacterIsRefusedWithTheReason)
{
    AutomateDialog window(nullptr, "/opt/x\nExecStartPre=/bin/touch /tmp/owned\n/orvex");
    window.show();
    const Controls c(window);
    ASSERT_EQ(MessageBox::Shown().size(), 1u);
    EXPECT_EQ(MessageBox::LastShown().Icon, MessageBox::TIcon::Error);
    EXPECT_EQ(MessageBox::LastShown().Text,
              "The program path \"/opt/x\\nExecStartPre=/bin/touch /tmp/owned\\n/orvex\" holds a control character "
              "(such as a line break), which a scheduled run cannot be given.");
    EXPECT_EQ(c.service->toPlainText(), "");
    EXPECT_EQ(c.timer->toPlainText(), "");
    EXPECT_EQ(c.crontab->text(), "");
    for (QPushButton* button : {c.writeUnitsButton, c.copyServiceButton, c.copyTimerButton, c.copyCrontabButton})
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    // Changing the time composes again without repeating the box.
    c.dailyTime->setTime(QTime(5, 0));
    EXPECT_EQ(MessageBox::Shown().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(UnitFolder()));
}

TEST_F(AutomateDialogTest, ARelativeDataFolderIsWrittenAbsolute)
{
    qputenv("ORVEX_COMMON_APPDATA", "tv data");
    const std::string absolute = std::filesystem::current_path().string() + "/tv data";
    AutomateDialog window(nullptr, "/usr/bin/orvex");
    window.show();
    const Controls c(window);
    EXPECT_TRUE(c.service->toPlainText().contains(
        QString::fromStdString("Environment=\"ORVEX_COMMON_APPDATA=" + absolute + "\"\n")))
        << c.service->toPlainText().toStdString();
    EXPECT_TRUE(c.crontab->text().contains(QString::fromStdString("ORVEX_COMMON_APPDATA='" + absolute + "' ")));
    EXPECT_TRUE(MessageBox::Shown().empty());
}

} // namespace
} // namespace orvex::ui
