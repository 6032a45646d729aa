/*
 * Runs the three XMLTV readers (DOM, EasyXML, OXml) over the same guides and compares the events
 * they deliver through their handlers. Most tests attach a Recorder, which turns each event into a
 * line of text, set the file name and call parseXML(); SaxEngines tests run once per engine, the
 * other suites pin down where engines differ. A broken guide ends either in an OrvexException or
 * in one fatal error event, depending on engine and fault, and the tests tell these two ways
 * apart. Tests with a memory limit parse in a forked child and learn the result from its exit
 * status alone.
 */
#include "xmltv/SaxDocument.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "core/OrvexException.h"
#include "support/Compress.h"
#include "support/TempDir.h"
#include "xmltv/ExpatSaxDocument.h"
#include "xmltv/Libxml2SaxDocument.h"
#include "xmltv/PugixmlDomDocument.h"

#include <zlib.h>

namespace orvex {
namespace {

const std::string kData = std::string(ORVEX_TEST_DATA) + "/xmltv/";

// Every event of a reader as one line: "<name a=v|b=w>", "</name>", "T:text", "CD:text", "C:comment",
// "PI:target:data", "SD", "ED", "F:line:column:message", "W:..." and "ERR:...".
struct Recorder {
    std::vector<std::string> m_events;

    // The handlers capture this, so the Recorder must stay where it is and live until parseXML()
    // has returned. All handlers are set, which itself matters: without the CDATA handler, for
    // example, a reader may deliver CDATA as part of the surrounding text.
    void attach(AbstractSaxXMLDocument& r)
    {
        r.m_onParseStartDocument = [this](AbstractSaxXMLDocument&) { m_events.emplace_back("SD"); };
        r.m_onParseEndDocument = [this](AbstractSaxXMLDocument&) { m_events.emplace_back("ED"); };
        r.m_onParseProcessingInstruction = [this](AbstractSaxXMLDocument&, std::string_view t, std::string_view d) {
            m_events.push_back("PI:" + std::string(t) + ":" + std::string(d));
        };
        r.m_onParseStartElement = [this](AbstractSaxXMLDocument&, std::string_view name, const SaxAttributes& a) {
            std::string e = "<" + std::string(name);
            for (std::size_t i = 0; i < a.count(); ++i)
                e += (i == 0 ? " " : "|") + a.strings(i);
            m_events.push_back(e + ">");
        };
        r.m_onParseEndElement = [this](AbstractSaxXMLDocument&, std::string_view name) {
            m_events.push_back("</" + std::string(name) + ">");
        };
        r.m_onParseText = [this](AbstractSaxXMLDocument&, std::string_view s) {
            m_events.push_back("T:" + std::string(s));
        };
        r.m_onParseCData = [this](AbstractSaxXMLDocument&, std::string_view s) {
            m_events.push_back("CD:" + std::string(s));
        };
        r.m_onParseComment = [this](AbstractSaxXMLDocument&, std::string_view s) {
            m_events.push_back("C:" + std::string(s));
        };
        // Builds one handler for each kind of message. kind is captured as a pointer, which is
        // enough because the callers pass string literals.
        const auto error = [this](const char* kind) {
            return [this, kind](std::int64_t line, std::int64_t col, const std::string& msg) {
                m_events.push_back(std::string(kind) + ":" + std::to_string(line) + ":" + std::to_string(col) + ":" +
                                   msg);
            };
        };
        r.m_onFatalError = error("F");
        r.m_onError = error("ERR");
        r.m_onWarning = error("W");
    }

    // Element and text events only, without white-space-only text; CDATA counts as text.
    std::vector<std::string> content() const
    {
        // Evens out what the engines may do differently, so that one expected list fits them all:
        // the DOM engine reports a CDATA section as "CD:", EasyXML as "T:", and comments or white
        // space between elements may or may not be reported. Declarations, comments, errors and
        // the document's start and end match no branch and are dropped.
        std::vector<std::string> out;
        for (const std::string& e : m_events) {
            if (e.rfind("CD:", 0) == 0) {
                out.push_back("T:" + e.substr(3));
            } else if (e.rfind("T:", 0) == 0) {
                // The search starts at 2 to skip the "T:" itself; "T: \n" has nothing else and is
                // left out.
                if (e.find_first_not_of(" \t\r\n", 2) != std::string::npos)
                    out.push_back(e);
            } else if (e[0] == '<') {
                out.push_back(e);
            }
        }
        return out;
    }

    std::size_t count(const std::string& prefix) const
    {
        // rfind with position 0 can match only at the start, so a prefix inside a text does not
        // count. "C:" does not match "CD:", while "<" counts start and end events alike.
        std::size_t n = 0;
        for (const std::string& e : m_events)
            n += e.rfind(prefix, 0) == 0;
        return n;
    }

    // True when every end event closes the latest open start event.
    bool nested() const
    {
        // Elements still open at the end do not make the result false, since a run stopped by a
        // fatal error leaves some open.
        std::vector<std::string> open;
        for (const std::string& e : m_events) {
            if (e.rfind("</", 0) == 0) {
                if (open.empty() || "</" + open.back() + ">" != e)
                    return false;
                open.pop_back();
            } else if (e[0] == '<') {
                // Cuts the name out of the line: in "<tv a=b>" the first blank or '>' is at 3, so
                // substr(1, 2) gives "tv".
                open.push_back(e.substr(1, e.find_first_of(" >") - 1));
            }
        }
        return true;
    }
};

std::unique_ptr<AbstractSaxXMLDocument> makeReader(XMLTVEngine engine, bool strict = true)
{
    // Only the engine and the strictness are set; all other job settings keep their defaults.
    JobSettings job;
    job.xmltvEngine = engine;
    job.strictXML = strict;
    return createXMLTVReader(job);
}

Recorder read(XMLTVEngine engine, const std::string& file, bool strict = true)
{
    // An exception from parseXML() passes through to the caller and the events recorded so far are
    // lost. Tests that need them after an exception keep a Recorder of their own.
    auto reader = makeReader(engine, strict);
    Recorder rec;
    rec.attach(*reader);
    reader->m_fileName = file;
    reader->parseXML();
    return rec;
}

class SaxEngines : public testing::TestWithParam<XMLTVEngine> {};

std::string engineLabel(const testing::TestParamInfo<XMLTVEngine>& info)
{
    // Indexed by the number of the enumerator, so the order must follow the enum, and a further
    // engine needs a label here or the access runs past the end.
    static const char* const kNames[] = {"DOM", "EasyXML", "OXml"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(All, SaxEngines, testing::Values(XMLTVEngine::IE, XMLTVEngine::EasyXML, XMLTVEngine::OXml),
                         engineLabel);

TEST_P(SaxEngines, DeliversElementsTextAndAttributesWithReferencesReplaced)
{
    const Recorder rec = read(GetParam(), kData + "sample.xml");
    // References are replaced in text and attributes ("Tom & Jerry"), but "Fish &amp; Chips" keeps
    // its "&amp;": it stands in a CDATA section, where XML knows no references.
    const std::vector<std::string> expected = {
        "<tv generator-info-name=Test & Co>",
        "<channel id=one.example.org|note=say \"hi\" & go>",
        "<display-name lang=en>",
        "T:One \"HD\"",
        "</display-name>",
        "</channel>",
        "<programme start=20160115120000 +0100|channel=one.example.org>",
        "<title lang=en>",
        "T:Tom & Jerry",
        "</title>",
        "<desc lang=de>",
        "T:Caf\xC3\xA9 \xE2\x82\xAC <5>",
        "</desc>",
        "<previously-shown>",
        "</previously-shown>",
        "<sub-title>",
        "T:Fish &amp; Chips",
        "</sub-title>",
        "</programme>",
        "</tv>",
    };
    EXPECT_EQ(rec.content(), expected);
    EXPECT_TRUE(rec.nested());
    // The start and end of the document enclose everything else, the XML declaration included.
    EXPECT_EQ(rec.m_events.front(), "SD");
    EXPECT_EQ(rec.m_events.back(), "ED");
    EXPECT_EQ(rec.count("F:") + rec.count("ERR:") + rec.count("W:"), 0u);
}

// Without a CDATA handler a CDATA section is character data like any other: one text event for the run of text,
// with the section's content unchanged, and a comment nobody listens to does not break the run.
TEST_P(SaxEngines, CDataWithoutItsHandlerIsPartOfTheText)
{
    orvex::test::TempDir dir;
    const std::string file =
        dir.write("cdata.xml", "<tv><desc>a &amp; <![CDATA[<b> &amp;]]> c<!-- note --> d</desc><title/></tv>");
    // The handlers are set by hand because a Recorder would also set those for CDATA and comments,
    // whose absence is what is tested here.
    auto reader = makeReader(GetParam());
    std::vector<std::string> events;
    reader->m_onParseStartElement = [&](AbstractSaxXMLDocument&, std::string_view name, const SaxAttributes&) {
        events.push_back("<" + std::string(name) + ">");
    };
    reader->m_onParseEndElement = [&](AbstractSaxXMLDocument&, std::string_view name) {
        events.push_back("</" + std::string(name) + ">");
    };
    reader->m_onParseText = [&](AbstractSaxXMLDocument&, std::string_view s) {
        events.push_back("T:" + std::string(s));
    };
    reader->m_fileName = file;
    reader->parseXML();
    // The one text event is put together from four parts: "a & " with its reference replaced, "<b>
    // &amp;" unchanged from the CDATA section, " c" and, after the dropped comment, " d".
    EXPECT_EQ(events, (std::vector<std::string>{"<tv>", "<desc>", "T:a & <b> &amp; c d", "</desc>", "<title>",
                                                "</title>", "</tv>"}));
}

TEST_P(SaxEngines, EmptyElementGivesStartThenEndWithoutText)
{
    const Recorder rec = read(GetParam(), kData + "sample.xml");
    // Searches the raw events, not content(), because content() would hide a text event of white
    // space between the two tags.
    const auto at = std::find(rec.m_events.begin(), rec.m_events.end(), "<previously-shown>");
    ASSERT_NE(at, rec.m_events.end());
    EXPECT_EQ(*(at + 1), "</previously-shown>");
}

TEST_P(SaxEngines, ReportsTheDeclaration)
{
    const Recorder rec = read(GetParam(), kData + "sample.xml");
    // OXml gives each part of the declaration as a line of its own without quotes, ended by CR LF;
    // the other two pass on the text as it is written in the file.
    const std::string expected = GetParam() == XMLTVEngine::OXml ? "PI:xml:version=1.0\r\nencoding=UTF-8\r\n"
                                                                 : "PI:xml:version=\"1.0\" encoding=\"UTF-8\"";
    // Must hold before the search below, whose result is used as an index without a check for "not
    // found".
    ASSERT_EQ(rec.count("PI:"), 1u);
    EXPECT_EQ(rec.m_events[std::find_if(rec.m_events.begin(), rec.m_events.end(),
                                        [](const std::string& e) { return e.rfind("PI:", 0) == 0; }) -
                           rec.m_events.begin()],
              expected);
}

TEST_P(SaxEngines, ConvertsDeclaredEncodingToUTF8)
{
    const Recorder rec = read(GetParam(), kData + "latin1.xml");
    // C3 BC is the UTF-8 form of the letter that the file stores in its own declared encoding.
    EXPECT_EQ(rec.content()[3], "T:M\xC3\xBCnchen");
}

TEST_P(SaxEngines, NeverReadsTheDoctypeFileOrExternalEntities)
{
    orvex::test::TempDir dir;
    dir.write("xmltv.dtd", "<!ENTITY hello \"HELLO\">\n");
    const std::string file =
        dir.write("guide.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n"
                               "<tv><programme channel=\"a\"><title>Hi</title></programme></tv>\n");
    Recorder rec = read(GetParam(), file);
    EXPECT_EQ(rec.content(), (std::vector<std::string>{"<tv>", "<programme channel=a>", "<title>", "T:Hi", "</title>",
                                                       "</programme>", "</tv>"}));

    // When read() throws, the assignment does not happen, ext stays empty and the loop below has
    // nothing to check. Only the DOM engine may take this way out; the streaming engines must
    // return.
    Recorder ext;
    try {
        ext = read(GetParam(), kData + "external-entity.xml");
    } catch (const OrvexException&) {
        ASSERT_EQ(GetParam(), XMLTVEngine::IE);
    }
    for (const std::string& e : ext.m_events)
        EXPECT_EQ(e.find("SECRET"), std::string::npos) << e;
}

// The reason a reader gives for refusing a file: the DOM engine's exception text, else its one fatal error.
std::string refusal(XMLTVEngine engine, const std::string& file, bool strict = true)
{
    // Returns text in every case, so callers just search it for the expected reason. The two fixed
    // answers contain no such reason; they make the caller's check fail and show what went wrong.
    auto reader = makeReader(engine, strict);
    Recorder rec;
    rec.attach(*reader);
    reader->m_fileName = file;
    try {
        reader->parseXML();
    } catch (const OrvexException& e) {
        // The DOM engine loads the document before it reports anything, so an element event ahead
        // of its exception is wrong.
        return rec.count("<") == 0 ? e.what() : "events before the exception";
    }
    // The fatal error must be the only one and the last event, so an "ED" after it fails as well.
    // With no events at all the count is 0 and back() is not reached.
    if (rec.count("F:") != 1 || rec.m_events.back().rfind("F:", 0) != 0)
        return "no single fatal error";
    return rec.m_events.back();
}

// Expat still reports the end of an empty element whose start was refused for its depth; no engine may end an
// element it never started.
TEST_P(SaxEngines, AnEmptyElementPastTheDepthLimitEndsNothingThatDidNotStart)
{
    orvex::test::TempDir dir;
    std::string xml;
    for (int i = 0; i < kMaxElementDepth; ++i)
        xml += "<a>";
    // The open <a> elements use up the limit exactly, so <b/> lies one level too deep and is the
    // first element to be refused.
    xml += "<b/>";
    for (int i = 0; i < kMaxElementDepth; ++i)
        xml += "</a>";
    auto reader = makeReader(GetParam(), true);
    Recorder rec;
    rec.attach(*reader);
    reader->m_fileName = dir.write("deep.xml", xml);
    // How the file is refused does not matter here. Both ways are let through, and the events
    // recorded until then are checked.
    try {
        reader->parseXML();
    } catch (const OrvexException&) {
    }
    std::vector<std::string> open;
    for (const std::string& e : rec.m_events) {
        if (e.rfind("</", 0) == 0) {
            ASSERT_FALSE(open.empty()) << e;
            // The start events carry no attributes, so "<a>" without its first character is "a>",
            // and "</" in front of it gives the matching end event. Elements left open at the end
            // are allowed.
            ASSERT_EQ("</" + open.back().substr(1), e);
            open.pop_back();
        } else if (e.rfind('<', 0) == 0) {
            open.push_back(e);
        }
    }
}

TEST_P(SaxEngines, EntityDeclarationsAreRefused)
{
    orvex::test::TempDir dir;
    std::string bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE tv [\n <!ENTITY lol0 \"lollollollollollollollollollol\">\n";
    // Each entity names the one before it ten times, so &lol9; would stand for 10 to the power of
    // 9 copies of lol0 if it were ever expanded.
    for (int i = 1; i <= 9; ++i) {
        bomb += " <!ENTITY lol" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            bomb += "&lol" + std::to_string(i - 1) + ";";
        bomb += "\">\n";
    }
    bomb += "]>\n<tv><title>&lol9;</title></tv>\n";
    // The refusal must come from the declaration and not from its use or size: the second document
    // declares one short entity, and the third a parameter entity that nothing refers to. Lenient
    // mode must give the same reason.
    const std::vector<std::string> documents = {
        bomb,
        "<!DOCTYPE tv [<!ENTITY name \"Channel\">]><tv><title>&name;</title></tv>",
        "<!DOCTYPE tv [<!ENTITY % p \"x\">]><tv/>",
    };
    for (const std::string& document : documents)
        for (bool strict : {true, false}) {
            const std::string reason = refusal(GetParam(), dir.write("entities.xml", document), strict);
            EXPECT_NE(reason.find(entityDeclarationError()), std::string::npos) << reason;
        }
}

TEST_P(SaxEngines, JoinsTextThatSpansReadBlocks)
{
    orvex::test::TempDir dir;
    // The text starts well inside the first block of 1 MiB and ends in the second, within the longest text run.
    std::string filler, text, expected;
    // After "<tv>" and about 700,000 bytes of filler the text begins below 1,048,576, the end of
    // the first block, and with its own 700,000 bytes it ends near 1,400,000. Each half alone must
    // stay below one block for this to work.
    while (filler.size() < 700'000)
        filler += "<filler/>\n";
    while (text.size() < 700'000) {
        text += "Line with an entity &amp; \xC3\xA4 and more\n";
        expected += "Line with an entity & \xC3\xA4 and more\n";
    }
    const std::string file = dir.write("long.xml", "<tv>" + filler + "<desc>" + text + "</desc></tv>");
    const Recorder rec = read(GetParam(), file);
    EXPECT_EQ(rec.count("T:"), 1u);
    const std::vector<std::string> content = rec.content();
    const auto found =
        std::find_if(content.begin(), content.end(), [](const std::string& e) { return e.starts_with("T:"); });
    ASSERT_NE(found, content.end());
    // Compared inside EXPECT_TRUE so that a failure does not print both texts of some 700 KB.
    EXPECT_TRUE(*found == "T:" + expected);
}

TEST_P(SaxEngines, HandlerExceptionPropagates)
{
    auto reader = makeReader(GetParam());
    int starts = 0;
    reader->m_onParseStartElement = [&](AbstractSaxXMLDocument&, std::string_view name, const SaxAttributes&) {
        ++starts;
        if (name == "programme")
            throw std::runtime_error("stop here");
    };
    reader->m_fileName = kData + "sample.xml";
    EXPECT_THROW(reader->parseXML(), std::runtime_error);
    // The starts seen are tv, channel, display-name and programme. A higher number would mean that
    // the reader went on after the handler had thrown.
    EXPECT_EQ(starts, 4);
}

TEST_P(SaxEngines, MissingFileRaisesBeforeAnyElement)
{
    auto reader = makeReader(GetParam());
    Recorder rec;
    rec.attach(*reader);
    reader->m_fileName = kData + "no-such-file.xml";
    // A file that cannot be opened gives an exception on all engines, also on the streaming ones,
    // which report faults inside a file through the fatal error handler.
    EXPECT_THROW(reader->parseXML(), OrvexException);
    EXPECT_EQ(rec.count("<"), 0u);
}

TEST_P(SaxEngines, AttributeLookupIgnoresCaseAndMissingIsEmpty)
{
    auto reader = makeReader(GetParam());
    std::string channel, stop, start;
    reader->m_onParseStartElement = [&](AbstractSaxXMLDocument&, std::string_view name, const SaxAttributes& a) {
        if (name == "programme") {
            // The lookups run inside the handler and their results are copied into strings that
            // outlive the call. The sample's programme has the attributes start and channel but no
            // stop, so stop must come back empty.
            channel = a.values("Channel");
            stop = std::string(a.values("stop"));
            start = a.values("START");
        }
    };
    reader->m_fileName = kData + "sample.xml";
    reader->parseXML();
    EXPECT_EQ(channel, "one.example.org");
    EXPECT_EQ(stop, "");
    EXPECT_EQ(start, "20160115120000 +0100");
}

TEST_P(SaxEngines, UnsetHandlersAreNotCalled)
{
    auto reader = makeReader(GetParam());
    int ends = 0;
    reader->m_onParseEndElement = [&](AbstractSaxXMLDocument&, std::string_view) { ++ends; };
    reader->m_fileName = kData + "sample.xml";
    reader->parseXML();
    // One end for each of the sample's eight elements, previously-shown included, which is empty
    // but still ends.
    EXPECT_EQ(ends, 8);
}

TEST_P(SaxEngines, ElementNameKeepsItsCase)
{
    orvex::test::TempDir dir;
    const std::string file = dir.write("case.xml", "<tv><Programme channel=\"a\"/></tv>");
    const Recorder rec = read(GetParam(), file);
    // Readers pass the name on as it is written. Ignoring case is left to those who look the name
    // up.
    EXPECT_EQ(rec.content(), (std::vector<std::string>{"<tv>", "<Programme channel=a>", "</Programme>", "</tv>"}));
}

// Each engine's answer to a file that breaks off inside a title, in strict and in lenient mode: the events before
// the cut, then one fatal error and no end of document (the DOM engine: an exception before any event).
TEST(SaxEngineFaults, TruncatedFile)
{
    const std::string file = kData + "truncated.xml";
    const std::vector<std::string> before = {"<tv>",         "<programme channel=a>", "<title>", "T:First", "</title>",
                                             "</programme>", "<programme channel=b>", "<title>"};
    for (bool strict : {true, false}) {
        SCOPED_TRACE(strict ? "strict" : "lenient");
        {
            auto reader = makeReader(XMLTVEngine::IE, strict);
            Recorder rec;
            // The Recorder is attached by hand instead of through read(), so that it is still
            // there after the exception and can show that no element was reported.
            rec.attach(*reader);
            reader->m_fileName = file;
            EXPECT_THROW(reader->parseXML(), OrvexException);
            EXPECT_EQ(rec.count("<"), 0u);
        }
        {
            const Recorder rec = read(XMLTVEngine::EasyXML, file, strict);
            std::vector<std::string> content = rec.content();
            // Only the events before the cut are compared, because an engine may still deliver the
            // unfinished title's text before its error. The min() keeps a list that is too short
            // from being filled up with empty strings.
            content.resize(std::min(content.size(), before.size()));
            EXPECT_EQ(content, before);
            ASSERT_EQ(rec.count("F:"), 1u);
            EXPECT_EQ(rec.m_events.back().rfind("F:7:", 0), 0u) << rec.m_events.back();
            EXPECT_EQ(rec.count("ED"), 0u);
        }
        {
            const Recorder rec = read(XMLTVEngine::OXml, file, strict);
            std::vector<std::string> content = rec.content();
            content.resize(std::min(content.size(), before.size()));
            EXPECT_EQ(content, before);
            ASSERT_EQ(rec.count("F:"), 1u);
            const std::string& fault = rec.m_events.back();
            ASSERT_EQ(fault.rfind("F:", 0), 0u) << fault;
            // Skips "F:line:column:". In "F:7:12:Reason" the colon after the line is at 3 and the
            // one after the column at 6, so the message starts at 7.
            const std::string message = fault.substr(fault.find(':', fault.find(':', 2) + 1) + 1);
            EXPECT_EQ(message.rfind("Reason: Premature end of data in tag title\r\n", 0), 0u) << message;
            const std::size_t l2 = message.find("\r\nSource text:");
            const std::size_t l3 = message.find("\r\nPosition: ");
            ASSERT_NE(l2, std::string::npos) << message;
            ASSERT_NE(l3, std::string::npos) << message;
            EXPECT_LT(l2, l3);
            EXPECT_EQ(rec.count("ERR:") + rec.count("W:") + rec.count("ED"), 0u);
        }
    }
}

// A guide cut off after 60% of its bytes, between two elements, where the parser still has a consistent state:
// every engine in every mode ends with an error, never with the end of the document.
TEST(SaxEngineFaults, GuideCutOffBetweenElementsIsAnErrorInEveryMode)
{
    orvex::test::TempDir dir;
    std::string guide = "<?xml version=\"1.0\"?>\n<tv>\n";
    for (int i = 0; i < 50; ++i)
        guide += "<programme channel=\"a\" start=\"20160115120000 +0100\">\n  <title>Title " + std::to_string(i) +
                 "</title>\n  <desc>Some text &amp; more</desc>\n</programme>\n";
    guide += "</tv>\n";
    // The search for "<programme" begins at 60% of the length, and the text is cut right in front
    // of the match. What remains ends after a complete "</programme>" and its line break, with
    // only tv still open.
    const std::string file = dir.write("cut.xml", guide.substr(0, guide.find("<programme", guide.size() * 6 / 10)));
    for (XMLTVEngine engine : {XMLTVEngine::IE, XMLTVEngine::EasyXML, XMLTVEngine::OXml})
        for (bool strict : {true, false}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(engine)) + (strict ? " strict" : " lenient"));
            auto reader = makeReader(engine, strict);
            Recorder rec;
            rec.attach(*reader);
            reader->m_fileName = file;
            // The DOM engine answers with an exception and has no events to check; the streaming
            // engines must return normally and report the fault as their last event.
            if (engine == XMLTVEngine::IE) {
                EXPECT_THROW(reader->parseXML(), OrvexException);
                continue;
            }
            reader->parseXML();
            EXPECT_EQ(rec.count("F:"), 1u);
            EXPECT_EQ(rec.count("ED"), 0u);
            EXPECT_EQ(rec.m_events.back().rfind("F:", 0), 0u) << rec.m_events.back();
        }
}

// Runs read in a child process whose address space may grow by at most limitBytes beyond what it has now; the
// child's exit status, or 128 + the signal that ended it.
int runUnderMemoryLimit(std::size_t limitBytes, const std::function<int()>& read)
{
    // The first number in statm is the size of the whole address space in pages. RLIMIT_AS counts
    // that same space, which the child inherits through fork, so the limit has to be the present
    // size plus the allowed growth.
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const pid_t child = fork();
    if (child == 0) {
        const auto limit = static_cast<rlim_t>(pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + limitBytes);
        const rlimit r{limit, limit};
        setrlimit(RLIMIT_AS, &r);
        // Stays 3 when read() throws, which includes running out of memory. The callers' functions
        // return 0 or 1, so 3 tells an exception apart from a wrong result.
        int status = 3;
        try {
            status = read();
        } catch (...) {
        }
        // Ends the child at once, without destructors and exit handlers. Otherwise it would return
        // into the test program and run the remaining tests a second time.
        _exit(status);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by signal 11 gives 139. Failed gtest checks inside the child do not reach this
    // process, so read() must put its whole result into the status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Nesting without end, up to 1 GB of it, from a pipe (the streaming engines) or 30 MB of it from a file (the DOM
// engine, which loads the file whole by design): refused with the depth reason while memory stays within 256 MB.
TEST(SaxEngineLimits, DeepNestingIsRefusedWithinAMemoryLimit)
{
    orvex::test::TempDir dir;
    std::string levels;
    // 4096 times "<a>" makes blocks of 12,288 bytes; the file below takes 2560 of them, which is
    // more than ten million open elements.
    for (int i = 0; i < 4096; ++i)
        levels += "<a>";
    {
        std::ofstream out(dir.path() + "deep.xml", std::ios::binary);
        for (int i = 0; i < 30 * 1024 * 1024 / static_cast<int>(levels.size()); ++i)
            out << levels;
    }
    // The reason is first fetched without a limit and then compared with the one from the limited
    // child, so a run that fails there for lack of memory does not pass as a refusal.
    const std::string reason = refusal(XMLTVEngine::IE, dir.path() + "deep.xml");
    EXPECT_NE(reason.find(elementDepthError()), std::string::npos) << reason;
    const std::size_t limit = 256u << 20;
    EXPECT_EQ(
        runUnderMemoryLimit(limit, [&] { return refusal(XMLTVEngine::IE, dir.path() + "deep.xml") == reason ? 0 : 1; }),
        0);

    for (XMLTVEngine engine : {XMLTVEngine::EasyXML, XMLTVEngine::OXml})
        for (bool strict : {true, false}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(engine)) + (strict ? " strict" : " lenient"));
            int pipeEnds[2];
            ASSERT_EQ(pipe(pipeEnds), 0);
            // A second process feeds the pipe, since a pipe holds little and a single process
            // would block on writing before it got to read.
            const int status = [&] {
                const pid_t writer = fork();
                if (writer == 0) {
                    // As long as the writer held the reading end itself, its write() would block
                    // on a full pipe for good instead of failing once the parser has stopped.
                    close(pipeEnds[0]);
                    // With the signal ignored, writing to a pipe without readers returns an error,
                    // which ends the loop; the default action would kill the process.
                    signal(SIGPIPE, SIG_IGN);
                    for (std::size_t written = 0; written < (1u << 30); written += levels.size())
                        if (write(pipeEnds[1], levels.data(), levels.size()) < 0)
                            break;
                    _exit(0);
                }
                // Closed before the reader is forked, so that no copy of the writing end is left
                // on the reading side and the end of the writer shows as the end of the file.
                close(pipeEnds[1]);
                const int result = runUnderMemoryLimit(limit, [&] {
                    // The parser wants a file name, and this path opens the descriptor that the
                    // limited child has inherited.
                    const std::string got = refusal(engine, "/proc/self/fd/" + std::to_string(pipeEnds[0]), strict);
                    return got.find(elementDepthError()) != std::string::npos ? 0 : 1;
                });
                // Must come before waitpid: the parser stops early, and a writer blocked on the
                // full pipe gets its error only when the last reading end is closed. In the other
                // order both would wait for ever.
                close(pipeEnds[0]);
                waitpid(writer, nullptr, 0);
                return result;
            }();
            EXPECT_EQ(status, 0);
        }
}

// A gzip file of a few hundred KB that unpacks to a guide of two programmes with runs of blanks many MiB long:
// one inside a description (followed by textBytes of text), one between the programmes. Written as it is
// compressed, so the test itself never holds the content.
void writeGzipBomb(const std::string& file, std::size_t blankBytes, std::size_t textBytes)
{
    std::ofstream out(file, std::ios::binary);
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    // A failed ASSERT leaves only this function, not the test that called it.
    ASSERT_EQ(deflateInit2(&z, 1, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<unsigned char> packed(1 << 16);
    const auto feed = [&](const std::string& piece, int flush) {
        // zlib declares its input pointer without const but does not write through it.
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        z.avail_in = static_cast<uInt>(piece.size());
        // A full output buffer may mean that more output is waiting, so deflate is called again
        // until it leaves room. This also holds for the last call with Z_FINISH, which writes the
        // trailer.
        do {
            z.next_out = packed.data();
            z.avail_out = static_cast<uInt>(packed.size());
            deflate(&z, flush);
            out.write(reinterpret_cast<const char*>(packed.data()),
                      static_cast<std::streamsize>(packed.size() - z.avail_out));
        } while (z.avail_out == 0);
    };
    const auto repeat = [&](char c, std::size_t bytes) {
        const std::string block(1 << 20, c);
        // Feeds blocks of 1 MiB and shortens the last one, so exactly the requested number of
        // bytes is written whatever its remainder.
        for (std::size_t done = 0; done < bytes; done += block.size())
            feed(block.substr(0, std::min(block.size(), bytes - done)), Z_NO_FLUSH);
    };
    feed("<?xml version=\"1.0\"?>\n<tv>\n<programme channel=\"c\" start=\"20300101000000 +0000\"><title>A</title>"
         "<desc>",
         Z_NO_FLUSH);
    repeat(' ', blankBytes);
    repeat('x', textBytes);
    feed("</desc></programme>\n", Z_NO_FLUSH);
    repeat('\n', blankBytes);
    feed("<programme channel=\"c\" start=\"20300101010000 +0000\"><title>B</title></programme>\n</tv>\n", Z_FINISH);
    deflateEnd(&z);
}

// A gzip bomb of 136 MiB of content: the streaming engines read it whole while memory grows by less than 40 MiB,
// deliver both programmes and the description cut to kMaxTextRunBytes, and count the cut; with a smaller unpacking
// limit every engine refuses it with the limit's text, and the DOM engine refuses it past its own bound.
TEST(SaxEngineLimits, GzipBombReadsWithinAMemoryLimitOrIsRefused)
{
    orvex::test::TempDir dir;
    const std::string file = dir.path() + "bomb.xml.gz";
    // 64 MiB of blanks, 8 MiB of text and 64 MiB of line breaks make the 136 MiB. The check of the
    // file size below makes sure that this really is a small file.
    writeGzipBomb(file, 64u << 20, 8u << 20);
    ASSERT_LT(std::filesystem::file_size(file), 1u << 20);
    const std::size_t limit = 40u << 20;

    for (XMLTVEngine engine : {XMLTVEngine::EasyXML, XMLTVEngine::OXml}) {
        SCOPED_TRACE(static_cast<int>(engine));
        EXPECT_EQ(runUnderMemoryLimit(limit,
                                      [&] {
                                          auto reader = makeReader(engine);
                                          std::vector<std::size_t> texts;
                                          std::uint64_t cut = 0;
                                          int programmes = 0;
                                          reader->m_onParseStartElement =
                                              [&](AbstractSaxXMLDocument&, std::string_view name,
                                                  const SaxAttributes&) { programmes += name == "programme"; };
                                          reader->m_onParseText = [&](AbstractSaxXMLDocument&, std::string_view t) {
                                              // Only the length is kept; storing the texts would
                                              // count against the memory limit being tested.
                                              texts.push_back(t.size());
                                          };
                                          // Must report 1: the description is a single run of 72
                                          // MiB and is cut once. The 64 MiB of line breaks between
                                          // the programmes are neither delivered as text nor
                                          // counted as a cut.
                                          reader->m_onTextRunsCut = [&](std::uint64_t runs) { cut = runs; };
                                          reader->m_fileName = file;
                                          reader->parseXML();
                                          // Title A, the description, title B; no run of blanks alone.
                                          const std::vector<std::size_t> expected = {1, kMaxTextRunBytes, 1};
                                          return programmes == 2 && texts == expected && cut == 1 ? 0 : 1;
                                      }),
                  0);
    }

    struct Case {
        XMLTVEngine engine;
        std::function<void(AbstractSaxXMLDocument&)> limit;
        std::string reason;
    };
    const auto unpackLimit = [](AbstractSaxXMLDocument& reader) { reader.m_maxUnpackedBytes = 32u << 20; };
    const Case cases[] = {
        {XMLTVEngine::EasyXML, unpackLimit, "unpacked data exceeds 32 MiB"},
        {XMLTVEngine::OXml, unpackLimit, "unpacked data exceeds 32 MiB"},
        {XMLTVEngine::IE, unpackLimit, "unpacked data exceeds 32 MiB"},
        {XMLTVEngine::IE,
         [](AbstractSaxXMLDocument& reader) { static_cast<PugixmlDomDocument&>(reader).m_maxContentBytes = 16u << 20; },
         "the Microsoft MSXML DOM engine reads at most 16 MiB of XML; choose the EasyXML SAX or OXml SAX engine for "
         "this file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The DOM engine holds the content in memory up to its bound, so it gets 40 + 64 = 104 MiB
        // where the streaming engines get 40.
        EXPECT_EQ(runUnderMemoryLimit(limit + (c.engine == XMLTVEngine::IE ? 64u << 20 : 0),
                                      [&] {
                                          auto reader = makeReader(c.engine);
                                          c.limit(*reader);
                                          Recorder rec;
                                          rec.attach(*reader);
                                          reader->m_fileName = file;
                                          reader->parseXML();
                                          // Here the DOM engine too must report a fatal error
                                          // event and return. An exception would leave the child's
                                          // status at 3 and fail the check.
                                          return rec.count("F:") == 1 && rec.count("ED") == 0 &&
                                                         rec.m_events.back().find(c.reason) != std::string::npos
                                                     ? 0
                                                     : 1;
                                      }),
                  0);
    }
}

TEST(SaxEngineFaults, EmptyOrBinaryFileIsAnErrorInEveryMode)
{
    orvex::test::TempDir dir;
    // The length 5 is needed because the bytes contain a zero, which would end a plain literal.
    // The first byte differs from the 1F of a gzip file, so the content goes to the parser as it
    // is and is not unpacked.
    for (const std::string& content : {std::string(), std::string("\x01\x8b\x08\x00\x01", 5) + "binary"}) {
        const std::string file = dir.write("guide.xml", content);
        auto dom = makeReader(XMLTVEngine::IE);
        dom->m_fileName = file;
        EXPECT_THROW(dom->parseXML(), OrvexException);
        EXPECT_EQ(read(XMLTVEngine::EasyXML, file).count("F:1:"), 1u);
        for (bool strict : {true, false}) {
            const Recorder rec = read(XMLTVEngine::OXml, file, strict);
            ASSERT_EQ(rec.count("F:1:"), 1u) << strict;
            EXPECT_NE(rec.m_events.back().find("Reason: Document is empty\r\n"), std::string::npos)
                << rec.m_events.back();
        }
    }
}

TEST(SaxEngineFaults, HugeAttributeNeitherCrashesNorHangs)
{
    orvex::test::TempDir dir;
    const std::string value(12 * 1024 * 1024, 'x');
    const std::string file = dir.write("huge.xml", "<tv><programme channel=\"" + value + "\"/></tv>");
    for (XMLTVEngine engine : {XMLTVEngine::IE, XMLTVEngine::EasyXML, XMLTVEngine::OXml}) {
        auto reader = makeReader(engine);
        std::size_t seen = 0;
        int faults = 0;
        reader->m_onParseStartElement = [&](AbstractSaxXMLDocument&, std::string_view, const SaxAttributes& a) {
            // Keeps the longest value seen; tv has no such attribute and adds a length of 0. A
            // value cut short would therefore show as a number between 0 and 12 MiB, which the
            // check below rejects.
            seen = std::max(seen, a.values("channel").size());
        };
        reader->m_onFatalError = [&](std::int64_t, std::int64_t, const std::string&) { ++faults; };
        reader->m_fileName = file;
        reader->parseXML();
        // Either the value arrives whole or the parser refuses it with one error; never a part of it.
        EXPECT_TRUE((seen == value.size() && faults == 0) || (seen == 0 && faults == 1))
            << static_cast<int>(engine) << " " << seen << " " << faults;
    }
}

TEST(SaxEngineFaults, MalformedXMLInTheMiddle)
{
    orvex::test::TempDir dir;
    const std::string file = dir.write("bad.xml", "<?xml version=\"1.0\"?>\n<tv>\n<programme channel=\"a\">\n"
                                                  "<title>A</title>\n</programme>\n<programme channel=\"b\">\n"
                                                  "<title>B</tite>\n</programme>\n"
                                                  "<programme channel=\"c\"><title>C</title></programme>\n</tv>\n");
    {
        auto reader = makeReader(XMLTVEngine::IE);
        reader->m_fileName = file;
        EXPECT_THROW(reader->parseXML(), OrvexException);
    }
    for (bool strict : {true, false}) {
        for (XMLTVEngine engine : {XMLTVEngine::EasyXML, XMLTVEngine::OXml}) {
            // Lenient mode is checked for OXml only, so the branch for lenient reading below
            // describes that engine: it carries on past the wrong tag, still closes its elements
            // in order and reaches the end of the document.
            if (engine == XMLTVEngine::EasyXML && !strict)
                continue;
            const Recorder rec = read(engine, file, strict);
            EXPECT_TRUE(rec.nested());
            EXPECT_EQ(rec.count("T:A"), 1u);
            if (strict) {
                ASSERT_EQ(rec.count("F:"), 1u);
                EXPECT_EQ(rec.m_events.back().rfind("F:7:", 0), 0u) << rec.m_events.back();
                EXPECT_EQ(rec.count("T:C"), 0u);
            } else {
                EXPECT_EQ(rec.count("F:"), 0u);
                EXPECT_EQ(rec.m_events.back(), "ED");
            }
        }
    }
}

TEST(SaxEngineDetails, StreamingEnginesReadWindows1252)
{
    orvex::test::TempDir dir;
    // In windows-1252 the bytes 80, 93 and 94 are the euro sign and the curly quotes, while
    // Latin-1 has control characters there. A reader that mixes up the two encodings fails here.
    const std::string file = dir.write(
        "cp1252.xml", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<tv><title>5 \x80 \x93ok\x94</title></tv>");
    for (XMLTVEngine engine : {XMLTVEngine::EasyXML, XMLTVEngine::OXml})
        EXPECT_EQ(read(engine, file).count("T:5 \xE2\x82\xAC \xE2\x80\x9Cok\xE2\x80\x9D"), 1u)
            << static_cast<int>(engine);
}

TEST(SaxEngineDetails, OXmlReportsNoIndentationAndNoComments)
{
    const Recorder rec = read(XMLTVEngine::OXml, kData + "sample.xml");
    for (const std::string& e : rec.m_events)
        if (e.rfind("T:", 0) == 0) {
            EXPECT_NE(e.find_first_not_of(" \t\r\n", 2), std::string::npos) << "white-space-only text reported";
        }
    // The sample does hold a comment, as the DOM test below shows, and the Recorder has set a
    // handler for it; it is OXml that does not report it.
    EXPECT_EQ(rec.count("C:"), 0u);
}

TEST(SaxEngineDetails, OXmlKeepsWhiteSpaceInsideText)
{
    orvex::test::TempDir dir;
    const std::string file = dir.write("ws.xml", "<tv><desc>  two  words\n</desc><title> </title></tv>");
    const Recorder rec = read(XMLTVEngine::OXml, file);
    // Blanks around and between words stay, the line break too. content() would itself drop a text
    // of blanks alone, so that the engine sends none is shown by the test above and not by the
    // empty title here.
    EXPECT_EQ(rec.content(), (std::vector<std::string>{"<tv>", "<desc>", "T:  two  words\n", "</desc>", "<title>",
                                                       "</title>", "</tv>"}));
}

TEST(SaxEngineDetails, EasyXMLPassesCDataUnchangedThroughText)
{
    const Recorder rec = read(XMLTVEngine::EasyXML, kData + "sample.xml");
    EXPECT_EQ(rec.count("T:Fish &amp; Chips"), 1u);
    // The CDATA handler is set and still not called, unlike with the DOM engine, which reports the
    // same section as "CD:".
    EXPECT_EQ(rec.count("CD:"), 0u);
}

TEST(SaxEngineDetails, EasyXMLReportsProcessingInstructions)
{
    orvex::test::TempDir dir;
    const std::string file = dir.write("pi.xml", "<tv><?app say &amp; do?></tv>");
    const Recorder rec = read(XMLTVEngine::EasyXML, file);
    // EasyXML replaces references in the data of a processing instruction as well, although XML
    // itself gives them no meaning there.
    EXPECT_EQ(rec.count("PI:app:say & do"), 1u);
}

TEST(SaxEngineDetails, DOMReportsCommentsWithoutElementEvents)
{
    const Recorder rec = read(XMLTVEngine::IE, kData + "sample.xml");
    const auto at = std::find(rec.m_events.begin(), rec.m_events.end(), "C: a remark ");
    ASSERT_NE(at, rec.m_events.end());
    // The events on both sides are looked at directly, which shows that the comment arrives as one
    // event at its place in the document.
    EXPECT_EQ(*(at - 1), "</title>");
    EXPECT_EQ(*(at + 1), "<desc lang=de>");
    EXPECT_EQ(rec.count("CD:Fish &amp; Chips"), 1u);
}

TEST(SaxEngineDetails, EngineNamesAndRecommendation)
{
    EXPECT_EQ(makeReader(XMLTVEngine::IE)->getEngineName(), "Microsoft MSXML DOM");
    EXPECT_EQ(makeReader(XMLTVEngine::EasyXML)->getEngineName(), "EasyXML SAX");
    // Only the first line is compared, because more text follows the line break in this engine's
    // name.
    EXPECT_EQ(makeReader(XMLTVEngine::OXml)->getEngineName().rfind("OXml SAX\n", 0), 0u);
    EXPECT_EQ(xmltvReaderRecommendation(XMLTVEngine::IE),
              "RECOMMENDED: Use the EasyXML SAX or OXml SAX XMLTV Reading Engine");
    // An empty text means that there is nothing to recommend for this engine.
    EXPECT_EQ(xmltvReaderRecommendation(XMLTVEngine::EasyXML), "");
    EXPECT_EQ(xmltvReaderRecommendation(XMLTVEngine::OXml), "");
}

TEST_P(SaxEngines, ReportsTheBytesReadUpToTheFileSize)
{
    // Larger than one block, so the streaming engines report more than once.
    orvex::test::TempDir dir;
    std::string guide = "<?xml version=\"1.0\"?>\n<tv>\n";
    // 1.5 MiB, against read blocks of 1 MiB.
    while (guide.size() < (3u << 20) / 2)
        guide += "<channel id=\"c.example.org\"><display-name>Channel</display-name></channel>\n";
    guide += "</tv>\n";
    const std::string file = dir.write("guide.xml", guide);

    auto reader = makeReader(GetParam());
    reader->m_fileName = file;
    std::vector<std::uint64_t> reports;
    reader->m_onBytesRead = [&](std::uint64_t bytesRead) { reports.push_back(bytesRead); };
    reader->parseXML();
    ASSERT_FALSE(reports.empty());
    // Equal numbers in a row are allowed, going back is not. The last report must be the full
    // size, which a progress display needs to reach its end.
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_EQ(reports.back(), guide.size());
}

// A guide larger than two read blocks, with text that differs from programme to programme.
std::string largeGuide()
{
    std::string guide = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n";
    // Stops at 2.5 MiB. The numbers make neighbouring programmes differ: 7919 % 10007 is 7919 for
    // i = 1 and 15838 % 10007 is 5831 for i = 2, so lost, repeated or swapped programmes change
    // the events.
    for (int i = 0; guide.size() < (5u << 20) / 2; ++i)
        guide += "<programme channel=\"c" + std::to_string(i % 7) +
                 "\" start=\"20160115120000 +0100\">\n  <title>Title " + std::to_string(i) +
                 " &amp; more</title>\n  <desc>Text " + std::to_string(i * 7919 % 10007) +
                 " \xC3\xA4</desc>\n</programme>\n";
    return guide + "</tv>\n";
}

// Compressed files are told by their first bytes, not their names: the plain guide is named like a gzip file, and
// the compressed ones like plain XML.
TEST_P(SaxEngines, CompressedGuideGivesTheEventsOfThePlainOneAndReportsCompressedBytes)
{
    orvex::test::TempDir dir;
    const std::string guide = largeGuide();
    const Recorder plain = read(GetParam(), dir.write("plain.xml.gz", guide));
    // The plain run must be complete before it serves as the measure; otherwise two runs that
    // broke off at the same place would count as equal.
    ASSERT_GT(plain.count("<programme"), 1000u);
    ASSERT_EQ(plain.count("ED"), 1u);

    // The members and streams split inside a title.
    const std::size_t split = guide.find("Title", guide.size() / 2) + 2;
    const std::pair<const char*, std::string> cases[] = {
        {"gzip", test::gzip(guide)},
        {"gzip of two members", test::gzip(guide.substr(0, split)) + test::gzip(guide.substr(split))},
        {"gzip padded with zero bytes, as gzip -d reads it", test::gzip(guide) + std::string(4096, '\0')},
        {"xz", test::xz(guide)},
        {"xz of two streams", test::xz(guide.substr(0, split)) + test::xz(guide.substr(split))},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        auto reader = makeReader(GetParam());
        Recorder rec;
        rec.attach(*reader);
        reader->m_fileName = dir.write("guide.xml", content);
        std::vector<std::uint64_t> reports;
        reader->m_onBytesRead = [&](std::uint64_t bytesRead) { reports.push_back(bytesRead); };
        reader->parseXML();
        EXPECT_TRUE(rec.m_events == plain.m_events)
            << rec.m_events.size() << " events against " << plain.m_events.size();
        ASSERT_FALSE(reports.empty());
        EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
        // Reports count the bytes of the compressed file, not of the unpacked guide, and the 4096
        // zero bytes of padding are part of them.
        EXPECT_EQ(reports.back(), content.size());
    }
}

// A compressed guide that is damaged or cut off ends with one fatal error naming the byte of the file, on every
// engine and in every mode: never with the end of the document, however much of it was read. The check sum and
// the end of an xz stream are damaged after the whole content has been read.
TEST(SaxEngineFaults, DamagedCompressedGuideIsAFatalErrorNamingTheByte)
{
    orvex::test::TempDir dir;
    const std::string guide = largeGuide();
    const std::string gz = test::gzip(guide), xz = test::xz(guide);
    const auto damaged = [](std::string data, std::size_t at, char mask) {
        // Flipping bits with a mask other than 0 is certain to change the byte, whatever value the
        // compressor put there.
        data[at] = static_cast<char>(data[at] ^ mask);
        return data;
    };
    // Byte: the byte the text must name, 0 where the decoder tells where it noticed the damage.
    struct Case {
        const char* name;
        std::string content;
        std::string message;
        std::uint64_t byte;
    };
    // A gzip file ends in 4 bytes of check sum and 4 bytes of length, so size - 6 lies inside the
    // check sum. Byte 7 of an xz file belongs to the stream flags behind the 6 bytes of its
    // signature, so the file is still recognised as xz when that byte is damaged.
    const Case cases[] = {
        {"gzip cut off", gz.substr(0, gz.size() / 2), "gzip data ends early at byte ", gz.size() / 2},
        {"gzip cut off in its check sum", gz.substr(0, gz.size() - 3), "gzip data ends early at byte ", gz.size() - 3},
        // The first deflate block claims the reserved block type.
        {"gzip damaged at its start", damaged(gz, 10, 0x06), "gzip data is damaged at byte ", 0},
        {"gzip with a wrong check sum", damaged(gz, gz.size() - 6, 0x01), "gzip data is damaged at byte ", 0},
        {"gzip followed by other bytes", gz + "trailing", "gzip data is damaged at byte ", 0},
        {"xz cut off", xz.substr(0, xz.size() / 2), "xz data ends early at byte ", xz.size() / 2},
        {"xz damaged in its header", damaged(xz, 7, 0x01), "xz data is damaged at byte ", 0},
        {"xz damaged at its end", damaged(xz, xz.size() - 1, 0x01), "xz data is damaged at byte ", 0},
    };
    for (const Case& c : cases)
        for (XMLTVEngine engine : {XMLTVEngine::IE, XMLTVEngine::EasyXML, XMLTVEngine::OXml})
            for (bool strict : {true, false}) {
                SCOPED_TRACE(std::string(c.name) + " engine " + std::to_string(static_cast<int>(engine)) +
                             (strict ? " strict" : " lenient"));
                // read() does not catch exceptions, so the DOM engine too must report damaged
                // compression through the fatal error handler, unlike its answer to malformed XML.
                const Recorder rec = read(engine, dir.write("guide.xml", c.content), strict);
                ASSERT_EQ(rec.count("F:"), 1u);
                const std::string& fault = rec.m_events.back();
                ASSERT_EQ(fault.rfind("F:", 0), 0u) << fault;
                const std::size_t at = fault.find(c.message);
                ASSERT_NE(at, std::string::npos) << fault;
                // stoull reads the digits that follow the message and stops at the first other
                // character.
                const std::uint64_t byte = std::stoull(fault.substr(at + c.message.size()));
                if (c.byte != 0)
                    EXPECT_EQ(byte, c.byte) << fault;
                else
                    EXPECT_LE(byte, c.content.size()) << fault;
                EXPECT_EQ(rec.count("ED") + rec.count("ERR:") + rec.count("W:"), 0u);
            }
}

// The real-world guides kept beside the repository, stored with xz (one of them holds a gzip file): every engine
// reads each compressed file exactly as the content that xz and gzip unpack from it.
TEST(SaxEngineRealWorld, CompressedGuidesReadAsTheContentTheToolsUnpack)
{
    const std::filesystem::path folder = std::string(ORVEX_SOURCE_DIR) + "/../shared/testdata/realworld";
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << folder << " is absent";
    // Every event folded into one number, so that a big guide takes no memory.
    struct Digest {
        std::uint64_t m_hash = 1469598103934665603ull;
        std::size_t m_programmes = 0, m_faults = 0;
        void add(std::string_view text)
        {
            // Each byte is mixed in by XOR and then multiplied, with overflow wrapping as defined
            // for unsigned numbers, so the order of the bytes counts as well as their values.
            for (const char ch : text)
                m_hash = (m_hash ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
            // Closes each string with a byte that does not occur in UTF-8; without it "ab"
            // followed by "c" would give the same number as "a" followed by "bc".
            m_hash = (m_hash ^ 0xFF) * 1099511628211ull;
        }
    };
    const auto digest = [](XMLTVEngine engine, const std::string& file) {
        Digest d;
        auto reader = makeReader(engine);
        reader->m_onParseStartElement = [&](AbstractSaxXMLDocument&, std::string_view name, const SaxAttributes& a) {
            d.m_programmes += name == "programme";
            d.add(name);
            for (std::size_t i = 0; i < a.count(); ++i)
                d.add(a.strings(i));
        };
        reader->m_onParseEndElement = [&](AbstractSaxXMLDocument&, std::string_view name) { d.add(name); };
        reader->m_onParseText = [&](AbstractSaxXMLDocument&, std::string_view text) {
            // White space between elements is left out, so the number rests on names, attributes
            // and real text.
            if (text.find_first_not_of(" \t\r\n") != std::string_view::npos)
                d.add(text);
        };
        reader->m_onFatalError = [&](std::int64_t, std::int64_t, const std::string&) { ++d.m_faults; };
        reader->m_fileName = file;
        reader->parseXML();
        return d;
    };
    orvex::test::TempDir dir;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".xz")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string unpacked = dir.path() + "unpacked", plain = dir.path() + "plain.xml";
        // Needs the xz and gzip programs in the search path. The redirection replaces the file
        // left by the previous guide.
        ASSERT_EQ(std::system(("xz -dc '" + entry.path().string() + "' > '" + unpacked + "'").c_str()), 0);
        std::string compressed = entry.path().string();
        // For a name such as "guide.xml.gz.xz" the stem still ends in ".gz". The plain guide then
        // takes both tools, and the gzip file from inside the xz file becomes the one under test.
        if (entry.path().stem().extension() == ".gz") {
            ASSERT_EQ(std::system(("gzip -dc '" + unpacked + "' > '" + plain + "'").c_str()), 0);
            compressed = unpacked;
        } else {
            std::filesystem::rename(unpacked, plain);
        }
        for (XMLTVEngine engine : {XMLTVEngine::IE, XMLTVEngine::EasyXML, XMLTVEngine::OXml}) {
            const Digest expected = digest(engine, plain), got = digest(engine, compressed);
            // Rules out that the two digests agree only because both runs stopped early or read
            // next to nothing.
            EXPECT_GT(expected.m_programmes, 1000u);
            EXPECT_EQ(expected.m_faults + got.m_faults, 0u);
            EXPECT_EQ(got.m_programmes, expected.m_programmes);
            EXPECT_EQ(got.m_hash, expected.m_hash) << static_cast<int>(engine);
        }
    }
}

} // namespace
} // namespace orvex
