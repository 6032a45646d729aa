#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QStyle>
#include <QSystemTrayIcon>

#include <iostream>
#include <memory>

#include "automation/PairCommand.h"
#include "automation/SilentRun.h"
#include "core/FirstStart.h"
#include "core/Folders.h"
#include "core/Globals.h"
#include "core/Log.h"
#include "core/Program.h"
#include "core/RunState.h"
#include "core/Usage.h"
#include "dvbviewer/DVBViewerSession.h"
#include "pairing/ChannelLists.h"
#include "platform/Installation.h"
#include "platform/Platform.h"
#include "platform/StandardError.h"
#include "platform/StopSignals.h"
#include "ui/Dialogs.h"
#include "ui/DomainMessages.h"
#include "ui/HelpWindows.h"
#include "ui/InstallWindow.h"
#include "ui/MainWindow.h"
#include "ui/MainWindowHooks.h"
#include "ui/QtEventLoop.h"
#include "widgets/Translation.h"

namespace {

// Error boxes of start-up; before a QApplication exists (or without a display) the text goes to standard error.
class StartupMessages final : public orvex::IUserMessages {
public:
    void showError(const std::string& text) override
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            orvex::ui::MessageBox::error(nullptr, "Orvex", orvex::ui::domainMessageText(text));
        } else if (orvex::platform::hasDisplay()) {
            int argc = 1;
            char name[] = "orvex";
            char* argv[] = {name, nullptr};
            QApplication app(argc, argv);
            orvex::ui::MessageBox::error(nullptr, "Orvex", QString::fromStdString(text));
        } else {
            std::cerr << text << '\n';
        }
    }
};

// The first start's question, a Yes/No box with No as the default.
class StartupQuestion final : public orvex::IQuestion {
public:
    bool askYesNo(const std::string& text) override
    {
        return orvex::ui::MessageBox::question(nullptr, "Orvex", orvex::ui::domainMessageText(text),
                                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    }
};

// The exit status of the run: 0, or 128 + the signal that stopped it.
int runSilent(orvex::Program& program, int argc, char** argv)
{
    // The tray icon needs a window system; without a display the run uses a plain event loop and shows nothing.
    const bool display = orvex::platform::hasDisplay();
    std::unique_ptr<QCoreApplication> app =
        display ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName("Orvex");
    // A stop request (systemd stopping the unit, a shutdown, Ctrl+C) ends the run like Cancel, from the loop.
    orvex::platform::StopSignals stopSignals;
    if (!program.loadSettings())
        return 0;
    if (!program.isInstalled()) {
        program.reportNotInstalled();
        return 0;
    }
    orvex::QtEventLoop loop;
    orvex::SilentRunHost host;
    std::unique_ptr<QSystemTrayIcon> trayIcon;
    if (display && QSystemTrayIcon::isSystemTrayAvailable()) {
        host.showTrayIcon = [&trayIcon] {
            if (!trayIcon) {
                trayIcon =
                    std::make_unique<QSystemTrayIcon>(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon));
                trayIcon->setToolTip("Orvex");
            }
            trayIcon->show();
        };
    }
    orvex::SilentRun runValue(loop, program.jobs(), host);
    int stopSignal = 0;
    std::unique_ptr<QSocketNotifier> stopNotifier;
    if (stopSignals.readFd() >= 0) {
        stopNotifier = std::make_unique<QSocketNotifier>(stopSignals.readFd(), QSocketNotifier::Read);
        QObject::connect(stopNotifier.get(), &QSocketNotifier::activated, [&] {
            if (const int signal = stopSignals.take(); signal != 0 && stopSignal == 0) {
                stopSignal = signal;
                runValue.stopBySignal(orvex::platform::signalName(signal));
            }
        });
    }
    switch (orvex::runState().runMode) {
    case orvex::RunMode::GrabThenImport:
    case orvex::RunMode::Grab:
        if (!runValue.silentGrabEPG())
            return 0;
        break;
    case orvex::RunMode::Import:
        if (!runValue.silentImportEPG())
            return 0;
        break;
    case orvex::RunMode::WakeUp: runValue.initializeSuspendTimer(); break;
    case orvex::RunMode::SetUp: return 0;
    }
    app->exec();
    return runValue.stoppedBySignal() ? 128 + stopSignal : 0;
}

// With ORVEX_QUIT_WHEN_SHOWN set, the window program ends as soon as its main window has been painted (the
// start-up benchmark).
class QuitWhenPainted final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
};

void runInteractive(orvex::Program& program)
{
    if (!program.loadSettings())
        return;
    orvex::widgets::installTranslations("orvex",
                                        orvex::widgets::interfaceLanguageFromKey(orvex::globals().interfaceLanguage));
    orvex::dvbViewerSessionHost().setOkCancelBox([](const std::string& text) {
        return orvex::ui::MessageBox::information(nullptr, QCoreApplication::translate("Orvex", "Information"),
                                                  orvex::ui::domainMessageText(text),
                                                  QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    });
    orvex::setPairingErrorBox([](const std::string& text) {
        orvex::ui::MessageBox::error(nullptr, QCoreApplication::translate("Orvex", "Error"),
                                     orvex::ui::domainMessageText(text));
    });
    // DVBViewer's location unknown: the install window asks for it; declining it ends the program.
    if (program.isInstalled() || orvex::ui::InstallWindow::showInstallWindow()) {
        orvex::ui::MainWindow window(program.jobs(), orvex::ui::programWindowHooks());
        QuitWhenPainted quitWhenPainted;
        if (qEnvironmentVariableIsSet("ORVEX_QUIT_WHEN_SHOWN"))
            window.installEventFilter(&quitWhenPainted);
        window.show();
        QApplication::exec();
        orvex::ui::helpWindows().closeAll();
    }
    program.saveSettings();
    orvex::dvbViewerSessionHost().setOkCancelBox({});
    orvex::setPairingErrorBox({});
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto information = orvex::informationRequest(args)) {
        std::cout << *information;
        return 0;
    }
    // Proposals on standard output, no display and no window.
    if (orvex::isPairCommand(args))
        return orvex::runPairCommand(args, std::cout, std::cerr);
    // A manual run in a terminal and a run under systemd show the LOG as it grows; a run whose standard error
    // goes nowhere in particular (cron, a pipe) keeps it quiet.
    if (orvex::platform::standardErrorIsWatched())
        orvex::setLogEcho([](const std::string& line) { std::cerr << line << '\n'; });
    StartupMessages messages;
    orvex::Program program(messages);
    orvex::RunState probe;
    const bool interactive = orvex::parseCommandLine(args, probe) && probe.runMode == orvex::RunMode::SetUp;
    if (interactive && !orvex::platform::hasDisplay()) {
        std::cerr << "Orvex: no display found (DISPLAY and WAYLAND_DISPLAY are unset); the window program cannot "
                     "start. Start a silent run with -x<RunMode> instead.\n";
        return 0;
    }
    // The window program's application exists before the first question a start may ask.
    std::unique_ptr<QApplication> app;
    if (interactive) {
        app = std::make_unique<QApplication>(argc, argv);
        QApplication::setApplicationName("Orvex");
        // Until the settings name the window language, the first questions and errors follow the desktop's.
        orvex::widgets::installTranslations("orvex", orvex::widgets::InterfaceLanguage::Automatic);
    }
    StartupQuestion question;
    if (!orvex::dataFolderReady(orvex::folders(), interactive, orvex::platform::shippedFilesFolder(), question,
                                messages, std::cerr))
        return 0;
    int status = 0;
    if (program.initialize(args, orvex::platform::processCommandLine(argc, argv))) {
        if (orvex::silentMode())
            status = runSilent(program, argc, argv);
        else
            runInteractive(program);
    }
    program.finalize();
    return status;
}
