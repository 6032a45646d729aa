#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvex {

// The Config.ini store: sections and keys matched ignoring case, values kept as written, UTF-8 with or without
// a byte-order mark. Booleans are "1"/"0"; the 64-bit accessors read and write 32-bit values only.
class Settings {
public:
    // Reads fileName completely; a missing file gives an empty store. Throws OrvexException when the file
    // exists but cannot be read.
    explicit Settings(std::string fileName);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    bool sectionExists(const std::string& section) const;
    bool eraseSection(const std::string& section);
    void deleteKey(const std::string& section, const std::string& key);
    bool keyExists(const std::string& section, const std::string& key) const;
    // Names as stored, in the order they were read or added.
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(const std::string& section) const;

    bool getValue(const std::string& section, const std::string& key, bool def) const;
    std::int64_t getValue(const std::string& section, const std::string& key, std::int64_t def) const;
    int getValue(const std::string& section, const std::string& key, int def) const;
    std::string getValue(const std::string& section, const std::string& key, const std::string& def) const;
    std::string getValue(const std::string& section, const std::string& key, const char* def) const;

    void setValue(const std::string& section, const std::string& key, bool value);
    void setValue(const std::string& section, const std::string& key, std::int64_t value);
    void setValue(const std::string& section, const std::string& key, int value);
    // Any value is stored and read back exactly. Throws OrvexException for a section or key name that could not
    // be read back as itself (isValidIniSectionName, isValidIniKeyName).
    void setValue(const std::string& section, const std::string& key, const std::string& value);
    void setValue(const std::string& section, const std::string& key, const char* value);

    // Writes the whole store atomically; false with error set on failure.
    bool save(std::string* error = nullptr) const;
    const std::string& fileName() const { return m_fileName; }

private:
    struct Impl;
    std::string m_fileName;
    std::unique_ptr<Impl> m_impl;
};

} // namespace orvex
