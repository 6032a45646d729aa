/*
 * Fills the main window's hooks with lambdas that open the program's real windows. The job editor,
 * about box, options window and automate dialog live on the stack for one modal run and are gone
 * when their hook returns. Help topics and files go to the shared helpWindows() object, which gets
 * no parent.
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

MainWindowHooks programWindowHooks()
{
    MainWindowHooks hooks;
    hooks.editJob = [](QWidget* parent, Job& job) {
        EditJobDialog editor(job, parent);
        // The format editor gets a copy of the values as they stand in the job editor now. job
        // itself stays untouched until OK, so a cancelled edit leaves no trace.
        QObject::connect(&editor, &EditJobDialog::formatEditorRequested, &editor, [&editor](const QString& formatFile) {
            const Job shown = editor.editedJob();
            showEPGFormatEditor(&editor, formatFile, &shown.settings,
                                QString::fromStdString(expandDataRelative(shown.row.xmltvData)));
        });
        if (editor.exec() != QDialog::Accepted)
            return false;
        job = editor.editedJob();
        return true;
    };
    hooks.showHelpTopic = [](QWidget*, const QString& topic) { helpWindows().showHelpTopic(topic); };
    hooks.showFile = [](QWidget*, const QString& fileName) { helpWindows().showAnyFile(fileName); };
    hooks.showAbout = [](QWidget* parent) { AboutBox(parent).exec(); };
    hooks.showOptions = [](QWidget* parent) { OptionsWindow(parent, programOptionsHooks()).exec(); };
    hooks.showAutomate = [](QWidget* parent) { AutomateDialog(parent).exec(); };
    hooks.showPairing = [](QWidget* parent, ChannelLists& lists) { PairingWindow::execute(lists, parent); };
    return hooks;
}

} // namespace orvex::ui
