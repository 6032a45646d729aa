#pragma once

#include <string>

namespace orvex::test {

// A fresh folder under the system's temporary folder, removed with everything in it on destruction.
// Path() ends with "/".
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    // Writes content to Path() + name (creating sub-folders) and returns the full name.
    std::string write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;

private:
    std::string m_path;
};

} // namespace orvex::test
