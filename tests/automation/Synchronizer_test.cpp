/*
 * Checks how the command for an external synchronizer program is put together, without starting
 * it. The tests lay out small scripts in temporary data and program folders, ask for a command and
 * compare its program, arguments and error. The data folder is searched before the folder beside
 * Orvex, and a run as administrator goes through pkexec with stricter conditions on the file. A
 * refused name leaves the program empty and puts the reason in the error.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "automation/Synchronizer.h"
#include "support/TempDir.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;

void makeProgram(const std::string& path, bool executable = true)
{
    fs::create_directories(fs::path(path).parent_path());
    // Removing first matters when the path is a link: fopen would follow it and write to its
    // target, and the link would stay. The administrator test relies on this when it replaces its
    // link with a real file.
    fs::remove(path);
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fputs("#!/bin/sh\n", f);
    std::fclose(f);
    // The mode is set as a whole, 700 or 600, so it does not depend on the umask.
    fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
}

TEST(synchronizer, ProgramIsLookedUpInTheDataFolderThenBesideOrvex)
{
    test::TempDir dir;
    const std::string data = dir.path() + "Orvex/";
    const std::string bin = dir.path() + "bin/";
    makeProgram(bin + "tandrel");
    makeProgram(data + "not-executable", false);
    makeProgram(bin + "not-executable");
    fs::create_directories(data + "folder");

    struct Case {
        std::string name;
        std::string program;
        std::string error;
    };
    // A file without execute permission or a folder in the data folder does not count as a
    // program, so the search goes on beside Orvex. When that fails too, the error names the data
    // folder path only. Names that lead out of the data folder are refused even though the program
    // they point to exists.
    const Case cases[] = {
        {"tandrel", bin + "tandrel", ""},
        {"not-executable", bin + "not-executable", ""},
        {"folder", "", "Syncronizer executable not found.\r\n" + data + "folder"},
        {"missing", "", "Syncronizer executable not found.\r\n" + data + "missing"},
        {"", "", "Syncronizer executable not found.\r\n" + data},
        {"../bin/tandrel", "", "Syncronizer MUST reside in Orvex Data Folder"},
        {bin + "tandrel", "", "Syncronizer MUST reside in Orvex Data Folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SynchronizerCommand command = synchronizerCommand(c.name, data, bin, "/dvb/", true, false);
        EXPECT_EQ(command.error, c.error);
        EXPECT_EQ(command.program, c.program);
    }

    // Both folders now hold the program, and the one in the data folder wins.
    makeProgram(data + "tandrel");
    EXPECT_EQ(synchronizerCommand("tandrel", data, bin, "/dvb/", true, false).program, data + "tandrel");
}

TEST(synchronizer, ArgumentsCarryTheFoldersAndOptionallyThePairingsAndElevation)
{
    test::TempDir dir;
    const std::string data = dir.path() + "Orvex data/";
    makeProgram(data + "tandrel");
    // The blank and the quotes must arrive unchanged within a single argument, as the arguments
    // are a list and not a shell line.
    const std::string viewer = "/home/u/my \"dvb\" folder/";

    SynchronizerCommand command = synchronizerCommand("tandrel", data, "", viewer, true, false);
    EXPECT_EQ(command.program, data + "tandrel");
    EXPECT_EQ(command.args, (std::vector<std::string>{viewer, data, "Pairings.xml"}));

    command = synchronizerCommand("tandrel", data, "", viewer, false, true);
    EXPECT_EQ(command.program, "pkexec");
    // With pkexec as the program, the real one moves to the first argument as a canonical path,
    // free of links. The pairings file is left out because that option is off here.
    EXPECT_EQ(command.args, (std::vector<std::string>{fs::canonical(data + "tandrel").string(), viewer, data}));
}

// A tandrel planted in the data folder was started through pkexec even as a link to elsewhere.
TEST(synchronizer, AsAdministratorAPlantedProgramIsRefusedByName)
{
    test::TempDir dir;
    const std::string data = dir.path() + "Orvex/";
    const std::string bin = dir.path() + "bin/";
    makeProgram(bin + "tandrel");
    makeProgram(dir.path() + "elsewhere");
    fs::create_directories(data);
    fs::create_symlink(dir.path() + "elsewhere", data + "tandrel");
    // The refusal is final: a usable tandrel lies in the bin folder, but the search does not fall
    // back to it.
    SynchronizerCommand command = synchronizerCommand("tandrel", data, bin, "/dvb/", true, true);
    EXPECT_EQ(command.program, "");
    EXPECT_EQ(command.error, "Refusing to run " + data + "tandrel as administrator: it is a symbolic link.");

    makeProgram(data + "tandrel");
    // makeProgram leaves mode 700, and adding group write makes it the 720 that the message
    // quotes.
    fs::permissions(data + "tandrel", fs::perms::group_write, fs::perm_options::add);
    command = synchronizerCommand("tandrel", data, bin, "/dvb/", true, true);
    EXPECT_EQ(command.error,
              "Refusing to run " + data + "tandrel as administrator: it is writable by group or others (mode 720).");
    // Without elevation the user's own program runs as the user, as before.
    EXPECT_EQ(synchronizerCommand("tandrel", data, bin, "/dvb/", true, false).program, data + "tandrel");
}

} // namespace
} // namespace orvex
