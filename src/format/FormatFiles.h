#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace orvex {

class TStrStrings;

// Section and entry names of the format and language files.

struct TLanguageKey {
    std::string Section;
    std::string Name;
};

// Every entry that the formatter reads from a language file ("Descriptors", "TextIcons", "Misc" and the 79 entries
// of "Genre"), in that order.
const std::vector<TLanguageKey>& LanguageFileKeys();

// One piece of programme information as the format editor lists it.
struct TEditorItem {
    int ID;
    const char* Name;
};

// The 31 pieces of the format editor's information list, in its order (alphabetical by name).
const std::vector<TEditorItem>& EditorItems();
// The editor's name of an item identifier; nullptr for identifiers that are not among the 31 pieces.
const char* EditorItemName(int id);
// The names of the 16 places ("Start Of Title" ... "EndParagraph5"); empty outside 0-15.
std::string PlaceName(int place);

// The item identifiers that have a "cbUseDescriptor" entry in the format file, in the order of the format editor's
// information list (the order in which the editor writes them).
const std::vector<int>& DescriptorItemIDs();

// A format file as the editor writes it and the formatter reads it: the item identifiers shown at each of the
// 16 places (section "WhereToDisplay", one entry per place that shows something) and the display settings by name
// (section "HowToDisplay"), in file order.
struct TFormatFile {
    std::array<std::vector<std::uint16_t>, 16> Places;
    std::vector<std::pair<std::string, std::string>> Settings;

    // Throws the store's error for a file that is not XML or a place list with a piece that is not an integer;
    // place numbers are narrowed to 16 bits, as the formatter has always read them.
    static TFormatFile Load(const std::string& fileName);
    static TFormatFile FromStore(const TStrStrings& store);
    // Throws the store's error when the file cannot be written.
    void Save(const std::string& fileName) const;
    TStrStrings ToStore() const;
};

// The section of the format file's display settings.
inline constexpr const char* kFormatSettingsSection = "HowToDisplay";

} // namespace orvex
