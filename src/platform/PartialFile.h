#pragma once

#include <cstddef>
#include <string>

namespace orvex::platform {

// A file that is written under a temporary name beside its target and moved over the target only by Commit (after
// fsync), so the target keeps its previous content until the new one is complete. Each writer gets a temporary
// name of its own, so writers of one target in several threads or processes never meet in it; the last Commit
// wins. Without Commit the temporary file is removed. The new file keeps the permission bits of the file it
// replaces, and Commit syncs the folder after the rename. Error texts name the target.
class PartialFile {
public:
    // How the target is replaced. By default a symbolic link named target is itself replaced by the new file, and
    // the new file keeps the permission bits of the file it replaces (a new target gets the mode the umask gives)
    // with the writer as owner.
    struct Options {
        // A symbolic link is written through: the temporary file is made beside the file the link chain ends at,
        // and that file is replaced. A link is followed only when it belongs to the writer, to root or to the owner
        // of the folder it stands in (as the kernel's protected_symlinks), else Open fails with EPERM.
        bool followSymlink = false;
        // The new file also takes the owner, group and set-id bits of the file it replaces (owner and group as far
        // as the writer may give them).
        bool keepModeAndOwner = false;
    };

    explicit PartialFile(std::string target);
    PartialFile(std::string target, Options options);
    ~PartialFile();
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    // Creates the empty temporary file; false with *error when it cannot be created.
    bool open(std::string* error);
    bool isOpen() const { return m_fd >= 0; }
    // Writes all of data at once (no buffering).
    bool write(const char* data, std::size_t size, std::string* error);
    // Flushes to disk, closes and renames over the target.
    bool commit(std::string* error);
    // Closes and removes the temporary file; the target is not touched.
    void discard();
    // The errno of the last failure, 0 when nothing failed.
    int lastError() const { return m_lastError; }

private:
    bool fail(std::string* error, const char* what, int err);
    void copyModeAndOwner();

    std::string m_target;
    std::string m_written; // the file that Commit replaces: m_target, or where its link chain ends
    Options m_options;
    std::string m_tempName;
    int m_fd = -1;
    int m_lastError = 0;
};

} // namespace orvex::platform
