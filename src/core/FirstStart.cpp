/*
 * Decides at start whether the run may go on: it needs a data folder, which an interactive user
 * can have laid out from the shipped files. An existing folder is accepted without a look at its
 * contents.
 */
#include "core/FirstStart.h"

#include "platform/Installation.h"
#include "platform/Platform.h"

namespace orvex {

bool DataFolderReady(const TFolders& folders, bool interactive, const std::string& shippedFolder, IQuestion& question,
                     IUserMessages& messages, std::ostream& errors)
{
    if (platform::FolderExists(folders.DataFolder))
        return true;
    // Nobody can answer a question here, so the hint goes to the error stream and nothing is
    // created.
    if (!interactive) {
        errors << "Orvex: the data folder " << folders.DataFolder
               << " does not exist, so nothing was run. Lay it out with: orvex-setup-datafolder "
               << folders.CommonAppDataFolder << '\n';
        return false;
    }
    // A "no" is the user's choice, so no error is shown.
    if (!question.AskYesNo("The data folder " + folders.DataFolder +
                           " does not exist yet.\n\nLay it out now with the shipped EPG formats and languages?"))
        return false;
    std::string error;
    if (!platform::CopyMissingFiles(shippedFolder, folders.DataFolder, &error)) {
        messages.ShowError("Could not lay out the data folder " + folders.DataFolder + ": " + error);
        return false;
    }
    return true;
}

} // namespace orvex
