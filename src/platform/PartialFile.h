#pragma once

#include <cstddef>
#include <string>

namespace orvex::platform {

// A file that is written under a temporary name beside its target and moved over the target only by Commit, so
// the target keeps its previous content until the new one is complete. Without Commit the temporary file is
// removed. Error texts name the target.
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

private:
    std::string FTarget;
    std::string FTempName;
    int FFd = -1;
};

} // namespace orvex::platform
