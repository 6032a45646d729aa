// The job editor, the task builder, a help viewer, the about box, the options window (as it opens, and with every
// panel open) and the install window.
#include "DialogShots.h"

#include "Shoot.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>

#include "core/Folders.h"
#include "ui/AboutBox.h"
#include "ui/AutomateDialog.h"
#include "ui/CollapsiblePanel.h"
#include "ui/EPGFormatEditor.h"
#include "ui/EPGFormatPreviewPane.h"
#include "ui/EPGFormatTree.h"
#include "ui/EditJobDialog.h"
#include "ui/HelpWindows.h"
#include "ui/InstallWindow.h"
#include "ui/OptionsWindow.h"
#include "widgets/Translation.h"

namespace {

bool EditJob(const QString& folder)
{
    orvex::ui::EditJobDialog created{orvex::TJob{}};
    bool ok = Shoot(created, folder + "edit-job-new.png");

    orvex::TJob job;
    job.Row = {"tvguide.xml", "/usr/bin/tv_grab_eu_epgdata", "--days 7 --output tvguide.xml", "/home/user/"};
    job.Settings.CalculateMissingStopTimes = true;
    job.Settings.XMLTVSubtitleMoveIndex = 3;
    orvex::ui::EditJobDialog existing(job);
    existing.findChild<QLineEdit*>("timezoneMinutes")->setText("-60");
    return Shoot(existing, folder + "edit-job.png") && ok;
}

// A German guide with the default format language: the editor points to German.xml. The guide and the language
// files sit in a data folder of their own for the shot.
bool EditJobLanguageHint(const QString& folder, const QString& dataFolder)
{
    QTemporaryDir root;
    const orvex::TFolders saved = orvex::Folders();
    orvex::Folders() = orvex::TFolders::FromCommonAppData(root.path().toStdString() + "/");
    const QString language = QString::fromStdString(orvex::Folders().LanguageFolder);
    QDir().mkpath(language);
    for (const char* name : {"English.xml", "German.xml"})
        QFile::copy(dataFolder + "Language/" + name, language + name);
    QFile guide(QString::fromStdString(orvex::Folders().DataFolder) + "de-guide.xml");
    guide.open(QIODevice::WriteOnly);
    guide.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n");
    for (int i = 0; i < 40; ++i)
        guide.write(QString("<programme start=\"202407011%1000 +0000\" channel=\"ard.de\"><title lang=\"de\">"
                            "Tagesschau</title></programme>\n")
                        .arg(i % 10)
                        .toUtf8());
    guide.write("</tv>\n");
    guide.close();
    orvex::TJob job;
    job.Row = {"de-guide.xml", "", "", ""};
    orvex::ui::EditJobDialog dialog(job);
    dialog.show();
    for (int i = 0; i < 100 && !dialog.findChild<QLabel*>("languageHint")->isVisible(); ++i)
        Settle(50);
    const bool ok = Save(dialog, folder + "edit-job-language-hint.png");
    dialog.hide();
    orvex::Folders() = saved;
    return ok;
}

bool Automate(const QString& folder)
{
    orvex::ui::AutomateDialog window(nullptr, "/usr/local/bin/orvex");
    return Shoot(window, folder + "automate.png");
}

bool Help(const QString& folder, const QString& dataFolder)
{
    auto* viewer = new orvex::ui::HelpWindow;
    const QString language = orvex::widgets::InterfaceIsGerman() ? "German" : "English";
    viewer->SetAnyFileName(dataFolder + "Language/" + language + "/Main.rtf",
                           static_cast<int>(orvex::ui::HelpTopic::Main));
    viewer->setWindowTitle(orvex::ui::HelpWindow::tr("Help-%1").arg("Main"));
    const bool ok = viewer->LoadFile() && Shoot(*viewer, folder + "help.png");
    delete viewer;
    return ok;
}

bool About(const QString& folder)
{
    orvex::ui::AboutBox box;
    return Shoot(box, folder + "about.png");
}

bool Options(const QString& folder)
{
    orvex::ui::OptionsWindow window;
    bool ok = Shoot(window, folder + "options.png");
    for (auto* panel : window.findChildren<orvex::ui::CollapsiblePanel*>())
        panel->SetExpanded(true);
    // The opened panels lay out before the window takes their height.
    window.show();
    Settle();
    window.resize(window.width(), window.FittingHeight());
    return Shoot(window, folder + "options-all-panels.png") && ok;
}

bool Install(const QString& folder)
{
    orvex::ui::InstallWindow window;
    window.findChild<QLineEdit*>("fileName")->setText("/opt/dvbviewer/DVBViewer");
    return Shoot(window, folder + "install.png");
}

// The format editor on the shipped Default.xml with the preview of the built-in sample, showing the page of one piece.
bool EPGFormat(const QString& folder, const QString& dataFolder)
{
    const orvex::TFolders old = orvex::Folders();
    orvex::Folders().EPGFormatsFolder = (dataFolder + "EPGFormats/").toStdString();
    orvex::Folders().LanguageFolder = (dataFolder + "Language/").toStdString();
    orvex::ui::EPGFormatEditor editor;
    editor.setFormatFile("Default.xml");
    editor.show();
    editor.findChild<QListWidget*>("infoList")->setCurrentRow(12);
    const bool ok = Shoot(editor, folder + "epg-format-editor.png");
    orvex::Folders() = old;
    return ok;
}

} // namespace

bool SaveDialogScreenshots(const QString& folder, const QString& dataFolder)
{
    bool ok = EditJob(folder);
    ok = EditJobLanguageHint(folder, dataFolder) && ok;
    ok = Automate(folder) && ok;
    ok = Help(folder, dataFolder) && ok;
    ok = Options(folder) && ok;
    ok = Install(folder) && ok;
    ok = EPGFormat(folder, dataFolder) && ok;
    return About(folder) && ok;
}
