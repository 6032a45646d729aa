#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvex {

// The Config.ini store: sections and keys matched ignoring case, values kept as written, UTF-8 with or without
// a byte-order mark. Booleans are "1"/"0"; the 64-bit accessors read and write 32-bit values only.
class TSettings {
public:
    // Reads fileName completely; a missing file gives an empty store. Throws OrvexException when the file
    // exists but cannot be read.
    explicit TSettings(std::string fileName);
    ~TSettings();
    TSettings(const TSettings&) = delete;
    TSettings& operator=(const TSettings&) = delete;

    bool SectionExists(const std::string& section) const;
    bool EraseSection(const std::string& section);
    void DeleteKey(const std::string& section, const std::string& key);
    bool KeyExists(const std::string& section, const std::string& key) const;
    // Names as stored, in the order they were read or added.
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(const std::string& section) const;

    bool GetValue(const std::string& section, const std::string& key, bool def) const;
    std::int64_t GetValue(const std::string& section, const std::string& key, std::int64_t def) const;
    int GetValue(const std::string& section, const std::string& key, int def) const;
    std::string GetValue(const std::string& section, const std::string& key, const std::string& def) const;
    std::string GetValue(const std::string& section, const std::string& key, const char* def) const;

    void SetValue(const std::string& section, const std::string& key, bool value);
    void SetValue(const std::string& section, const std::string& key, std::int64_t value);
    void SetValue(const std::string& section, const std::string& key, int value);
    // Any value is stored and read back exactly. Throws OrvexException for a section or key name that could not
    // be read back as itself (isValidIniSectionName, isValidIniKeyName).
    void SetValue(const std::string& section, const std::string& key, const std::string& value);
    void SetValue(const std::string& section, const std::string& key, const char* value);

    // Writes the whole store atomically; false with error set on failure.
    bool Save(std::string* error = nullptr) const;
    const std::string& FileName() const { return FFileName; }

private:
    struct TImpl;
    std::string FFileName;
    std::unique_ptr<TImpl> FImpl;
};

} // namespace orvex
