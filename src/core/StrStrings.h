/*
 * Declares an in-memory settings store: a vector pairs each section name with its lines, and the
 * typed get, set and integer-list calls are declared over that same text. The load and save calls
 * tie the store to a file. The class has no lock, so threads sharing an instance must synchronise
 * themselves. The using lines at the end also let includers in orvex call the text helpers
 * unqualified.
 */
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
class StrStrings {
public:
    using Lines = std::vector<std::string>; // "name=value"

    bool m_allowEmptyValues = false;

    void clear();
    void createSection(const std::string& section);
    void eraseSection(const std::string& section);
    int sectionCount() const;
    int stringCount(const std::string& section) const;
    int nameExists(const std::string& section, const std::string& name) const;
    bool sectionExists(const std::string& section) const;
    Lines* getSection(const std::string& section);
    const Lines* getSection(const std::string& section) const;
    std::string getSectionName(int index) const;
    void setSection(const std::string& section, const Lines& lines);

    void addStrValue(const std::string& section, const std::string& name, const std::string& value);
    std::string getStrValue(const std::string& section, const std::string& name) const;

    // The type of def picks the overload and so the return type: passing false yields a bool, 5 an
    // int.
    bool getValue(const std::string& section, const std::string& name, bool def) const;
    int getValue(const std::string& section, const std::string& name, int def) const;
    std::int64_t getValue(const std::string& section, const std::string& name, std::int64_t def) const;
    std::string getValue(const std::string& section, const std::string& name, const std::string& def) const;
    // Without this overload a string literal as def would pick the bool version, because pointer
    // to bool is a standard conversion and beats the user-defined one to std::string. The const
    // char* setValue is needed for the same reason.
    std::string getValue(const std::string& section, const std::string& name, const char* def) const;

    void setValue(const std::string& section, const std::string& name, bool value);
    void setValue(const std::string& section, const std::string& name, std::int64_t value);
    // An unsigned argument converts equally well to bool, int and int64, so it does not compile
    // until the caller casts it.
    void setValue(const std::string& section, const std::string& name, int value);
    void setValue(const std::string& section, const std::string& name, const std::string& value);
    void setValue(const std::string& section, const std::string& name, const char* value);

    void setIntValues(const std::string& section, const std::string& name, const std::vector<std::uint8_t>& v);
    void setIntValues(const std::string& section, const std::string& name, const std::vector<std::uint16_t>& v);
    void setIntValues(const std::string& section, const std::string& name, const std::vector<std::int32_t>& v);
    void setIntValues(const std::string& section, const std::string& name, const std::vector<std::int64_t>& v);
    // The list comes back through out because overloads cannot differ by return type alone; the
    // element type of the caller's vector selects the version.
    void getIntValues(const std::string& section, const std::string& name, std::vector<std::uint8_t>& out) const;
    void getIntValues(const std::string& section, const std::string& name, std::vector<std::uint16_t>& out) const;
    void getIntValues(const std::string& section, const std::string& name, std::vector<std::int32_t>& out) const;
    void getIntValues(const std::string& section, const std::string& name, std::vector<std::int64_t>& out) const;

    void loadFromXMLFile(const std::string& fileName);
    void saveToXMLFile(const std::string& fileName) const;

private:
    // Adding or erasing sections can move the elements, so a pointer to a section's Lines must not
    // be kept across such a change.
    std::vector<std::pair<std::string, Lines>> m_sections;
};

using text::sameText;
using text::tryStrToInt;
using text::tryStrToInt64;

} // namespace orvex
// NOLINTEND(misc-non-private-member-variables-in-classes)
