/*
 * Checks, element by element, how a programme in an XMLTV guide turns into item texts, icon flags
 * and URLs, with the same table for each reader engine. A row holds the children of one programme,
 * a function that fetches a single result from the parser, and the expected text. For each row the
 * fixture wraps the snippet in a small guide, sends it through the import handlers with one
 * prepared channel pair, and then lets the row's function read the parser. The channel id in the
 * guide and in the pair must be the same, or the programme would not be imported.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ImportHarness.h"
#include "format/EPGParse.h"
#include "pairing/ChannelLists.h"
#include "support/TempDir.h"

namespace orvex {
namespace {

// What one row looks at after its programme was read and formatted.
struct TLook {
    // Goes into the failure message, next to the traced snippet.
    const char* Name;
    // Called after the import. It turns whatever it looks at into text, so that flags, numbers and
    // items can share one comparison.
    std::function<std::string(TEPGParse&)> Get;
};

// Looks at a formatted item, with its label and punctuation: two producers give "Producers: Pro
// Ducer, Pro Two." and one director gives "Director: Dee Rector.".
TLook Item(const char* name, int fmtID)
{
    // The id is captured by value because the function is stored in the table and called long
    // after this one has returned.
    return {name, [fmtID](TEPGParse& p) { return p.GetItemText(fmtID); }};
}

// Tests one flag and ignores the others. The parent element counts: a colour of "no" sets the
// black and white flag under video but leaves it clear under audio.
TLook IconBit(int bit)
{
    return {"icon bit", [bit](TEPGParse& p) { return p.IconManager.Has(bit) ? "set" : "clear"; }};
}

// Reads the plain field without a label. In the row with a German and an English title, the second
// one is what remains.
const TLook kTitle{"title", [](TEPGParse& p) { return p.Title; }};
const TLook kEvent{"event", [](TEPGParse& p) { return p.Event; }};
// Several descriptions are joined with a line break, so "First" and an empty one give "First\r\n".
// A nested element is dropped but the blanks on both sides of it stay, hence the two spaces in
// "Part one  part two".
const TLook kDescription{"description", [](TEPGParse& p) { return p.Description; }};
// Gives the whole flag set as a decimal number. Comparing it with 1 << ibStereo proves that this
// bit is set and no other, and "0" that a value such as quadrophonic sets nothing.
const TLook kIcons{"icons", [](TEPGParse& p) { return std::to_string(p.IconManager.pIcons); }};
// The address comes from the src attribute; the other attributes of the icon do not matter.
const TLook kIconUrl{"icon url", [](TEPGParse& p) { return p.IconUrl.pURL; }};
// Filled for reviews of type url only, with blanks around the type ignored. A review of type text
// leaves it empty.
const TLook kReviewUrl{"review url", [](TEPGParse& p) { return p.ReviewUrl.pURL; }};

// One row of the table. The snippet goes into the guide unescaped, so it has to be well-formed XML
// by itself.
struct TElementCase {
    std::string Snippet; // the children of one programme
    TLook Look;
    // An empty text means that the element must leave no trace, as with the dd_progid episode
    // number.
    std::string Expected;
};

// Every element the programme handler maps, each as a small XMLTV snippet and the text or flag it must give.
const std::vector<TElementCase>& Cases()
{
    // Built on the first call and then shared by the runs of all engines. Some results are
    // converted: xmltv_ns counts from zero, so "2 . 9 . 0/1" becomes S3, E10, P1/1, where the
    // total after the slash stays as it is; 3/5 becomes three filled and two empty stars; 19901011
    // becomes 11-10-1990. Element names match in upper case too, but the subtitle type "Teletext"
    // does not count as "teletext".
    static const std::vector<TElementCase> cases = {
        // titles, sub-titles and descriptions: the element's own text, also around nested extension elements
        {"<title>Gamma</title>", kTitle, "Gamma"},
        {"<title>Gamma<x-a/></title>", kTitle, "Gamma"},
        {"<title><x-a>not this</x-a>Gamma</title>", kTitle, "Gamma"},
        {"<title lang=\"de\">Titel</title><title lang=\"en\">Title</title>", kTitle, "Title"},
        {"<TITLE>Upper</TITLE>", kTitle, "Upper"},
        {"<title>T</title><sub-title>Meet the Propaniacs</sub-title>", kEvent, "Meet the Propaniacs"},
        {"<title>T</title><desc>\n  Bobby tours with a comedy troupe.\n  <x-fig-roll />\n</desc>", kDescription,
         "Bobby tours with a comedy troupe."},
        {"<title>T</title><desc>Part one <x-b>hidden</x-b> part two</desc>", kDescription, "Part one  part two"},
        {"<title>T</title><desc><![CDATA[Tom & <Jerry>]]></desc>", kDescription, "Tom & <Jerry>"},
        {"<title>T</title><desc>Before <![CDATA[<in>]]> after</desc>", kDescription, "Before <in> after"},
        {"<title>T</title><desc>&amp; hello &lt;</desc>", kDescription, "& hello <"},
        {"<title>T</title><desc>First</desc><desc></desc>", kDescription,
         "First\r\n"}, // the empty one adds an empty line
        {"<title>T</title><desc/>", kDescription, ""},
        {"<title>T</title><DESC>Upper</DESC>", kDescription, "Upper"},
        // credits, each under "credits", with nested image and url elements left out of the name
        {"<credits><director>Dee Rector</director></credits>", Item("directors", idDirectors), "Director: Dee Rector."},
        {"<credits><actor role=\"Troy\">Daniel Casey<image>https://img/x.jpg</image><url>https://u/1</url></actor>"
         "</credits>",
         Item("actors", idActors), "Actor: Daniel Casey (Troy)."},
        {"<credits>\n  <actor role=\"blah\">e\n    <image type=\"person\">https://img/e.jpg</image>\n  </actor>\n"
         "  <actor>f</actor>\n</credits>",
         Item("actors", idActors), "Actors: e (blah), f."},
        {"<credits><writer>Wri Ter<url>https://w/</url></writer></credits>", Item("writers", idWriters),
         "Writer: Wri Ter."},
        {"<credits><adapter>Ada Pter</adapter></credits>", Item("adapters", idAdapters), "Adapter: Ada Pter."},
        {"<credits><producer>Pro Ducer</producer><producer>Pro Two</producer></credits>",
         Item("producers", idProducers), "Producers: Pro Ducer, Pro Two."},
        {"<credits><presenter>Pre Senter</presenter></credits>", Item("presenters", idPresenters),
         "Presenter: Pre Senter."},
        {"<credits><commentator>Com Mentator</commentator></credits>", Item("commentators", idCommentators),
         "Commentator: Com Mentator."},
        {"<credits><guest>Gue St<image>https://g/</image></guest></credits>", Item("guests", idGuests),
         "Guest: Gue St."},
        {"<credits><composer>Com Poser</composer></credits>", Item("composers", idComposers), "Composer: Com Poser."},
        {"<credits><editor>Edi Tor</editor></credits>", Item("editors", idEditors), "Editor: Edi Tor."},
        {"<CREDITS><ACTOR>Up Per</ACTOR></CREDITS>", Item("actors", idActors), "Actor: Up Per."},
        // video and audio children, and what their parents allow
        {"<video><colour>no</colour></video>", IconBit(ibBlackAndWhite), "set"},
        {"<video><colour>\n  No\n</colour></video>", IconBit(ibBlackAndWhite), "set"},
        {"<video><colour>yes</colour></video>", IconBit(ibBlackAndWhite), "clear"},
        {"<audio><colour>no</colour></audio>", IconBit(ibBlackAndWhite), "clear"},
        {"<video><aspect>16:9</aspect></video>", Item("aspect", idVideoAspect), "Aspect: 16:9"},
        {"<video><quality>HDTV</quality></video>", Item("quality", idVideoQuality), "Quality: HDTV"},
        {"<audio><present>no</present></audio>", IconBit(ibNoAudio), "set"},
        {"<video><present>no</present></video>", IconBit(ibNoAudio), "clear"},
        {"<audio><stereo>mono</stereo></audio>", kIcons, std::to_string(1 << ibMono)},
        {"<audio><stereo>stereo</stereo></audio>", kIcons, std::to_string(1 << ibStereo)},
        {"<audio><stereo>\n  stereo\n</stereo></audio>", kIcons, std::to_string(1 << ibStereo)},
        {"<audio><stereo>dolby</stereo></audio>", kIcons, std::to_string(1 << ibDolby)},
        {"<audio><stereo> Dolby Digital </stereo></audio>", kIcons, std::to_string(1 << ibDolbyDigital)},
        {"<audio><stereo>surround</stereo></audio>", kIcons, std::to_string(1 << ibSurround)},
        {"<audio><stereo>\tbilingual\r\n</stereo></audio>", kIcons, std::to_string(1 << ibBilingual)},
        {"<audio><stereo>quadrophonic</stereo></audio>", kIcons, "0"},
        // flag elements and subtitles
        {"<previously-shown start=\"20100101\"/>", IconBit(ibPreviouslyShown), "set"},
        {"<premiere>First showing</premiere>", IconBit(ibPremiere), "set"},
        {"<last-chance/>", IconBit(ibLastChance), "set"},
        {"<new/>", IconBit(ibNew), "set"},
        {"<subtitles type=\"teletext\"><language>English</language></subtitles>", IconBit(ibTeletextSubtitles), "set"},
        {"<subtitles type=\"onscreen\"/>", IconBit(ibOnscreenSubtitles), "set"},
        {"<subtitles type=\"deaf-signed\"/>", IconBit(ibDeafSignedSubtitles), "set"},
        {"<subtitles type=\"Teletext\"/>", kIcons, "0"},
        // rating and star-rating values
        {"<rating system=\"FSK\"><value>12</value></rating>", Item("rating", idRating), "Rating: 12/FSK"},
        {"<rating system=\"MPAA\">\n  <value>\n    PG\n  </value>\n  <icon src=\"pg.png\"/>\n</rating>",
         Item("rating", idRating), "Rating: PG/MPAA"},
        {"<star-rating><value>3/5</value></star-rating>", Item("star rating", idStarRating),
         "Stars: \u2605\u2605\u2605\u2606\u2606"},
        {"<star-rating>\n  <value> 3/5 </value>\n  <icon src=\"stars.png\"/>\n</star-rating>",
         Item("star rating", idStarRating), "Stars: \u2605\u2605\u2605\u2606\u2606"},
        // each episode-num system
        {"<episode-num system=\"onscreen\">S01E02</episode-num>", Item("on screen", idEpisodeOnScreen),
         "Episode: S01E02"},
        {"<episode-num system=\" onscreen\n\">S01E02</episode-num>", Item("on screen", idEpisodeOnScreen),
         "Episode: S01E02"},
        {"<episode-num system=\"xmltv_ns\">2 . 9 . 0/1</episode-num>", Item("xmltv_ns", idEpisodeXmltvNs),
         "Episode: S3, E10, P1/1"},
        {"<episode-num system=\"imdb\">tt0365</episode-num>", Item("open", idOpenEpisode), "tt0365"},
        {"<episode-num system=\" IMDb\n\">tt0365</episode-num>", Item("open", idOpenEpisode), "tt0365"},
        {"<episode-num system=\"dd_progid\">EP0123</episode-num>", Item("on screen", idEpisodeOnScreen), ""},
        // the remaining simple elements
        {"<category lang=\"en\">Comedy</category>", Item("category", idCategory), "Genre: Comedy"},
        {"<category lang=\"en\">\n  Comedy\n  <x-genre-code>5</x-genre-code>\n</category>",
         Item("category", idCategory), "Genre: Comedy"},
        {"<length units=\"minutes\">60</length>", Item("length", idLength), "Length: 60 min."},
        {"<date>19901011</date>", Item("date", idDate), "Date: 11-10-1990"},
        {"<country>ES</country>", Item("country", idCountry), "Country: ES"},
        {"<language>German</language>", Item("language", idLanguage), "Language: German"},
        {"<country>ES</country><language/>", Item("language", idLanguage), ""},
        {"<orig-language>English</orig-language>", Item("original language", idOriginalLanguage),
         "Original Language: English"},
        {"<icon src=\"http://icon/1.png\" width=\"5\"/>", kIconUrl, "http://icon/1.png"},
        {"<review type=\" url \">http://review/1</review>", kReviewUrl, "http://review/1"},
        {"<review type=\"text\">Good</review>", kReviewUrl, ""},
    };
    return cases;
}

// Reads a guide of one paired programme through the engine into the import handlers and returns what they built.
class ProgrammeElementsTest : public ::testing::TestWithParam<TXMLTVEngine> {
protected:
    ProgrammeElementsTest()
    {
        // The pair has no time interval of its own; the id is all the programme needs to match.
        auto pair = std::make_unique<TChannelPair>();
        pair->ID = "chan1";
        pair->rEPGChannelID = TEPGChannelID::FromID(1);
        // The list takes over ownership, so the local pointer is empty from here on.
        Pairs.Add(std::move(pair));
    }

    // Returns void because the fatal assertion inside requires it. Such a failure leaves this
    // function only, and the calling test goes on.
    void Import(TEPGParse& parse, const std::string& snippet)
    {
        TJobSettings job;
        // Selects the engine under test; the remaining settings keep their defaults.
        job.XMLTVEngine = GetParam();
        // Each row writes the same file name again, which works because a row is imported
        // completely before the next one is written.
        const std::string file =
            Dir.Write("guide.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n"
                                   "<programme start=\"20120315201500\" stop=\"20120315211500\" channel=\"chan1\">" +
                                       snippet + "</programme>\n</tv>\n");
        // Makes sure that the programme did reach the pair. Otherwise rows that expect an empty
        // text or a clear flag would pass without anything having been read.
        ASSERT_EQ(test::ImportThroughHandlers(file, job, Pairs, parse).Counters.stPairedCount, 1u);
    }

    // Filled once in the constructor and used for all rows of a test.
    TChannelPairList Pairs;
    test::TTempDir Dir;
};

TEST_P(ProgrammeElementsTest, EverySnippetGivesItsItemTextOrFlag)
{
    for (const TElementCase& c : Cases()) {
        // The test name tells only the engine, so the snippet is needed to find the failing row.
        SCOPED_TRACE(c.Snippet);
        // A new parser for each row, so that descriptions, credits and flags of one snippet cannot
        // show up in the next.
        TEPGParse parse(ORVEX_SOURCE_DIR "/data/EPGFormats/", ORVEX_SOURCE_DIR "/data/Language/");
        Import(parse, c.Snippet);
        // Not fatal, so one wrong row does not hide the results of those after it.
        EXPECT_EQ(c.Look.Get(parse), c.Expected) << c.Look.Name;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ProgrammeElementsTest,
                         ::testing::Values(TXMLTVEngine::xeIE, TXMLTVEngine::xeEasyXML, TXMLTVEngine::xeOXml),
                         [](const auto& instance) {
                             // The returned text becomes part of the test name, where only
                             // letters, digits and underscores are allowed and no name may occur
                             // twice. A further engine needs its own case here, since the default
                             // already stands for xeOXml.
                             switch (instance.param) {
                             case TXMLTVEngine::xeIE: return "MSXMLDOM";
                             case TXMLTVEngine::xeEasyXML: return "EasyXMLSAX";
                             default: return "OXmlSAX";
                             }
                         });

} // namespace
} // namespace orvex
