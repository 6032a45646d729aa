#pragma once

#include <string>
#include <utility>
#include <vector>

namespace orvex {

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

} // namespace orvex
