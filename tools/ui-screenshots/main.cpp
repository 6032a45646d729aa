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

orvex::TJob Job(const char* xmltv, const char* grabber, const char* parameters, const char* folder)
{
    orvex::TJob job;
    job.Row = {xmltv, grabber, parameters, folder};
    return job;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // LANG=de_DE.UTF-8 renders the German windows (scripts/screenshots.sh puts them into docs/screenshots/de/).
    orvex::widgets::InstallTranslations("orvex", orvex::widgets::InterfaceLanguage::Automatic);
    if (argc != 2) {
        std::cerr << "Usage: ui-screenshots FOLDER\n";
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + "/";
    QDir().mkpath(folder);
    orvex::Folders() = orvex::TFolders::FromCommonAppData("/home/user/.local/share/");

    orvex::TJobList jobs;
    jobs.Jobs = {Job("tvguide.xml", "/usr/bin/tv_grab_eu_epgdata", "--days 7 --output tvguide.xml", "/home/user/"),
                 Job("rytec.xml", "http://epg.example.org/rytec.xml", "", ""), Job("/srv/epg/local.xml", "", "", "")};
    orvex::ui::MainWindow window(jobs, {});
    window.show();
    window.JobList()->selectRow(0);
    bool ok = Save(window, folder + "main-window.png");

    orvex::ui::ProgressDialog& task = *window.TaskDialog();
    task.BeginProgress(orvex::ui::MainWindow::tr("Importing EPG"), orvex::ui::MainWindow::tr("&Cancel"));
    task.AddLine("IMPORT LOG");
    task.AddLine("Processing: /home/user/.local/share/Orvex/tvguide.xml");
    task.AddLine("Reading start times: 42 channels");
    task.SetCountText("18250");
    task.show();
    task.SetBytes(4u << 20, 40u << 20, "/home/user/.local/share/Orvex/tvguide.xml");
    Settle(1100);
    task.SetBytes(14u << 20, 40u << 20, "/home/user/.local/share/Orvex/tvguide.xml");
    ok = Save(task, folder + "progress-import.png") && ok;

    task.EndProgress();
    task.AddLine("Programmes imported: 52341");
    task.AddLine("Success!");
    ok = Save(task, folder + "progress-finished.png") && ok;

    task.BeginProgress(orvex::ui::MainWindow::tr("Running Grabber(s)"), "");
    task.SetCountText("0");
    task.AddLine("Running: /usr/bin/tv_grab_eu_epgdata --days 7 --output tvguide.xml");
    task.AddLine("Downloading: http://epg.example.org/rytec.xml");
    ok = Save(task, folder + "progress-grab.png") && ok;
    task.hide();

    ok = SaveDialogScreenshots(folder, ORVEX_DATA_DIR) && ok;
    ok = SavePairingScreenshots(folder) && ok;
    ok = SaveTandrelScreenshots(folder, ORVEX_DATA_DIR) && ok;
    return ok ? 0 : 1;
}
