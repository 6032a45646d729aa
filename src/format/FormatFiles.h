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

// The item identifiers that have a "cbUseDescriptor" entry in the format file, in the order of the format editor's
// information list (the order in which the editor writes them).
const std::vector<int>& DescriptorItemIDs();

} // namespace orvex
