/*
 * Checks which files checkProgramForAdministrator accepts, using programs built in a temporary
 * folder whose modes, owners and links are then changed. An accepted program gives an empty error
 * and its canonical path; a refused one gives an empty path and a sentence with the file and the
 * reason.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/TrustedProgram.h"
#include "support/TempDir.h"

namespace orvex::platform {
namespace {

namespace fs = std::filesystem;

// A program planted where the user's program is expected, or a file others may change, is never started as
// administrator; the refusal names the file.
TEST(TrustedProgram, OnlyAFileNoOtherUserCanChangeOrReplaceIsTrusted)
{
    test::TempDir dir;
    // Ends in a slash so that names can be appended; the folder message is expected without it,
    // hence the substr in the case below.
    const std::string data = dir.path() + "Orvex/";
    const std::string program = data + "tandrel";
    const std::string elsewhere = dir.path() + "elsewhere";
    struct Case {
        const char* name;
        std::function<void()> plant;
        std::string reason; // empty: trusted
    };
    // Each case breaks one thing in an otherwise accepted setup. Mode 775 sets the group's write
    // bit and 757 that of others. The last two differ in the sticky bit alone: with 01777 other
    // users cannot rename or delete a file they do not own, so the folder is accepted, while 0777
    // is refused.
    const Case cases[] = {
        {"own file", [] {}, ""},
        {"symbolic link to elsewhere",
         [&] {
             fs::remove(program);
             fs::create_symlink(elsewhere, program);
         },
         "it is a symbolic link"},
        {"group-writable file", [&] { chmod(program.c_str(), 0775); }, "it is writable by group or others (mode 775)"},
        {"file writable by others", [&] { chmod(program.c_str(), 0757); },
         "it is writable by group or others (mode 757)"},
        {"folder", [&] { fs::remove(program), fs::create_directory(program); }, "it is not a regular file"},
        {"missing", [&] { fs::remove(program); }, "it cannot be opened (No such file or directory)"},
        {"folder writable by others", [&] { chmod(data.c_str(), 0777); },
         "its folder " + data.substr(0, data.size() - 1) + " is writable by group or others (mode 777)"},
        {"sticky folder writable by others", [&] { chmod(data.c_str(), 01777); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left a link, a folder or another mode under this name, so
        // everything is built anew. remove_all deletes a link itself and not its target.
        fs::remove_all(data);
        fs::create_directories(data);
        // chmod sets the exact mode, whereas the mode given at creation is reduced by the umask.
        chmod(data.c_str(), 0755);
        dir.write("Orvex/tandrel", "#!/bin/sh\n");
        dir.write("elsewhere", "#!/bin/sh\n");
        chmod(program.c_str(), 0755);
        chmod(elsewhere.c_str(), 0755);
        c.plant();
        const TrustedProgram trusted = checkProgramForAdministrator(program);
        if (c.reason.empty()) {
            EXPECT_EQ(trusted.error, "");
            // Compared with the canonical name because the temporary folder may itself be reached
            // through a link.
            EXPECT_EQ(trusted.path, fs::canonical(program).string());
        } else {
            EXPECT_EQ(trusted.error, "Refusing to run " + program + " as administrator: " + c.reason + ".");
            EXPECT_EQ(trusted.path, "");
        }
    }
}

TEST(TrustedProgram, FilesAndFoldersOfOtherUsersAreRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    test::TempDir dir;
    const std::string program = dir.write("Orvex/tandrel", "#!/bin/sh\n");
    chmod(program.c_str(), 0755);
    // The file changes owner first while its folder still belongs to root, so the file's owner is
    // the reason reported.
    ASSERT_EQ(chown(program.c_str(), 65534, 65534), 0);
    EXPECT_EQ(checkProgramForAdministrator(program).error,
              "Refusing to run " + program + " as administrator: it belongs to another user (uid 65534).");
    // Given back to root, so that the folder is the one thing left to refuse.
    ASSERT_EQ(chown(program.c_str(), 0, 0), 0);
    const std::string folder = dir.path() + "Orvex";
    ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
    EXPECT_EQ(checkProgramForAdministrator(program).error, "Refusing to run " + program +
                                                               " as administrator: its folder " + folder +
                                                               " belongs to another user (uid 65534).");
}

// A link among the folders is resolved, so what pkexec starts is the checked file by a name without links.
TEST(TrustedProgram, LinkedFolderIsStartedByItsResolvedName)
{
    test::TempDir dir;
    const std::string program = dir.write("real/tandrel", "#!/bin/sh\n");
    chmod(program.c_str(), 0700);
    // Here the link is a folder on the way, which is accepted. A link as the last part of the path
    // is refused in the first test.
    fs::create_directory_symlink(dir.path() + "real", dir.path() + "linked");
    // Asked for linked/tandrel, the check is expected to answer with the path of real/tandrel.
    const TrustedProgram trusted = checkProgramForAdministrator(dir.path() + "linked/tandrel");
    EXPECT_EQ(trusted.error, "");
    EXPECT_EQ(trusted.path, fs::canonical(program).string());
}

} // namespace
} // namespace orvex::platform
