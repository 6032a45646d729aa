#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace orvex {

class StrStrings;

// Section and entry names of the format and language files.

struct LanguageKey {
    std::string section;
    std::string name;
};

// Every entry that the formatter reads from a language file ("Descriptors", "TextIcons", "Misc" and the 79 entries
// of "Genre"), in that order.
const std::vector<LanguageKey>& languageFileKeys();

// One piece of programme information as the format editor lists it.
struct EditorItem {
    int id;
    const char* name;
};

// The 31 pieces of the format editor's information list, in its order (alphabetical by name).
const std::vector<EditorItem>& editorItems();
// The editor's name of an item identifier; nullptr for identifiers that are not among the 31 pieces.
const char* editorItemName(int id);
// The names of the 16 places ("Start Of Title" ... "EndParagraph5"); empty outside 0-15.
std::string placeName(int place);

// The item identifiers that have a "cbUseDescriptor" entry in the format file, in the order of the format editor's
// information list (the order in which the editor writes them).
const std::vector<int>& descriptorItemIDs();

// A format file as the editor writes it and the formatter reads it: the item identifiers shown at each of the
// 16 places (section "WhereToDisplay", one entry per place that shows something) and the display settings by name
// (section "HowToDisplay"), in file order.
struct FormatFile {
    std::array<std::vector<std::uint16_t>, 16> m_places;
    std::vector<std::pair<std::string, std::string>> m_settings;

    // Throws the store's error for a file that is not XML or a place list with a piece that is not an integer;
    // place numbers are narrowed to 16 bits, as the formatter has always read them.
    static FormatFile load(const std::string& fileName);
    static FormatFile fromStore(const StrStrings& store);
    // Throws the store's error when the file cannot be written.
    void save(const std::string& fileName) const;
    StrStrings toStore() const;
};

// The section of the format file's display settings.
inline constexpr const char* kFormatSettingsSection = "HowToDisplay";

} // namespace orvex
