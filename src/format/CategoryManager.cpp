#include "format/CategoryManager.h"

#include "format/FormatText.h"
#include "platform/Platform.h"
#include "text/Ascii.h"
#include "text/Trim.h"
#include "xmltv/StringHelpers.h"

namespace orvex {

namespace {

char LowerAZ(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

void FoldAZ(std::string_view text, std::string& out)
{
    out.assign(text);
    for (char& c : out)
        c = LowerAZ(c);
}

// The pieces of value between the "/" characters, untrimmed; an empty value gives none.
template <typename Sink> void ForEachPiece(std::string_view value, Sink sink)
{
    if (value.empty())
        return;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = value.find('/', start);
        sink(value.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos)
            return;
        start = slash + 1;
    }
}

void SplitNames(const std::string& value, std::vector<std::string>& names)
{
    names.clear();
    ForEachPiece(value, [&names](std::string_view piece) { names.emplace_back(piece); });
}

} // namespace

const std::array<std::uint8_t, GenreCount>& ContentCodes()
{
    static const std::array<std::uint8_t, GenreCount> codes = [] {
        // Level-2 codes defined for each level-1 nibble 1..11.
        constexpr int lastLevel2[] = {0x8, 0x4, 0x3, 0xB, 0x5, 0x6, 0xB, 0x3, 0x7, 0x7, 0x3};
        std::array<std::uint8_t, GenreCount> c{};
        std::size_t i = 0;
        for (int level1 = 1; level1 <= 11; ++level1)
            for (int level2 = 0; level2 <= lastLevel2[level1 - 1]; ++level2)
                c[i++] = static_cast<std::uint8_t>(level1 << 4 | level2);
        return c;
    }();
    return codes;
}

bool TLessTextAZ::operator()(const std::string& a, const std::string& b) const
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(LowerAZ(a[i]));
        const auto y = static_cast<unsigned char>(LowerAZ(b[i]));
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

TCategoryManager::TCategoryManager()
{
    InitializeForNewProgramme();
}

void TCategoryManager::SetETSIGenre(int index, const std::string& value)
{
    if (index < 0 || index >= GenreCount)
        return;
    SplitNames(value, ETSIGenres[static_cast<std::size_t>(index)]);
    FIndexStale = true;
}

void TCategoryManager::SetETSIEnglishGenre(int index, const std::string& value)
{
    if (index < 0 || index >= GenreCount)
        return;
    SplitNames(value, ETSIEnglishGenres[static_cast<std::size_t>(index)]);
    FIndexStale = true;
}

void TCategoryManager::InitializeForNewProgramme()
{
    pValues.clear();
    pEnglishValues.clear();
    HITS.fill(0);
}

void TCategoryManager::Add2(std::string_view value, std::string_view lang)
{
    if (text::SameText(lang, "en")) {
        ForEachPiece(value, [this](std::string_view piece) { pEnglishValues.push_back(piece); });
        return;
    }
    if (OnlyUseLanguageFromLanguageFile && !text::SameText(lang, LanguageFileLanguage))
        return;
    ForEachPiece(value, [this](std::string_view piece) { pValues.push_back(piece); });
}

void TCategoryManager::AppendValue(std::string& out)
{
    ContentFound = 0;
    if (SearchETSI)
        TryFindETSI();
    if (DontAddTextIfETSINumberFound && ContentFound >= 1)
        return;
    const std::size_t start = out.size();
    AppendJoined(out, pValues, "/");
    if (OnlyUseLanguageFromLanguageFile)
        return;
    const std::size_t separator = out.size();
    if (separator > start)
        out += '/';
    AppendJoined(out, pEnglishValues, "/");
    if (out.size() == separator + 1 && separator > start)
        out.resize(separator); // nothing English to join
}

void TCategoryManager::RebuildIndexes()
{
    auto build = [this](const std::array<std::vector<std::string>, GenreCount>& genres, TGenreIndex& index) {
        index.clear();
        for (std::size_t genre = 0; genre < genres.size(); ++genre)
            for (const std::string& name : genres[genre]) {
                FoldAZ(name, FKey);
                index[FKey].push_back(static_cast<std::uint8_t>(genre));
            }
    };
    build(ETSIGenres, FGenreIndex);
    build(ETSIEnglishGenres, FEnglishGenreIndex);
    FIndexStale = false;
}

void TCategoryManager::CountHits(const TTextList& names, const TGenreIndex& index)
{
    for (const std::string& name : names) {
        FoldAZ(name, FKey);
        const auto found = index.find(FKey);
        if (found == index.end()) {
            // Kept whether or not the LOG wants them: the import report lists them.
            ++NoHits[name];
            continue;
        }
        for (const std::uint8_t genre : found->second)
            ++HITS[genre];
    }
}

void TCategoryManager::TryFindETSI()
{
    if (FIndexStale)
        RebuildIndexes();
    CountHits(pEnglishValues, FEnglishGenreIndex);
    CountHits(pValues, FGenreIndex);
    std::size_t best = 0;
    for (std::size_t i = 1; i < HITS.size(); ++i)
        if (HITS[i] > HITS[best])
            best = i;
    if (HITS[best] > 0)
        ContentFound = ContentCodes()[best];
}

std::optional<std::string> logGenreMisses(const TCategoryManager& category,
                                          const std::function<void(const std::string&)>& addMessage)
{
    if (!category.LogGenreSearchResult || !category.SearchETSI)
        return std::nullopt;
    std::string lines;
    for (const auto& [name, count] : category.NoHits) {
        lines += name;
        lines += "\r\n";
    }
    if (category.NoHits.size() > 20) {
        addMessage(std::to_string(category.NoHits.size()) +
                   " Not hitting Genres found, view file NoHits.txt in Orvex Data Folder");
        return "\xEF\xBB\xBF" + lines;
    }
    addMessage("Not hitting Genres:");
    addMessage(std::string(text::TrimSpaceAndControls(lines)));
    return std::nullopt;
}

bool writeNoHitsFile(const std::string& dataFolder, const std::string& content)
{
    return platform::WriteFileAtomically(dataFolder + "NoHits.txt", content);
}

bool ReportGenreMisses(const TCategoryManager& category, const std::string& dataFolder,
                       const std::function<void(const std::string&)>& addMessage)
{
    const std::optional<std::string> content = logGenreMisses(category, addMessage);
    return !content || writeNoHitsFile(dataFolder, *content);
}

} // namespace orvex
