/*
 * Checks how the category names of a programme are joined into one text and how their pieces,
 * split at slashes, are matched with genre names to find a content code. Add2 collects names with
 * their language, and GetValue builds the text, counts HITS per code and sets ContentFound.
 * InitializeForNewProgramme starts the next programme, while NoHits keeps collecting unmatched
 * names until InitializeForNewFile. ReportGenreMisses finally writes those names to the LOG or a
 * file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "format/CategoryManager.h"
#include "support/TempDir.h"

namespace orvex {
namespace {

// Turns a content code into its position, which the genre setters and HITS use as index. Callers
// must pass a listed code, because -1 is no valid position.
int IndexOf(int code)
{
    for (int i = 0; i < GenreCount; ++i)
        if (ContentCodes()[static_cast<std::size_t>(i)] == code)
            return i;
    return -1;
}

// English names for movie/drama, detective and comedy; German names for movie/drama and comedy.
TCategoryManager MakeManager()
{
    TCategoryManager c;
    c.LanguageFileLanguage = "de";
    c.SearchETSI = true;
    c.SetETSIEnglishGenre(IndexOf(0x10), "Movie/Drama");
    c.SetETSIEnglishGenre(IndexOf(0x11), "Crime/Thriller");
    c.SetETSIEnglishGenre(IndexOf(0x14), "Comedy/Movie");
    // "Krimi" belongs to 0x10 here while the English "Crime" belongs to 0x11, so the two languages
    // can vote for different codes.
    c.SetETSIGenre(IndexOf(0x10), "Spielfilm/Krimi");
    c.SetETSIGenre(IndexOf(0x14), "Komödie");
    return c;
}

TEST(CategoryManager, ContentCodesAreTheEtsiLevelOneToElevenCodes)
{
    const auto& codes = ContentCodes();
    EXPECT_EQ(codes.front(), 0x10);
    // Codes jump when the first hex digit changes: positions 0 to 8 hold 0x10 to 0x18, and
    // position 9 continues with 0x20.
    EXPECT_EQ(codes[8], 0x18);
    EXPECT_EQ(codes[9], 0x20);
    EXPECT_EQ(codes[38], 0x62);
    EXPECT_EQ(codes.back(), 0xB3);
    // Strictly ascending codes give IndexOf a single answer and make the lower position the lower
    // code when hits are equal.
    for (std::size_t i = 1; i < codes.size(); ++i)
        EXPECT_LT(codes[i - 1], codes[i]);
}

TEST(CategoryManager, SearchAcrossEnglishAndLanguageNames)
{
    // Names in the file's language come before English ones whatever the order of adding, so Drama
    // then Krimi gives "Krimi/Drama". In "Movie/Comedy" the hits are one for 0x10 and two for
    // 0x14, so 0x14 wins. An untagged name is searched among the German names as well.
    const struct {
        std::vector<std::pair<const char*, const char*>> categories;
        int content;
        const char* text;
    } cases[] = {
        {{{"Drama", "en"}, {"Krimi", "de"}}, 0x10, "Krimi/Drama"},
        {{{"Crime", "en"}, {"Komödie", "de"}}, 0x11, "Komödie/Crime"}, // equal hits: the lower code wins
        {{{"Movie/Comedy", "en"}}, 0x14, "Movie/Comedy"},              // Movie hits 0x10 and 0x14, Comedy 0x14
        {{{"Movie / Comedy", "EN"}}, 0, "Movie / Comedy"},             // blanks stay part of the names
        {{{"drama", "en"}}, 0x10, "drama"},
        {{{"KOMÖDIE", "de"}}, 0, "KOMÖDIE"}, // only A-Z fold
        {{{"Spielfilm", ""}}, 0x10, "Spielfilm"},
        {{}, 0, ""},
    };
    for (const auto& c : cases) {
        TCategoryManager m = MakeManager();
        for (const auto& [value, lang] : c.categories)
            m.Add2(value, lang);
        EXPECT_EQ(m.GetValue(), c.text);
        EXPECT_EQ(m.ContentFound, c.content) << c.text;
    }
}

TEST(CategoryManager, RepeatedSearchFindsTheSameCode)
{
    TCategoryManager m = MakeManager();
    m.Add2("Crime", "en");
    m.Add2("Komödie", "de");
    m.GetValue();
    m.GetValue();
    // Hits add up over calls: Crime scores once per GetValue, giving 2. Komödie has brought 0x14
    // to 2 as well, so the tie still goes to the lower 0x11.
    EXPECT_EQ(m.HITS[static_cast<std::size_t>(IndexOf(0x11))], 2u);
    EXPECT_EQ(m.ContentFound, 0x11);
    m.InitializeForNewProgramme();
    EXPECT_EQ(m.GetValue(), "");
    EXPECT_EQ(m.ContentFound, 0);
}

TEST(CategoryManager, TextSwitches)
{
    TCategoryManager m = MakeManager();
    // Drops the text only when a code was found: Drama vanishes, whereas Unknown below stays.
    m.DontAddTextIfETSINumberFound = true;
    m.Add2("Drama", "en");
    EXPECT_EQ(m.GetValue(), "");
    m.UseDescriptor = true;
    m.Descriptor = "Genre:";
    EXPECT_EQ(m.GetResult(), "") << "no label alone";
    m.InitializeForNewProgramme();
    m.Add2("Unknown", "en");
    EXPECT_EQ(m.GetResult(), "Genre: Unknown");

    TCategoryManager only = MakeManager();
    // Keeps names tagged with the file's language, ignoring case as "DE" shows; untagged and other
    // languages disappear from the text.
    only.OnlyUseLanguageFromLanguageFile = true;
    only.Add2("Drama", "en");
    only.Add2("Komödie", "DE");
    only.Add2("Sonstiges", "");
    only.Add2("Film", "fr");
    EXPECT_EQ(only.GetValue(), "Komödie");
    EXPECT_EQ(only.ContentFound, 0x10) << "English names are still searched: Drama and Komödie tie, 0x10 is lower";

    TCategoryManager off = MakeManager();
    // Switching the search off leaves the joined text as it is and the content at 0.
    off.SearchETSI = false;
    off.Add2("Drama", "en");
    off.Add2("Krimi", "de");
    EXPECT_EQ(off.GetValue(), "Krimi/Drama");
    EXPECT_EQ(off.ContentFound, 0);
}

TEST(CategoryManager, EmptyPiecesAndEmptyNames)
{
    TCategoryManager m = MakeManager();
    // "Live//" splits into Live and two empty names, "Sport//Live" into Sport, an empty piece and
    // Live. Live gives one hit and the empty piece two, together 3. As 0xB3 is the highest code,
    // it can win only by having more hits, not by a tie.
    m.SetETSIGenre(IndexOf(0xB3), "Live//");
    m.Add2("Sport//Live", "de");
    EXPECT_EQ(m.GetValue(), "Sport//Live");
    EXPECT_EQ(m.ContentFound, 0xB3);
    EXPECT_EQ(m.HITS[static_cast<std::size_t>(IndexOf(0xB3))], 3u) << "the empty piece hits both empty names";
}

TEST(CategoryManager, NoHitsAreCountedIgnoringCase)
{
    TCategoryManager m = MakeManager();
    // The three spellings of alpha share one entry under the first spelling, with count 3. Drama
    // hits a genre and is not listed, so two entries remain, sorted by name and not by arrival.
    for (const char* name : {"zebra", "Alpha", "ALPHA", "alpha", "Drama"}) {
        m.InitializeForNewProgramme();
        m.Add2(name, "en");
        m.GetValue();
    }
    ASSERT_EQ(m.NoHits.size(), 2u);
    EXPECT_EQ(m.NoHits.begin()->first, "Alpha");
    EXPECT_EQ(m.NoHits.begin()->second, 3u);
    EXPECT_EQ(m.NoHits.rbegin()->first, "zebra");
    m.InitializeForNewFile();
    EXPECT_TRUE(m.NoHits.empty());
}

TEST(CategoryManager, NoHitReportGoesToTheLogUpTo20AndToAFileFrom21)
{
    for (const int count : {0, 20, 21}) {
        test::TTempDir dir;
        TCategoryManager m = MakeManager();
        m.LogGenreSearchResult = true;
        // Counting down adds the names in reverse, so the sorted output shows that the report
        // orders them. Adding 100 keeps the numbers at three digits, which makes text order equal
        // to number order.
        for (int i = count; i > 0; --i) {
            m.InitializeForNewProgramme();
            m.Add2("Genre " + std::to_string(100 + i), "en");
            m.GetValue();
        }
        std::vector<std::string> log;
        EXPECT_TRUE(ReportGenreMisses(m, dir.Path(), [&log](const std::string& s) { log.push_back(s); }));
        if (count <= 20) {
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(log[0], "Not hitting Genres:");
            // In the LOG the names are parted by line breaks with none after the last; with no
            // misses the second entry is still written, but empty.
            EXPECT_EQ(log[1], count == 0 ? ""
                                         : "Genre 101\r\nGenre 102\r\nGenre 103\r\nGenre 104\r\nGenre 105\r\n"
                                           "Genre 106\r\nGenre 107\r\nGenre 108\r\nGenre 109\r\nGenre 110\r\n"
                                           "Genre 111\r\nGenre 112\r\nGenre 113\r\nGenre 114\r\nGenre 115\r\n"
                                           "Genre 116\r\nGenre 117\r\nGenre 118\r\nGenre 119\r\nGenre 120");
            EXPECT_FALSE(std::ifstream(dir.Path() + "NoHits.txt").good());
        } else {
            EXPECT_EQ(log, std::vector<std::string>{
                               "21 Not hitting Genres found, view file NoHits.txt in Orvex Data Folder"});
            const std::string file = dir.Read("NoHits.txt");
            // The file starts with the three bytes of the UTF-8 byte order mark, so the names
            // begin at offset 3. One line takes 9 characters plus CR and LF, hence 22 for two
            // lines and 11 for the last.
            EXPECT_EQ(file.substr(0, 3), "\xEF\xBB\xBF");
            EXPECT_EQ(file.substr(3, 22), "Genre 101\r\nGenre 102\r\n");
            EXPECT_EQ(file.substr(file.size() - 11), "Genre 121\r\n");
        }
    }
}

// Logging alone is not enough: with the search off nothing is reported, and the folder given does
// not matter.
TEST(CategoryManager, NoReportUnlessSearchAndLoggingAreOn)
{
    TCategoryManager m = MakeManager();
    m.LogGenreSearchResult = true;
    m.SearchETSI = false;
    std::vector<std::string> log;
    ReportGenreMisses(m, "/nonexistent/", [&log](const std::string& s) { log.push_back(s); });
    EXPECT_TRUE(log.empty());
}

} // namespace
} // namespace orvex
