#include <QApplication>

#include <gtest/gtest.h>

#include "ui/Dialogs.h"

namespace {

// One QApplication on Qt's offscreen platform for every window test; no dialog may block a test, so a box that
// a test did not answer is answered with its default button.
class TQtEnvironment final : public testing::Environment {
public:
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        FApp = std::make_unique<QApplication>(FArgc, FArgv);
        orvex::ui::TMessageBox::SetAutoAnswer(QMessageBox::NoButton);
        orvex::ui::TClipboard::SetPrivateMode(true);
    }
    void TearDown() override { FApp.reset(); }

private:
    int FArgc = 1;
    char FName[9] = "ui_tests";
    char* FArgv[2] = {FName, nullptr};
    std::unique_ptr<QApplication> FApp;
};

[[maybe_unused]] testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

} // namespace
