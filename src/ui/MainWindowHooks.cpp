/*
 * Fills the table of callbacks through which the main window opens the program's other windows.
 * Each callback builds its window when it is called or goes through HelpWindows(), so nothing is
 * created up front. OpenFolder and OpenDocument are left empty here.
 */
#include "ui/MainWindowHooks.h"

#include "core/Folders.h"
#include "ui/AboutBox.h"
#include "ui/AutomateDialog.h"
#include "ui/EPGFormatEditor.h"
#include "ui/EditJobDialog.h"
#include "ui/HelpWindows.h"
#include "ui/OptionsWindow.h"
#include "ui/PairingWindow.h"

namespace orvex::ui {

TMainWindowHooks ProgramWindowHooks()
{
    TMainWindowHooks hooks;
    hooks.EditJob = [](QWidget* parent, TJob& job) {
        TfrmEditJob editor(job, parent);
        // The format editor gets the values now in the job editor, not those in job, so edits not
        // yet confirmed with OK count too.
        QObject::connect(&editor, &TfrmEditJob::FormatEditorRequested, &editor, [&editor](const QString& formatFile) {
            const TJob shown = editor.EditedJob();
            ShowEPGFormatEditor(&editor, formatFile, &shown.Settings,
                                QString::fromStdString(ExpandDataRelative(shown.Row.XMLTVData)));
        });
        if (editor.exec() != QDialog::Accepted)
            return false;
        // job is assigned only after OK.
        job = editor.EditedJob();
        return true;
    };
    hooks.ShowHelpTopic = [](QWidget*, const QString& topic) { HelpWindows().ShowHelpTopic(topic); };
    hooks.ShowFile = [](QWidget*, const QString& fileName) { HelpWindows().ShowAnyFile(fileName); };
    hooks.ShowAbout = [](QWidget* parent) { TAboutBox(parent).exec(); };
    hooks.ShowOptions = [](QWidget* parent) { TfrmOptions(parent, ProgramOptionsHooks()).exec(); };
    hooks.ShowAutomate = [](QWidget* parent) { TfrmAutomate(parent).exec(); };
    hooks.ShowPairing = [](QWidget* parent, TChannelLists& lists) { TfrmPairing::Execute(lists, parent); };
    return hooks;
}

} // namespace orvex::ui
