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

MainWindowHooks ProgramWindowHooks()
{
    MainWindowHooks hooks;
    hooks.EditJob = [](QWidget* parent, TJob& job) {
        EditJobDialog editor(job, parent);
        QObject::connect(&editor, &EditJobDialog::FormatEditorRequested, &editor, [&editor](const QString& formatFile) {
            const TJob shown = editor.EditedJob();
            ShowEPGFormatEditor(&editor, formatFile, &shown.Settings,
                                QString::fromStdString(ExpandDataRelative(shown.Row.XMLTVData)));
        });
        if (editor.exec() != QDialog::Accepted)
            return false;
        job = editor.EditedJob();
        return true;
    };
    hooks.ShowHelpTopic = [](QWidget*, const QString& topic) { HelpWindows().ShowHelpTopic(topic); };
    hooks.ShowFile = [](QWidget*, const QString& fileName) { HelpWindows().ShowAnyFile(fileName); };
    hooks.ShowAbout = [](QWidget* parent) { AboutBox(parent).exec(); };
    hooks.ShowOptions = [](QWidget* parent) { OptionsWindow(parent, ProgramOptionsHooks()).exec(); };
    hooks.ShowAutomate = [](QWidget* parent) { AutomateDialog(parent).exec(); };
    hooks.ShowPairing = [](QWidget* parent, TChannelLists& lists) { PairingWindow::Execute(lists, parent); };
    return hooks;
}

} // namespace orvex::ui
