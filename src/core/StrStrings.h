#pragma once

// Classes here still expose data members; remove this pair once they are private.
// NOLINTBEGIN(misc-non-private-member-variables-in-classes)

#include "text/Ascii.h"
#include "text/Integers.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvex {

// Sections of ordered name=value lines with an XML file shape settings/section/entry.
// Names match ignoring case, first match wins. Errors (unreadable or malformed file, unknown section in
// EraseSection, a non-integer piece in GetIntValues) are raised as exceptions.
class TStrStrings {
public:
    using TLines = std::vector<std::string>; // "name=value"

    bool AllowEmptyValues = false;

    void Clear();
    void CreateSection(const std::string& section);
    void EraseSection(const std::string& section);
    int SectionCount() const;
    int StringCount(const std::string& section) const;
    int NameExists(const std::string& section, const std::string& name) const;
    bool SectionExists(const std::string& section) const;
    TLines* GetSection(const std::string& section);
    const TLines* GetSection(const std::string& section) const;
    std::string GetSectionName(int index) const;
    void SetSection(const std::string& section, const TLines& lines);

    void AddStrValue(const std::string& section, const std::string& name, const std::string& value);
    std::string GetStrValue(const std::string& section, const std::string& name) const;

    bool GetValue(const std::string& section, const std::string& name, bool def) const;
    int GetValue(const std::string& section, const std::string& name, int def) const;
    std::int64_t GetValue(const std::string& section, const std::string& name, std::int64_t def) const;
    std::string GetValue(const std::string& section, const std::string& name, const std::string& def) const;
    std::string GetValue(const std::string& section, const std::string& name, const char* def) const;

    void SetValue(const std::string& section, const std::string& name, bool value);
    void SetValue(const std::string& section, const std::string& name, std::int64_t value);
    void SetValue(const std::string& section, const std::string& name, int value);
    void SetValue(const std::string& section, const std::string& name, const std::string& value);
    void SetValue(const std::string& section, const std::string& name, const char* value);

    void SetIntValues(const std::string& section, const std::string& name, const std::vector<std::uint8_t>& v);
    void SetIntValues(const std::string& section, const std::string& name, const std::vector<std::uint16_t>& v);
    void SetIntValues(const std::string& section, const std::string& name, const std::vector<std::int32_t>& v);
    void SetIntValues(const std::string& section, const std::string& name, const std::vector<std::int64_t>& v);
    void GetIntValues(const std::string& section, const std::string& name, std::vector<std::uint8_t>& out) const;
    void GetIntValues(const std::string& section, const std::string& name, std::vector<std::uint16_t>& out) const;
    void GetIntValues(const std::string& section, const std::string& name, std::vector<std::int32_t>& out) const;
    void GetIntValues(const std::string& section, const std::string& name, std::vector<std::int64_t>& out) const;

    void LoadFromXMLFile(const std::string& fileName);
    void SaveToXMLFile(const std::string& fileName) const;

private:
    std::vector<std::pair<std::string, TLines>> FSections;
};

using text::SameText;
using text::TryStrToInt;
using text::TryStrToInt64;

} // namespace orvex
// NOLINTEND(misc-non-private-member-variables-in-classes)
