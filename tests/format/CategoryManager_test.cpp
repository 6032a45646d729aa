/*
 * Checks how programme categories become a genre text and a content code, and how names without a
 * match are reported. Categories are added per programme, and asking for the value both builds the
 * text and runs the search, so the code found is meaningful after that call. Hits add up over
 * repeated calls until the next programme starts, while the list of unmatched names lasts until
 * the next file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "format/CategoryManager.h"
#include "support/TempDir.h"

namespace orvex {
namespace {

// Turns a content code into its position in the table, which is how genre names and hit counters
// are addressed: 0x10 gives 0 and 0x20 gives 9. A code outside the table gives -1, which must not
// be used as an index.
int indexOf(int code)
{
    for (int i = 0; i < kGenreCount; ++i)
        if (contentCodes()[static_cast<std::size_t>(i)] == code)
            return i;
    return -1;
}

// English names for movie/drama, detective and comedy; German names for movie/drama and comedy.
CategoryManager makeManager()
{
    // The slash separates alternative names for one code. "Movie" stands under both 0x10 and 0x14,
    // which the cases with several hits rely on.
    CategoryManager c;
    c.m_languageFileLanguage = "de";
    c.m_searchETSI = true;
    c.setETSIEnglishGenre(indexOf(0x10), "Movie/Drama");
    c.setETSIEnglishGenre(indexOf(0x11), "Crime/Thriller");
    c.setETSIEnglishGenre(indexOf(0x14), "Comedy/Movie");
    c.setETSIGenre(indexOf(0x10), "Spielfilm/Krimi");
    c.setETSIGenre(indexOf(0x14), "Komödie");
    return c;
}

TEST(CategoryManager, ContentCodesAreTheEtsiLevelOneToElevenCodes)
{
    const auto& codes = contentCodes();
    EXPECT_EQ(codes.front(), 0x10);
    EXPECT_EQ(codes[8], 0x18);
    EXPECT_EQ(codes[9], 0x20);
    EXPECT_EQ(codes[38], 0x62);
    EXPECT_EQ(codes.back(), 0xB3);
    // Strictly rising codes also rule out duplicates, so the first match in indexOf is the sole
    // one.
    for (std::size_t i = 1; i < codes.size(); ++i)
        EXPECT_LT(codes[i - 1], codes[i]);
}

TEST(CategoryManager, SearchAcrossEnglishAndLanguageNames)
{
    // Categories in the language file's language come first in the text, whatever the order they
    // were added in: Drama (en) then Krimi (de) gives "Krimi/Drama". The code with the most hits
    // wins. For "Movie/Comedy", 0x10 has one hit and 0x14 has two, so the result is 0x14. An entry
    // without a language is searched among the German names too, as Spielfilm shows.
    const struct {
        std::vector<std::pair<const char*, const char*>> categories;
        int content;
        const char* text;
    } cases[] = {
        {{{"Drama", "en"}, {"Krimi", "de"}}, 0x10, "Krimi/Drama"},
        {{{"Crime", "en"}, {"Komödie", "de"}}, 0x11, "Komödie/Crime"}, // equal hits: the lower code wins
        {{{"Comedy/Crime", "en"}}, 0x11, "Comedy/Crime"},              // also when the higher one was hit first
        {{{"Movie/Comedy", "en"}}, 0x14, "Movie/Comedy"},              // Movie hits 0x10 and 0x14, Comedy 0x14
        {{{"Movie / Comedy", "EN"}}, 0, "Movie / Comedy"},             // blanks stay part of the names
        {{{"drama", "en"}}, 0x10, "drama"},
        {{{"KOMÖDIE", "de"}}, 0, "KOMÖDIE"}, // only A-Z fold
        {{{"Spielfilm", ""}}, 0x10, "Spielfilm"},
        {{}, 0, ""},
    };
    for (const auto& c : cases) {
        // A new manager for each case keeps hits of the previous one out of the count.
        CategoryManager m = makeManager();
        for (const auto& [value, lang] : c.categories)
            m.add2(value, lang);
        EXPECT_EQ(m.getValue(), c.text);
        EXPECT_EQ(m.m_contentFound, c.content) << c.text;
    }
}

TEST(CategoryManager, RepeatedSearchFindsTheSameCode)
{
    CategoryManager m = makeManager();
    m.add2("Crime", "en");
    m.add2("Komödie", "de");
    m.getValue();
    m.getValue();
    // One hit per search and two searches make 2. Code 0x14 has doubled as well, so the tie and
    // its winner stay the same.
    EXPECT_EQ(m.m_hits[static_cast<std::size_t>(indexOf(0x11))], 2u);
    EXPECT_EQ(m.m_contentFound, 0x11);
    m.initializeForNewProgramme();
    EXPECT_EQ(m.getValue(), "");
    EXPECT_EQ(m.m_contentFound, 0);
}

TEST(CategoryManager, TextSwitches)
{
    CategoryManager m = makeManager();
    // Drama leads to a code, so its text is suppressed; Unknown further down leads to none and
    // keeps its text.
    m.m_dontAddTextIfETSINumberFound = true;
    m.add2("Drama", "en");
    EXPECT_EQ(m.getValue(), "");
    m.m_useDescriptor = true;
    m.m_descriptor = "Genre:";
    EXPECT_EQ(m.getResult(), "") << "no label alone";
    // Drops the categories but leaves the switches and the label set, so the next programme is
    // formatted by the same rules.
    m.initializeForNewProgramme();
    m.add2("Unknown", "en");
    EXPECT_EQ(m.getResult(), "Genre: Unknown");

    CategoryManager only = makeManager();
    // The switch limits the text alone. "DE" matches "de" regardless of case, while the entry
    // without a language and the French one are left out.
    only.m_onlyUseLanguageFromLanguageFile = true;
    only.add2("Drama", "en");
    only.add2("Komödie", "DE");
    only.add2("Sonstiges", "");
    only.add2("Film", "fr");
    EXPECT_EQ(only.getValue(), "Komödie");
    EXPECT_EQ(only.m_contentFound, 0x10) << "English names are still searched: Drama and Komödie tie, 0x10 is lower";

    CategoryManager off = makeManager();
    // Without the search the text is still merged with German first, but no code is set.
    off.m_searchETSI = false;
    off.add2("Drama", "en");
    off.add2("Krimi", "de");
    EXPECT_EQ(off.getValue(), "Krimi/Drama");
    EXPECT_EQ(off.m_contentFound, 0);
}

TEST(CategoryManager, EmptyPiecesAndEmptyNames)
{
    CategoryManager m = makeManager();
    // Splits into "Live" and two empty names. "Sport//Live" has one empty piece, which hits twice,
    // and Live adds the third hit.
    m.setETSIGenre(indexOf(0xB3), "Live//");
    m.add2("Sport//Live", "de");
    EXPECT_EQ(m.getValue(), "Sport//Live");
    EXPECT_EQ(m.m_contentFound, 0xB3);
    EXPECT_EQ(m.m_hits[static_cast<std::size_t>(indexOf(0xB3))], 3u) << "the empty piece hits both empty names";
}

TEST(CategoryManager, NoHitsAreCountedIgnoringCase)
{
    CategoryManager m = makeManager();
    // The three spellings of Alpha share one entry that keeps the first spelling seen. Drama has a
    // match and is not listed.
    for (const char* name : {"zebra", "Alpha", "ALPHA", "alpha", "Drama"}) {
        m.initializeForNewProgramme();
        m.add2(name, "en");
        m.getValue();
    }
    ASSERT_EQ(m.m_noHits.size(), 2u);
    EXPECT_EQ(m.m_noHits.begin()->first, "Alpha");
    EXPECT_EQ(m.m_noHits.begin()->second, 3u);
    EXPECT_EQ(m.m_noHits.rbegin()->first, "zebra");
    m.initializeForNewFile();
    EXPECT_TRUE(m.m_noHits.empty());
}

TEST(CategoryManager, NoHitReportGoesToTheLogUpTo20AndToAFileFrom21)
{
    // 20 and 21 lie on either side of the switch from LOG to file; 0 shows that the heading is
    // logged even with nothing to list.
    for (const int count : {0, 20, 21}) {
        test::TempDir dir;
        CategoryManager m = makeManager();
        m.m_logGenreSearchResult = true;
        // Counts down so that the names arrive in descending order and the ascending report proves
        // the sorting. Adding 100 keeps all numbers at three digits, so text order equals number
        // order.
        for (int i = count; i > 0; --i) {
            m.initializeForNewProgramme();
            m.add2("Genre " + std::to_string(100 + i), "en");
            m.getValue();
        }
        std::vector<std::string> log;
        EXPECT_TRUE(reportGenreMisses(m, dir.path(), [&log](const std::string& s) { log.push_back(s); }));
        if (count <= 20) {
            // The whole list is a single log entry with line breaks between the names and none at
            // the end.
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(log[0], "Not hitting Genres:");
            EXPECT_EQ(log[1], count == 0 ? ""
                                         : "Genre 101\r\nGenre 102\r\nGenre 103\r\nGenre 104\r\nGenre 105\r\n"
                                           "Genre 106\r\nGenre 107\r\nGenre 108\r\nGenre 109\r\nGenre 110\r\n"
                                           "Genre 111\r\nGenre 112\r\nGenre 113\r\nGenre 114\r\nGenre 115\r\n"
                                           "Genre 116\r\nGenre 117\r\nGenre 118\r\nGenre 119\r\nGenre 120");
            EXPECT_FALSE(std::ifstream(dir.path() + "NoHits.txt").good());
        } else {
            EXPECT_EQ(log, std::vector<std::string>{
                               "21 Not hitting Genres found, view file NoHits.txt in Orvex Data Folder"});
            const std::string file = dir.read("NoHits.txt");
            // The file starts with the three-byte UTF-8 mark, and here the last name does end with
            // a line break. Each line is 11 bytes long, hence 22 for the first two.
            EXPECT_EQ(file.substr(0, 3), "\xEF\xBB\xBF");
            EXPECT_EQ(file.substr(3, 22), "Genre 101\r\nGenre 102\r\n");
            EXPECT_EQ(file.substr(file.size() - 11), "Genre 121\r\n");
        }
    }
}

TEST(CategoryManager, NoReportUnlessSearchAndLoggingAreOn)
{
    CategoryManager m = makeManager();
    m.m_logGenreSearchResult = true;
    // Logging alone is not enough: with the search off, nothing reaches the callback.
    m.m_searchETSI = false;
    std::vector<std::string> log;
    reportGenreMisses(m, "/nonexistent/", [&log](const std::string& s) { log.push_back(s); });
    EXPECT_TRUE(log.empty());
}

} // namespace
} // namespace orvex
