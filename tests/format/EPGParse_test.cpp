/*
 * Checks how the collected data of one programme becomes Title, Event, Description and Content
 * under a format file and a language file. A test fills members such as manTitle, Country or Date,
 * calls Format and compares the results. In the format, WhereToDisplay maps place numbers to lists
 * of item numbers, and HowToDisplay holds switches and text patterns. TParser applies such
 * settings straight from memory, while TFormatFolders writes real files for the tests that go
 * through InitializeForNewFile.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Jobs.h"
#include "core/OrvexException.h"
#include "core/RunError.h"
#include "core/StrStrings.h"
#include "format/EPGParse.h"
#include "support/TempDir.h"

namespace orvex {
namespace {

using TEntries = std::vector<std::pair<std::string, std::string>>;
using TSections = std::vector<std::pair<std::string, TEntries>>;

TStrStrings MakeStore(const TSections& sections)
{
    TStrStrings store;
    // Set before the first entry goes in, because some formats below store entries with an empty
    // text on purpose.
    store.AllowEmptyValues = true;
    for (const auto& [section, entries] : sections)
        for (const auto& [name, value] : entries)
            store.AddStrValue(section, name, value);
    return store;
}

// The Genre entries are named by the decimal content code: "16" is 0x10 and "17" is 0x11.
const TSections EnglishLanguage = {
    {"Descriptors",
     {{"Country:", "Country:"},
      {"Date:", "Date:"},
      {"Genre:", "Genre:"},
      {"Director:", "Director:"},
      {"Directors:", "Directors:"},
      {"Length:", "Length:"}}},
    {"Misc", {{"Language (2 letters, ISO 639)", "en"}, {"Rating system (Country)", "BBFC"}, {"minutes", " min."}}},
    {"Genre", {{"16", "Movie/Drama"}, {"17", "Crime"}}},
};
// Has no entry 17, so a hit on 0x11 can come only from the English genres. "Land:" differs from
// "Country:", which shows which language file is in force.
const TSections GermanLanguage = {
    {"Descriptors", {{"Country:", "Land:"}, {"Genre:", "Genre:"}}},
    {"Misc", {{"Language (2 letters, ISO 639)", "de"}, {"minutes", " Min."}}},
    {"Genre", {{"16", "Spielfilm/Krimi"}}},
};

// A data folder with EPGFormats/ and Language/ holding English.xml, German.xml and the given format files.
class TFormatFolders {
public:
    TFormatFolders()
    {
        Write("Language/English.xml", EnglishLanguage);
        Write("Language/German.xml", GermanLanguage);
    }
    // Creates the folder on demand, so EPGFormats/ does not exist until a test writes a format
    // into it.
    void Write(const std::string& name, const TSections& sections) const
    {
        std::filesystem::create_directories(std::filesystem::path(FDir.Path() + name).parent_path());
        MakeStore(sections).SaveToXMLFile(FDir.Path() + name);
    }
    // Puts the text on disk as given, for contents that MakeStore could not produce.
    void WriteRaw(const std::string& name, const std::string& text) const { FDir.Write(name, text); }
    std::string Formats() const { return FDir.Path() + "EPGFormats/"; }
    std::string Languages() const { return FDir.Path() + "Language/"; }

private:
    test::TTempDir FDir;
};

// Switches the three text selections off; a test that needs one turns it on in the returned job.
TJobSettings Job(const std::string& format, const std::string& language = "English.xml")
{
    TJobSettings job;
    job.FormatFile = format;
    job.FormatLanguageFile = language;
    job.TitleSelect = false;
    job.SubtitleSelect = false;
    job.DescriptionSelect = false;
    return job;
}

// A parser set up from in-memory format and language stores.
struct TParser {
    TEPGParse P{"", ""};
    // The English genres come from EnglishLanguage whichever language store is passed, so English
    // category names are found in each of these tests.
    TParser(const TSections& format, const TSections& language = EnglishLanguage)
    {
        P.ApplyEnglishGenres(MakeStore(EnglishLanguage));
        P.ApplyLanguageFile(MakeStore(language));
        P.ApplyFormatFile(MakeStore(format));
    }
};

TEST(EPGParse, EmptyFormatGivesTheSelectedTexts)
{
    TFormatFolders folders;
    folders.Write("EPGFormats/Empty.xml", {});
    TEPGParse parse(folders.Formats(), folders.Languages());
    TJobSettings job = Job("Empty.xml");
    job.TitleSelect = true;
    parse.InitializeForNewFile(job);
    // The German title is added first, yet the English language file selects "The News". Title and
    // event are trimmed, while the description keeps its outer blanks. The country has no place in
    // an empty format and appears nowhere.
    parse.manTitle.Add2(" Die Nachrichten ", "de");
    parse.manTitle.Add2(" The News ", "en");
    parse.manEvent.Add2(" Evening ", "");
    parse.manDescription.Add2(" Story ", "");
    parse.Country.Add("UK");
    parse.Format();
    EXPECT_EQ(parse.Title, "The News");
    EXPECT_EQ(parse.Event, "Evening");
    EXPECT_EQ(parse.Description, " Story ");
    EXPECT_EQ(parse.Content, 0);
}

TEST(EPGParse, TitlePlacesWithoutDescriptors)
{
    // Place 0 stands before the title and place 1 after it. The blank in the list is accepted, and
    // 1051 and 2000 add neither text nor a stray space.
    TParser t({{"WhereToDisplay", {{"0", "1030"}, {"1", "1029, 1051,2000"}}}});
    t.P.manTitle.Add2("News", "");
    t.P.Date.Add("2016");
    t.P.Country.Add("UK");
    t.P.Format();
    EXPECT_EQ(t.P.Title, "2016 News UK");
}

TEST(EPGParse, SubtitleModes)
{
    // Mode 0 keeps the subtitle, 1 drops it, 2 puts it before the description and 3 after it. A
    // moved subtitle gets a full stop unless it already ends in a mark such as "?", and an empty
    // side adds no blank.
    const struct {
        int mode;
        const char* event;
        const char* description;
        const char* expectedEvent;
        const char* expectedDescription;
    } cases[] = {
        {0, "Part one", "Story", "Part one", "Story"},
        {1, "Part one", "Story", "", "Story"},
        {2, "Part one", "Story", "", "Part one. Story"},
        {3, "Part one", "Story", "", "Story Part one."},
        {2, "Who did it?", "Story", "", "Who did it? Story"},
        {3, "Part one", "", "", "Part one."},
        {3, "", "Story", "", "Story"},
    };
    for (const auto& c : cases) {
        TParser t({});
        t.P.MoveSubtitleMode = c.mode;
        t.P.manEvent.Add2(c.event, "");
        t.P.manDescription.Add2(c.description, "");
        t.P.Format();
        EXPECT_EQ(t.P.Event, c.expectedEvent) << c.mode << " " << c.event;
        EXPECT_EQ(t.P.Description, c.expectedDescription) << c.mode << " " << c.event;
    }
}

TEST(EPGParse, DeletedSubtitleStillFillsItsPlaces)
{
    TParser t({{"WhereToDisplay", {{"2", "1050"}}},
               {"HowToDisplay", {{"edtSeasonOutput", "S#"}, {"edtEpisodeOutput", "E#"}, {"edtDelimiter", "-"}}}});
    // Mode 1 removes the subtitle text itself, but the items placed at 2 still go into Event. The
    // xmltv_ns numbers count from zero, so "0.3." is season 1 and episode 4, which the patterns
    // and the delimiter turn into "S1-E4".
    t.P.MoveSubtitleMode = 1;
    t.P.manEvent.Add2("Part one", "");
    t.P.Episode_xmltv_ns.Add("0.3.");
    t.P.Format();
    EXPECT_EQ(t.P.Event, "S1-E4");
}

TEST(EPGParse, HeaderAndFooterParagraphs)
{
    // Places 4 to 8 are paragraphs above the description, 9 and 10 sit on its own line, and the
    // ones from 11 on follow below. Unused places leave no blank line, and a footer gets a line
    // break in front only if there is a description.
    const struct {
        TEntries where;
        const char* description;
        const char* expected;
    } cases[] = {
        {{{"4", "1029"}, {"5", "1030"}}, "", "UK\r\n2016\r\n"},
        {{{"4", "1029"}, {"6", "1034"}, {"8", "1030"}}, "Story", "UK\r\n2016\r\nStory"},
        {{{"11", "1029"}}, "", "UK\r\n"},
        {{{"11", "1029"}}, "Story", "Story\r\nUK\r\n"},
        {{{"4", "1030"}, {"11", "1029"}, {"15", "1030"}}, "Story", "2016\r\nStory\r\nUK\r\n2016\r\n"},
        {{{"9", "1029"}, {"10", "1030"}}, "Story", "UK Story 2016"},
        {{{"4", "1052"}, {"5", "1029"}}, "Story", "\r\nUK\r\nStory"},
    };
    for (const auto& c : cases) {
        TParser t({{"WhereToDisplay", c.where}});
        // Item 1052 now yields just a line break. The last case shows that a paragraph consisting
        // of it is not given a second one.
        t.P.FSomeText = "\r\n";
        t.P.manDescription.Add2(c.description, "");
        t.P.Country.Add("UK");
        t.P.Date.Add("2016");
        t.P.Format();
        EXPECT_EQ(t.P.Description, c.expected) << c.description << " " << c.where.front().first;
    }
}

TEST(EPGParse, ContentCodeWithAndWithoutThePlacedGenre)
{
    // The code depends on cbSearchETSI and not on whether item 1027 is placed. Placing the genre
    // twice repeats its text but leaves the code at 0x11, and with the search off the text still
    // appears.
    const struct {
        TEntries where;
        const char* search;
        int content;
        const char* description;
    } cases[] = {
        {{}, "1", 0x11, ""},
        {{}, "0", 0, ""},
        {{{"11", "1027"}}, "1", 0x11, "Genre: Crime\r\n"},
        {{{"11", "1027,1027"}}, "1", 0x11, "Genre: Crime Genre: Crime\r\n"},
        {{{"11", "1027"}}, "0", 0, "Genre: Crime\r\n"},
    };
    for (const auto& c : cases) {
        TParser t({{"WhereToDisplay", c.where}, {"HowToDisplay", {{"cbSearchETSI", c.search}}}});
        t.P.Category.Add2("Crime", "en");
        t.P.Format();
        EXPECT_EQ(t.P.Content, c.content) << c.search;
        EXPECT_EQ(t.P.Description, c.description) << c.search;
        // The code must not leak into the next programme.
        t.P.InitializeForNewProgramme();
        EXPECT_EQ(t.P.Content, 0);
    }
}

TEST(EPGParse, ItemTexts)
{
    TParser t({{"HowToDisplay", {{"edtSomeText", "Orvex - "}, {"cbUseDescriptor1029", "1"}}}});
    t.P.Country.Add("UK");
    EXPECT_EQ(t.P.GetItemText(1052), "Orvex - ");
    EXPECT_EQ(t.P.GetItemText(1029), "Country: UK");
    EXPECT_EQ(t.P.GetItemText(1051), "");
    EXPECT_EQ(t.P.GetItemText(1023), "");
    EXPECT_EQ(t.P.GetItemText(1056), "");
    // The empty 1051 is skipped, so one blank parts its neighbours; the blank at the end belongs
    // to the configured text.
    EXPECT_EQ(t.P.ItemsText({1029, 1051, 1052}), "Country: UK Orvex - ");
}

TEST(EPGParse, DefaultsOfAFormatFileWithOnlyPlaces)
{
    TParser t({{"WhereToDisplay", {{"11", "1029,1027,1044,1050,1043,1030"}}}});
    t.P.Country.Add("UK");
    t.P.Category.Add2("Drama", "en");
    t.P.StarRating.Add("3/5");
    t.P.Episode_xmltv_ns.Add("1.4/12.");
    t.P.Ratings.Add2("PG", "MPAA");
    t.P.Date.Add("20160515");
    t.P.Format();
    // Item by item: UK, the genre with its label, three X and two 0 for 3/5, nothing for the
    // episode, PG/MPAA, and 20160515 turned into day, month and year.
    EXPECT_EQ(t.P.Description, "UK Genre: Drama XXX00 PG/MPAA 15-05-2016\r\n");
    EXPECT_EQ(t.P.Actors.ActorOutput, "#actor (#role)");
    EXPECT_FALSE(t.P.StarRating.DoNormalizeStarRating);
    EXPECT_EQ(t.P.StarRating.NormalizeStarRatingToIndex, 3);
}

TEST(EPGParse, EmptyTextEntriesAndEntryNameCase)
{
    // Entry names are matched ignoring case. An empty date format and an empty edtStarOn fall back
    // to their defaults, hence 15-05-2016 and XX-. An empty season pattern stays empty, so only
    // the delimiter and "(5)" remain from "1.4.".
    TParser t({{"WhereToDisplay", {{"11", "1030,1050,1044"}}},
               {"HowToDisplay",
                {{"edtDateFormat", ""},
                 {"EDTSEASONOUTPUT", ""},
                 {"edtEpisodeOutput", "(#)"},
                 {"edtdelimiter", "/"},
                 {"edtStarOn", ""},
                 {"edtStarOff", "-"},
                 {"CBUSEDESCRIPTOR1030", "1"}}}});
    t.P.Date.Add("20160515");
    t.P.Episode_xmltv_ns.Add("1.4.");
    t.P.StarRating.Add("2/3");
    t.P.Format();
    EXPECT_EQ(t.P.Description, "Date: 15-05-2016 /(5) XX-\r\n");
}

TEST(EPGParse, LanguageFileWithoutMisc)
{
    // Without the Misc section no language, rating system or word for minutes is known. The
    // untagged title is chosen over the German one, the length is a bare 90 and the FSK rating is
    // left out.
    TParser t({{"WhereToDisplay", {{"11", "1036,1043"}}}, {"HowToDisplay", {{"rgRatingOutput", "0"}}}},
              {{"Descriptors", {{"Length:", "Length:"}}}});
    t.P.manTitle.UseLanguageFromLanguageFile = true;
    t.P.manTitle.Add2("Titel", "de");
    t.P.manTitle.Add2("Untagged", "");
    t.P.ProgramLength.Add2("90", "minutes");
    t.P.Ratings.Add2("12", "FSK");
    t.P.Format();
    EXPECT_EQ(t.P.Title, "Untagged");
    EXPECT_EQ(t.P.Description, "90\r\n");
}

TEST(EPGParse, SecondJobTakesItsOwnLanguageAndKeepsTheEnglishGenres)
{
    TFormatFolders folders;
    folders.Write("EPGFormats/Genre.xml", {{"WhereToDisplay", {{"11", "1029,1027"}}},
                                           {"HowToDisplay", {{"cbUseDescriptor1029", "1"}, {"cbSearchETSI", "1"}}}});
    TEPGParse parse(folders.Formats(), folders.Languages());
    parse.InitializeForNewFile(Job("Genre.xml"));
    parse.Country.Add("UK");
    parse.Category.Add2("Crime", "en");
    parse.Format();
    EXPECT_EQ(parse.Description, "Country: UK Genre: Crime\r\n");
    EXPECT_EQ(parse.Content, 0x11);

    // Deleting the file between the jobs proves that the English genres are kept from the first
    // call; reading them again would fail.
    std::filesystem::remove(folders.Languages() + "English.xml");
    parse.InitializeForNewFile(Job("Genre.xml", "German.xml"));
    parse.Country.Add("UK");
    parse.Category.Add2("Drama", "en");
    parse.Category.Add2("Krimi", "de");
    parse.Format();
    EXPECT_EQ(parse.Description, "Land: UK Genre: Krimi/Drama\r\n");
    EXPECT_EQ(parse.Content, 0x10);
    // Position 0 is code 0x10. Drama hits its English name and Krimi its German one, which makes
    // 2.
    EXPECT_EQ(parse.Category.HITS[0], 2u);
}

TEST(EPGParse, MissingFilesEndTheRunWithFileNotFound)
{
    // The first case needs English.xml although the job names German.xml, because the English
    // genres are loaded as well. An empty first column deletes nothing: the job then names a file
    // that was never written.
    const struct {
        const char* missing;
        const char* language;
        const char* format;
        const char* message;
    } cases[] = {
        {"Language/English.xml", "German.xml", "Default.xml", "ERROR: File not Found: English.xml"},
        {"", "French.xml", "Default.xml", "ERROR: File not Found: French.xml"},
        {"", "English.xml", "Evening.xml", "ERROR: File not Found: Evening.xml"},
    };
    for (const auto& c : cases) {
        TFormatFolders folders;
        folders.Write("EPGFormats/Default.xml", {});
        // The path goes through EPGFormats/.., so that folder must already exist, which the line
        // above ensures.
        if (*c.missing)
            std::filesystem::remove(folders.Formats() + "../" + c.missing);
        TEPGParse parse(folders.Formats(), folders.Languages());
        try {
            parse.InitializeForNewFile(Job(c.format, c.language));
            // Reached only when nothing was thrown, so a silent success counts as a failure too.
            ADD_FAILURE() << "no failure for " << c.message;
        } catch (const EMissingFile& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(EPGParse, BrokenFilesRaiseTheStoreError)
{
    // An XML file that is not closed, a place list with a word among the numbers, and text that is
    // no XML. The last column says whether Broken.xml is used as language or as format file.
    const struct {
        const char* file;
        const char* text;
        const char* job;
    } cases[] = {
        {"Language/Broken.xml", "<settings><section name=\"Misc\">", "lang"},
        {"EPGFormats/Broken.xml",
         "<settings><section name=\"WhereToDisplay\"><entry name=\"3\">1029,x</entry></section></settings>", "format"},
        {"EPGFormats/Broken.xml", "not xml at all", "format"},
    };
    for (const auto& c : cases) {
        TFormatFolders folders;
        folders.Write("EPGFormats/Default.xml", {});
        folders.WriteRaw(c.file, c.text);
        TEPGParse parse(folders.Formats(), folders.Languages());
        const bool lang = std::string(c.job) == "lang";
        try {
            parse.InitializeForNewFile(Job(lang ? "Default.xml" : "Broken.xml", lang ? "Broken.xml" : "English.xml"));
            ADD_FAILURE() << "no failure for " << c.text;
        } catch (const EMissingFile&) {
            // EMissingFile is caught first so that it counts as a failure, while any other
            // standard exception passes the case.
            ADD_FAILURE() << "the import run turns the failure into its own code, not FileNotFound: " << c.text;
        } catch (const std::exception&) {
        }
    }
}

} // namespace
} // namespace orvex
