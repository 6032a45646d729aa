#pragma once

#include <string>

namespace orvex::test {

// A fresh folder under the system's temporary folder, removed with everything in it on destruction.
// Path() ends with "/".
class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::string& Path() const { return FPath; }
    // Writes content to Path() + name (creating sub-folders) and returns the full name.
    std::string Write(const std::string& name, const std::string& content) const;
    std::string Read(const std::string& name) const;

private:
    std::string FPath;
};

} // namespace orvex::test
