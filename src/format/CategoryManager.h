#pragma once

// Classes here still expose data members; remove this pair once they are private.
// NOLINTBEGIN(misc-non-private-member-variables-in-classes)

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "format/InfoManagers.h"

namespace orvex {

// The 79 content codes of ETSI EN 300 468 for the level-1 nibbles 1 to 11, ascending; a code's position is its
// genre index (0 is 0x10, 78 is 0xB3).
inline constexpr int kGenreCount = 79;
const std::array<std::uint8_t, kGenreCount>& contentCodes();

// Orders texts ignoring the case of A-Z; two texts that differ only so are the same entry.
struct LessTextAZ {
    bool operator()(const std::string& a, const std::string& b) const;
};

// The "category" elements of a programme: the genre text of item 1027 and the search for the content code that the
// categories hit most often among the genre names of the language files.
class CategoryManager : public CustomInfoManager {
public:
    std::string m_languageFileLanguage;
    bool m_searchETSI = false;
    bool m_dontAddTextIfETSINumberFound = false;
    bool m_onlyUseLanguageFromLanguageFile = false;
    bool m_logGenreSearchResult = false;
    // Genre names per genre index; changed only through SetETSIGenre / SetETSIEnglishGenre.
    std::array<std::vector<std::string>, kGenreCount> m_etsiGenres;
    std::array<std::vector<std::string>, kGenreCount> m_etsiEnglishGenres;
    std::array<std::uint32_t, kGenreCount> m_hits{};
    int m_contentFound = 0;
    TextList m_pValues;
    TextList m_pEnglishValues;
    // Category names of the current file that hit no genre name, each with how often it came; sorted ignoring case,
    // names that differ only in case counted as one.
    std::map<std::string, std::uint64_t, LessTextAZ> m_noHits;

    CategoryManager();

    // The names of a genre index become the pieces of value cut at every "/" (not trimmed; "" gives none).
    void setETSIGenre(int index, const std::string& value);
    void setETSIEnglishGenre(int index, const std::string& value);

    void initializeForNewFile() { m_noHits.clear(); }
    void initializeForNewProgramme();
    // One "category" element: English ones (lang en) go apart; others only in the language file's language when
    // OnlyUseLanguageFromLanguageFile.
    void add2(std::string_view value, std::string_view lang);
    // The genre text; runs the search when SearchETSI and sets ContentFound.
    void appendValue(std::string& out) override;
    // Adds the hits of every category to HITS and sets ContentFound to the code with most hits (lowest on a tie).
    void tryFindETSI();

private:
    using GenreIndex = std::unordered_map<std::string, std::vector<std::uint8_t>>;
    // Per name folded to lower case A-Z: the genre index of every equal name, with repeats, ascending.
    // Built from the name tables on the first search after they changed.
    GenreIndex m_genreIndex, m_englishGenreIndex;
    bool m_indexStale = true;
    std::string m_key;
    // The genres with a hit in HITS since the programme began.
    std::vector<std::uint8_t> m_hitGenres;

    void rebuildIndexes();
    void countHits(const TextList& names, const GenreIndex& index);
};

// The no-hit report at the end of a file, when both the search and its logging are on: with more than 20 names the
// list goes to dataFolder + "NoHits.txt" (UTF-8 with byte-order mark, one name per line) and its count to the log;
// else "Not hitting Genres:" and the names, one per line, go to the log. Returns false when the file could not be
// written (the log line is added anyway).
bool reportGenreMisses(const CategoryManager& category, const std::string& dataFolder,
                       const std::function<void(const std::string&)>& addMessage);
// The report's log lines alone, for a file whose import is not yet certain: returns what NoHits.txt is to hold once
// the file is imported, nullopt when the report writes no file.
std::optional<std::string> logGenreMisses(const CategoryManager& category,
                                          const std::function<void(const std::string&)>& addMessage);
// Writes what logGenreMisses returned; false when the file could not be written.
bool writeNoHitsFile(const std::string& dataFolder, const std::string& content);

} // namespace orvex
// NOLINTEND(misc-non-private-member-variables-in-classes)
