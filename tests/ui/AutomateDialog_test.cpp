/*
 * Drives the dialog through its own widgets and compares the run parameters, systemd unit texts
 * and crontab line it composes with expected strings. The fixture points the environment variables
 * that feed those texts at fixed values before a test body builds its dialog. A test then looks
 * the controls up by object name, changes them and reads the composed fields back. Boxes and
 * copied text are read from the static records of MessageBox and Clipboard, so a count of boxes
 * covers what was shown earlier in the same test too.
 */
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

// Translation context for the expected texts, so that they are looked up as the dialog's own
// strings and not compared as fixed English.
constexpr const char kContext[] = "orvex::ui::AutomateDialog";

class AutomateDialogTest : public testing::Test, protected test::WindowFixture {
protected:
    AutomateDialogTest()
    {
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir.path() + "config"));
        // A value inherited from the shell would add its own assignment to the crontab line, which
        // one test compares as a whole.
        qunsetenv("ORVEX_COMMON_APPDATA");
        m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        // The crontab test expects this exact folder, and the bus address made from it:
        // /run/user/4242 gives unix:path=/run/user/4242/bus.
        qputenv("XDG_RUNTIME_DIR", "/run/user/4242");
    }
    ~AutomateDialogTest() override
    {
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
        qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
        // The environment belongs to the process, so the value one test sets must not reach the
        // tests after it.
        qunsetenv("ORVEX_COMMON_APPDATA");
    }

    // Follows from the XDG_CONFIG_HOME set in the constructor; units are expected in systemd/user
    // below it.
    std::string unitFolder() const { return dir.path() + "config/systemd/user/"; }

    // The dialog's controls, found by name as a test of a user's view would.
    struct Controls {
        explicit Controls(const AutomateDialog& window)
            : m_taskType(window.findChild<QButtonGroup*>("taskTypeButtons")),
              m_endAction(window.findChild<QComboBox*>("endAction")),
              m_minutes(window.findChild<QLineEdit*>("minutes")),
              m_program(window.findChild<QLineEdit*>("program")),
              m_parameters(window.findChild<QLineEdit*>("parameters")),
              m_commandLine(window.findChild<QLineEdit*>("commandLine")),
              m_crontab(window.findChild<QLineEdit*>("crontab")),
              m_dailyTime(window.findChild<QTimeEdit*>("dailyTime")),
              m_service(window.findChild<QPlainTextEdit*>("service")),
              m_timer(window.findChild<QPlainTextEdit*>("timer")),
              m_helpButton(button(window, "helpButton")),
              m_copyProgramButton(button(window, "copyProgramButton")),
              m_copyParametersButton(button(window, "copyParametersButton")),
              m_copyCommandLineButton(button(window, "copyCommandLineButton")),
              m_copyServiceButton(button(window, "copyServiceButton")),
              m_copyTimerButton(button(window, "copyTimerButton")),
              m_copyCrontabButton(button(window, "copyCrontabButton")),
              m_writeUnitsButton(button(window, "writeUnitsButton"))
        {
        }
        // Reports a missing button by its name and still returns, because the ASSERT macros cannot
        // be used in a function that returns a value.
        static QPushButton* button(const QWidget& window, const char* name)
        {
            auto* button = window.findChild<QPushButton*>(name);
            EXPECT_NE(button, nullptr) << name;
            return button;
        }

        // Borrowed pointers: the dialog owns the widgets, so a Controls object is declared after
        // its window and goes away before it.
        QButtonGroup* m_taskType;
        QComboBox* m_endAction;
        QLineEdit* m_minutes;
        QLineEdit* m_program;
        QLineEdit* m_parameters;
        QLineEdit* m_commandLine;
        QLineEdit* m_crontab;
        QTimeEdit* m_dailyTime;
        QPlainTextEdit* m_service;
        QPlainTextEdit* m_timer;
        QPushButton* m_helpButton;
        QPushButton* m_copyProgramButton;
        QPushButton* m_copyParametersButton;
        QPushButton* m_copyCommandLineButton;
        QPushButton* m_copyServiceButton;
        QPushButton* m_copyTimerButton;
        QPushButton* m_copyCrontabButton;
        QPushButton* m_writeUnitsButton;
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
    EXPECT_EQ(window.windowTitle(), test::tr(kContext, "Create Windows/Recording Service Task(s)"));
    EXPECT_EQ(c.m_program->text(), "/usr/bin/orvex");
    EXPECT_EQ(c.m_parameters->text(), "-xGrabThenImport");
    // Only the program path is quoted; the parameters follow the closing quote after one blank.
    EXPECT_EQ(c.m_commandLine->text(), "\"/usr/bin/orvex\" -xGrabThenImport");
    EXPECT_EQ(c.m_minutes->text(), "60");
    EXPECT_TRUE(c.m_helpButton->isDefault());
    EXPECT_TRUE(test::unnamedControls(window).isEmpty()) << test::unnamedControls(window).join(", ").toStdString();

    // One change of the three inputs and the parameters expected after it. The steps run on the
    // same window, so each starts from the state the one before left.
    struct Step {
        int taskType;
        int endAction;
        const char* minutes;
        const char* parameters;
    };
    // Minutes count only for type 4: with "90" it gives "-xWakeUp -eHibernate -t90", and the next
    // step keeps the 90 but switches to type 2, which gives "-xImport -eHibernate" without -t. The
    // last step leaves the minutes empty and still gets -t60.
    const Step steps[] = {
        {2, 1, "60", "-xImport -eStandby"},        {2, 2, "60", "-xImport -eHibernate"}, {2, 0, "60", "-xImport"},
        {4, 2, "90", "-xWakeUp -eHibernate -t90"}, {2, 2, "90", "-xImport -eHibernate"}, {3, 0, "90", "-xGrab"},
        {4, 1, "", "-xWakeUp -eStandby -t60"},
    };
    for (const Step& s : steps) {
        // click() sends the clicked signal as a user's press does; setChecked() would send only
        // toggled.
        c.m_taskType->button(s.taskType)->click();
        c.m_endAction->setCurrentIndex(s.endAction);
        c.m_minutes->setText(s.minutes);
        EXPECT_EQ(c.m_parameters->text(), s.parameters);
        EXPECT_EQ(c.m_commandLine->text(), QString("\"/usr/bin/orvex\" ") + s.parameters);
    }
    // Empty minutes in the last step count as the default, not as an error.
    EXPECT_TRUE(MessageBox::shown().empty());

    // The copy buttons are checked against the state of the last step: type 4, end action 1, no
    // minutes.
    c.m_copyCommandLineButton->click();
    EXPECT_EQ(Clipboard::lastSetText(), "\"/usr/bin/orvex\" -xWakeUp -eStandby -t60");
    c.m_copyParametersButton->click();
    EXPECT_EQ(Clipboard::lastSetText(), "-xWakeUp -eStandby -t60");
    c.m_copyProgramButton->click();
    EXPECT_EQ(Clipboard::lastSetText(), "/usr/bin/orvex");
}

TEST_F(AutomateDialogTest, InvalidWakeUpMinutesAreReportedAtEveryChangeAndReplacedBy60)
{
    AutomateDialog window(nullptr, "/usr/bin/orvex");
    window.show();
    const Controls c(window);
    // The minutes still hold their initial 60 here, so choosing the type shows no box.
    c.m_taskType->button(4)->click();
    c.m_minutes->setText("0");
    // Fatal on purpose, as the lines below read the last box shown.
    ASSERT_EQ(MessageBox::shown().size(), 1u);
    EXPECT_EQ(MessageBox::lastShown().icon, MessageBox::Icon::Error);
    EXPECT_EQ(MessageBox::lastShown().text, test::tr(kContext, "Not valid integer for Minutes\r\n") + "0");
    EXPECT_EQ(window.focusWidget(), c.m_minutes);
    // The parameters are composed in spite of the error, with 60 in place of the 0.
    EXPECT_EQ(c.m_parameters->text(), "-xWakeUp -t60");

    // The field still holds "0", so composing again for another end action reports it a second
    // time.
    c.m_endAction->setCurrentIndex(1);
    EXPECT_EQ(MessageBox::shown().size(), 2u);
    c.m_minutes->setText("45");
    EXPECT_EQ(c.m_parameters->text(), "-xWakeUp -eStandby -t45");
    c.m_taskType->button(2)->click();
    EXPECT_EQ(c.m_parameters->text(), "-xImport -eStandby");
    // Still two: neither the valid 45 nor the change to type 2 adds a box.
    EXPECT_EQ(MessageBox::shown().size(), 2u);
}

TEST_F(AutomateDialogTest, UnitsAndCrontabFollowTheTimeOfDayAndAreWrittenOnlyWhenAllowed)
{
    AutomateDialog window(nullptr, "/usr/bin/orvex");
    window.show();
    const Controls c(window);
    c.m_taskType->button(2)->click();
    c.m_dailyTime->setTime(QTime(5, 45));
    EXPECT_TRUE(c.m_service->toPlainText().contains("ExecStart=\"/usr/bin/orvex\" -xImport\n"));
    // The same 05:45 has two forms: hours first with two digits and seconds in the timer, minutes
    // first without leading zeros ("45 5") in the crontab.
    EXPECT_TRUE(c.m_timer->toPlainText().contains("OnCalendar=*-*-* 05:45:00\n"));
    // cron starts its jobs outside the user's session, so the line itself carries the runtime
    // folder and bus address. It quotes with single quotes, where the unit uses double ones.
    const QString crontab = "45 5 * * * XDG_RUNTIME_DIR='/run/user/4242' "
                            "DBUS_SESSION_BUS_ADDRESS='unix:path=/run/user/4242/bus' '/usr/bin/orvex' -xImport";
    EXPECT_EQ(c.m_crontab->text(), crontab);
    c.m_copyCrontabButton->click();
    EXPECT_EQ(Clipboard::lastSetText(), crontab);
    c.m_copyTimerButton->click();
    EXPECT_EQ(Clipboard::lastSetText(), c.m_timer->toPlainText());

    c.m_writeUnitsButton->click();
    EXPECT_EQ(MessageBox::lastShown().icon, MessageBox::Icon::Information);
    EXPECT_TRUE(MessageBox::lastShown().text.contains("systemctl --user enable --now orvex-import-only.timer"));
    // The file must equal the text in the window, byte for byte.
    EXPECT_EQ(dir.read("config/systemd/user/orvex-import-only.service"), c.m_service->toPlainText().toStdString());

    // Now the timer on disk (05:45) differs from the one composed (06:00), which leads to the
    // question below.
    c.m_dailyTime->setTime(QTime(6, 0));
    // Clearing first lets the count of one prove that No ends the matter: the question, and no
    // information box after it.
    MessageBox::clearShown();
    // Has to be queued before the click, because the box is answered while the click is being
    // handled.
    MessageBox::setNextAnswer(QMessageBox::No);
    c.m_writeUnitsButton->click();
    ASSERT_EQ(MessageBox::shown().size(), 1u);
    EXPECT_EQ(MessageBox::lastShown().icon, MessageBox::Icon::Question);
    EXPECT_EQ(MessageBox::lastShown().defaultButton, QMessageBox::No);
    EXPECT_NE(dir.read("config/systemd/user/orvex-import-only.timer").find("05:45"), std::string::npos);

    MessageBox::setNextAnswer(QMessageBox::Yes);
    c.m_writeUnitsButton->click();
    EXPECT_NE(dir.read("config/systemd/user/orvex-import-only.timer").find("06:00"), std::string::npos);
    EXPECT_EQ(MessageBox::lastShown().icon, MessageBox::Icon::Information);
}

TEST_F(AutomateDialogTest, APathWithAControlCharacterIsRefusedWithTheReason)
{
    // Written as it stands, the line break would end the ExecStart line and make the rest a
    // directive of its own.
    AutomateDialog window(nullptr, "/opt/x\nExecStartPre=/bin/touch /tmp/owned\n/orvex");
    window.show();
    const Controls c(window);
    // The box comes with opening the window, before a control is touched.
    ASSERT_EQ(MessageBox::shown().size(), 1u);
    EXPECT_EQ(MessageBox::lastShown().icon, MessageBox::Icon::Error);
    const char* domain = "orvex::ui::DomainMessages";
    // The path is quoted with its line breaks spelled out as backslash and n, so the message stays
    // on one line.
    EXPECT_EQ(MessageBox::lastShown().text,
              test::tr(domain, "The %1 \"%2\" holds a control character (such as a line break), which a scheduled run "
                               "cannot be given.")
                  .arg(test::tr(domain, "program path"), "/opt/x\\nExecStartPre=/bin/touch /tmp/owned\\n/orvex"));
    EXPECT_EQ(c.m_service->toPlainText(), "");
    EXPECT_EQ(c.m_timer->toPlainText(), "");
    EXPECT_EQ(c.m_crontab->text(), "");
    for (QPushButton* button :
         {c.m_writeUnitsButton, c.m_copyServiceButton, c.m_copyTimerButton, c.m_copyCrontabButton})
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    // Changing the time composes again without repeating the box.
    c.m_dailyTime->setTime(QTime(5, 0));
    EXPECT_EQ(MessageBox::shown().size(), 1u);
    // Not even the folder for the units is made.
    EXPECT_FALSE(std::filesystem::exists(unitFolder()));
}

TEST_F(AutomateDialogTest, ARelativeDataFolderIsWrittenAbsolute)
{
    // Set before the dialog exists, so that the first texts it composes already use it.
    qputenv("ORVEX_COMMON_APPDATA", "tv data");
    // A scheduled run may start in another working folder, where "tv data" would mean something
    // else. Run from /work, the expected value is "/work/tv data"; its blank also puts the quoting
    // to the test.
    const std::string absolute = std::filesystem::current_path().string() + "/tv data";
    AutomateDialog window(nullptr, "/usr/bin/orvex");
    window.show();
    const Controls c(window);
    EXPECT_TRUE(c.m_service->toPlainText().contains(
        QString::fromStdString("Environment=\"ORVEX_COMMON_APPDATA=" + absolute + "\"\n")))
        << c.m_service->toPlainText().toStdString();
    EXPECT_TRUE(c.m_crontab->text().contains(QString::fromStdString("ORVEX_COMMON_APPDATA='" + absolute + "' ")));
    EXPECT_TRUE(MessageBox::shown().empty());
}

} // namespace
} // namespace orvex::ui
