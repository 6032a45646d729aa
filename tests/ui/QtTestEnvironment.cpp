#include <QApplication>

#include <gtest/gtest.h>

#include "ui/Dialogs.h"
#include "widgets/Translation.h"

namespace {

// One QApplication on Qt's offscreen platform for every window test; no dialog may block a test, so a box that
// a test did not answer is answered with its default button, and nothing is opened with the desktop.
class QtEnvironment final : public testing::Environment {
public:
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
        // The desktop decides, as at the program's start: the German tests set LANG=de_DE.UTF-8.
        orvex::widgets::installTranslations("orvex", orvex::widgets::InterfaceLanguage::Automatic);
        orvex::ui::MessageBox::setAutoAnswer(QMessageBox::NoButton);
        orvex::ui::Clipboard::setPrivateMode(true);
        orvex::ui::DesktopOpener::setScriptedResult(true);
    }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[9] = "ui_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace
