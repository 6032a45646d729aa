#pragma once

#include <string>
#include <vector>

namespace orvex {

// How orvex starts the channel-list synchronizer (tandrel): the program, its ready-made arguments (no shell), or
// why it cannot be started.
struct SynchronizerCommand {
    std::string program;
    std::vector<std::string> args;
    std::string error; // not empty: nothing may be started
};

// The synchronizer named by the Syncronizer setting. A name with a folder is refused ("Syncronizer MUST reside in
// Orvex Data Folder"); a bare name is looked up as an executable file in dataFolder, then in programFolder (the
// folder of the running orvex), else "Syncronizer executable not found." CR LF + dataFolder + name. The arguments
// are the DVBViewer data folder, dataFolder and, withPairings, "Pairings.xml"; asAdministrator runs it through
// pkexec by its full, resolved path, and only a program that no other user can change or replace
// (checkProgramForAdministrator); any other is refused with an error naming it.
SynchronizerCommand synchronizerCommand(const std::string& synchronizer, const std::string& dataFolder,
                                        const std::string& programFolder, const std::string& dvbviewerDataFolder,
                                        bool withPairings, bool asAdministrator);

// The LOG the synchronizer writes into the Orvex data folder.
std::string synchronizerLogFile(const std::string& dataFolder);

// "Syncronizer.LOG not found." with the reasons, shown when the synchronizer ended without writing its LOG.
std::string synchronizerLogMissingText();

} // namespace orvex
