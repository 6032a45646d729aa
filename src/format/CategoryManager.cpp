/*
 * Collects the category names of one programme, joins them into text and looks for the genre code
 * that fits them best. Names arrive through add2 in an English and a general list; appendValue
 * searches first, because a code that was found may suppress the text. The search uses folded-name
 * indexes that are rebuilt only after a genre setter has marked them stale.
 * initializeForNewProgramme must run between programmes, since names and hit counts add up until
 * then, while the names without a hit are kept across programmes for the closing report.
 */
#include "format/CategoryManager.h"

#include "format/FormatText.h"
#include "platform/Platform.h"
#include "text/Ascii.h"
#include "text/Trim.h"
#include "xmltv/StringHelpers.h"

namespace orvex {

namespace {

char lowerAZ(char c)
{
    // Only A-Z change, whatever the locale, so the bytes of UTF-8 letters beyond ASCII pass
    // through untouched.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

void foldAZ(std::string_view text, std::string& out)
{
    out.assign(text);
    for (char& c : out)
        c = lowerAZ(c);
}

// The pieces of value between the "/" characters, untrimmed; an empty value gives none.
template <typename Sink> void forEachPiece(std::string_view value, Sink sink)
{
    if (value.empty())
        return;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = value.find('/', start);
        // Empty pieces are passed on as well: "A//B/" gives "A", "", "B" and "".
        sink(value.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos)
            return;
        start = slash + 1;
    }
}

void splitNames(const std::string& value, std::vector<std::string>& names)
{
    names.clear();
    forEachPiece(value, [&names](std::string_view piece) { names.emplace_back(piece); });
}

} // namespace

const std::array<std::uint8_t, kGenreCount>& contentCodes()
{
    // Built once, on first use, in ascending order: indexes 0 to 8 hold 0x10 to 0x18 and index 9
    // holds 0x20. A genre's index in the setters is its index here, so changing the table shifts
    // the meaning of every later index.
    static const std::array<std::uint8_t, kGenreCount> kCodes = [] {
        // Level-2 codes defined for each level-1 nibble 1..11.
        constexpr int kLastLevel2[] = {0x8, 0x4, 0x3, 0xB, 0x5, 0x6, 0xB, 0x3, 0x7, 0x7, 0x3};
        std::array<std::uint8_t, kGenreCount> c{};
        std::size_t i = 0;
        for (int level1 = 1; level1 <= 11; ++level1)
            for (int level2 = 0; level2 <= kLastLevel2[level1 - 1]; ++level2)
                c[i++] = static_cast<std::uint8_t>(level1 << 4 | level2);
        return c;
    }();
    return kCodes;
}

bool LessTextAZ::operator()(const std::string& a, const std::string& b) const
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compared as unsigned bytes, so UTF-8 letters beyond ASCII sort after the ASCII ones.
        // "Film" and "FILM" are equal to this order, and a prefix comes before the longer text.
        const auto x = static_cast<unsigned char>(lowerAZ(a[i]));
        const auto y = static_cast<unsigned char>(lowerAZ(b[i]));
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

CategoryManager::CategoryManager()
{
    initializeForNewProgramme();
}

void CategoryManager::setETSIGenre(int index, const std::string& value)
{
    // An index out of range is ignored and leaves the search index valid.
    if (index < 0 || index >= kGenreCount)
        return;
    splitNames(value, m_etsiGenres[static_cast<std::size_t>(index)]);
    m_indexStale = true;
}

void CategoryManager::setETSIEnglishGenre(int index, const std::string& value)
{
    if (index < 0 || index >= kGenreCount)
        return;
    splitNames(value, m_etsiEnglishGenres[static_cast<std::size_t>(index)]);
    m_indexStale = true;
}

void CategoryManager::initializeForNewProgramme()
{
    m_pValues.clear();
    m_pEnglishValues.clear();
    // Resets only the counters that were touched, which relies on m_hitGenres naming each genre
    // with a count above zero.
    for (const std::uint8_t genre : m_hitGenres)
        m_hits[genre] = 0;
    m_hitGenres.clear();
}

void CategoryManager::add2(std::string_view value, std::string_view lang)
{
    // English names are kept even when only the language file's language is wanted, because the
    // genre search still uses them.
    if (text::sameText(lang, "en")) {
        forEachPiece(value, [this](std::string_view piece) { m_pEnglishValues.pushBack(piece); });
        return;
    }
    if (m_onlyUseLanguageFromLanguageFile && !text::sameText(lang, m_languageFileLanguage))
        return;
    forEachPiece(value, [this](std::string_view piece) { m_pValues.pushBack(piece); });
}

void CategoryManager::appendValue(std::string& out)
{
    // 0 stands for no genre found, so a code from the previous programme must not remain.
    m_contentFound = 0;
    if (m_searchETSI)
        tryFindETSI();
    if (m_dontAddTextIfETSINumberFound && m_contentFound >= 1)
        return;
    const std::size_t start = out.size();
    appendJoined(out, m_pValues, "/");
    // In this mode the English names have served the search only and stay out of the text.
    if (m_onlyUseLanguageFromLanguageFile)
        return;
    const std::size_t separator = out.size();
    if (separator > start)
        out += '/';
    appendJoined(out, m_pEnglishValues, "/");
    // With "Film" and nothing English, the text grows from 4 to 5 characters by the "/" and is cut
    // back to 4. Without general names no "/" was added, so nothing is cut.
    if (out.size() == separator + 1 && separator > start)
        out.resize(separator); // nothing English to join
}

void CategoryManager::rebuildIndexes()
{
    auto build = [this](const std::array<std::vector<std::string>, kGenreCount>& genres, GenreIndex& index) {
        index.clear();
        for (std::size_t genre = 0; genre < genres.size(); ++genre)
            for (const std::string& name : genres[genre]) {
                foldAZ(name, m_key);
                // A name listed under several genres collects all of them, and each one scores
                // when the name occurs.
                index[m_key].push_back(static_cast<std::uint8_t>(genre));
            }
    };
    build(m_etsiGenres, m_genreIndex);
    build(m_etsiEnglishGenres, m_englishGenreIndex);
    m_indexStale = false;
}

void CategoryManager::countHits(const TextList& names, const GenreIndex& index)
{
    for (const std::string& name : names) {
        foldAZ(name, m_key);
        const auto found = index.find(m_key);
        if (found == index.end()) {
            // Kept whether or not the LOG wants them: the import report lists them.
            ++m_noHits[name];
            continue;
        }
        // The first hit enters the genre in m_hitGenres, so it stands there once however often it
        // scores.
        for (const std::uint8_t genre : found->second)
            if (m_hits[genre]++ == 0)
                m_hitGenres.push_back(genre);
    }
}

void CategoryManager::tryFindETSI()
{
    if (m_indexStale)
        rebuildIndexes();
    countHits(m_pEnglishValues, m_englishGenreIndex);
    countHits(m_pValues, m_genreIndex);
    // The lowest genre of the highest count; only the genres hit can have it.
    std::size_t best = 0;
    // With genre 5 hit twice, genre 3 twice and genre 9 once, genre 3 wins. The tie rule makes the
    // result independent of the order in which genres were hit.
    for (const std::uint8_t genre : m_hitGenres)
        if (m_hits[genre] > m_hits[best] || (m_hits[genre] == m_hits[best] && genre < best))
            best = genre;
    // best is 0 even when nothing was hit, so the count decides whether genre 0 really won.
    if (m_hits[best] > 0)
        m_contentFound = contentCodes()[best];
}

std::optional<std::string> logGenreMisses(const CategoryManager& category,
                                          const std::function<void(const std::string&)>& addMessage)
{
    if (!category.m_logGenreSearchResult || !category.m_searchETSI)
        return std::nullopt;
    std::string lines;
    for (const auto& [name, count] : category.m_noHits) {
        lines += name;
        lines += "\r\n";
    }
    // Up to 20 names go into the message itself; from 21 on, the message only points to the file
    // and the caller gets its content.
    if (category.m_noHits.size() > 20) {
        addMessage(std::to_string(category.m_noHits.size()) +
                   " Not hitting Genres found, view file NoHits.txt in Orvex Data Folder");
        // The UTF-8 byte order mark goes in front so that editors recognise the encoding.
        return "\xEF\xBB\xBF" + lines;
    }
    addMessage("Not hitting Genres:");
    addMessage(std::string(text::trimSpaceAndControls(lines)));
    return std::nullopt;
}

bool writeNoHitsFile(const std::string& dataFolder, const std::string& content)
{
    // The name is appended directly, so dataFolder must end with "/".
    return platform::writeFileAtomically(dataFolder + "NoHits.txt", content);
}

bool reportGenreMisses(const CategoryManager& category, const std::string& dataFolder,
                       const std::function<void(const std::string&)>& addMessage)
{
    const std::optional<std::string> content = logGenreMisses(category, addMessage);
    // True also when there was nothing to write; false means only that writing the file failed.
    return !content || writeNoHitsFile(dataFolder, *content);
}

} // namespace orvex
