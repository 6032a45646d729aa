/*
 * Feeds sample values to the classes that collect one programme's details and compares the text
 * they make. The tests set the option fields directly, pass values through Add or Add2, and then
 * read GetResult, GetValue or GetIconText. Options may change after the values are in, and the
 * next answer follows them, so the text depends on the options at the time of reading.
 * InitializeForNewProgramme drops the collected values; where a test goes on after it, the labels
 * and patterns set before still apply.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "format/InfoManagers.h"

namespace orvex {
namespace {

TEST(InfoManagers, SimpleManagerKeepsFirstAndNeverPrintsALabelAlone)
{
    TSimpleInfoManager country;
    country.UseDescriptor = true;
    country.Descriptor = "Country:";
    EXPECT_EQ(country.GetResult(), "");
    country.Add("UK");
    country.Add("US");
    EXPECT_EQ(country.GetResult(), "Country: UK");
    // An empty label must take its blank with it: the result is "UK", not " UK", although
    // UseDescriptor is still true. The colour text of the icons below behaves differently.
    country.Descriptor.clear();
    EXPECT_EQ(country.GetResult(), "UK");
    country.InitializeForNewProgramme();
    EXPECT_EQ(country.GetValue(), "");
}

TEST(InfoManagers, CreditsUseSingularOrPluralLabel)
{
    TCreditsManager directors;
    directors.UseDescriptor = true;
    directors.Descriptor = "Director:";
    directors.PluralisDescriptor = "Directors:";
    directors.Add("Jane Doe");
    EXPECT_EQ(directors.GetResult(), "Director: Jane Doe.");
    // The number of names picks the label: one gives Descriptor, two give PluralisDescriptor. The
    // names are joined with ", " and closed by a full stop.
    directors.Add("John Roe");
    EXPECT_EQ(directors.GetResult(), "Directors: Jane Doe, John Roe.");
    directors.InitializeForNewProgramme();
    EXPECT_EQ(directors.GetResult(), "");
    directors.Add("Ann Poe");
    EXPECT_EQ(directors.GetResult(), "Director: Ann Poe.") << "the next programme starts from an empty list";
}

TEST(InfoManagers, ActorsWithAndWithoutRole)
{
    TActorsManager actors;
    // The pattern names #actor twice to show that just the first one is replaced; the second stays
    // in the text as it is.
    actors.ActorOutput = "#actor as #role (#actor)";
    actors.Add2("Ann Smith", "Mary");
    // An empty role bypasses the pattern, so the name stands alone without "as".
    actors.Add2("Bob Stone", "");
    EXPECT_EQ(actors.GetValue(), "Ann Smith as Mary (#actor), Bob Stone.");
    actors.InitializeForNewProgramme();
    actors.Add2("Al", "");
    // An actor named "#role" shows the order of the two steps: the pattern becomes "#role as #role
    // (#actor)", then the first #role turns into "Self".
    actors.Add2("#role", "Self");
    EXPECT_EQ(actors.GetValue(), "Al, Self as #role (#actor).") << "#role is replaced after #actor, in the result";
}

TEST(InfoManagers, IconTextsPickLowestAudioBitAndJoinSubtitles)
{
    TIconManager icons;
    icons.IconTexts[ibNoAudio] = "No audio";
    icons.IconTexts[ibStereo] = "Stereo";
    icons.IconTexts[ibTeletextSubtitles] = "Teletext";
    icons.IconTexts[ibOnscreenSubtitles] = "Onscreen";
    icons.IconTexts[ibDeafSignedSubtitles] = "Signed";
    icons.IconTexts[ibBlackAndWhite] = "B/W";
    icons.IconTexts[ibNew] = "New";
    icons.DescriptorAudio = "Audio:";
    icons.UseDescriptorAudio = true;
    icons.UseDescriptorVideoColor = true; // empty descriptor: leading blank

    // With no audio icon added the label is left out too, although UseDescriptorAudio is on.
    EXPECT_EQ(icons.GetIconText(1026), "");
    icons.Add(ibStereo);
    EXPECT_EQ(icons.GetIconText(1026), "Audio: Stereo");
    icons.Add(ibNoAudio);
    EXPECT_EQ(icons.GetIconText(1026), "Audio: No audio");
    // The three subtitle icons are added in another order than the one expected, so the joined
    // text follows a fixed order and not the order of adding.
    icons.Add(ibDeafSignedSubtitles);
    icons.Add(ibTeletextSubtitles);
    icons.Add(ibOnscreenSubtitles);
    EXPECT_EQ(icons.GetIconText(1045), "Teletext Onscreen Signed");
    icons.Add(ibBlackAndWhite);
    EXPECT_EQ(icons.GetIconText(1047), " B/W");
    EXPECT_EQ(icons.GetIconText(1037), "");
    icons.Add(ibNew);
    EXPECT_EQ(icons.GetIconText(1037), "New");
    EXPECT_EQ(icons.GetIconText(1024), "");
    icons.InitializeForNewProgramme();
    EXPECT_EQ(icons.GetIconText(1045), "");
}

TEST(InfoManagers, DatesByLength)
{
    // The month and day names and the date separator expected below are those of the C locale, so
    // the test sets it instead of relying on what ran before.
    std::setlocale(LC_TIME, "C");
    // Four digits stay a year, six become month and year, and eight or more are cut to the day: "
    // 20160515123000 +0100 " loses its blanks and its time. A value that is no real date, such as
    // month 13 or 31 February, comes back unchanged.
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
        TDateManager date;
        date.DateFormat = c.format;
        date.Add(c.value);
        EXPECT_EQ(date.GetValue(), c.expected) << c.value << " with " << c.format;
    }
}

TEST(InfoManagers, XmltvNsDecoding)
{
    // The numbers count from zero and the totals do not: "1.4/12.0/2" is season 1+1, episode 4+1
    // of 12 and part 0+1 of 2. An absent part leaves no delimiter. Text that is no number is put
    // into the pattern as it stands, which is also what happens to "3.4" when there is a third
    // dot.
    const struct {
        const char* value;
        // With subtract1 an episode of 5 is shown as 5 instead of 6, but an episode of 0 is still
        // shown as 1. The season keeps its added one.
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
        TEpisode_xmltv_nsManager e;
        e.SeasonFormat = "[#]";
        e.EpisodeFormat = "(#)";
        e.PartFormat = "{#}";
        e.Delimiter = "/";
        e.OutOfDelimiter = ":";
        e.IgnoreSeason = c.ignoreSeason;
        e.IgnorePart = c.ignorePart;
        e.Subtract1Episode = c.subtract1;
        e.Add(c.value);
        EXPECT_EQ(e.GetValue(), c.expected) << c.value;
    }
}

TEST(InfoManagers, XmltvNsPatternWithoutHashReplacesTheNumber)
{
    // SeasonFormat is left unset. Season 2 then shows no number, but its place still counts, hence
    // the leading delimiter in "/(5)".
    TEpisode_xmltv_nsManager e;
    e.EpisodeFormat = "(#)";
    e.Delimiter = "/";
    e.Add("1.4.");
    EXPECT_EQ(e.GetValue(), "/(5)");
    e.Delimiter.clear();
    e.EpisodeFormat.clear();
    EXPECT_EQ(e.GetValue(), "");
}

TEST(InfoManagers, OpenEpisodeAsIsOrDecoded)
{
    TEpisode_xmltv_nsManager source;
    source.SeasonFormat = "S#";
    source.EpisodeFormat = "E#";
    source.Delimiter = " ";
    TOpenEpisodeManager open;
    // The decoding at the end rests on this call, because open is given no patterns or delimiter
    // of its own.
    open.Assign(source);
    open.Add("1.4.");
    EXPECT_EQ(open.GetValue(), "1.4.");
    // The stored text is interpreted when it is read: the same "1.4." now gives season 1+1 and
    // episode 4+1.
    open.Interpretation = TInterpretation::ipXmltv_ns;
    EXPECT_EQ(open.GetValue(), "S2 E5");
}

TEST(InfoManagers, RatingsByCountryAndFormat)
{
    // Output 1 shows every rating and output 0 those of the listed systems, without regard to
    // case. Format 1 adds the system after a slash, except for "16", which has none. A system
    // listed twice shows its rating twice.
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
        TRatingsManager r;
        r.UseDescriptor = true;
        r.Descriptor = "Rating:";
        r.PluralisDescriptor = "Ratings:";
        r.RatingOutput = c.output;
        r.RatingFormat = c.format;
        r.AddSystemCountry(c.countries);
        r.Add2("12", "FSK");
        r.Add2("PG", "MPAA");
        r.Add2("16", "");
        EXPECT_EQ(r.GetValue(), c.expected) << c.countries;
        // The plural follows the ratings shown, not those added: with "fsk" three are added but
        // one is shown, so it is false.
        EXPECT_EQ(r.pIsPluralis, c.plural) << c.countries;
        EXPECT_EQ(r.GetValue(), c.expected) << "asking twice changes nothing";
    }
    // Without any output, format or country setting, the rating is shown together with its system.
    TRatingsManager single;
    single.UseDescriptor = true;
    single.Descriptor = "Rating:";
    single.PluralisDescriptor = "Ratings:";
    single.Add2("12", "FSK");
    EXPECT_EQ(single.GetResult(), "Rating: 12/FSK");
}

TEST(InfoManagers, StarRatings)
{
    // The index stands for a scale of index + 2 stars, so 3 means five stars and 16 means
    // eighteen. 7/10 on five stars is 3.5 and shows four, while 2.5 shows two: halves go to the
    // even number. Index 17 gives the trimmed text instead of stars. A value above its scale, 6/5,
    // is not cut off, and one that cannot be drawn sensibly comes back as text.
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
        TStarRatingManager s;
        s.DoNormalizeStarRating = c.normalize;
        s.NormalizeStarRatingToIndex = c.index;
        s.Add(c.value);
        EXPECT_EQ(s.GetValue(), c.expected) << c.value;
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
        TLengthManager length;
        // The words stand in the order minutes, hours, seconds. An empty word, as for hours,
        // leaves the bare number.
        length.Units = {" min.", "", "s"};
        length.Add2("90", c.units);
        // The first length counts even when its unit is unknown: after "weeks" the result stays
        // empty and the 100 minutes do not step in.
        length.Add2("100", "minutes");
        EXPECT_EQ(length.GetValue(), c.expected) << c.units;
    }
}

TEST(InfoManagers, TitleAndDescriptionByLanguage)
{
    TTitleManager title;
    title.LanguageFileLanguage = "de";
    title.Add2("The News", "en");
    // The upper-case code must match the "de" of the language file.
    title.Add2("Die Nachrichten", "DE");
    EXPECT_EQ(title.GetValue(), "The News");
    title.UseLanguageFromLanguageFile = true;
    EXPECT_EQ(title.GetValue(), "Die Nachrichten");
    // No title is in French, so the first one added is used rather than none.
    title.LanguageFileLanguage = "fr";
    EXPECT_EQ(title.GetValue(), "The News");
    title.LanguageFileLanguage.clear();
    title.Add2("Untagged", "");
    EXPECT_EQ(title.GetValue(), "Untagged") << "an empty language equals an empty language code";

    TDescriptionManager desc;
    desc.LanguageFileLanguage = "de";
    desc.Add2("Story.", "en");
    desc.Add2("Geschichte.", "de");
    // Unlike titles, descriptions in several languages are all shown, one to a line, until the
    // language option narrows them down.
    EXPECT_EQ(desc.GetValue(), "Story.\r\nGeschichte.");
    desc.UseLanguageFromLanguageFile = true;
    EXPECT_EQ(desc.GetValue(), "Geschichte.");
    desc.InitializeForNewProgramme();
    EXPECT_EQ(desc.GetValue(), "");
}

TEST(InfoManagers, UrlFirstWins)
{
    TUrlManager url;
    url.Add("http://a/");
    url.Add("http://b/");
    EXPECT_EQ(url.pURL, "http://a/");
}

} // namespace
} // namespace orvex
