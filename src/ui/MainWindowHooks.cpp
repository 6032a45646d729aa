#include "ui/MainWindowHooks.h"

#include "ui/AboutBox.h"
#include "ui/AutomateDialog.h"
#include "ui/EditJobDialog.h"
#include "ui/HelpWindows.h"
#include "ui/PairingWindow.h"

namespace orvex::ui {

TMainWindowHooks ProgramWindowHooks()
{
    TMainWindowHooks hooks;
    hooks.EditJob = [](QWidget* parent, TJob& job) {
        const std::optional<TJob> edited = TfrmEditJob::Edit(job, parent);
        if (edited)
            job = *edited;
        return edited.has_value();
    };
    hooks.ShowHelpTopic = [](QWidget*, const QString& topic) { HelpWindows().ShowHelpTopic(topic); };
    hooks.ShowFile = [](QWidget*, const QString& fileName) { HelpWindows().ShowAnyFile(fileName); };
    hooks.ShowAbout = [](QWidget* parent) { TAboutBox(parent).exec(); };
    hooks.ShowAutomate = [](QWidget* parent) { TfrmAutomate(parent).exec(); };
    hooks.ShowPairing = [](QWidget* parent, TChannelLists& lists) { TfrmPairing::Execute(lists, parent); };
    return hooks;
}

} // namespace orvex::ui
