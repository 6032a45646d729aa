// Renders the main window and the progress dialog in their typical states at their default sizes into PNG files,
// for the documentation and for looking at the layouts (scripts/screenshots.sh runs it under Xvfb).
#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTableView>

#include <iostream>

#include "DialogShots.h"
#include "PairingShots.h"
#include "Shoot.h"
#include "TandrelShots.h"
#include "core/Folders.h"
#include "ui/MainWindow.h"
#include "ui/ProgressDialog.h"
#include "widgets/Translation.h"

namespace {

orvex::Job job(const char* xmltv, const char* grabber, const char* parameters, const char* folder)
{
    orvex::Job job;
    job.row = {xmltv, grabber, parameters, folder};
    return job;
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before any widget is created, and before the translations are installed into it.
    QApplication app(argc, argv);
    // LANG=de_DE.UTF-8 renders the German windows (scripts/screenshots.sh puts them into docs/screenshots/de/).
    orvex::widgets::installTranslations("orvex", orvex::widgets::InterfaceLanguage::Automatic);
    if (argc != 2) {
        std::cerr << "Usage: ui-screenshots FOLDER\n";
        return 2;
    }
    // Made absolute because saveTandrelScreenshots changes the working directory while it saves.
    // The slash at the end is needed since the shots append their file names directly.
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + "/";
    QDir().mkpath(folder);
    // Set before the windows are built, so the paths do not depend on the home folder of whoever
    // runs the tool.
    orvex::folders() = orvex::Folders::fromCommonAppData("/home/user/.local/share/");

    orvex::JobList jobs;
    jobs.m_jobs = {job("tvguide.xml", "/usr/bin/tv_grab_eu_epgdata", "--days 7 --output tvguide.xml", "/home/user/"),
                   job("rytec.xml", "http://epg.example.org/rytec.xml", "", ""), job("/srv/epg/local.xml", "", "", "")};
    orvex::ui::MainWindow window(jobs, {});
    window.show();
    window.jobList()->selectRow(0);
    bool ok = save(window, folder + "main-window.png");

    orvex::ui::ProgressDialog& task = *window.taskDialog();
    task.beginProgress(orvex::ui::MainWindow::tr("Importing EPG"), orvex::ui::MainWindow::tr("&Cancel"));
    task.addLine("IMPORT LOG");
    task.addLine("Processing: /home/user/.local/share/Orvex/tvguide.xml");
    task.addLine("Reading start times: 42 channels");
    task.setCountText("18250");
    task.show();
    // Two reports 1.1 seconds apart: 4u << 20 is 4 MiB and 14u << 20 is 14 MiB, so 10 of the 40
    // MiB pass between them. settle keeps the event loop running in the gap, so timers can fire.
    task.setBytes(4u << 20, 40u << 20, "/home/user/.local/share/Orvex/tvguide.xml");
    settle(1100);
    task.setBytes(14u << 20, 40u << 20, "/home/user/.local/share/Orvex/tvguide.xml");
    ok = save(task, folder + "progress-import.png") && ok;

    task.endProgress();
    task.addLine("Programmes imported: 52341");
    task.addLine("Success!");
    ok = save(task, folder + "progress-finished.png") && ok;

    task.beginProgress(orvex::ui::MainWindow::tr("Running Grabber(s)"), "");
    task.setCountText("0");
    task.addLine("Running: /usr/bin/tv_grab_eu_epgdata --days 7 --output tvguide.xml");
    task.addLine("Downloading: http://epg.example.org/rytec.xml");
    ok = save(task, folder + "progress-grab.png") && ok;
    task.hide();

    ok = saveDialogScreenshots(folder, ORVEX_DATA_DIR) && ok;
    ok = savePairingScreenshots(folder) && ok;
    // Comes last because it replaces the installed translation with Tandrel's; windows created
    // after it would no longer get Orvex's texts.
    ok = saveTandrelScreenshots(folder, ORVEX_DATA_DIR) && ok;
    // The exit code is 0 when each picture was written, 1 when one failed and 2 for a wrong call.
    return ok ? 0 : 1;
}
