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
inline constexpr int GenreCount = 79;
const std::array<std::uint8_t, GenreCount>& ContentCodes();

// Orders texts ignoring the case of A-Z; two texts that differ only so are the same entry.
struct TLessTextAZ {
    bool operator()(const std::string& a, const std::string& b) const;
};

// The "category" elements of a programme: the genre text of item 1027 and the search for the content code that the
// categories hit most often among the genre names of the language files.
class TCategoryManager : public TCustomInfoManager {
public:
    std::string LanguageFileLanguage;
    bool SearchETSI = false;
    bool DontAddTextIfETSINumberFound = false;
    bool OnlyUseLanguageFromLanguageFile = false;
    bool LogGenreSearchResult = false;
    // Genre names per genre index; changed only through SetETSIGenre / SetETSIEnglishGenre.
    std::array<std::vector<std::string>, GenreCount> ETSIGenres;
    std::array<std::vector<std::string>, GenreCount> ETSIEnglishGenres;
    std::array<std::uint32_t, GenreCount> HITS{};
    int ContentFound = 0;
    TTextList pValues;
    TTextList pEnglishValues;
    // Category names of the current file that hit no genre name, each with how often it came; sorted ignoring case,
    // names that differ only in case counted as one.
    std::map<std::string, std::uint64_t, TLessTextAZ> NoHits;

    TCategoryManager();

    // The names of a genre index become the pieces of value cut at every "/" (not trimmed; "" gives none).
    void SetETSIGenre(int index, const std::string& value);
    void SetETSIEnglishGenre(int index, const std::string& value);

    void InitializeForNewFile() { NoHits.clear(); }
    void InitializeForNewProgramme();
    // One "category" element: English ones (lang en) go apart; others only in the language file's language when
    // OnlyUseLanguageFromLanguageFile.
    void Add2(std::string_view value, std::string_view lang);
    // The genre text; runs the search when SearchETSI and sets ContentFound.
    void AppendValue(std::string& out) override;
    // Adds the hits of every category to HITS and sets ContentFound to the code with most hits (lowest on a tie).
    void TryFindETSI();

private:
    using TGenreIndex = std::unordered_map<std::string, std::vector<std::uint8_t>>;
    // Per name folded to lower case A-Z: the genre index of every equal name, with repeats, ascending.
    // Built from the name tables on the first search after they changed.
    TGenreIndex FGenreIndex, FEnglishGenreIndex;
    bool FIndexStale = true;
    std::string FKey;

    void RebuildIndexes();
    void CountHits(const TTextList& names, const TGenreIndex& index);
};

// The no-hit report at the end of a file, when both the search and its logging are on: with more than 20 names the
// list goes to dataFolder + "NoHits.txt" (UTF-8 with byte-order mark, one name per line) and its count to the log;
// else "Not hitting Genres:" and the names, one per line, go to the log. Returns false when the file could not be
// written (the log line is added anyway).
bool ReportGenreMisses(const TCategoryManager& category, const std::string& dataFolder,
                       const std::function<void(const std::string&)>& addMessage);
// The report's log lines alone, for a file whose import is not yet certain: returns what NoHits.txt is to hold once
// the file is imported, nullopt when the report writes no file.
std::optional<std::string> logGenreMisses(const TCategoryManager& category,
                                          const std::function<void(const std::string&)>& addMessage);
// Writes what logGenreMisses returned; false when the file could not be written.
bool writeNoHitsFile(const std::string& dataFolder, const std::string& content);

} // namespace orvex
// NOLINTEND(misc-non-private-member-variables-in-classes)
