#pragma once

#include <cstddef>
#include <string>

namespace orvex::platform {

// A file that is written under a temporary name beside its target and moved over the target only by Commit (after
// fsync), so the target keeps its previous content until the new one is complete. Each writer gets a temporary
// name of its own, so writers of one target in several threads or processes never meet in it; the last Commit
// wins. Without Commit the temporary file is removed. Error texts name the target.
class TPartialFile {
public:
    explicit TPartialFile(std::string target);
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

    std::string FTarget;
    std::string FTempName;
    int FFd = -1;
    int FLastError = 0;
};

} // namespace orvex::platform
