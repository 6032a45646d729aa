#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvex {

// What a word of a channel name says about the channel.
enum class NameWordKind {
    Word,    // part of the name proper
    Number,  // digits, also a number word or Roman numeral turned into digits ("eins", "II")
    Plus,    // "+" or "plus": "+1" and "Sport1+" are other channels, so it stays part of the name
    Quality, // HD, SD, UHD, 4K, ...: the same programme in another picture quality
    Country, // a country, region or language word ("Austria", "Schweiz", "Deutsch", "Europe")
    Filler,  // "TV", "Fernsehen", "Channel": often left out of a name
};

struct NameWord {
    std::string text; // folded: lower case, accents and umlauts removed, a number word as digits
    NameWordKind kind = NameWordKind::Word;
    std::string language; // for a country word: the language of that country ("de"), empty when none
    std::string country;  // for a country word: the country ("at" for "Austria"), empty for a language or region
};

// A channel name taken apart into folded words, with the keys names are compared by.
struct ChannelName {
    std::vector<NameWord> m_words;
    std::string m_language; // the language a country word, an id's top-level domain or feed names; empty: none
    std::string m_country;  // the country they name; empty: none
    bool m_fromId = false;  // made from an XMLTV id rather than a display name

    // Every word joined: blanks and punctuation do not count.
    std::string fullKey() const;
    // Without the quality words.
    std::string baseKey() const;
    // Without quality and country words.
    std::string coreKey() const;
    // The core key also without filler words; empty when too little would be left.
    std::string bareKey() const;
    // The words of the core key.
    std::vector<std::string> coreWords() const;
    bool hasKind(NameWordKind kind) const;
};

// One code point folded for comparing names: lower case, Latin letters without accents ("Ö" gives "o", "ß" gives
// "ss"); empty for controls (the DVB emphasis marks U+0086 and U+0087 among them); a blank for punctuation.
std::string foldCodePoint(char32_t codePoint);

// A display name taken apart. Names are UTF-8; a byte that is not valid UTF-8 is read as Windows-1252.
ChannelName parseChannelName(std::string_view name);
// An XMLTV id as a second name: "DasErste.de@SD" reads as "Das Erste" of language "de" in SD.
ChannelName parseChannelId(std::string_view id);

// The language of a country word or top-level domain ("at" and "Schweiz" give "de"); empty when unknown.
std::string countryLanguage(std::string_view foldedWord);
// The country whose channels a guide of this language is most likely for ("de" for "de"); empty when unknown.
std::string homeCountryOfLanguage(std::string_view language);

} // namespace orvex
