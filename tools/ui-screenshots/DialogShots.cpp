// The job editor, the task builder, a help viewer, the about box, the options window (as it opens, and with every
// panel open), the install window and the error box of a failed import.
#include "DialogShots.h"

#include "Shoot.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>

#include "core/Folders.h"
#include "core/RunError.h"
#include "ui/AboutBox.h"
#include "ui/AutomateDialog.h"
#include "ui/CollapsiblePanel.h"
#include "ui/DomainMessages.h"
#include "ui/EPGFormatEditor.h"
#include "ui/EPGFormatPreviewPane.h"
#include "ui/EPGFormatTree.h"
#include "ui/EditJobDialog.h"
#include "ui/HelpWindows.h"
#include "ui/InstallWindow.h"
#include "ui/OptionsWindow.h"
#include "widgets/Translation.h"

namespace {

bool editJob(const QString& folder)
{
    orvex::ui::EditJobDialog created{orvex::Job{}};
    bool ok = shoot(created, folder + "edit-job-new.png");

    orvex::Job job;
    job.row = {"tvguide.xml", "/usr/bin/tv_grab_eu_epgdata", "--days 7 --output tvguide.xml", "/home/user/"};
    job.settings.calculateMissingStopTimes = true;
    job.settings.xmltvSubtitleMoveIndex = 3;
    orvex::ui::EditJobDialog existing(job);
    existing.findChild<QLineEdit*>("timezoneMinutes")->setText("-60");
    return shoot(existing, folder + "edit-job.png") && ok;
}

// A German guide with the default format language: the editor points to German.xml. The guide and the language
// files sit in a data folder of their own for the shot.
bool editJobLanguageHint(const QString& folder, const QString& dataFolder)
{
    QTemporaryDir root;
    const orvex::Folders saved = orvex::folders();
    orvex::folders() = orvex::Folders::fromCommonAppData(root.path().toStdString() + "/");
    const QString language = QString::fromStdString(orvex::folders().m_languageFolder);
    QDir().mkpath(language);
    for (const char* name : {"English.xml", "German.xml"})
        QFile::copy(dataFolder + "Language/" + name, language + name);
    QFile guide(QString::fromStdString(orvex::folders().m_dataFolder) + "de-guide.xml");
    guide.open(QIODevice::WriteOnly);
    guide.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n");
    for (int i = 0; i < 40; ++i)
        guide.write(QString("<programme start=\"202407011%1000 +0000\" channel=\"ard.de\"><title lang=\"de\">"
                            "Tagesschau</title></programme>\n")
                        .arg(i % 10)
                        .toUtf8());
    guide.write("</tv>\n");
    guide.close();
    orvex::Job job;
    job.row = {"de-guide.xml", "", "", ""};
    orvex::ui::EditJobDialog dialog(job);
    dialog.show();
    for (int i = 0; i < 100 && !dialog.findChild<QLabel*>("languageHint")->isVisible(); ++i)
        settle(50);
    const bool ok = save(dialog, folder + "edit-job-language-hint.png");
    dialog.hide();
    orvex::folders() = saved;
    return ok;
}

bool automate(const QString& folder)
{
    orvex::ui::AutomateDialog window(nullptr, "/usr/local/bin/orvex");
    return shoot(window, folder + "automate.png");
}

bool help(const QString& folder, const QString& dataFolder)
{
    auto* viewer = new orvex::ui::HelpWindow;
    const QString language = orvex::widgets::interfaceIsGerman() ? "German" : "English";
    viewer->setAnyFileName(dataFolder + "Language/" + language + "/Main.rtf",
                           static_cast<int>(orvex::ui::HelpTopic::Main));
    viewer->setWindowTitle(orvex::ui::HelpWindow::tr("Help-%1").arg("Main"));
    const bool ok = viewer->loadFile() && shoot(*viewer, folder + "help.png");
    delete viewer;
    return ok;
}

bool about(const QString& folder)
{
    orvex::ui::AboutBox box;
    return shoot(box, folder + "about.png");
}

bool options(const QString& folder)
{
    orvex::ui::OptionsWindow window;
    bool ok = shoot(window, folder + "options.png");
    for (auto* panel : window.findChildren<orvex::ui::CollapsiblePanel*>())
        panel->setExpanded(true);
    // The opened panels lay out before the window takes their height.
    window.show();
    settle();
    window.resize(window.width(), window.fittingHeight());
    return shoot(window, folder + "options-all-panels.png") && ok;
}

bool install(const QString& folder)
{
    orvex::ui::InstallWindow window;
    window.findChild<QLineEdit*>("fileName")->setText("/opt/dvbviewer/DVBViewer");
    return shoot(window, folder + "install.png");
}

// The format editor on the shipped Default.xml with the preview of the built-in sample, showing the page of one piece.
bool epgFormat(const QString& folder, const QString& dataFolder)
{
    const orvex::Folders old = orvex::folders();
    orvex::folders().m_epgFormatsFolder = (dataFolder + "EPGFormats/").toStdString();
    orvex::folders().m_languageFolder = (dataFolder + "Language/").toStdString();
    orvex::ui::EPGFormatEditor editor;
    editor.setFormatFile("Default.xml");
    editor.show();
    editor.findChild<QListWidget*>("infoList")->setCurrentRow(12);
    const bool ok = shoot(editor, folder + "epg-format-editor.png");
    orvex::folders() = old;
    return ok;
}

// The box a test import ends with when a guide is not XML: the main window's line over the run's error, as the
// message boxes show it.
bool importError(const QString& folder)
{
    const QString text = QCoreApplication::translate("orvex::ui::MainWindow", "Error on importing EPG") + "\r\n" +
                         orvex::ui::domainMessageText(orvex::runErrorMessage(orvex::RunError::IllegalXML));
    QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("orvex::ui::MainWindow", "Error"), text,
                    QMessageBox::Ok);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return shoot(box, folder + "import-error.png");
}

} // namespace

bool saveDialogScreenshots(const QString& folder, const QString& dataFolder)
{
    bool ok = editJob(folder);
    ok = editJobLanguageHint(folder, dataFolder) && ok;
    ok = automate(folder) && ok;
    ok = help(folder, dataFolder) && ok;
    ok = options(folder) && ok;
    ok = install(folder) && ok;
    ok = epgFormat(folder, dataFolder) && ok;
    ok = importError(folder) && ok;
    return about(folder) && ok;
}
