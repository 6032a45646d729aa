/*
 * Holds named sections of "name=value" lines in memory, in insertion order, and loads them from or
 * saves them to an XML file. The typed setters turn their value into text and pass it to
 * addStrValue, and the typed getters parse what getStrValue returns, so the rules for empty,
 * missing and repeated entries live in those two methods. Section lookups go through getSection
 * and line lookups through findLine, both of which take the first match. Only setSection stores
 * lines without going through addStrValue.
 */
#include "core/StrStrings.h"

#include <pugixml.hpp>

#include <charconv>
#include <sstream>
#include <stdexcept>

#include "platform/Platform.h"
#include "text/Trim.h"

namespace orvex {

namespace {

// A line without '=' is a name as a whole, since substr accepts npos as its length. The view
// points into line, so it must not outlive it.
std::string_view nameOf(const std::string& line)
{
    return std::string_view(line).substr(0, line.find('='));
}

// The first match wins, so a repeated name that came in through setSection is hidden behind the
// earlier line.
int findLine(const StrStrings::Lines& lines, const std::string& name)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (sameText(std::string(nameOf(lines[i])), name))
            return static_cast<int>(i);
    return -1;
}

// Stores the list as one comma-separated value: {1, 2, 3} becomes "1,2,3". An empty list returns
// before the store is touched, so an entry already there stays.
template <typename T>
void joinInto(StrStrings& store, const std::string& section, const std::string& name, const std::vector<T>& v)
{
    if (v.empty())
        return;
    std::string text;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i > 0)
            text += ',';
        text += std::to_string(static_cast<long long>(v[i]));
    }
    store.addStrValue(section, name, text);
}

// Reverses joinInto. A blank value gives an empty list; a piece that is not a number throws, and
// out then keeps the numbers read before it.
template <typename T> void splitInto(const std::string& value, std::vector<T>& out)
{
    out.clear();
    if (text::trimXmlWhitespace(value).empty())
        return;
    size_t start = 0;
    while (true) {
        const size_t comma = value.find(',', start);
        // For "10,20" the first piece is characters 0 to 1 with the comma at 2; the second starts
        // at 3, finds no comma and runs to the end.
        const std::string piece = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::int64_t number = 0;
        bool ok;
        if constexpr (sizeof(T) == 8) {
            ok = tryStrToInt64(piece, number);
        } else {
            int small = 0;
            ok = tryStrToInt(piece, small);
            number = small;
        }
        if (!ok)
            throw std::invalid_argument("'" + std::string(text::trimXmlWhitespace(piece)) +
                                        "' is not a valid integer value");
        out.push_back(static_cast<T>(number));
        // The test comes after push_back so that the last piece, which has no comma behind it, is
        // still stored.
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
}

} // namespace

void StrStrings::clear()
{
    m_sections.clear();
}

// Does not look for an existing section of that name, so callers check first. It must append at
// the back, because setSection and addStrValue take the new section from m_sections.back().
void StrStrings::createSection(const std::string& section)
{
    m_sections.emplace_back(section, Lines{});
}

// Removes the first match and returns at once, as the iterator is no longer valid after the erase.
// An unknown section throws instead of being ignored.
void StrStrings::eraseSection(const std::string& section)
{
    for (auto it = m_sections.begin(); it != m_sections.end(); ++it) {
        if (sameText(it->first, section)) {
            m_sections.erase(it);
            return;
        }
    }
    throw std::out_of_range("Section not found: " + section);
}

int StrStrings::sectionCount() const
{
    return static_cast<int>(m_sections.size());
}

// A missing section counts 0 just like an empty one; sectionExists tells them apart.
int StrStrings::stringCount(const std::string& section) const
{
    const Lines* lines = getSection(section);
    return lines ? static_cast<int>(lines->size()) : 0;
}

// Returns the line's position, not a truth value: 0 is a hit on the first line, and -1 means that
// the section or the name is missing. Test with >= 0.
int StrStrings::nameExists(const std::string& section, const std::string& name) const
{
    const Lines* lines = getSection(section);
    return lines ? findLine(*lines, name) : -1;
}

bool StrStrings::sectionExists(const std::string& section) const
{
    return getSection(section) != nullptr;
}

StrStrings::Lines* StrStrings::getSection(const std::string& section)
{
    for (auto& [name, lines] : m_sections)
        if (sameText(name, section))
            return &lines;
    return nullptr;
}

const StrStrings::Lines* StrStrings::getSection(const std::string& section) const
{
    // Casting const away is sound here because the other overload only searches; it keeps the
    // matching rule in one place.
    return const_cast<StrStrings*>(this)->getSection(section);
}

std::string StrStrings::getSectionName(int index) const
{
    if (index < 0 || index >= sectionCount())
        return {};
    return m_sections[static_cast<size_t>(index)].first;
}

// Replaces all lines of the section, or creates it. The lines are taken as given, with no check
// for repeated names or a missing '='.
void StrStrings::setSection(const std::string& section, const Lines& lines)
{
    Lines* target = getSection(section);
    if (!target) {
        createSection(section);
        target = &m_sections.back().second;
    }
    *target = lines;
}

// An empty section or name is silently ignored. The name must not contain '=', because nameOf cuts
// at the first one; the value may, so "a" with "b=c" is stored as "a=b=c" and read back whole.
void StrStrings::addStrValue(const std::string& section, const std::string& name, const std::string& value)
{
    if (section.empty() || name.empty())
        return;
    Lines* lines = getSection(section);
    if (!lines) {
        createSection(section);
        lines = &m_sections.back().second;
    }
    const int index = findLine(*lines, name);
    // Unless m_allowEmptyValues is set, storing an empty value means deleting the entry. A section
    // created just above remains, even though it has no lines.
    if (value.empty() && !m_allowEmptyValues) {
        if (index >= 0)
            lines->erase(lines->begin() + index);
        return;
    }
    std::string line = name + "=" + value;
    // Overwriting in place keeps the entry's position, and so its place in the saved file.
    if (index >= 0)
        (*lines)[static_cast<size_t>(index)] = std::move(line);
    else
        lines->push_back(std::move(line));
}

std::string StrStrings::getStrValue(const std::string& section, const std::string& name) const
{
    const Lines* lines = getSection(section);
    if (!lines)
        return {};
    const int index = findLine(*lines, name);
    if (index < 0)
        return {};
    const std::string& line = (*lines)[static_cast<size_t>(index)];
    // For a line without '=', npos + 1 wraps to 0 and the whole line is returned as the value.
    return line.substr(line.find('=') + 1);
}

bool StrStrings::getValue(const std::string& section, const std::string& name, bool def) const
{
    int value = 0;
    if (!tryStrToInt(getStrValue(section, name), value))
        return def;
    // Any number other than 0 is true, so "2" reads as true; def applies only when the text does
    // not parse.
    return value != 0;
}

int StrStrings::getValue(const std::string& section, const std::string& name, int def) const
{
    int value = 0;
    return tryStrToInt(getStrValue(section, name), value) ? value : def;
}

std::int64_t StrStrings::getValue(const std::string& section, const std::string& name, std::int64_t def) const
{
    std::int64_t value = 0;
    return tryStrToInt64(getStrValue(section, name), value) ? value : def;
}

// A stored empty value and a missing entry look the same here: both give def.
std::string StrStrings::getValue(const std::string& section, const std::string& name, const std::string& def) const
{
    std::string value = getStrValue(section, name);
    return value.empty() ? def : value;
}

// Without this overload a string literal would pick the bool one, since pointer to bool is a
// standard conversion and beats the one to std::string. The const char* setValue exists for the
// same reason.
std::string StrStrings::getValue(const std::string& section, const std::string& name, const char* def) const
{
    return getValue(section, name, std::string(def));
}

void StrStrings::setValue(const std::string& section, const std::string& name, bool value)
{
    addStrValue(section, name, value ? "1" : "0");
}

void StrStrings::setValue(const std::string& section, const std::string& name, std::int64_t value)
{
    addStrValue(section, name, std::to_string(value));
}

void StrStrings::setValue(const std::string& section, const std::string& name, int value)
{
    addStrValue(section, name, std::to_string(value));
}

void StrStrings::setValue(const std::string& section, const std::string& name, const std::string& value)
{
    addStrValue(section, name, value);
}

void StrStrings::setValue(const std::string& section, const std::string& name, const char* value)
{
    addStrValue(section, name, value);
}

void StrStrings::setIntValues(const std::string& s, const std::string& n, const std::vector<std::uint8_t>& v)
{
    joinInto(*this, s, n, v);
}
void StrStrings::setIntValues(const std::string& s, const std::string& n, const std::vector<std::uint16_t>& v)
{
    joinInto(*this, s, n, v);
}
void StrStrings::setIntValues(const std::string& s, const std::string& n, const std::vector<std::int32_t>& v)
{
    joinInto(*this, s, n, v);
}
void StrStrings::setIntValues(const std::string& s, const std::string& n, const std::vector<std::int64_t>& v)
{
    joinInto(*this, s, n, v);
}
// A missing section or name reads as empty text, so these getters then empty out instead of
// leaving its old content.
void StrStrings::getIntValues(const std::string& s, const std::string& n, std::vector<std::uint8_t>& out) const
{
    splitInto(getStrValue(s, n), out);
}
void StrStrings::getIntValues(const std::string& s, const std::string& n, std::vector<std::uint16_t>& out) const
{
    splitInto(getStrValue(s, n), out);
}
void StrStrings::getIntValues(const std::string& s, const std::string& n, std::vector<std::int32_t>& out) const
{
    splitInto(getStrValue(s, n), out);
}
void StrStrings::getIntValues(const std::string& s, const std::string& n, std::vector<std::int64_t>& out) const
{
    splitInto(getStrValue(s, n), out);
}

// Clears the store before parsing, so a file that cannot be read or parsed throws and leaves the
// store empty.
void StrStrings::loadFromXMLFile(const std::string& fileName)
{
    clear();
    pugi::xml_document doc;
    // A value of blanks alone (a delimiter, say) is a value, not formatting white space.
    const pugi::xml_parse_result result =
        doc.load_file(fileName.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_auto);
    if (!result)
        throw std::runtime_error(fileName + ": " + result.description() + " at offset " +
                                 std::to_string(result.offset));
    const pugi::xml_node root = doc.document_element();
    for (pugi::xml_node section : root.children()) {
        if (section.type() != pugi::node_element)
            continue;
        const std::string sectionName = section.attribute("name").value();
        for (pugi::xml_node entry : section.children()) {
            // The parse flag above also keeps blanks that are an element's only content, so a
            // section may hold a text node, which is skipped here.
            if (entry.type() != pugi::node_element || !entry.attribute("name"))
                continue;
            // Going through addStrValue merges sections of the same name and lets a later entry
            // replace an earlier one. Empty entries are dropped unless m_allowEmptyValues is set,
            // so a section without any stored value is not created.
            addStrValue(sectionName, entry.attribute("name").value(), entry.text().get());
        }
    }
}

void StrStrings::saveToXMLFile(const std::string& fileName) const
{
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("settings");
    for (const auto& [name, lines] : m_sections) {
        pugi::xml_node section = root.append_child("section");
        section.append_attribute("name") = name.c_str();
        for (const std::string& line : lines) {
            const size_t eq = line.find('=');
            pugi::xml_node entry = section.append_child("entry");
            entry.append_attribute("name") = line.substr(0, eq).c_str();
            // An entry with an empty value, or a line without '=', is written with its name only
            // and loads as an empty value.
            if (eq != std::string::npos && eq + 1 < line.size())
                entry.text().set(line.substr(eq + 1).c_str());
        }
    }
    // The document is formatted completely in memory first, so the file is written by a single
    // call whose failure is reported as an exception.
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    std::string error;
    if (!platform::writeFileAtomically(fileName, out.str(), &error))
        throw std::runtime_error("Cannot write " + fileName + ": " + error);
}

} // namespace orvex
