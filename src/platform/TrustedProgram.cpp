/*
 * Decides whether a program file may be started with administrator rights and gives either the
 * name to start it by or the reason against it. The file is opened first and judged through that
 * descriptor; then its folder is resolved, and each folder from there up to the root is judged in
 * turn. Last, the resolved name is looked up again and must still lead to the file that was
 * opened. The first objection ends the check with an empty path.
 */
#include "platform/TrustedProgram.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace orvex::platform {

namespace {

std::string modeText(mode_t mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%03o", static_cast<unsigned>(mode & 07777));
    return text;
}

bool trustedOwner(uid_t owner)
{
    return owner == 0 || owner == getuid();
}

// Why the folder may let another user replace what it holds, or empty.
std::string folderProblem(const std::string& folder)
{
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0)
        return "its folder " + folder + " cannot be examined (" + std::strerror(errno) + ")";
    if (!S_ISDIR(st.st_mode))
        return "its folder " + folder + " is not a folder";
    if (!trustedOwner(st.st_uid))
        return "its folder " + folder + " belongs to another user (uid " + std::to_string(st.st_uid) + ")";
    // In a sticky folder only root and the owner of the folder or of the entry may rename or
    // delete it, so mode 1777 passes while 777 and 775 do not.
    const bool othersMayRename = (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (st.st_mode & S_ISVTX) == 0;
    if (othersMayRename)
        return "its folder " + folder + " is writable by group or others (mode " + modeText(st.st_mode) + ")";
    return {};
}

} // namespace

TrustedProgram checkProgramForAdministrator(const std::string& program)
{
    TrustedProgram result;
    const auto refuse = [&](const std::string& reason) {
        result.path.clear();
        result.error = "Refusing to run " + program + " as administrator: " + reason + ".";
        return result;
    };

    // The file itself is never followed through a link, and the checks below look at the very file opened here.
    const int fd = open(program.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return refuse(std::string("it cannot be opened (") + std::strerror(errno) + ")");
    struct stat st {};
    const bool examined = fstat(fd, &st) == 0;
    close(fd);
    if (!examined)
        return refuse(std::string("it cannot be examined (") + std::strerror(errno) + ")");
    // O_PATH with O_NOFOLLOW yields a descriptor for the link itself instead of an error, so a
    // link gets this far and is turned away here.
    if (S_ISLNK(st.st_mode))
        return refuse("it is a symbolic link");
    if (!S_ISREG(st.st_mode))
        return refuse("it is not a regular file");
    if (!trustedOwner(st.st_uid))
        return refuse("it belongs to another user (uid " + std::to_string(st.st_uid) + ")");
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return refuse("it is writable by group or others (mode " + modeText(st.st_mode) + ")");

    // The folders as they really are: a link among them is resolved, and the program is started by that name.
    const std::filesystem::path path(program);
    // A bare name such as "tool" has no parent path; its folder is then the current one.
    char* resolved = realpath(path.parent_path().empty() ? "." : path.parent_path().c_str(), nullptr);
    if (!resolved)
        return refuse(std::string("its folder cannot be resolved (") + std::strerror(errno) + ")");
    const std::filesystem::path folder(resolved);
    std::free(resolved);
    for (std::filesystem::path above = folder;; above = above.parent_path()) {
        if (const std::string problem = folderProblem(above.string()); !problem.empty())
            return refuse(problem);
        // The root is its own parent, so the loop has to end here, after judging it: /usr/bin
        // gives /usr/bin, /usr and /.
        if (above == above.root_path())
            break;
    }
    const std::string name = (folder / path.filename()).string();
    struct stat again {};
    // Device and inode together identify a file, so another one found under the resolved name is
    // refused.
    if (lstat(name.c_str(), &again) != 0 || again.st_dev != st.st_dev || again.st_ino != st.st_ino)
        return refuse("it changed while it was examined");
    result.path = name;
    return result;
}

} // namespace orvex::platform
