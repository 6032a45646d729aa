/*
 * Checks the language files and the default format in the source tree against the key lists and
 * ranges that the code exposes, then formats one sample programme with them. The first two tests
 * read the XML through load() and look at keys, order and numbers. The last two build an EPGParse
 * on the same folders, feed it with feedExampleProgramme() and compare the finished description in
 * English and in German. A changed data file, key list or formatting step can therefore fail here.
 */
#include <gtest/gtest.h>

#include "core/Jobs.h"
#include "core/StrStrings.h"
#include "format/EPGParse.h"
#include "format/FormatFiles.h"

namespace orvex {
namespace {

// The closing slash is part of the value, because load() and the EPGParse folders append their
// names to it directly.
const std::string kDataFolder = std::string(ORVEX_SOURCE_DIR) + "/data/";

// The on-screen message texts shown by the silent runs, by section; the English text is the key.
const std::vector<LanguageKey>& osdKeys()
{
    // Static, because the language file test takes the address of the list and walks it after this
    // call has returned.
    static const std::vector<LanguageKey> kKeys = {
        {"OSD", "Starting EPG Grabber(s)"},
        {"OSD", "Finished running grabber(s)"},
        {"OSD", "Success!"},
        {"OSD", "Starting XMLTV EPG Import"},
        {"OSD", "Import EPG Finished"},
        {"OSDError", "ERROR!"},
        {"OSDError", "No Grabber(s) found!"},
        {"OSDError", "Creating GrabThread"},
        {"OSDError", "Running Grabber(s)/URL download(s)"},
        {"OSDError", "Inspect LOG file"},
        {"OSDError", "No XMLTV Jobs found!"},
        {"OSDError", "Connected to wrong DVBViewer:"},
        {"OSDError", "Creating ImportEpgThread"},
        {"OSDError", "Import EPG Error"},
        {"OSDError", "Guide refused, old EPG kept"},
    };
    return kKeys;
}

StrStrings load(const std::string& name)
{
    StrStrings store;
    // Switched on before the file is read, so that the flag is already in force while the entries
    // are loaded.
    store.m_allowEmptyValues = true;
    store.loadFromXMLFile(kDataFolder + name);
    return store;
}

TEST(ShippedData, LanguageFilesHoldEveryKeyWithAText)
{
    for (const char* file : {"Language/English.xml", "Language/German.xml"}) {
        const StrStrings store = load(file);
        for (const std::vector<LanguageKey>* keys : {&languageFileKeys(), &osdKeys()})
            for (const LanguageKey& key : *keys) {
                // A result below 0 means that the key is missing. The next check then catches a
                // key that is present but has no text, so the two failures can be told apart.
                EXPECT_GE(store.nameExists(key.section, key.name), 0) << file << ": " << key.section << "/" << key.name;
                EXPECT_NE(store.getStrValue(key.section, key.name), "") << file << ": " << key.name;
            }
    }
    const StrStrings english = load("Language/English.xml");
    // In the English file key and text are the same: "Success!" must read "Success!". Rewording an
    // English message means changing its key here and in the other language files as well.
    for (const LanguageKey& key : osdKeys())
        EXPECT_EQ(english.getStrValue(key.section, key.name), key.name);
    // The language codes catch a file that was copied from the other language and still carries
    // its code.
    EXPECT_EQ(english.getStrValue("Misc", "Language (2 letters, ISO 639)"), "en");
    EXPECT_EQ(load("Language/German.xml").getStrValue("Misc", "Language (2 letters, ISO 639)"), "de");
}

TEST(ShippedData, DefaultFormatIsWrittenAsTheEditorWritesIt)
{
    const StrStrings store = load("EPGFormats/Default.xml");
    // Stops the test when the number of sections is wrong, before the sections are dereferenced
    // below.
    ASSERT_EQ(store.sectionCount(), 2);
    EXPECT_EQ(store.getSectionName(0), "WhereToDisplay");
    EXPECT_EQ(store.getSectionName(1), "HowToDisplay");

    std::vector<std::string> expected;
    // The check boxes for the descriptors come first, in the order of descriptorItemIDs(); an id
    // of 7 would give "cbUseDescriptor7". The fixed names follow in their own order.
    for (const int id : descriptorItemIDs())
        expected.push_back("cbUseDescriptor" + std::to_string(id));
    for (const char* name : {"edtActorOutput",
                             "cbSearchETSI",
                             "cbDontAddTextIfETSINumberFound",
                             "cbOnlyUseLanguageFromLanguageFile",
                             "cbLogGenreSearchResult",
                             "rgRatingOutput",
                             "rgRatingFormat",
                             "edtStarOff",
                             "edtStarOn",
                             "cbDoNormalizeStarRating",
                             "coNormalizeStarRatingToIndex",
                             "edtSeasonOutput",
                             "edtEpisodeOutput",
                             "edtPartOutput",
                             "edtDelimiter",
                             "edtOutOfDelimiter",
                             "cbIgnoreSeason",
                             "cbIgnorePart",
                             "cbSubtract1Episode",
                             "edtSomeText",
                             "edtDateFormat",
                             "edtOpenEpisodeSystem",
                             "coOpenEpisodeInterpretation"})
        expected.emplace_back(name);
    std::vector<std::string> names;
    // The name ends at the first '=', so a value may contain further ones. A line without '='
    // counts as a name in full.
    for (const std::string& line : *store.getSection("HowToDisplay"))
        names.push_back(line.substr(0, line.find('=')));
    // Comparing whole lists makes a missing, extra, repeated or misplaced name fail.
    EXPECT_EQ(names, expected);

    // Starting at -1 lets place 0 come first. Places must rise but may leave gaps: 0, 2, 5 passes,
    // while 0, 2, 2 fails at the second 2.
    int previousPlace = -1;
    for (const std::string& line : *store.getSection("WhereToDisplay")) {
        const int place = std::stoi(line.substr(0, line.find('=')));
        EXPECT_GT(place, previousPlace);
        EXPECT_LT(place, kPlaceCount);
        previousPlace = place;
        std::vector<std::uint16_t> ids;
        // The number is turned back into text for the lookup, so a place has to be written without
        // leading zeros to be found.
        store.getIntValues("WhereToDisplay", std::to_string(place), ids);
        for (const std::uint16_t id : ids)
            EXPECT_TRUE(id >= kFirstItemID && id <= kLastItemID && id != 1051) << id;
    }
}

// One programme as an XMLTV source typically describes it.
void feedExampleProgramme(EPGParse& parse)
{
    parse.m_manTitle.add2("Midsomer Murders", "en");
    parse.m_manEvent.add2("The Killings at Badger's Drift", "en");
    parse.m_manDescription.add2("When a village spinster is found dead, Barnaby suspects foul play.", "en");
    parse.m_directors.add("Jeremy Silberston");
    parse.m_actors.add2("John Nettles", "Tom Barnaby");
    parse.m_actors.add2("Daniel Casey", "Gavin Troy");
    parse.m_writers.add("Anthony Horowitz");
    parse.m_date.add("1997");
    parse.m_category.add2("Crime", "en");
    parse.m_category.add2("Drama", "en");
    parse.m_programLength.add2("100", "minutes");
    parse.m_country.add("UK");
    // This notation counts from zero and leaves the part empty: season 0 and episode 0 of 5 become
    // "S1, E1/5" in the expected texts.
    parse.m_episodeXmltvNs.add("0.0/5.");
    parse.m_episodeXmltvNs.add("ignored: only the first counts");
    // 7 of 10 is 3.5 of 5 stars; the expected texts show four filled stars and one empty one, so
    // the half is rounded up.
    parse.m_starRating.add("7/10");
    parse.m_ratings.add2("12", "BBFC");
    parse.m_iconManager.add(IbStereo);
    parse.m_iconManager.add(IbTeletextSubtitles);
    parse.m_iconManager.add(IbPreviouslyShown);
    parse.m_videoAspect.add("16:9");
}

TEST(ShippedData, DefaultFormatWithEnglishReadsWell)
{
    EPGParse parse(kDataFolder + "EPGFormats/", kDataFolder + "Language/");
    JobSettings job;
    parse.initializeForNewFile(job);
    feedExampleProgramme(parse);
    parse.format();
    EXPECT_EQ(parse.m_title, "Midsomer Murders");
    EXPECT_EQ(parse.m_event, "The Killings at Badger's Drift");
    EXPECT_EQ(parse.m_description,
              "Episode: S1, E1/5\r\n"
              "When a village spinster is found dead, Barnaby suspects foul play.\r\n"
              "Genre: Crime/Drama Stars: \u2605\u2605\u2605\u2605\u2606 Rating: 12/BBFC\r\n"
              "Director: Jeremy Silberston. Actors: John Nettles (Tom Barnaby), Daniel Casey (Gavin Troy).\r\n"
              "Writer: Anthony Horowitz.\r\n"
              "Country: UK Date: 1997 Length: 100 min.\r\n"
              "Repeat Audio: Stereo Subtitles: Teletext Aspect: 16:9\r\n");
    EXPECT_EQ(parse.m_content, 0x10) << "Crime (0x11) and Drama (0x10) tie: the lower code wins";
}

TEST(ShippedData, DefaultFormatWithGerman)
{
    EPGParse parse(kDataFolder + "EPGFormats/", kDataFolder + "Language/");
    JobSettings job;
    job.formatLanguageFile = "German.xml";
    parse.initializeForNewFile(job);
    feedExampleProgramme(parse);
    // Added last, yet expected first in the genre text of the German run. It also breaks the tie
    // of the English test: two hits for 0x11 against one for 0x10.
    parse.m_category.add2("Krimi", "de");
    parse.format();
    EXPECT_EQ(parse.m_description,
              "Folge: S1, E1/5\r\n"
              "When a village spinster is found dead, Barnaby suspects foul play.\r\n"
              "Genre: Krimi/Crime/Drama Bewertung: \u2605\u2605\u2605\u2605\u2606 Altersfreigabe: 12/BBFC\r\n"
              "Regie: Jeremy Silberston. Darsteller: John Nettles (Tom Barnaby), Daniel Casey (Gavin Troy).\r\n"
              "Drehbuch: Anthony Horowitz.\r\n"
              "Land: UK Datum: 1997 Länge: 100 Min.\r\n"
              "Wiederholung Ton: Stereo Untertitel: Videotext Bildformat: 16:9\r\n");
    EXPECT_EQ(parse.m_content, 0x11) << "Crime and Krimi hit 0x11, Drama hits 0x10";
}

} // namespace
} // namespace orvex
