/*
 * Reduces the many spellings of channel names and XMLTV ids to comparable keys. Both take the same
 * path: decode to code points, fold and split into words, part off number words at word ends, then
 * classify the words and store them in a ChannelName. The key methods join different selections of
 * word kinds, so two spellings match when the joined texts are equal. parseChannelId first takes
 * off the feed after "@" and a known ending after the last dot, and a language found there
 * outranks one from the words.
 */
#include "pairing/ChannelNames.h"

#include "text/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace orvex {

namespace {

// Latin letters with accents, by code point range, and the plain letters they fold to. Enough for the names of
// European channel lists; letters of other scripts are only lower-cased.
struct FoldRange {
    char32_t from;
    char32_t to;
    const char* text;
};

// Searched from the top, the first match wins. The multiplication and division signs, 0xD7 and
// 0xF7, have no entry; foldCodePoint turns them into blanks.
constexpr std::array kFoldRanges = {
    FoldRange{0xC0, 0xC5, "a"},    FoldRange{0xC6, 0xC6, "ae"},  FoldRange{0xC7, 0xC7, "c"},
    FoldRange{0xC8, 0xCB, "e"},    FoldRange{0xCC, 0xCF, "i"},   FoldRange{0xD0, 0xD0, "d"},
    FoldRange{0xD1, 0xD1, "n"},    FoldRange{0xD2, 0xD6, "o"},   FoldRange{0xD8, 0xD8, "o"},
    FoldRange{0xD9, 0xDC, "u"},    FoldRange{0xDD, 0xDD, "y"},   FoldRange{0xDE, 0xDE, "th"},
    FoldRange{0xDF, 0xDF, "ss"},   FoldRange{0xE0, 0xE5, "a"},   FoldRange{0xE6, 0xE6, "ae"},
    FoldRange{0xE7, 0xE7, "c"},    FoldRange{0xE8, 0xEB, "e"},   FoldRange{0xEC, 0xEF, "i"},
    FoldRange{0xF0, 0xF0, "d"},    FoldRange{0xF1, 0xF1, "n"},   FoldRange{0xF2, 0xF6, "o"},
    FoldRange{0xF8, 0xF8, "o"},    FoldRange{0xF9, 0xFC, "u"},   FoldRange{0xFD, 0xFD, "y"},
    FoldRange{0xFE, 0xFE, "th"},   FoldRange{0xFF, 0xFF, "y"},   FoldRange{0x100, 0x105, "a"},
    FoldRange{0x106, 0x10D, "c"},  FoldRange{0x10E, 0x111, "d"}, FoldRange{0x112, 0x11B, "e"},
    FoldRange{0x11C, 0x123, "g"},  FoldRange{0x124, 0x127, "h"}, FoldRange{0x128, 0x131, "i"},
    FoldRange{0x132, 0x133, "ij"}, FoldRange{0x134, 0x135, "j"}, FoldRange{0x136, 0x138, "k"},
    FoldRange{0x139, 0x142, "l"},  FoldRange{0x143, 0x14B, "n"}, FoldRange{0x14C, 0x151, "o"},
    FoldRange{0x152, 0x153, "oe"}, FoldRange{0x154, 0x159, "r"}, FoldRange{0x15A, 0x161, "s"},
    FoldRange{0x162, 0x167, "t"},  FoldRange{0x168, 0x173, "u"}, FoldRange{0x174, 0x175, "w"},
    FoldRange{0x176, 0x178, "y"},  FoldRange{0x179, 0x17E, "z"}, FoldRange{0x17F, 0x17F, "s"},
    FoldRange{0x218, 0x219, "s"},  FoldRange{0x21A, 0x21B, "t"},
};

bool isUpperLetter(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
           (c >= 0x100 && c <= 0x17F && c % 2 == 0) || (c >= 0x391 && c <= 0x3A9) || (c >= 0x400 && c <= 0x42F);
}

bool isLowerLetter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7) ||
           (c >= 0x100 && c <= 0x17F && c % 2 == 1) || (c >= 0x3B1 && c <= 0x3C9) || (c >= 0x430 && c <= 0x45F);
}

bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// Decodes UTF-8; a byte that starts no valid sequence is read as Windows-1252 (lists from old receivers).
std::u32string decode(std::string_view text)
{
    return text::decodeUtf8(text, text::windows1252CodePoint, true);
}

// Number words of the languages of European lists and Roman numerals, as digits.
const char* numberWord(std::string_view w)
{
    // Entries are in folded form: "fünf" and "fuenf" both arrive here as "funf".
    static constexpr std::array<std::pair<std::string_view, const char*>, 29> kWords = {{
        {"eins", "1"}, {"one", "1"},    {"uno", "1"},   {"zwei", "2"},    {"two", "2"},     {"deux", "2"},
        {"due", "2"},  {"dos", "2"},    {"drei", "3"},  {"three", "3"},   {"trois", "3"},   {"tre", "3"},
        {"tres", "3"}, {"vier", "4"},   {"four", "4"},  {"funf", "5"},    {"five", "5"},    {"sechs", "6"},
        {"six", "6"},  {"sieben", "7"}, {"seven", "7"}, {"acht", "8"},    {"eight", "8"},   {"neun", "9"},
        {"nine", "9"}, {"zehn", "10"},  {"ten", "10"},  {"eleven", "11"}, {"twelve", "12"},
    }};
    for (const auto& [word, digits] : kWords)
        if (word == w)
            return digits;
    return nullptr;
}

// Roman numerals, only as words of their own: "ORF III", "ATV II", "Sky Cinema I" (V and X name too much else).
const char* romanNumeral(std::string_view w)
{
    static constexpr std::array<std::pair<std::string_view, const char*>, 7> kNumerals = {{
        {"i", "1"},
        {"ii", "2"},
        {"iii", "3"},
        {"iv", "4"},
        {"vi", "6"},
        {"vii", "7"},
        {"viii", "8"},
    }};
    for (const auto& [numeral, digits] : kNumerals)
        if (numeral == w)
            return digits;
    return nullptr;
}

struct CountryWord {
    std::string_view word;
    std::string_view language;
    std::string_view country; // empty for a language or a region of several countries
};

// Country, region and language words, and the top-level domains ids end with. "international" and "europe" name
// no language.
constexpr std::array<CountryWord, 58> kCountryWords = {{
    {"de", "de", "de"},          {"deutschland", "de", "de"}, {"germany", "de", "de"},     {"deutsch", "de", ""},
    {"german", "de", ""},        {"at", "de", "at"},          {"austria", "de", "at"},     {"osterreich", "de", "at"},
    {"ch", "de", "ch"},          {"schweiz", "de", "ch"},     {"suisse", "de", "ch"},      {"svizzera", "de", "ch"},
    {"switzerland", "de", "ch"}, {"fr", "fr", "fr"},          {"france", "fr", "fr"},      {"francais", "fr", ""},
    {"french", "fr", ""},        {"be", "nl", "be"},          {"belgie", "nl", "be"},      {"belgique", "fr", "be"},
    {"nl", "nl", "nl"},          {"nederland", "nl", "nl"},   {"netherlands", "nl", "nl"}, {"holland", "nl", "nl"},
    {"it", "it", "it"},          {"italia", "it", "it"},      {"italy", "it", "it"},       {"italiano", "it", ""},
    {"es", "es", "es"},          {"espana", "es", "es"},      {"spain", "es", "es"},       {"espanol", "es", ""},
    {"pt", "pt", "pt"},          {"portugal", "pt", "pt"},    {"uk", "en", "gb"},          {"gb", "en", "gb"},
    {"english", "en", ""},       {"us", "en", "us"},          {"usa", "en", "us"},         {"pl", "pl", "pl"},
    {"polska", "pl", "pl"},      {"poland", "pl", "pl"},      {"tr", "tr", "tr"},          {"turkiye", "tr", "tr"},
    {"turkey", "tr", "tr"},      {"cz", "cs", "cz"},          {"cesko", "cs", "cz"},       {"hu", "hu", "hu"},
    {"magyar", "hu", "hu"},      {"ru", "ru", "ru"},          {"russia", "ru", "ru"},      {"russki", "ru", ""},
    {"europe", "", ""},          {"europa", "", ""},          {"international", "", ""},   {"intl", "", ""},
    {"world", "", ""},           {"global", "", ""},
}};

const CountryWord* findCountry(std::string_view w)
{
    for (const auto& country : kCountryWords)
        if (country.word == w)
            return &country;
    return nullptr;
}

bool isQualityWord(std::string_view w)
{
    return w == "hd" || w == "sd" || w == "uhd" || w == "fhd" || w == "hq" || w == "4k" || w == "8k" || w == "hevc";
}

bool isFillerWord(std::string_view w)
{
    return w == "tv" || w == "television" || w == "fernsehen" || w == "channel" || w == "the";
}

bool isJoinerWord(std::string_view w)
{
    return w == "und" || w == "and" || w == "et";
}

bool allDigits(std::string_view w)
{
    // An empty text is no number; without the first test all_of would accept it.
    return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// ö, oe and o compare equal: the two-letter spellings of umlauts fold like the letters themselves.
std::string foldUmlautSpellings(std::string w)
{
    std::string out;
    out.reserve(w.size());
    for (std::size_t i = 0; i < w.size(); ++i) {
        out += w[i];
        // The "e" is dropped in other words too, so "blue" becomes "blu". Comparing still works,
        // because the names on both sides pass through the same step.
        if ((w[i] == 'a' || w[i] == 'o' || w[i] == 'u') && i + 1 < w.size() && w[i + 1] == 'e')
            ++i;
    }
    return out;
}

// Gives one folded word its kind and the text that goes into the keys. "+" and "plus" both become
// "plus", and number words become digits, so "ORF eins", "ORF I" and "ORF 1" share the key "orf1".
// separate tells that the word began after a blank or punctuation, lastWord that it closes a name
// of more than one word.
NameWord classify(std::string text, bool separate, bool lastWord)
{
    NameWord word;
    if (text == "+" || text == "plus") {
        word.text = "plus";
        word.kind = NameWordKind::Plus;
        return word;
    }
    // Numerals count only in words that stood apart: "ORF III" ends in 3, but the "I" split off
    // "SkyI" at its capital stays a word.
    const char* digits = separate ? romanNumeral(text) : nullptr;
    if (!digits)
        digits = numberWord(text);
    if (digits) {
        word.text = digits;
        word.kind = NameWordKind::Number;
        return word;
    }
    if (const CountryWord* country = findCountry(text)) {
        word.text = std::move(text);
        word.kind = NameWordKind::Country;
        word.language = std::string(country->language);
        word.country = std::string(country->country);
        return word;
    }
    // "SAT.1 A", "SUPER RTL A": a closing "A" names the Austrian version.
    if (lastWord && separate && text == "a") {
        word.text = std::move(text);
        word.kind = NameWordKind::Country;
        word.language = "de";
        word.country = "at";
        return word;
    }
    word.kind = isQualityWord(text)  ? NameWordKind::Quality
                : isFillerWord(text) ? NameWordKind::Filler
                : allDigits(text)    ? NameWordKind::Number
                                     : NameWordKind::Word;
    word.text = std::move(text);
    return word;
}

struct SplitWord {
    std::string text;
    bool separate = true; // begins after a blank or punctuation, not at a change of letter case
};

// Splits the decoded name into words: at blanks and punctuation, before a "+", and where the letter case changes
// inside a word ("DasErste", "SRFernsehen", "SAT1Gold").
std::vector<SplitWord> splitWords(const std::u32string& name)
{
    std::vector<SplitWord> words;
    std::string current;
    bool separate = true;
    // Ends the current word and presets the next one as separate. The case split below must
    // therefore set separate to false after this call, not before it. The clear is needed because
    // a moved-from string has no defined content.
    const auto flush = [&] {
        if (!current.empty())
            words.push_back({std::move(current), separate});
        current.clear();
        separate = true;
    };
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char32_t c = name[i];
        if (c == U'+') {
            // The plus sign is a word of its own: "Sky+1" gives "sky", "+" and "1".
            flush();
            words.push_back({"+", true});
            continue;
        }
        const std::string folded = foldCodePoint(c);
        // Control characters vanish without ending the word, so a DVB emphasis mark inside a name
        // does not split it.
        if (folded.empty())
            continue;
        if (folded == " ") {
            flush();
            continue;
        }
        // Three patterns start a new word: a capital after a small letter ("DasErste"), a capital
        // between a digit and a small letter ("SAT1Gold"), and a capital after two others and
        // before a small letter, so "SRFernsehen" gives "sr" and "fernsehen". The tests look at
        // the original letters, because folding has already lost the case.
        if (i > 0 && !current.empty()) {
            const char32_t prev = name[i - 1];
            const bool next = i + 1 < name.size() && isLowerLetter(name[i + 1]);
            // An upper-case letter after digits starts a word only before lower case: "SAT1Gold", not "4K".
            if (isUpperLetter(c) && (isLowerLetter(prev) || (isDigit(prev) && next) ||
                                     (isUpperLetter(prev) && next && i >= 2 && isUpperLetter(name[i - 2])))) {
                flush();
                separate = false;
            }
        }
        current += folded;
    }
    flush();
    return words;
}

// A word that ends in a number word ("RTLZWEI", "kabeleins", "SRFzwei") is the name and the number. Only the
// longer number words, so that few other words end in one.
std::vector<SplitWord> splitNumberEndings(const std::vector<SplitWord>& texts)
{
    static constexpr std::array<std::string_view, 9> kEndings = {"eins",  "zwei",   "drei", "vier", "funf",
                                                                 "sechs", "sieben", "neun", "zehn"};
    std::vector<SplitWord> out;
    for (const SplitWord& w : texts) {
        bool split = false;
        for (const std::string_view ending : kEndings) {
            const std::string& t = w.text;
            // A word that is nothing but the ending stays whole, and so does one with a digit
            // right before the ending.
            if (t.size() <= ending.size() || t.compare(t.size() - ending.size(), ending.size(), ending) != 0 ||
                isDigit(static_cast<unsigned char>(t[t.size() - ending.size() - 1])))
                continue;
            const std::string head = t.substr(0, t.size() - ending.size());
            // Three bytes or more count as a name: "rtlzwei" gives "rtl" and "zwei". A shorter
            // head in a word that stood apart, as in "abzwei", leaves the word whole.
            if (head.size() >= 3) {
                out.push_back({head, w.separate});
            } else if (!w.separate && !out.empty()) {
                // "SRFzwei" was split as "SR" "Fzwei": the letter belongs to the name before.
                out.back().text += head;
            } else {
                continue;
            }
            out.push_back({std::string(ending), false});
            split = true;
            break;
        }
        if (!split)
            out.push_back(w);
    }
    return out;
}

ChannelName fromWords(const std::vector<SplitWord>& splitTexts)
{
    const std::vector<SplitWord> texts = splitNumberEndings(splitTexts);
    ChannelName name;
    std::vector<std::pair<std::size_t, std::string>> spelledNumbers; // number words as they were spelled
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::string text = foldUmlautSpellings(texts[i].text);
        // "Tom und Jerry" and "Tom & Jerry" give the same words, because "&" has already become a
        // blank.
        if (isJoinerWord(text))
            continue;
        // Kept because classify takes the text over and replaces a number word by its digits.
        std::string spelled = text;
        NameWord word = classify(std::move(text), texts[i].separate, i + 1 == texts.size() && i > 0);
        // Records the position the word is about to get in m_words, so this must run before the
        // push_back below. Numbers written in digits are not recorded.
        if (word.kind == NameWordKind::Number && !allDigits(spelled))
            spelledNumbers.emplace_back(name.m_words.size(), std::move(spelled));
        // Language and country are filled separately, each by the first country word that has one:
        // "Deutsch Austria" gets "de" from the first word and "at" from the second.
        if (word.kind == NameWordKind::Country && name.m_language.empty())
            name.m_language = word.language;
        if (word.kind == NameWordKind::Country && name.m_country.empty())
            name.m_country = word.country;
        name.m_words.push_back(std::move(word));
    }
    // A name whose only own word is a number word ("ONE HD") is that word, not a number any "1" would match.
    const auto own = std::count_if(name.m_words.begin(), name.m_words.end(), [](const NameWord& w) {
        return w.kind == NameWordKind::Word || w.kind == NameWordKind::Number || w.kind == NameWordKind::Plus;
    });
    // "ONE HD" goes back from "1" to "one", while "ORF eins" has two own words and keeps its "1".
    // With one own word and one recorded number, the record must be that word.
    if (own == 1 && spelledNumbers.size() == 1) {
        NameWord& word = name.m_words[spelledNumbers.front().first];
        word.text = std::move(spelledNumbers.front().second);
        word.kind = NameWordKind::Word;
    }
    return name;
}

std::string joinWords(const std::vector<NameWord>& words, bool (*keep)(const NameWord&))
{
    // No separator goes between the words, so "Das Erste" and "DasErste" both give "daserste".
    std::string key;
    for (const NameWord& w : words)
        if (keep(w))
            key += w.text;
    return key;
}

} // namespace

// The result steers splitWords: an empty string drops the character, a single blank ends the word,
// and anything else is added to it. It can be longer than one letter, such as "ss" for "ß", and is
// UTF-8.
std::string foldCodePoint(char32_t c)
{
    if (c < 0x80) {
        if (c >= U'A' && c <= U'Z')
            return std::string(1, static_cast<char>(c - U'A' + U'a'));
        if ((c >= U'a' && c <= U'z') || isDigit(c))
            return std::string(1, static_cast<char>(c));
        return c < 0x20 || c == 0x7F ? std::string() : std::string(" ");
    }
    if (c < 0xA0)
        return {}; // C1 controls: the DVB emphasis marks and their kin
    for (const FoldRange& r : kFoldRanges)
        if (c >= r.from && c <= r.to)
            return r.text;
    // Reached only by code points without a fold range. No-break space and Latin-1 signs, the
    // multiplication and division signs, and general and CJK punctuation separate words.
    if (c < 0xC0 || c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F))
        return " ";
    char32_t lower = c;
    // Greek capitals and the Cyrillic ones from 0x410 lie 0x20 below their small letters (0x410
    // becomes 0x430); those from 0x400 to 0x40F lie 0x50 below (0x401 becomes 0x451). Other
    // characters pass unchanged.
    if ((c >= 0x391 && c <= 0x3A9) || (c >= 0x410 && c <= 0x42F))
        lower = c + 0x20;
    else if (c >= 0x400 && c <= 0x40F)
        lower = c + 0x50;
    std::string out;
    text::appendUtf8(out, lower);
    return out;
}

// The strictest key, made of all the words: "RTL HD Austria" gives "rtlhdaustria" here,
// "rtlaustria" in baseKey and "rtl" in coreKey.
std::string ChannelName::fullKey() const
{
    return joinWords(m_words, [](const NameWord&) { return true; });
}

std::string ChannelName::baseKey() const
{
    return joinWords(m_words, [](const NameWord& w) { return w.kind != NameWordKind::Quality; });
}

std::string ChannelName::coreKey() const
{
    // A name of quality words alone, such as "HD", still ends in an empty key, because baseKey
    // leaves those out too.
    std::string key = joinWords(
        m_words, [](const NameWord& w) { return w.kind != NameWordKind::Quality && w.kind != NameWordKind::Country; });
    // A name of nothing but such words ("HD Austria") keeps them rather than matching every other such name.
    return key.empty() ? baseKey() : key;
}

// Drops filler words as well: "RTL Television" has the core key "rtltelevision" and the bare key
// "rtl". The result is empty when it would only repeat coreKey, and when fewer than two bytes
// remain, as with the "5" of "TV 5".
std::string ChannelName::bareKey() const
{
    std::string key = joinWords(m_words, [](const NameWord& w) {
        return w.kind == NameWordKind::Word || w.kind == NameWordKind::Number || w.kind == NameWordKind::Plus;
    });
    return key.size() < 2 || key == coreKey() ? std::string() : key;
}

std::vector<std::string> ChannelName::coreWords() const
{
    std::vector<std::string> out;
    for (const NameWord& w : m_words)
        if (w.kind != NameWordKind::Quality && w.kind != NameWordKind::Country)
            out.push_back(w.text);
    // Falls back to all the words, where coreKey falls back to baseKey: "HD Austria" gives "hd"
    // and "austria" here, but the key "austria" there.
    if (out.empty())
        for (const NameWord& w : m_words)
            out.push_back(w.text);
    return out;
}

bool ChannelName::hasKind(NameWordKind kind) const
{
    return std::any_of(m_words.begin(), m_words.end(), [kind](const NameWord& w) { return w.kind == kind; });
}

ChannelName parseChannelName(std::string_view name)
{
    return fromWords(splitWords(decode(name)));
}

ChannelName parseChannelId(std::string_view id)
{
    std::string language;
    std::string country;
    std::vector<SplitWord> feedWords;
    // "@SD", "@HD": the feed's quality; "@Plus1": the channel an hour later; "@France": the feed of a country.
    if (const auto at = id.rfind('@'); at != std::string_view::npos) {
        std::string feed;
        for (const char32_t c : decode(id.substr(at + 1)))
            feed += foldCodePoint(c);
        // The feed is cut off whether or not it is recognised below, so a quality such as "@HD"
        // leaves no trace in the words.
        id = id.substr(0, at);
        if (feed.rfind("plus", 0) == 0 && feed.size() > 4 && allDigits(feed.substr(4))) {
            // These are the words that a name with "+1" yields, so "Sat1.de@Plus1" and "SAT.1 +1"
            // share the key "sat1plus1".
            feedWords = {{"+", true}, {feed.substr(4), true}};
        } else if (const CountryWord* feedCountry = findCountry(feed)) {
            language = std::string(feedCountry->language);
            country = std::string(feedCountry->country);
        }
    }
    // "DasErste.de": a top-level domain after the last dot names the country.
    if (const auto dot = id.rfind('.'); dot != std::string_view::npos && dot > 0) {
        const std::string_view tld = id.substr(dot + 1);
        // Longer endings are no domain, so "RTL.Nitro" keeps its last part.
        const bool letters = tld.size() >= 2 && tld.size() <= 3 && std::all_of(tld.begin(), tld.end(), [](char c) {
                                 return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                             });
        if (letters) {
            std::string lowered;
            for (const char c : tld)
                lowered += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            // A language from the feed has precedence: "DasErste.de@France" gets "fr", though its
            // ".de" is still cut off below.
            if (const CountryWord* tldCountry = findCountry(lowered); tldCountry && language.empty()) {
                language = std::string(tldCountry->language);
                country = std::string(tldCountry->country);
            }
            // An ending that is neither a country word nor one of these four stays part of the
            // name.
            if (findCountry(lowered) || lowered == "tv" || lowered == "com" || lowered == "net" || lowered == "org")
                id = id.substr(0, dot);
        }
    }
    std::vector<SplitWord> texts = splitWords(decode(id));
    // Appended after the split, so that the feed words follow those of the id, where a name has
    // its "+1".
    texts.insert(texts.end(), feedWords.begin(), feedWords.end());
    ChannelName name = fromWords(texts);
    name.m_fromId = true;
    // Replaces what fromWords took from the words. The country goes along with the language even
    // when it is empty; without a language from feed or ending, the values from the words stay.
    if (!language.empty()) {
        name.m_language = language;
        name.m_country = country;
    }
    return name;
}

std::string homeCountryOfLanguage(std::string_view language)
{
    // One country per language, so "de" gives Germany although Austria and Switzerland use it too;
    // a language outside the list gives an empty string.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kHomes = {{
        {"de", "de"},
        {"fr", "fr"},
        {"it", "it"},
        {"es", "es"},
        {"nl", "nl"},
        {"pl", "pl"},
        {"pt", "pt"},
        {"tr", "tr"},
        {"cs", "cz"},
        {"hu", "hu"},
        {"ru", "ru"},
        {"en", "gb"},
        {"da", "dk"},
    }};
    for (const auto& [lang, home] : kHomes)
        if (lang == language)
            return std::string(home);
    return {};
}

std::string countryLanguage(std::string_view foldedWord)
{
    // The word must already be folded, as the table is compared exactly. An empty result means an
    // unknown word or one that names no language, such as "europe".
    const CountryWord* country = findCountry(foldedWord);
    return country ? std::string(country->language) : std::string();
}

} // namespace orvex
