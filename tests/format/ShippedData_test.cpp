/*
 * Checks the language and format files in the source tree's data folder against the code that
 * reads them. The first tests look at raw sections and keys; the last two send a sample programme
 * through TEPGParse with these files and compare the finished description. A changed label, key or
 * place in the data can therefore fail here with no change to the code. In the full runs
 * InitializeForNewFile comes first, then the programme is fed in, and Format builds the texts that
 * are compared.
 */
#include <gtest/gtest.h>

#include "core/Jobs.h"
#include "core/StrStrings.h"
#include "format/EPGParse.h"
#include "format/FormatFiles.h"

namespace orvex {
namespace {

// File names are appended directly, so the closing slash is needed. ORVEX_SOURCE_DIR has to be
// defined as a string when this is compiled.
const std::string DataFolder = std::string(ORVEX_SOURCE_DIR) + "/data/";

// The on-screen message texts shown by the silent runs, by section; the English text is the key.
const std::vector<TLanguageKey>& OSDKeys()
{
    // The list is built on the first call and lives until the program ends, so the returned
    // reference and the pointer taken to it below stay valid.
    static const std::vector<TLanguageKey> keys = {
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
    return keys;
}

TStrStrings Load(const std::string& name)
{
    TStrStrings store;
    // This has to be set before the load to be in force while the file is read.
    store.AllowEmptyValues = true;
    store.LoadFromXMLFile(DataFolder + name);
    return store;
}

TEST(ShippedData, LanguageFilesHoldEveryKeyWithAText)
{
    for (const char* file : {"Language/English.xml", "Language/German.xml"}) {
        const TStrStrings store = Load(file);
        // Both lists are checked in both languages: the keys the code itself declares and the
        // message texts listed above.
        for (const std::vector<TLanguageKey>* keys : {&LanguageFileKeys(), &OSDKeys()})
            for (const TLanguageKey& key : *keys) {
                // NameExists gives a position, so 0 is a hit and a negative number means the key
                // is absent. The next check is separate because a key may be there with an empty
                // text.
                EXPECT_GE(store.NameExists(key.Section, key.Name), 0) << file << ": " << key.Section << "/" << key.Name;
                EXPECT_NE(store.GetStrValue(key.Section, key.Name), "") << file << ": " << key.Name;
            }
    }
    const TStrStrings english = Load("Language/English.xml");
    // English must repeat each key word for word. German gets no such check, as its texts are
    // translations.
    for (const TLanguageKey& key : OSDKeys())
        EXPECT_EQ(english.GetStrValue(key.Section, key.Name), key.Name);
    EXPECT_EQ(english.GetStrValue("Misc", "Language (2 letters, ISO 639)"), "en");
    EXPECT_EQ(Load("Language/German.xml").GetStrValue("Misc", "Language (2 letters, ISO 639)"), "de");
}

TEST(ShippedData, DefaultFormatIsWrittenAsTheEditorWritesIt)
{
    const TStrStrings store = Load("EPGFormats/Default.xml");
    // The section names are read by index below, so a wrong count has to end the test here.
    ASSERT_EQ(store.SectionCount(), 2);
    EXPECT_EQ(store.GetSectionName(0), "WhereToDisplay");
    EXPECT_EQ(store.GetSectionName(1), "HowToDisplay");

    // The expected order is one cbUseDescriptor entry for each id, in the order of
    // DescriptorItemIDs, followed by the fixed names. Comparing the lists as a whole also catches
    // an extra, doubled or moved entry.
    std::vector<std::string> expected;
    for (const int id : DescriptorItemIDs())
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
    // The name is the part before the first "=": "edtStarOn=x" gives "edtStarOn". A line without
    // "=" would be taken whole and fail the comparison.
    for (const std::string& line : *store.GetSection("HowToDisplay"))
        names.push_back(line.substr(0, line.find('=')));
    EXPECT_EQ(names, expected);

    // Starting at -1 lets place 0 pass as the first one. Each later place must be larger than the
    // one before, so a repeated place fails as well as a wrong order.
    int previousPlace = -1;
    for (const std::string& line : *store.GetSection("WhereToDisplay")) {
        const int place = std::stoi(line.substr(0, line.find('=')));
        EXPECT_GT(place, previousPlace);
        EXPECT_LT(place, PlaceCount);
        previousPlace = place;
        // A new list for each place, so that the ids checked belong to this entry alone. Id 1051
        // is refused even where the range would admit it.
        std::vector<std::uint16_t> ids;
        store.GetIntValues("WhereToDisplay", std::to_string(place), ids);
        for (const std::uint16_t id : ids)
            EXPECT_TRUE(id >= FirstItemID && id <= LastItemID && id != 1051) << id;
    }
}

// One programme as an XMLTV source typically describes it.
void FeedExampleProgramme(TEPGParse& parse)
{
    parse.manTitle.Add2("Midsomer Murders", "en");
    parse.manEvent.Add2("The Killings at Badger's Drift", "en");
    parse.manDescription.Add2("When a village spinster is found dead, Barnaby suspects foul play.", "en");
    parse.Directors.Add("Jeremy Silberston");
    parse.Actors.Add2("John Nettles", "Tom Barnaby");
    parse.Actors.Add2("Daniel Casey", "Gavin Troy");
    parse.Writers.Add("Anthony Horowitz");
    parse.Date.Add("1997");
    parse.Category.Add2("Crime", "en");
    parse.Category.Add2("Drama", "en");
    parse.ProgramLength.Add2("100", "minutes");
    parse.Country.Add("UK");
    // Zero-based as in the guide: "0.0/5." becomes season 1, episode 1 of 5, shown as "S1, E1/5".
    parse.Episode_xmltv_ns.Add("0.0/5.");
    parse.Episode_xmltv_ns.Add("ignored: only the first counts");
    // The shipped format draws five stars: 7/10 is 3.5 of 5, which shows four full stars and one
    // empty one.
    parse.StarRating.Add("7/10");
    parse.Ratings.Add2("12", "BBFC");
    parse.IconManager.Add(ibStereo);
    parse.IconManager.Add(ibTeletextSubtitles);
    parse.IconManager.Add(ibPreviouslyShown);
    parse.VideoAspect.Add("16:9");
}

TEST(ShippedData, DefaultFormatWithEnglishReadsWell)
{
    TEPGParse parse(DataFolder + "EPGFormats/", DataFolder + "Language/");
    // The job names no format or language file, so this run shows what the defaults give.
    TJobSettings job;
    parse.InitializeForNewFile(job);
    FeedExampleProgramme(parse);
    parse.Format();
    EXPECT_EQ(parse.Title, "Midsomer Murders");
    EXPECT_EQ(parse.Event, "The Killings at Badger's Drift");
    // Each line ends with a line break, the last one too. Labels and unit words come from the
    // language file; names and story text come from the programme as fed.
    EXPECT_EQ(parse.Description,
              "Episode: S1, E1/5\r\n"
              "When a village spinster is found dead, Barnaby suspects foul play.\r\n"
              "Genre: Crime/Drama Stars: \u2605\u2605\u2605\u2605\u2606 Rating: 12/BBFC\r\n"
              "Director: Jeremy Silberston. Actors: John Nettles (Tom Barnaby), Daniel Casey (Gavin Troy).\r\n"
              "Writer: Anthony Horowitz.\r\n"
              "Country: UK Date: 1997 Length: 100 min.\r\n"
              "Repeat Audio: Stereo Subtitles: Teletext Aspect: 16:9\r\n");
    EXPECT_EQ(parse.Content, 0x10) << "Crime (0x11) and Drama (0x10) tie: the lower code wins";
}

TEST(ShippedData, DefaultFormatWithGerman)
{
    TEPGParse parse(DataFolder + "EPGFormats/", DataFolder + "Language/");
    TJobSettings job;
    // The language file has to be named before InitializeForNewFile gets the job.
    job.FormatLanguageFile = "German.xml";
    parse.InitializeForNewFile(job);
    FeedExampleProgramme(parse);
    // The German category is added last but expected first in the genre line. It also settles the
    // genre code: with two hits against one there is no tie, as there is in the English run.
    parse.Category.Add2("Krimi", "de");
    parse.Format();
    EXPECT_EQ(parse.Description,
              "Folge: S1, E1/5\r\n"
              "When a village spinster is found dead, Barnaby suspects foul play.\r\n"
              "Genre: Krimi/Crime/Drama Bewertung: \u2605\u2605\u2605\u2605\u2606 Altersfreigabe: 12/BBFC\r\n"
              "Regie: Jeremy Silberston. Darsteller: John Nettles (Tom Barnaby), Daniel Casey (Gavin Troy).\r\n"
              "Drehbuch: Anthony Horowitz.\r\n"
              "Land: UK Datum: 1997 Länge: 100 Min.\r\n"
              "Wiederholung Ton: Stereo Untertitel: Videotext Bildformat: 16:9\r\n");
    EXPECT_EQ(parse.Content, 0x11) << "Crime and Krimi hit 0x11, Drama hits 0x10";
}

} // namespace
} // namespace orvex
