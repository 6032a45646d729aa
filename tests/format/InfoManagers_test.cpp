/*
 * Checks the small managers that each collect one kind of programme data and turn it into text.
 * They share a pattern: values are added as they arrive, settings may be changed at any time, and
 * the text is worked out when asked for. Most tests set the options directly, without a format
 * file, and compare the text for typical, empty and malformed input.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "format/InfoManagers.h"

namespace orvex {
namespace {

TEST(InfoManagers, SimpleManagerKeepsFirstAndNeverPrintsALabelAlone)
{
    SimpleInfoManager country;
    country.m_useDescriptor = true;
    country.m_descriptor = "Country:";
    EXPECT_EQ(country.getResult(), "");
    country.add("UK");
    country.add("US");
    EXPECT_EQ(country.getResult(), "Country: UK");
    // With an empty label the value stands alone, without a leading blank, even though the label
    // is still switched on.
    country.m_descriptor.clear();
    EXPECT_EQ(country.getResult(), "UK");
    country.initializeForNewProgramme();
    EXPECT_EQ(country.getValue(), "");
}

TEST(InfoManagers, CreditsUseSingularOrPluralLabel)
{
    CreditsManager directors;
    directors.m_useDescriptor = true;
    directors.m_descriptor = "Director:";
    directors.m_pluralisDescriptor = "Directors:";
    directors.add("Jane Doe");
    EXPECT_EQ(directors.getResult(), "Director: Jane Doe.");
    // A second name is what switches the label to the plural; names are joined by commas and the
    // list ends with a full stop.
    directors.add("John Roe");
    EXPECT_EQ(directors.getResult(), "Directors: Jane Doe, John Roe.");
    directors.initializeForNewProgramme();
    EXPECT_EQ(directors.getResult(), "");
    directors.add("Ann Poe");
    EXPECT_EQ(directors.getResult(), "Director: Ann Poe.") << "the next programme starts from an empty list";
}

TEST(InfoManagers, ActorsWithAndWithoutRole)
{
    ActorsManager actors;
    // Just the first #actor is replaced, so the second stays in the text. Without a role the
    // pattern is not used and the name stands alone.
    actors.m_actorOutput = "#actor as #role (#actor)";
    actors.add2("Ann Smith", "Mary");
    actors.add2("Bob Stone", "");
    EXPECT_EQ(actors.getValue(), "Ann Smith as Mary (#actor), Bob Stone.");
    actors.initializeForNewProgramme();
    actors.add2("Al", "");
    // After the name is filled in, the text reads "#role as #role (#actor)". Replacing the first
    // #role then hits the name, which gives "Self as #role (#actor)".
    actors.add2("#role", "Self");
    EXPECT_EQ(actors.getValue(), "Al, Self as #role (#actor).") << "#role is replaced after #actor, in the result";
}

TEST(InfoManagers, IconTextsPickLowestAudioBitAndJoinSubtitles)
{
    IconManager icons;
    icons.m_iconTexts[IbNoAudio] = "No audio";
    icons.m_iconTexts[IbStereo] = "Stereo";
    icons.m_iconTexts[IbTeletextSubtitles] = "Teletext";
    icons.m_iconTexts[IbOnscreenSubtitles] = "Onscreen";
    icons.m_iconTexts[IbDeafSignedSubtitles] = "Signed";
    icons.m_iconTexts[IbBlackAndWhite] = "B/W";
    icons.m_iconTexts[IbNew] = "New";
    icons.m_descriptorAudio = "Audio:";
    icons.m_useDescriptorAudio = true;
    icons.m_useDescriptorVideoColor = true; // empty descriptor: leading blank

    EXPECT_EQ(icons.getIconText(1026), "");
    icons.add(IbStereo);
    EXPECT_EQ(icons.getIconText(1026), "Audio: Stereo");
    // Added after stereo but takes its place, because a single audio text is shown and the lowest
    // flag decides.
    icons.add(IbNoAudio);
    EXPECT_EQ(icons.getIconText(1026), "Audio: No audio");
    // Added in a different order from the expected text: subtitle kinds are joined in their fixed
    // order, not as they arrive.
    icons.add(IbDeafSignedSubtitles);
    icons.add(IbTeletextSubtitles);
    icons.add(IbOnscreenSubtitles);
    EXPECT_EQ(icons.getIconText(1045), "Teletext Onscreen Signed");
    icons.add(IbBlackAndWhite);
    EXPECT_EQ(icons.getIconText(1047), " B/W");
    EXPECT_EQ(icons.getIconText(1037), "");
    icons.add(IbNew);
    EXPECT_EQ(icons.getIconText(1037), "New");
    // An item number this manager does not handle gives an empty text.
    EXPECT_EQ(icons.getIconText(1024), "");
    icons.initializeForNewProgramme();
    EXPECT_EQ(icons.getIconText(1045), "");
}

TEST(InfoManagers, DatesByLength)
{
    // Month names, day names and the date separator depend on the locale, so the expected texts
    // hold for "C" alone. The setting applies to the whole process.
    std::setlocale(LC_TIME, "C");
    // Four digits are returned as they are and six give month name and year, whatever the format
    // says. With eight or more, the first eight are the date, and time and zone are ignored. A
    // date that cannot exist, such as month 13 or 31 February, or one with letters in it, comes
    // back unchanged. Quoted parts of a format are copied literally.
    const struct {
        const char* value;
        const char* format;
        const char* expected;
    } cases[] = {
        {"2016", "dd-mm-yyyy", "2016"},
        {"201605", "dd-mm-yyyy", "May 2016"},
        {"201613", "dd-mm-yyyy", "201613"},
        {"20160515", "dd-mm-yyyy", "15-05-2016"},
        {" 20160515123000 +0100 ", "dd-mm-yyyy", "15-05-2016"},
        {"20160231", "dd-mm-yyyy", "20160231"},
        {"2016ab15", "dd-mm-yyyy", "2016ab15"},
        {"20160515", "ddmmyy", "150516"},
        {"20160515", "d.m.yy", "15.5.16"},
        {"20160515", "dddd d mmmm yyyy", "Sunday 15 May 2016"},
        {"20160515", "ddd, mmm d", "Sun, May 15"},
        {"20160515", "'day' d \"of\" m", "day 15 of 5"},
        {"20160515", "dd/mm", "15/05"}, // the C locale's separator
        {"16", "dd-mm-yyyy", "16"},
        {"", "dd-mm-yyyy", ""},
    };
    for (const auto& c : cases) {
        DateManager date;
        date.dateFormat = c.format;
        date.add(c.value);
        EXPECT_EQ(date.getValue(), c.expected) << c.value << " with " << c.format;
    }
}

TEST(InfoManagers, XmltvNsDecoding)
{
    const struct {
        const char* value;
        bool ignoreSeason, ignorePart, subtract1;
        const char* expected;
    } cases[] = {
        {"1.4/12.0/2", false, false, false, "[2]/(5:12)/{1:2}"},
        {"1.4/12.0/2", true, false, false, "(5:12)/{1:2}"},
        {"1.4/12.0/2", false, true, false, "[2]/(5:12)"},
        {".4.", false, false, false, "(5)"},
        {"2..", false, false, false, "[3]"},
        {"..0/3", false, false, false, "{1:3}"},
        {" 1 . 4 . ", false, false, false, "[2]/(5)"},
        {"0.0.", false, false, true, "[1]/(1)"},
        {"0.5.", false, false, true, "[1]/(5)"},
        {"x.4.", false, false, false, "[x]/(5)"},
        {"", false, false, false, ""},
        {"1.2.3.4", false, false, false, "[2]/(3)/{3.4}"},
    };
    for (const auto& c : cases) {
        EpisodeXmltvNsManager e;
        e.m_seasonFormat = "[#]";
        e.m_episodeFormat = "(#)";
        e.m_partFormat = "{#}";
        e.m_delimiter = "/";
        e.m_outOfDelimiter = ":";
        e.m_ignoreSeason = c.ignoreSeason;
        e.m_ignorePart = c.ignorePart;
        e.m_subtract1Episode = c.subtract1;
        e.add(c.value);
        EXPECT_EQ(e.getValue(), c.expected) << c.value;
    }
}

TEST(InfoManagers, XmltvNsPatternWithoutHashReplacesTheNumber)
{
    EpisodeXmltvNsManager e;
    // No season pattern is set, so the season's number vanishes while the delimiter after it
    // remains.
    e.m_episodeFormat = "(#)";
    e.m_delimiter = "/";
    e.add("1.4.");
    EXPECT_EQ(e.getValue(), "/(5)");
    e.m_delimiter.clear();
    e.m_episodeFormat.clear();
    EXPECT_EQ(e.getValue(), "");
}

TEST(InfoManagers, OpenEpisodeAsIsOrDecoded)
{
    EpisodeXmltvNsManager source;
    source.m_seasonFormat = "S#";
    source.m_episodeFormat = "E#";
    source.m_delimiter = " ";
    OpenEpisodeManager open;
    // Hands over the season, episode and delimiter settings, which come into play once the
    // interpretation is switched to xmltv_ns.
    open.assign(source);
    open.add("1.4.");
    // By default the value is passed through undecoded. Switching the interpretation afterwards
    // works because the raw text is kept.
    EXPECT_EQ(open.getValue(), "1.4.");
    open.m_interpretation = Interpretation::XmltvNs;
    EXPECT_EQ(open.getValue(), "S2 E5");
}

TEST(InfoManagers, RatingsByCountryAndFormat)
{
    // Output 1 lists all ratings and 0 those of the named countries, compared without regard to
    // case. Format 1 adds the system after a slash, except for a rating that has none. A country
    // named twice prints its rating twice, and no country at all prints nothing.
    const struct {
        int output, format;
        const char* countries;
        const char* expected;
        bool plural;
    } cases[] = {
        {1, 0, "", "12 PG 16", true},
        {1, 1, "", "12/FSK PG/MPAA 16", true},
        {0, 1, "fsk", "12/FSK", false},
        {0, 0, "FSK,MPAA", "12 PG", true},
        {0, 0, "FSK,FSK", "12 12", true},
        {0, 0, "BBFC", "", false},
        {0, 0, "", "", false},
    };
    for (const auto& c : cases) {
        RatingsManager r;
        r.m_useDescriptor = true;
        r.m_descriptor = "Rating:";
        r.m_pluralisDescriptor = "Ratings:";
        r.m_ratingOutput = c.output;
        r.m_ratingFormat = c.format;
        r.addSystemCountry(c.countries);
        r.add2("12", "FSK");
        r.add2("PG", "MPAA");
        r.add2("16", "");
        EXPECT_EQ(r.getValue(), c.expected) << c.countries;
        // Read after getValue, as the flag follows the number of ratings printed: "FSK" gives one
        // and stays singular, "FSK,FSK" gives two.
        EXPECT_EQ(r.m_pIsPluralis, c.plural) << c.countries;
        EXPECT_EQ(r.getValue(), c.expected) << "asking twice changes nothing";
    }
    // Left at its defaults, the manager shows all ratings together with their system.
    RatingsManager single;
    single.m_useDescriptor = true;
    single.m_descriptor = "Rating:";
    single.m_pluralisDescriptor = "Ratings:";
    single.add2("12", "FSK");
    EXPECT_EQ(single.getResult(), "Rating: 12/FSK");
}

TEST(InfoManagers, StarRatings)
{
    // The index stands for two stars more than its value, so 3 means five stars: 7/10 is 3.5 of 5
    // and shows four. Halves go to the even number, which is why 3.5 gives four but 2.5 gives two.
    // A value above its maximum prints all its stars and no empty ones. Text that cannot be read,
    // a zero or huge maximum, a negative value or index 17 returns the trimmed input.
    const struct {
        const char* value;
        bool normalize;
        int index;
        const char* expected;
    } cases[] = {
        {"3.5/5", false, 3, "XXXX0"},
        {"2.5/5", false, 3, "XX000"},
        {"3/5", false, 3, "XXX00"},
        {"7/10", true, 3, "XXXX0"},
        {"7 / 10", true, 0, "X0"},
        {"4/4", true, 16, "XXXXXXXXXXXXXXXXXX"},
        {" 3/5 ", false, 17, "3/5"},
        {"3", false, 3, "3"},
        {"a/5", false, 3, "a/5"},
        {"3/0", false, 3, "3/0"},
        {"3/x", false, 3, "3/x"},
        {"6/5", false, 3, "XXXXXX"},
        {"3/1000000000", false, 3, "3/1000000000"},
        {"-2/5", false, 3, "-2/5"},
        {"", false, 3, ""},
    };
    for (const auto& c : cases) {
        StarRatingManager s;
        s.doNormalizeStarRating = c.normalize;
        s.normalizeStarRatingToIndex = c.index;
        s.add(c.value);
        EXPECT_EQ(s.getValue(), c.expected) << c.value;
    }
}

TEST(InfoManagers, LengthWithUnitWords)
{
    const struct {
        const char* units;
        const char* expected;
    } cases[] = {{"minutes", "90 min."}, {"MINUTES", "90 min."}, {"hours", "90"},
                 {"seconds", "90s"},     {"weeks", ""},          {"", ""}};
    for (const auto& c : cases) {
        LengthManager length;
        // In the order minutes, hours, seconds. The empty word for hours is allowed and leaves the
        // bare number.
        length.m_units = {" min.", "", "s"};
        length.add2("90", c.units);
        // The first length counts even if its unit is unknown: after "weeks" the result is empty,
        // not "100 min.".
        length.add2("100", "minutes");
        EXPECT_EQ(length.getValue(), c.expected) << c.units;
    }
}

TEST(InfoManagers, TitleAndDescriptionByLanguage)
{
    TitleManager title;
    title.m_languageFileLanguage = "de";
    title.add2("The News", "en");
    title.add2("Die Nachrichten", "DE");
    EXPECT_EQ(title.getValue(), "The News");
    title.m_useLanguageFromLanguageFile = true;
    EXPECT_EQ(title.getValue(), "Die Nachrichten");
    title.m_languageFileLanguage = "fr";
    // No title is in French, so the choice falls back to the first one added.
    EXPECT_EQ(title.getValue(), "The News");
    title.m_languageFileLanguage.clear();
    title.add2("Untagged", "");
    EXPECT_EQ(title.getValue(), "Untagged") << "an empty language equals an empty language code";

    DescriptionManager desc;
    desc.m_languageFileLanguage = "de";
    desc.add2("Story.", "en");
    desc.add2("Geschichte.", "de");
    // Unlike the title, descriptions in several languages are all kept, one per line, until the
    // language selection is on.
    EXPECT_EQ(desc.getValue(), "Story.\r\nGeschichte.");
    desc.m_useLanguageFromLanguageFile = true;
    EXPECT_EQ(desc.getValue(), "Geschichte.");
    desc.initializeForNewProgramme();
    EXPECT_EQ(desc.getValue(), "");
}

TEST(InfoManagers, UrlFirstWins)
{
    UrlManager url;
    url.add("http://a/");
    url.add("http://b/");
    EXPECT_EQ(url.m_pURL, "http://a/");
}

} // namespace
} // namespace orvex
