/*
 * Checks how a format file and a language file turn the collected programme data into title,
 * event, description and content code. Settings come either from XML files in a temporary data
 * folder or from stores built in memory, and both ways end in the same parser object. A test then
 * fills the parser's managers, calls format() and reads the resulting members. WhereToDisplay maps
 * numbered places to lists of item numbers, and HowToDisplay holds the labels, patterns and
 * switches for those items.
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

using Entries = std::vector<std::pair<std::string, std::string>>;
using Sections = std::vector<std::pair<std::string, Entries>>;

// Builds a store from nested lists. A section without entries leaves no trace, because the inner
// loop adds nothing for it.
StrStrings makeStore(const Sections& sections)
{
    StrStrings store;
    // Has to be set before the entries are added, since several tests depend on entries with an
    // empty value being present.
    store.m_allowEmptyValues = true;
    for (const auto& [section, entries] : sections)
        for (const auto& [name, value] : entries)
            store.addStrValue(section, name, value);
    return store;
}

// Genre names are keyed by the decimal content code, so 16 is 0x10 and 17 is 0x11. The word for
// minutes carries its own leading blank because it is put directly behind the number.
const Sections kEnglishLanguage = {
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
// Deliberately differs from the English labels and has no name for 17, so a result shows which
// file it was taken from.
const Sections kGermanLanguage = {
    {"Descriptors", {{"Country:", "Land:"}, {"Genre:", "Genre:"}}},
    {"Misc", {{"Language (2 letters, ISO 639)", "de"}, {"minutes", " Min."}}},
    {"Genre", {{"16", "Spielfilm/Krimi"}}},
};

// A data folder with EPGFormats/ and Language/ holding English.xml, German.xml and the given format files.
class FormatFolders {
public:
    FormatFolders()
    {
        write("Language/English.xml", kEnglishLanguage);
        write("Language/German.xml", kGermanLanguage);
    }
    // Creates the parent folder on demand, so EPGFormats/ does not exist until a first format file
    // has been written.
    void write(const std::string& name, const Sections& sections) const
    {
        std::filesystem::create_directories(std::filesystem::path(m_dir.path() + name).parent_path());
        makeStore(sections).saveToXMLFile(m_dir.path() + name);
    }
    void writeRaw(const std::string& name, const std::string& text) const { m_dir.write(name, text); }
    // Both folder names end with a slash, as file names are appended to them without a separator.
    std::string formats() const { return m_dir.path() + "EPGFormats/"; }
    std::string languages() const { return m_dir.path() + "Language/"; }

private:
    test::TempDir m_dir;
};

// Switches off all three language selections, so a test turns on just the one it is about.
JobSettings job(const std::string& format, const std::string& language = "English.xml")
{
    JobSettings job;
    job.formatFile = format;
    job.formatLanguageFile = language;
    job.titleSelect = false;
    job.subtitleSelect = false;
    job.descriptionSelect = false;
    return job;
}

// A parser set up from in-memory format and language stores.
struct Parser {
    EPGParse p{"", ""};
    Parser(const Sections& format, const Sections& language = kEnglishLanguage)
    {
        // The English genre names are loaded whatever language the test passes, because English
        // categories are searched next to those of the language file.
        p.applyEnglishGenres(makeStore(kEnglishLanguage));
        p.applyLanguageFile(makeStore(language));
        p.applyFormatFile(makeStore(format));
    }
};

TEST(EPGParse, EmptyFormatGivesTheSelectedTexts)
{
    FormatFolders folders;
    // A format file without sections is valid: no item is placed anywhere, and the country added
    // below appears in none of the texts.
    folders.write("EPGFormats/Empty.xml", {});
    EPGParse parse(folders.formats(), folders.languages());
    JobSettings jobValue = job("Empty.xml");
    // Selects the title by the language file's code "en", so the second title wins over the first
    // one added.
    jobValue.titleSelect = true;
    parse.initializeForNewFile(jobValue);
    parse.m_manTitle.add2(" Die Nachrichten ", "de");
    parse.m_manTitle.add2(" The News ", "en");
    parse.m_manEvent.add2(" Evening ", "");
    parse.m_manDescription.add2(" Story ", "");
    parse.m_country.add("UK");
    parse.format();
    EXPECT_EQ(parse.m_title, "The News");
    EXPECT_EQ(parse.m_event, "Evening");
    // Title and event are trimmed, while the description keeps its outer blanks.
    EXPECT_EQ(parse.m_description, " Story ");
    EXPECT_EQ(parse.m_content, 0);
}

TEST(EPGParse, TitlePlacesWithoutDescriptors)
{
    // Place 0 stands before the title and place 1 after it. The blank behind a comma is accepted.
    // Item 1051 has no value and 2000 yields nothing, and neither leaves an extra blank in the
    // title.
    Parser t({{"WhereToDisplay", {{"0", "1030"}, {"1", "1029, 1051,2000"}}}});
    t.p.m_manTitle.add2("News", "");
    t.p.m_date.add("2016");
    t.p.m_country.add("UK");
    t.p.format();
    EXPECT_EQ(t.p.m_title, "2016 News UK");
}

TEST(EPGParse, SubtitleModes)
{
    // Mode 0 keeps the subtitle, 1 drops it, 2 moves it before the description and 3 behind it. A
    // moved subtitle gets a full stop unless it already ends a sentence, so "Part one" becomes
    // "Part one." but "Who did it?" stays. An empty subtitle adds neither a stop nor a blank.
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
        Parser t({});
        t.p.m_moveSubtitleMode = c.mode;
        t.p.m_manEvent.add2(c.event, "");
        t.p.m_manDescription.add2(c.description, "");
        t.p.format();
        EXPECT_EQ(t.p.m_event, c.expectedEvent) << c.mode << " " << c.event;
        EXPECT_EQ(t.p.m_description, c.expectedDescription) << c.mode << " " << c.event;
    }
}

TEST(EPGParse, DeletedSubtitleStillFillsItsPlaces)
{
    Parser t({{"WhereToDisplay", {{"2", "1050"}}},
              {"HowToDisplay", {{"edtSeasonOutput", "S#"}, {"edtEpisodeOutput", "E#"}, {"edtDelimiter", "-"}}}});
    // Mode 1 removes the subtitle's own text, not what the format places around it. "0.3." counts
    // from zero and so becomes season 1, episode 4.
    t.p.m_moveSubtitleMode = 1;
    t.p.m_manEvent.add2("Part one", "");
    t.p.m_episodeXmltvNs.add("0.3.");
    t.p.format();
    EXPECT_EQ(t.p.m_event, "S1-E4");
}

TEST(EPGParse, HeaderAndFooterParagraphs)
{
    // Places 4 to 8 make paragraphs above the description, 11 and 15 paragraphs below it, and 9
    // and 10 stay on its line, joined by blanks. A paragraph ends with \r\n, and a footer first
    // closes the description's line, but not when the description is empty. Item 1034 has no
    // value, so its place leaves no blank line.
    const struct {
        Entries where;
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
        Parser t({{"WhereToDisplay", c.where}});
        // Item 1052 prints this text. A paragraph that is itself a line break is not given a
        // second one, so the last case starts with a single empty line.
        t.p.m_someText = "\r\n";
        t.p.m_manDescription.add2(c.description, "");
        t.p.m_country.add("UK");
        t.p.m_date.add("2016");
        t.p.format();
        EXPECT_EQ(t.p.m_description, c.expected) << c.description << " " << c.where.front().first;
    }
}

TEST(EPGParse, ContentCodeWithAndWithoutThePlacedGenre)
{
    // The code is found even if the genre is placed nowhere, and placing it twice repeats the text
    // without changing the code. With cbSearchETSI at 0 the text stays and the code is 0. The
    // genre label appears although no entry switches it on.
    const struct {
        Entries where;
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
        Parser t({{"WhereToDisplay", c.where}, {"HowToDisplay", {{"cbSearchETSI", c.search}}}});
        t.p.m_category.add2("Crime", "en");
        t.p.format();
        EXPECT_EQ(t.p.m_content, c.content) << c.search;
        EXPECT_EQ(t.p.m_description, c.description) << c.search;
        // Resets the code, so a programme without categories cannot inherit that of its
        // predecessor.
        t.p.initializeForNewProgramme();
        EXPECT_EQ(t.p.m_content, 0);
    }
}

TEST(EPGParse, ItemTexts)
{
    Parser t({{"HowToDisplay", {{"edtSomeText", "Orvex - "}, {"cbUseDescriptor1029", "1"}}}});
    t.p.m_country.add("UK");
    // The free text keeps its trailing blank, which is still there at the end of the joined line
    // below.
    EXPECT_EQ(t.p.getItemText(1052), "Orvex - ");
    EXPECT_EQ(t.p.getItemText(1029), "Country: UK");
    EXPECT_EQ(t.p.getItemText(1051), "");
    EXPECT_EQ(t.p.getItemText(1023), "");
    EXPECT_EQ(t.p.getItemText(1056), "");
    // Items are joined by one blank, and 1051, being empty, does not add a second.
    EXPECT_EQ(t.p.itemsText({1029, 1051, 1052}), "Country: UK Orvex - ");
}

TEST(EPGParse, DefaultsOfAFormatFileWithOnlyPlaces)
{
    // With no HowToDisplay section, the country and the date come without a label but the genre
    // with one. Ratings are shown for all systems with the system's name, and the date is written
    // as dd-mm-yyyy. Item 1050 prints nothing, although an episode was added, because no pattern
    // is set for it.
    Parser t({{"WhereToDisplay", {{"11", "1029,1027,1044,1050,1043,1030"}}}});
    t.p.m_country.add("UK");
    t.p.m_category.add2("Drama", "en");
    t.p.m_starRating.add("3/5");
    t.p.m_episodeXmltvNs.add("1.4/12.");
    t.p.m_ratings.add2("PG", "MPAA");
    t.p.m_date.add("20160515");
    t.p.format();
    EXPECT_EQ(t.p.m_description, "UK Genre: Drama XXX00 PG/MPAA 15-05-2016\r\n");
    EXPECT_EQ(t.p.m_actors.m_actorOutput, "#actor (#role)");
    EXPECT_FALSE(t.p.m_starRating.doNormalizeStarRating);
    EXPECT_EQ(t.p.m_starRating.normalizeStarRatingToIndex, 3);
}

TEST(EPGParse, EmptyTextEntriesAndEntryNameCase)
{
    // An empty value does not mean the same for all entries. The empty date format and the empty
    // StarOn fall back to dd-mm-yyyy and X, whereas the empty season pattern removes the season
    // and leaves the delimiter: "1.4." gives "/(5)". Entry names are matched without regard to
    // case.
    Parser t({{"WhereToDisplay", {{"11", "1030,1050,1044"}}},
              {"HowToDisplay",
               {{"edtDateFormat", ""},
                {"EDTSEASONOUTPUT", ""},
                {"edtEpisodeOutput", "(#)"},
                {"edtdelimiter", "/"},
                {"edtStarOn", ""},
                {"edtStarOff", "-"},
                {"CBUSEDESCRIPTOR1030", "1"}}}});
    t.p.m_date.add("20160515");
    t.p.m_episodeXmltvNs.add("1.4.");
    t.p.m_starRating.add("2/3");
    t.p.format();
    EXPECT_EQ(t.p.m_description, "Date: 15-05-2016 /(5) XX-\r\n");
}

TEST(EPGParse, LanguageFileWithoutMisc)
{
    // Without Misc the language code is empty, so the untagged title is the one that matches.
    // There is no word for minutes either, which leaves the bare 90. rgRatingOutput 0 asks for the
    // ratings of listed countries, and none is listed, so the FSK rating disappears.
    Parser t({{"WhereToDisplay", {{"11", "1036,1043"}}}, {"HowToDisplay", {{"rgRatingOutput", "0"}}}},
             {{"Descriptors", {{"Length:", "Length:"}}}});
    t.p.m_manTitle.m_useLanguageFromLanguageFile = true;
    t.p.m_manTitle.add2("Titel", "de");
    t.p.m_manTitle.add2("Untagged", "");
    t.p.m_programLength.add2("90", "minutes");
    t.p.m_ratings.add2("12", "FSK");
    t.p.format();
    EXPECT_EQ(t.p.m_title, "Untagged");
    EXPECT_EQ(t.p.m_description, "90\r\n");
}

TEST(EPGParse, SecondJobTakesItsOwnLanguageAndKeepsTheEnglishGenres)
{
    FormatFolders folders;
    folders.write("EPGFormats/Genre.xml", {{"WhereToDisplay", {{"11", "1029,1027"}}},
                                           {"HowToDisplay", {{"cbUseDescriptor1029", "1"}, {"cbSearchETSI", "1"}}}});
    EPGParse parse(folders.formats(), folders.languages());
    parse.initializeForNewFile(job("Genre.xml"));
    parse.m_country.add("UK");
    parse.m_category.add2("Crime", "en");
    parse.format();
    EXPECT_EQ(parse.m_description, "Country: UK Genre: Crime\r\n");
    EXPECT_EQ(parse.m_content, 0x11);

    // With the file gone, the second job can succeed only if the English names loaded for the
    // first are kept.
    std::filesystem::remove(folders.languages() + "English.xml");
    parse.initializeForNewFile(job("Genre.xml", "German.xml"));
    parse.m_country.add("UK");
    parse.m_category.add2("Drama", "en");
    parse.m_category.add2("Krimi", "de");
    parse.format();
    EXPECT_EQ(parse.m_description, "Land: UK Genre: Krimi/Drama\r\n");
    EXPECT_EQ(parse.m_content, 0x10);
    // One hit for Drama through the retained English names and one for Krimi through the German
    // file, both on 0x10.
    EXPECT_EQ(parse.m_category.m_hits[0], 2u);
}

TEST(EPGParse, MissingFilesEndTheRunWithFileNotFound)
{
    // English.xml is required even if the job asks for German, since it supplies the English genre
    // names. The message gives the bare file name without its folder.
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
        FormatFolders folders;
        // Also creates EPGFormats/, which must exist for the "../" path below to resolve.
        folders.write("EPGFormats/Default.xml", {});
        if (*c.missing)
            std::filesystem::remove(folders.formats() + "../" + c.missing);
        EPGParse parse(folders.formats(), folders.languages());
        try {
            parse.initializeForNewFile(job(c.format, c.language));
            ADD_FAILURE() << "no failure for " << c.message;
        } catch (const EMissingFile& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(EPGParse, BrokenFilesRaiseTheStoreError)
{
    // Covers XML that breaks off, a well-formed file with an item that is not a number, and text
    // that is no XML.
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
        FormatFolders folders;
        // Written ahead of the raw file so that EPGFormats/ is already there when Broken.xml goes
        // into it.
        folders.write("EPGFormats/Default.xml", {});
        folders.writeRaw(c.file, c.text);
        EPGParse parse(folders.formats(), folders.languages());
        const bool lang = std::string(c.job) == "lang";
        // Handlers are tried from top to bottom, so the missing-file type has to stand before
        // std::exception, whose empty handler is the passing outcome.
        try {
            parse.initializeForNewFile(job(lang ? "Default.xml" : "Broken.xml", lang ? "Broken.xml" : "English.xml"));
            ADD_FAILURE() << "no failure for " << c.text;
        } catch (const EMissingFile&) {
            ADD_FAILURE() << "the import run turns the failure into its own code, not FileNotFound: " << c.text;
        } catch (const std::exception&) {
        }
    }
}

} // namespace
} // namespace orvex
