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

void useSegoeUIWhenInstalled()
{
    if (QFontDatabase::families().contains("Segoe UI"))
        QApplication::setFont(QFont("Segoe UI", 9));
}

} // namespace

int main(int argc, char** argv)
{
    using namespace orvex::tandrel;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto information = informationRequest(args)) {
        std::cout << *information;
        return 0;
    }
    orvex::platform::InstanceLock lock("Tandrel.exe{38A92375-0CB9-4C96-A9AD-F37FF28EF28F}");
    if (!lock.acquired())
        return 0;

    const CommandLine commandLine = parseCommandLine(args);
    const bool windowsPossible = orvex::platform::hasDisplay() || std::getenv("QT_QPA_PLATFORM");
    if (!windowsPossible) {
        if (commandLine.commandLineMode != 0) {
            StdErrMessageBox box;
            JobsManager(commandLine, box).doIt();
        } else {
            std::cerr << "Tandrel: no display for its window. To synchronize channels.dat, start it with the "
                         "DVBViewer data folder, the Orvex data folder and optionally Pairings.xml.\n";
        }
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("Tandrel");
    orvex::widgets::installTranslations("tandrel", orvex::widgets::InterfaceLanguage::Automatic);
    useSegoeUIWhenInstalled();
    QtMessageBox box;
    if (commandLine.commandLineMode != 0) {
        JobsManager(commandLine, box).doIt();
        return 0;
    }
    TandrelSettings settings;
    SynchronizerWindow window(settings, box, orvex::platform::shippedFilesFolder() + "Tandrel.rtf");
    window.show();
    return app.exec();
}
