#include "automation/Synchronizer.h"

#include <filesystem>

#include "platform/TrustedProgram.h"

namespace orvex {

namespace {

bool IsExecutableFile(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return !error && fs::is_regular_file(status) &&
           (status.permissions() & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) !=
               fs::perms::none;
}

} // namespace

TSynchronizerCommand SynchronizerCommand(const std::string& synchronizer, const std::string& dataFolder,
                                         const std::string& programFolder, const std::string& dvbviewerDataFolder,
                                         bool withPairings, bool asAdministrator)
{
    TSynchronizerCommand command;
    if (synchronizer.find('/') != std::string::npos) {
        command.Error = "Syncronizer MUST reside in Orvex Data Folder";
        return command;
    }
    std::string program;
    for (const std::string& folder : {dataFolder, programFolder}) {
        if (!synchronizer.empty() && !folder.empty() && IsExecutableFile(folder + synchronizer)) {
            program = folder + synchronizer;
            break;
        }
    }
    if (program.empty()) {
        command.Error = "Syncronizer executable not found.\r\n" + dataFolder + synchronizer;
        return command;
    }
    command.Args = {dvbviewerDataFolder, dataFolder};
    if (withPairings)
        command.Args.emplace_back("Pairings.xml");
    if (asAdministrator) {
        const platform::TrustedProgram trusted = platform::checkProgramForAdministrator(program);
        if (!trusted.Error.empty()) {
            command.Args.clear();
            command.Error = trusted.Error;
            return command;
        }
        command.Args.insert(command.Args.begin(), trusted.Path);
        command.Program = "pkexec";
    } else {
        command.Program = program;
    }
    return command;
}

std::string SynchronizerLogFile(const std::string& dataFolder)
{
    return dataFolder + "Syncronizer.LOG";
}

std::string SynchronizerLogMissingText()
{
    return "Syncronizer.LOG not found.\r\nReasons could be:\r\nThe Syncronizer failed to save it.\r\nAnother instance "
           "of the Syncronizer is running";
}

} // namespace orvex
