/*
 * Decides at start-up whether the program can go on, based on the data folder. An existing folder
 * passes at once, whatever it contains. Otherwise the outcome depends on the mode: a silent start
 * never reaches the question, so it cannot block waiting for an answer.
 */
#include "core/FirstStart.h"

#include "platform/Installation.h"
#include "platform/Platform.h"

namespace orvex {

bool dataFolderReady(const Folders& folders, bool interactive, const std::string& shippedFolder, IQuestion& question,
                     IUserMessages& messages, std::ostream& errors)
{
    if (platform::folderExists(folders.m_dataFolder))
        return true;
    if (!interactive) {
        errors << "Orvex: the data folder " << folders.m_dataFolder
               << " does not exist, so nothing was run. Lay it out with: orvex-setup-datafolder "
               << folders.m_commonAppDataFolder << '\n';
        return false;
    }
    // Declining ends the start without a further message, as the user already knows why.
    if (!question.askYesNo("The data folder " + folders.m_dataFolder +
                           " does not exist yet.\n\nLay it out now with the shipped EPG formats and languages?"))
        return false;
    std::string error;
    if (!platform::copyMissingFiles(shippedFolder, folders.m_dataFolder, &error)) {
        messages.showError("Could not lay out the data folder " + folders.m_dataFolder + ": " + error);
        return false;
    }
    return true;
}

} // namespace orvex
