#pragma once

#include <cstddef>
#include <string>

namespace orvex::platform {

// A file that is written under a temporary name beside its target and moved over the target only by Commit (after
// fsync), so the target keeps its previous content until the new one is complete. Each writer gets a temporary
// name of its own, so writers of one target in several threads or processes never meet in it; the last Commit
// wins. Without Commit the temporary file is removed. The new file keeps the permission bits of the file it
// replaces, and Commit syncs the folder after the rename. Error texts name the target.
class TPartialFile {
public:
    // How the target is replaced. By default a symbolic link named target is itself replaced by the new file, and
    // the new file keeps the permission bits of the file it replaces (a new target gets the mode the umask gives)
    // with the writer as owner.
    struct TOptions {
        // A symbolic link is written through: the temporary file is made beside the file the link chain ends at,
        // and that file is replaced. A link is followed only when it belongs to the writer, to root or to the owner
        // of the folder it stands in (as the kernel's protected_symlinks), else Open fails with EPERM.
        bool FollowSymlink = false;
        // The new file also takes the owner, group and set-id bits of the file it replaces (owner and group as far
        // as the writer may give them).
        bool KeepModeAndOwner = false;
    };

    explicit TPartialFile(std::string target);
    TPartialFile(std::string target, TOptions options);
    ~TPartialFile();
    TPartialFile(const TPartialFile&) = delete;
    TPartialFile& operator=(const TPartialFile&) = delete;

    // Creates the empty temporary file; false with *error when it cannot be created.
    bool Open(std::string* error);
    bool IsOpen() const { return FFd >= 0; }
    // Writes all of data at once (no buffering).
    bool Write(const char* data, std::size_t size, std::string* error);
    // Flushes to disk, closes and renames over the target.
    bool Commit(std::string* error);
    // Closes and removes the temporary file; the target is not touched.
    void Discard();
    // The errno of the last failure, 0 when nothing failed.
    int LastError() const { return FLastError; }

private:
    bool Fail(std::string* error, const char* what, int err);
    void CopyModeAndOwner();

    std::string FTarget;
    std::string FWritten; // the file that Commit replaces: FTarget, or where its link chain ends
    TOptions FOptions;
    std::string FTempName;
    int FFd = -1;
    int FLastError = 0;
};

} // namespace orvex::platform
