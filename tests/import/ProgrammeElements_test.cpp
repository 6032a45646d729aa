/*
 * Runs a table of XMLTV snippets through the import handlers, once for each of three XML engines,
 * and compares one value of the resulting EPGParse with an expected text. A row of cases() joins a
 * snippet to a Look, whose getter turns a formatted item, a plain field, one icon bit or the whole
 * icon mask into a string, so a single comparison serves every row. The fixture pairs one channel
 * and wraps the snippet in a programme on it. import() fills the parser that the test hands in,
 * and the getter has to run after it. The parser is new for each row, while the pair list and the
 * temporary directory last for a whole engine run.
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
struct Look {
    // Printed after a failed comparison, because several rows can share a snippet shape but look
    // at different values.
    const char* name;
    // Takes the parser by non-const reference and must be called after import(), since it reads
    // what the handlers left there.
    std::function<std::string(EPGParse&)> get;
};

// Looks at the formatted text of one item, label and punctuation included. Two directors or actors
// therefore also test the plural label and the comma, as in "Producers: Pro Ducer, Pro Two."
Look item(const char* name, int fmtID)
{
    // fmtID is captured by value because the Look is stored in the table and called long after
    // item() has returned.
    return {name, [fmtID](EPGParse& p) { return p.getItemText(fmtID); }};
}

// Looks at one flag and ignores the others, so a "set" row still passes if the snippet raised
// further icons. Rows that must rule that out use kIcons instead.
Look iconBit(int bit)
{
    // The flag becomes a word so that it fits the same string comparison as the text rows and
    // reads well in a failure message.
    return {"icon bit", [bit](EPGParse& p) { return p.m_iconManager.has(bit) ? "set" : "clear"; }};
}

// These getters take no parameter, so one shared object each is enough. The lambdas return by
// value, which leaves the result independent of the parser that the test loop destroys after each
// row.
const Look kTitle{"title", [](EPGParse& p) { return p.m_title; }};
const Look kEvent{"event", [](EPGParse& p) { return p.m_event; }};
const Look kDescription{"description", [](EPGParse& p) { return p.m_description; }};
// The complete mask in decimal, for rows where exactly one bit or none may be set. "0" means that
// the value matched no icon: subtitles type "Teletext" gives 0 while "teletext" sets its bit, so
// that match depends on case.
const Look kIcons{"icons", [](EPGParse& p) { return std::to_string(p.m_iconManager.m_pIcons); }};
const Look kIconUrl{"icon url", [](EPGParse& p) { return p.m_iconUrl.m_pURL; }};
// Stays empty unless the review's type says url; the row with type " url " shows that blanks
// around the type do not matter.
const Look kReviewUrl{"review url", [](EPGParse& p) { return p.m_reviewUrl.m_pURL; }};

// One row of the table. The three members are filled by position in the braces of cases(), so
// their order here must stay as it is.
struct ElementCase {
    // Pasted into the guide file as it stands, without escaping, so it must be well-formed XML
    // with entities such as &amp; already written out.
    std::string snippet; // the children of one programme
    Look look;
    // Compared exactly, blanks and line ends included: cutting the nested element out of "Part one
    // <x-b>hidden</x-b> part two" leaves both neighbouring blanks, hence the double space.
    std::string expected;
};

// Every element the programme handler maps, each as a small XMLTV snippet and the text or flag it must give.
const std::vector<ElementCase>& cases()
{
    // Built on the first call, from inside a test, when the Look constants above are already
    // initialised; the three engine runs then share it. Several rows check a conversion. In
    // xmltv_ns the numbers count from zero, so "2 . 9 . 0/1" becomes S3, E10, P1/1, with the total
    // after the slash unchanged. "3/5" gives three filled and two empty stars, and the date
    // 19901011 is written day first as 11-10-1990. Rows expecting "clear", "0" or "" are
    // counterparts that show what must not match, such as colour under audio or present under
    // video.
    static const std::vector<ElementCase> kCases = {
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
        {"<credits><director>Dee Rector</director></credits>", item("directors", IdDirectors), "Director: Dee Rector."},
        {"<credits><actor role=\"Troy\">Daniel Casey<image>https://img/x.jpg</image><url>https://u/1</url></actor>"
         "</credits>",
         item("actors", IdActors), "Actor: Daniel Casey (Troy)."},
        {"<credits>\n  <actor role=\"blah\">e\n    <image type=\"person\">https://img/e.jpg</image>\n  </actor>\n"
         "  <actor>f</actor>\n</credits>",
         item("actors", IdActors), "Actors: e (blah), f."},
        {"<credits><writer>Wri Ter<url>https://w/</url></writer></credits>", item("writers", IdWriters),
         "Writer: Wri Ter."},
        {"<credits><adapter>Ada Pter</adapter></credits>", item("adapters", IdAdapters), "Adapter: Ada Pter."},
        {"<credits><producer>Pro Ducer</producer><producer>Pro Two</producer></credits>",
         item("producers", IdProducers), "Producers: Pro Ducer, Pro Two."},
        {"<credits><presenter>Pre Senter</presenter></credits>", item("presenters", IdPresenters),
         "Presenter: Pre Senter."},
        {"<credits><commentator>Com Mentator</commentator></credits>", item("commentators", IdCommentators),
         "Commentator: Com Mentator."},
        {"<credits><guest>Gue St<image>https://g/</image></guest></credits>", item("guests", IdGuests),
         "Guest: Gue St."},
        {"<credits><composer>Com Poser</composer></credits>", item("composers", IdComposers), "Composer: Com Poser."},
        {"<credits><editor>Edi Tor</editor></credits>", item("editors", IdEditors), "Editor: Edi Tor."},
        {"<CREDITS><ACTOR>Up Per</ACTOR></CREDITS>", item("actors", IdActors), "Actor: Up Per."},
        // video and audio children, and what their parents allow
        {"<video><colour>no</colour></video>", iconBit(IbBlackAndWhite), "set"},
        {"<video><colour>\n  No\n</colour></video>", iconBit(IbBlackAndWhite), "set"},
        {"<video><colour>yes</colour></video>", iconBit(IbBlackAndWhite), "clear"},
        {"<audio><colour>no</colour></audio>", iconBit(IbBlackAndWhite), "clear"},
        {"<video><aspect>16:9</aspect></video>", item("aspect", IdVideoAspect), "Aspect: 16:9"},
        {"<video><quality>HDTV</quality></video>", item("quality", IdVideoQuality), "Quality: HDTV"},
        {"<audio><present>no</present></audio>", iconBit(IbNoAudio), "set"},
        {"<video><present>no</present></video>", iconBit(IbNoAudio), "clear"},
        {"<audio><stereo>mono</stereo></audio>", kIcons, std::to_string(1 << IbMono)},
        {"<audio><stereo>stereo</stereo></audio>", kIcons, std::to_string(1 << IbStereo)},
        {"<audio><stereo>\n  stereo\n</stereo></audio>", kIcons, std::to_string(1 << IbStereo)},
        {"<audio><stereo>dolby</stereo></audio>", kIcons, std::to_string(1 << IbDolby)},
        {"<audio><stereo> Dolby Digital </stereo></audio>", kIcons, std::to_string(1 << IbDolbyDigital)},
        {"<audio><stereo>surround</stereo></audio>", kIcons, std::to_string(1 << IbSurround)},
        {"<audio><stereo>\tbilingual\r\n</stereo></audio>", kIcons, std::to_string(1 << IbBilingual)},
        {"<audio><stereo>quadrophonic</stereo></audio>", kIcons, "0"},
        // flag elements and subtitles
        {"<previously-shown start=\"20100101\"/>", iconBit(IbPreviouslyShown), "set"},
        {"<premiere>First showing</premiere>", iconBit(IbPremiere), "set"},
        {"<last-chance/>", iconBit(IbLastChance), "set"},
        {"<new/>", iconBit(IbNew), "set"},
        {"<subtitles type=\"teletext\"><language>English</language></subtitles>", iconBit(IbTeletextSubtitles), "set"},
        {"<subtitles type=\"onscreen\"/>", iconBit(IbOnscreenSubtitles), "set"},
        {"<subtitles type=\"deaf-signed\"/>", iconBit(IbDeafSignedSubtitles), "set"},
        {"<subtitles type=\"Teletext\"/>", kIcons, "0"},
        // rating and star-rating values
        {"<rating system=\"FSK\"><value>12</value></rating>", item("rating", IdRating), "Rating: 12/FSK"},
        {"<rating system=\"MPAA\">\n  <value>\n    PG\n  </value>\n  <icon src=\"pg.png\"/>\n</rating>",
         item("rating", IdRating), "Rating: PG/MPAA"},
        {"<star-rating><value>3/5</value></star-rating>", item("star rating", IdStarRating),
         "Stars: \u2605\u2605\u2605\u2606\u2606"},
        {"<star-rating>\n  <value> 3/5 </value>\n  <icon src=\"stars.png\"/>\n</star-rating>",
         item("star rating", IdStarRating), "Stars: \u2605\u2605\u2605\u2606\u2606"},
        // each episode-num system
        {"<episode-num system=\"onscreen\">S01E02</episode-num>", item("on screen", IdEpisodeOnScreen),
         "Episode: S01E02"},
        {"<episode-num system=\" onscreen\n\">S01E02</episode-num>", item("on screen", IdEpisodeOnScreen),
         "Episode: S01E02"},
        {"<episode-num system=\"xmltv_ns\">2 . 9 . 0/1</episode-num>", item("xmltv_ns", IdEpisodeXmltvNs),
         "Episode: S3, E10, P1/1"},
        {"<episode-num system=\"imdb\">tt0365</episode-num>", item("open", IdOpenEpisode), "tt0365"},
        {"<episode-num system=\" IMDb\n\">tt0365</episode-num>", item("open", IdOpenEpisode), "tt0365"},
        {"<episode-num system=\"dd_progid\">EP0123</episode-num>", item("on screen", IdEpisodeOnScreen), ""},
        // the remaining simple elements
        {"<category lang=\"en\">Comedy</category>", item("category", IdCategory), "Genre: Comedy"},
        {"<category lang=\"en\">\n  Comedy\n  <x-genre-code>5</x-genre-code>\n</category>",
         item("category", IdCategory), "Genre: Comedy"},
        {"<length units=\"minutes\">60</length>", item("length", IdLength), "Length: 60 min."},
        {"<date>19901011</date>", item("date", IdDate), "Date: 11-10-1990"},
        {"<country>ES</country>", item("country", IdCountry), "Country: ES"},
        {"<language>German</language>", item("language", IdLanguage), "Language: German"},
        {"<country>ES</country><language/>", item("language", IdLanguage), ""},
        {"<orig-language>English</orig-language>", item("original language", IdOriginalLanguage),
         "Original Language: English"},
        {"<icon src=\"http://icon/1.png\" width=\"5\"/>", kIconUrl, "http://icon/1.png"},
        {"<review type=\" url \">http://review/1</review>", kReviewUrl, "http://review/1"},
        {"<review type=\"text\">Good</review>", kReviewUrl, ""},
    };
    // The reference stays valid until the program ends because the table is static.
    return kCases;
}

// Reads a guide of one paired programme through the engine into the import handlers and returns what they built.
class ProgrammeElementsTest : public ::testing::TestWithParam<XMLTVEngine> {
protected:
    // GoogleTest builds a new fixture for each engine, so this one pair is added once per run and
    // then used by every row.
    ProgrammeElementsTest()
    {
        auto pair = std::make_unique<ChannelPair>();
        // Has to equal the channel attribute that import() writes, otherwise the programme counts
        // as unpaired and is not handled.
        pair->id = "chan1";
        pair->rEPGChannelID = EPGChannelID::fromID(1);
        // Ownership passes to the list, so pair is empty afterwards and must not be used.
        m_pairs.add(std::move(pair));
    }

    // Returns void because ASSERT_EQ needs that: on failure it leaves the function with a plain
    // return. The result reaches the caller through parse.
    void import(EPGParse& parse, const std::string& snippet)
    {
        JobSettings job;
        // GetParam() is the engine of the current run, and the other settings keep their defaults.
        job.xmltvEngine = GetParam();
        // The two string literals are joined first, then the snippet is added. Start and stop are
        // fixed and valid, one hour apart, so that the outcome of a row depends on its snippet
        // alone.
        const std::string file =
            m_dir.write("guide.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n"
                                     "<programme start=\"20120315201500\" stop=\"20120315211500\" channel=\"chan1\">" +
                                         snippet + "</programme>\n</tv>\n");
        // Requires exactly one paired programme. Without this check, rows that expect "", "0" or
        // "clear" would also pass if the guide had never reached the handlers.
        ASSERT_EQ(test::importThroughHandlers(file, job, m_pairs, parse).counters.stPairedCount, 1u);
    }

    // Passed to every import of the run, so its content must suit all rows.
    ChannelPairList m_pairs;
    test::TempDir m_dir;
};

// One test walks the whole table, so a run reports per engine and not per row.
TEST_P(ProgrammeElementsTest, EverySnippetGivesItsItemTextOrFlag)
{
    for (const ElementCase& c : cases()) {
        // Adds the snippet to any failure message in this pass of the loop, including one raised
        // inside import().
        SCOPED_TRACE(c.snippet);
        // A new parser for each row keeps titles, credits and icon bits of the previous snippet
        // out of the next result.
        EPGParse parse(ORVEX_SOURCE_DIR "/data/EPGFormats/", ORVEX_SOURCE_DIR "/data/Language/");
        import(parse, c.snippet);
        // EXPECT_EQ lets the loop go on after a mismatch, so one run shows every row that differs.
        EXPECT_EQ(c.look.get(parse), c.expected) << c.look.name;
    }
}

// Gives three runs over the same table, which holds the engines to identical results.
INSTANTIATE_TEST_SUITE_P(Engines, ProgrammeElementsTest,
                         ::testing::Values(XMLTVEngine::IE, XMLTVEngine::EasyXML, XMLTVEngine::OXml),
                         [](const auto& instance) {
                             // The returned text ends the test name, as in
                             // Engines/ProgrammeElementsTest.EverySnippetGivesItsItemTextOrFlag/EasyXMLSAX.
                             // GoogleTest accepts only distinct names here, so a fourth engine
                             // needs its own case: it would otherwise share the default name.
                             switch (instance.param) {
                             case XMLTVEngine::IE: return "MSXMLDOM";
                             case XMLTVEngine::EasyXML: return "EasyXMLSAX";
                             default: return "OXmlSAX";
                             }
                         });

} // namespace
} // namespace orvex
