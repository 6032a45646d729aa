#include "platform/Installation.h"
#include "platform/InstanceLock.h"
#include "platform/Platform.h"
#include "tandrel/JobsManager.h"
#include "tandrel/Usage.h"
#include "tandrel/ui/QtMessageBox.h"
#include "tandrel/ui/SynchronizerWindow.h"
#include "widgets/Translation.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

void UseSegoeUIWhenInstalled()
{
    if (QFontDatabase::families().contains("Segoe UI"))
        QApplication::setFont(QFont("Segoe UI", 9));
}

} // namespace

int main(int argc, char** argv)
{
    using namespace orvex::tandrel;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto information = InformationRequest(args)) {
        std::cout << *information;
        return 0;
    }
    orvex::platform::TInstanceLock lock("Tandrel.exe{38A92375-0CB9-4C96-A9AD-F37FF28EF28F}");
    if (!lock.Acquired())
        return 0;

    const TCommandLine commandLine = ParseCommandLine(args);
    const bool windowsPossible = orvex::platform::HasDisplay() || std::getenv("QT_QPA_PLATFORM");
    if (!windowsPossible) {
        if (commandLine.CommandLineMode != 0) {
            TStdErrMessageBox box;
            TJobsManager(commandLine, box).DoIt();
        } else {
            std::cerr << "Tandrel: no display for its window. To synchronize channels.dat, start it with the "
                         "DVBViewer data folder, the Orvex data folder and optionally Pairings.xml.\n";
        }
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("Tandrel");
    orvex::widgets::InstallTranslations("tandrel", orvex::widgets::InterfaceLanguage::Automatic);
    UseSegoeUIWhenInstalled();
    QtMessageBox box;
    if (commandLine.CommandLineMode != 0) {
        TJobsManager(commandLine, box).DoIt();
        return 0;
    }
    TTandrelSettings settings;
    SynchronizerWindow window(settings, box, orvex::platform::ShippedFilesFolder() + "Tandrel.rtf");
    window.show();
    return app.exec();
}
