/*
 * Works out how to start an external program without starting it. The name is checked and looked
 * up first, then the arguments are built, and the switch to pkexec comes last because it moves the
 * program path into the arguments. Callers must test error before using program, since each
 * failure returns early with program empty.
 */
#include "automation/Synchronizer.h"

#include <filesystem>

#include "platform/TrustedProgram.h"

namespace orvex {

namespace {

bool isExecutableFile(const std::string& path)
{
    namespace fs = std::filesystem;
    // The error_code overload keeps a missing or unreadable path from throwing; it just counts as
    // not executable.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return !error && fs::is_regular_file(status) &&
           (status.permissions() & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) !=
               fs::perms::none;
}

} // namespace

SynchronizerCommand synchronizerCommand(const std::string& synchronizer, const std::string& dataFolder,
                                        const std::string& programFolder, const std::string& dvbviewerDataFolder,
                                        bool withPairings, bool asAdministrator)
{
    SynchronizerCommand command;
    if (synchronizer.find('/') != std::string::npos) {
        command.error = "Syncronizer MUST reside in Orvex Data Folder";
        return command;
    }
    std::string program;
    for (const std::string& folder : {dataFolder, programFolder}) {
        // Folder and name are joined as they are, so both folders must end with "/". An empty
        // folder is skipped, or the bare name would be looked up in the current directory.
        if (!synchronizer.empty() && !folder.empty() && isExecutableFile(folder + synchronizer)) {
            program = folder + synchronizer;
            break;
        }
    }
    if (program.empty()) {
        command.error = "Syncronizer executable not found.\r\n" + dataFolder + synchronizer;
        return command;
    }
    command.args = {dvbviewerDataFolder, dataFolder};
    if (withPairings)
        command.args.emplace_back("Pairings.xml");
    if (asAdministrator) {
        const platform::TrustedProgram trusted = platform::checkProgramForAdministrator(program);
        if (!trusted.error.empty()) {
            command.args.clear();
            command.error = trusted.error;
            return command;
        }
        // pkexec takes the program to run as its first argument, giving for example {path,
        // dvbviewerDataFolder, dataFolder, "Pairings.xml"}.
        command.args.insert(command.args.begin(), trusted.path);
        command.program = "pkexec";
    } else {
        command.program = program;
    }
    return command;
}

std::string synchronizerLogFile(const std::string& dataFolder)
{
    return dataFolder + "Syncronizer.LOG";
}

std::string synchronizerLogMissingText()
{
    return "Syncronizer.LOG not found.\r\nReasons could be:\r\nThe Syncronizer failed to save it.\r\nAnother instance "
           "of the Syncronizer is running";
}

} // namespace orvex
