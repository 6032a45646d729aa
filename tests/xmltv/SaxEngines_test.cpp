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
struct TRecorder {
    std::vector<std::string> Events;

    void Attach(TAbstractSaxXMLDocument& r)
    {
        r.OnParseStartDocument = [this](TAbstractSaxXMLDocument&) { Events.push_back("SD"); };
        r.OnParseEndDocument = [this](TAbstractSaxXMLDocument&) { Events.push_back("ED"); };
        r.OnParseProcessingInstruction = [this](TAbstractSaxXMLDocument&, std::string_view t, std::string_view d) {
            Events.push_back("PI:" + std::string(t) + ":" + std::string(d));
        };
        r.OnParseStartElement = [this](TAbstractSaxXMLDocument&, std::string_view name, const TSaxAttributes& a) {
            std::string e = "<" + std::string(name);
            for (std::size_t i = 0; i < a.Count(); ++i)
                e += (i == 0 ? " " : "|") + a.Strings(i);
            Events.push_back(e + ">");
        };
        r.OnParseEndElement = [this](TAbstractSaxXMLDocument&, std::string_view name) {
            Events.push_back("</" + std::string(name) + ">");
        };
        r.OnParseText = [this](TAbstractSaxXMLDocument&, std::string_view s) {
            Events.push_back("T:" + std::string(s));
        };
        r.OnParseCData = [this](TAbstractSaxXMLDocument&, std::string_view s) {
            Events.push_back("CD:" + std::string(s));
        };
        r.OnParseComment = [this](TAbstractSaxXMLDocument&, std::string_view s) {
            Events.push_back("C:" + std::string(s));
        };
        const auto error = [this](const char* kind) {
            return [this, kind](std::int64_t line, std::int64_t col, const std::string& msg) {
                Events.push_back(std::string(kind) + ":" + std::to_string(line) + ":" + std::to_string(col) + ":" +
                                 msg);
            };
        };
        r.OnFatalError = error("F");
        r.OnError = error("ERR");
        r.OnWarning = error("W");
    }

    // Element and text events only, without white-space-only text; CDATA counts as text.
    std::vector<std::string> Content() const
    {
        std::vector<std::string> out;
        for (const std::string& e : Events) {
            if (e.rfind("CD:", 0) == 0) {
                out.push_back("T:" + e.substr(3));
            } else if (e.rfind("T:", 0) == 0) {
                if (e.find_first_not_of(" \t\r\n", 2) != std::string::npos)
                    out.push_back(e);
            } else if (e[0] == '<') {
                out.push_back(e);
            }
        }
        return out;
    }

    std::size_t Count(const std::string& prefix) const
    {
        std::size_t n = 0;
        for (const std::string& e : Events)
            n += e.rfind(prefix, 0) == 0;
        return n;
    }

    // True when every end event closes the latest open start event.
    bool Nested() const
    {
        std::vector<std::string> open;
        for (const std::string& e : Events) {
            if (e.rfind("</", 0) == 0) {
                if (open.empty() || "</" + open.back() + ">" != e)
                    return false;
                open.pop_back();
            } else if (e[0] == '<') {
                open.push_back(e.substr(1, e.find_first_of(" >") - 1));
            }
        }
        return true;
    }
};

std::unique_ptr<TAbstractSaxXMLDocument> MakeReader(TXMLTVEngine engine, bool strict = true)
{
    TJobSettings job;
    job.XMLTVEngine = engine;
    job.StrictXML = strict;
    return CreateXMLTVReader(job);
}

TRecorder Read(TXMLTVEngine engine, const std::string& file, bool strict = true)
{
    auto reader = MakeReader(engine, strict);
    TRecorder rec;
    rec.Attach(*reader);
    reader->FileName = file;
    reader->parseXML();
    return rec;
}

class SaxEngines : public testing::TestWithParam<TXMLTVEngine> {};

std::string EngineLabel(const testing::TestParamInfo<TXMLTVEngine>& info)
{
    static const char* const names[] = {"DOM", "EasyXML", "OXml"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(All, SaxEngines,
                         testing::Values(TXMLTVEngine::xeIE, TXMLTVEngine::xeEasyXML, TXMLTVEngine::xeOXml),
                         EngineLabel);

TEST_P(SaxEngines, DeliversElementsTextAndAttributesWithReferencesReplaced)
{
    const TRecorder rec = Read(GetParam(), kData + "sample.xml");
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
    EXPECT_EQ(rec.Content(), expected);
    EXPECT_TRUE(rec.Nested());
    EXPECT_EQ(rec.Events.front(), "SD");
    EXPECT_EQ(rec.Events.back(), "ED");
    EXPECT_EQ(rec.Count("F:") + rec.Count("ERR:") + rec.Count("W:"), 0u);
}

// Without a CDATA handler a CDATA section is character data like any other: one text event for the run of text,
// with the section's content unchanged, and a comment nobody listens to does not break the run.
TEST_P(SaxEngines, CDataWithoutItsHandlerIsPartOfTheText)
{
    orvex::test::TTempDir dir;
    const std::string file =
        dir.Write("cdata.xml", "<tv><desc>a &amp; <![CDATA[<b> &amp;]]> c<!-- note --> d</desc><title/></tv>");
    auto reader = MakeReader(GetParam());
    std::vector<std::string> events;
    reader->OnParseStartElement = [&](TAbstractSaxXMLDocument&, std::string_view name, const TSaxAttributes&) {
        events.push_back("<" + std::string(name) + ">");
    };
    reader->OnParseEndElement = [&](TAbstractSaxXMLDocument&, std::string_view name) {
        events.push_back("</" + std::string(name) + ">");
    };
    reader->OnParseText = [&](TAbstractSaxXMLDocument&, std::string_view s) {
        events.push_back("T:" + std::string(s));
    };
    reader->FileName = file;
    reader->parseXML();
    EXPECT_EQ(events, (std::vector<std::string>{"<tv>", "<desc>", "T:a & <b> &amp; c d", "</desc>", "<title>",
                                                "</title>", "</tv>"}));
}

TEST_P(SaxEngines, EmptyElementGivesStartThenEndWithoutText)
{
    const TRecorder rec = Read(GetParam(), kData + "sample.xml");
    const auto at = std::find(rec.Events.begin(), rec.Events.end(), "<previously-shown>");
    ASSERT_NE(at, rec.Events.end());
    EXPECT_EQ(*(at + 1), "</previously-shown>");
}

TEST_P(SaxEngines, ReportsTheDeclaration)
{
    const TRecorder rec = Read(GetParam(), kData + "sample.xml");
    const std::string expected = GetParam() == TXMLTVEngine::xeOXml ? "PI:xml:version=1.0\r\nencoding=UTF-8\r\n"
                                                                    : "PI:xml:version=\"1.0\" encoding=\"UTF-8\"";
    ASSERT_EQ(rec.Count("PI:"), 1u);
    EXPECT_EQ(rec.Events[std::find_if(rec.Events.begin(), rec.Events.end(),
                                      [](const std::string& e) { return e.rfind("PI:", 0) == 0; }) -
                         rec.Events.begin()],
              expected);
}

TEST_P(SaxEngines, ConvertsDeclaredEncodingToUTF8)
{
    const TRecorder rec = Read(GetParam(), kData + "latin1.xml");
    EXPECT_EQ(rec.Content()[3], "T:M\xC3\xBCnchen");
}

TEST_P(SaxEngines, NeverReadsTheDoctypeFileOrExternalEntities)
{
    orvex::test::TTempDir dir;
    dir.Write("xmltv.dtd", "<!ENTITY hello \"HELLO\">\n");
    const std::string file =
        dir.Write("guide.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n"
                               "<tv><programme channel=\"a\"><title>Hi</title></programme></tv>\n");
    TRecorder rec = Read(GetParam(), file);
    EXPECT_EQ(rec.Content(), (std::vector<std::string>{"<tv>", "<programme channel=a>", "<title>", "T:Hi", "</title>",
                                                       "</programme>", "</tv>"}));

    TRecorder ext;
    try {
        ext = Read(GetParam(), kData + "external-entity.xml");
    } catch (const OrvexException&) {
        ASSERT_EQ(GetParam(), TXMLTVEngine::xeIE);
    }
    for (const std::string& e : ext.Events)
        EXPECT_EQ(e.find("SECRET"), std::string::npos) << e;
}

// The reason a reader gives for refusing a file: the DOM engine's exception text, else its one fatal error.
std::string Refusal(TXMLTVEngine engine, const std::string& file, bool strict = true)
{
    auto reader = MakeReader(engine, strict);
    TRecorder rec;
    rec.Attach(*reader);
    reader->FileName = file;
    try {
        reader->parseXML();
    } catch (const OrvexException& e) {
        return rec.Count("<") == 0 ? e.what() : "events before the exception";
    }
    if (rec.Count("F:") != 1 || rec.Events.back().rfind("F:", 0) != 0)
        return "no single fatal error";
    return rec.Events.back();
}

TEST_P(SaxEngines, EntityDeclarationsAreRefused)
{
    orvex::test::TTempDir dir;
    std::string bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE tv [\n <!ENTITY lol0 \"lollollollollollollollollollol\">\n";
    for (int i = 1; i <= 9; ++i) {
        bomb += " <!ENTITY lol" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            bomb += "&lol" + std::to_string(i - 1) + ";";
        bomb += "\">\n";
    }
    bomb += "]>\n<tv><title>&lol9;</title></tv>\n";
    const std::vector<std::string> documents = {
        bomb,
        "<!DOCTYPE tv [<!ENTITY name \"Channel\">]><tv><title>&name;</title></tv>",
        "<!DOCTYPE tv [<!ENTITY % p \"x\">]><tv/>",
    };
    for (const std::string& document : documents)
        for (bool strict : {true, false}) {
            const std::string reason = Refusal(GetParam(), dir.Write("entities.xml", document), strict);
            EXPECT_NE(reason.find(EntityDeclarationError()), std::string::npos) << reason;
        }
}

TEST_P(SaxEngines, JoinsTextThatSpansReadBlocks)
{
    orvex::test::TTempDir dir;
    // The text starts well inside the first block of 1 MiB and ends in the second, within the longest text run.
    std::string filler, text, expected;
    while (filler.size() < 700'000)
        filler += "<filler/>\n";
    while (text.size() < 700'000) {
        text += "Line with an entity &amp; \xC3\xA4 and more\n";
        expected += "Line with an entity & \xC3\xA4 and more\n";
    }
    const std::string file = dir.Write("long.xml", "<tv>" + filler + "<desc>" + text + "</desc></tv>");
    const TRecorder rec = Read(GetParam(), file);
    EXPECT_EQ(rec.Count("T:"), 1u);
    const std::vector<std::string> content = rec.Content();
    const auto found =
        std::find_if(content.begin(), content.end(), [](const std::string& e) { return e.starts_with("T:"); });
    ASSERT_NE(found, content.end());
    EXPECT_TRUE(*found == "T:" + expected);
}

TEST_P(SaxEngines, HandlerExceptionPropagates)
{
    auto reader = MakeReader(GetParam());
    int starts = 0;
    reader->OnParseStartElement = [&](TAbstractSaxXMLDocument&, std::string_view name, const TSaxAttributes&) {
        ++starts;
        if (name == "programme")
            throw std::runtime_error("stop here");
    };
    reader->FileName = kData + "sample.xml";
    EXPECT_THROW(reader->parseXML(), std::runtime_error);
    EXPECT_EQ(starts, 4);
}

TEST_P(SaxEngines, MissingFileRaisesBeforeAnyElement)
{
    auto reader = MakeReader(GetParam());
    TRecorder rec;
    rec.Attach(*reader);
    reader->FileName = kData + "no-such-file.xml";
    EXPECT_THROW(reader->parseXML(), OrvexException);
    EXPECT_EQ(rec.Count("<"), 0u);
}

TEST_P(SaxEngines, AttributeLookupIgnoresCaseAndMissingIsEmpty)
{
    auto reader = MakeReader(GetParam());
    std::string channel, stop, start;
    reader->OnParseStartElement = [&](TAbstractSaxXMLDocument&, std::string_view name, const TSaxAttributes& a) {
        if (name == "programme") {
            channel = a.Values("Channel");
            stop = std::string(a.Values("stop"));
            start = a.Values("START");
        }
    };
    reader->FileName = kData + "sample.xml";
    reader->parseXML();
    EXPECT_EQ(channel, "one.example.org");
    EXPECT_EQ(stop, "");
    EXPECT_EQ(start, "20160115120000 +0100");
}

TEST_P(SaxEngines, UnsetHandlersAreNotCalled)
{
    auto reader = MakeReader(GetParam());
    int ends = 0;
    reader->OnParseEndElement = [&](TAbstractSaxXMLDocument&, std::string_view) { ++ends; };
    reader->FileName = kData + "sample.xml";
    reader->parseXML();
    EXPECT_EQ(ends, 8);
}

TEST_P(SaxEngines, ElementNameKeepsItsCase)
{
    orvex::test::TTempDir dir;
    const std::string file = dir.Write("case.xml", "<tv><Programme channel=\"a\"/></tv>");
    const TRecorder rec = Read(GetParam(), file);
    EXPECT_EQ(rec.Content(), (std::vector<std::string>{"<tv>", "<Programme channel=a>", "</Programme>", "</tv>"}));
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
            auto reader = MakeReader(TXMLTVEngine::xeIE, strict);
            TRecorder rec;
            rec.Attach(*reader);
            reader->FileName = file;
            EXPECT_THROW(reader->parseXML(), OrvexException);
            EXPECT_EQ(rec.Count("<"), 0u);
        }
        {
            const TRecorder rec = Read(TXMLTVEngine::xeEasyXML, file, strict);
            std::vector<std::string> content = rec.Content();
            content.resize(std::min(content.size(), before.size()));
            EXPECT_EQ(content, before);
            ASSERT_EQ(rec.Count("F:"), 1u);
            EXPECT_EQ(rec.Events.back().rfind("F:7:", 0), 0u) << rec.Events.back();
            EXPECT_EQ(rec.Count("ED"), 0u);
        }
        {
            const TRecorder rec = Read(TXMLTVEngine::xeOXml, file, strict);
            std::vector<std::string> content = rec.Content();
            content.resize(std::min(content.size(), before.size()));
            EXPECT_EQ(content, before);
            ASSERT_EQ(rec.Count("F:"), 1u);
            const std::string& fault = rec.Events.back();
            ASSERT_EQ(fault.rfind("F:", 0), 0u) << fault;
            const std::string message = fault.substr(fault.find(':', fault.find(':', 2) + 1) + 1);
            EXPECT_EQ(message.rfind("Reason: Premature end of data in tag title\r\n", 0), 0u) << message;
            const std::size_t l2 = message.find("\r\nSource text:");
            const std::size_t l3 = message.find("\r\nPosition: ");
            ASSERT_NE(l2, std::string::npos) << message;
            ASSERT_NE(l3, std::string::npos) << message;
            EXPECT_LT(l2, l3);
            EXPECT_EQ(rec.Count("ERR:") + rec.Count("W:") + rec.Count("ED"), 0u);
        }
    }
}

// A guide cut off after 60% of its bytes, between two elements, where the parser still has a consistent state:
// every engine in every mode ends with an error, never with the end of the document.
TEST(SaxEngineFaults, GuideCutOffBetweenElementsIsAnErrorInEveryMode)
{
    orvex::test::TTempDir dir;
    std::string guide = "<?xml version=\"1.0\"?>\n<tv>\n";
    for (int i = 0; i < 50; ++i)
        guide += "<programme channel=\"a\" start=\"20160115120000 +0100\">\n  <title>Title " + std::to_string(i) +
                 "</title>\n  <desc>Some text &amp; more</desc>\n</programme>\n";
    guide += "</tv>\n";
    const std::string file = dir.Write("cut.xml", guide.substr(0, guide.find("<programme", guide.size() * 6 / 10)));
    for (TXMLTVEngine engine : {TXMLTVEngine::xeIE, TXMLTVEngine::xeEasyXML, TXMLTVEngine::xeOXml})
        for (bool strict : {true, false}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(engine)) + (strict ? " strict" : " lenient"));
            auto reader = MakeReader(engine, strict);
            TRecorder rec;
            rec.Attach(*reader);
            reader->FileName = file;
            if (engine == TXMLTVEngine::xeIE) {
                EXPECT_THROW(reader->parseXML(), OrvexException);
                continue;
            }
            reader->parseXML();
            EXPECT_EQ(rec.Count("F:"), 1u);
            EXPECT_EQ(rec.Count("ED"), 0u);
            EXPECT_EQ(rec.Events.back().rfind("F:", 0), 0u) << rec.Events.back();
        }
}

// Runs read in a child process whose address space may grow by at most limitBytes beyond what it has now; the
// child's exit status, or 128 + the signal that ended it.
int RunUnderMemoryLimit(std::size_t limitBytes, const std::function<int()>& read)
{
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const pid_t child = fork();
    if (child == 0) {
        const auto limit = static_cast<rlim_t>(pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + limitBytes);
        const rlimit r{limit, limit};
        setrlimit(RLIMIT_AS, &r);
        int status = 3;
        try {
            status = read();
        } catch (...) {
        }
        _exit(status);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Nesting without end, up to 1 GB of it, from a pipe (the streaming engines) or 30 MB of it from a file (the DOM
// engine, which loads the file whole by design): refused with the depth reason while memory stays within 256 MB.
TEST(SaxEngineLimits, DeepNestingIsRefusedWithinAMemoryLimit)
{
    orvex::test::TTempDir dir;
    std::string levels;
    for (int i = 0; i < 4096; ++i)
        levels += "<a>";
    {
        std::ofstream out(dir.Path() + "deep.xml", std::ios::binary);
        for (int i = 0; i < 30 * 1024 * 1024 / static_cast<int>(levels.size()); ++i)
            out << levels;
    }
    const std::string reason = Refusal(TXMLTVEngine::xeIE, dir.Path() + "deep.xml");
    EXPECT_NE(reason.find(ElementDepthError()), std::string::npos) << reason;
    const std::size_t limit = 256u << 20;
    EXPECT_EQ(RunUnderMemoryLimit(
                  limit, [&] { return Refusal(TXMLTVEngine::xeIE, dir.Path() + "deep.xml") == reason ? 0 : 1; }),
              0);

    for (TXMLTVEngine engine : {TXMLTVEngine::xeEasyXML, TXMLTVEngine::xeOXml})
        for (bool strict : {true, false}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(engine)) + (strict ? " strict" : " lenient"));
            int pipeEnds[2];
            ASSERT_EQ(pipe(pipeEnds), 0);
            const int status = [&] {
                const pid_t writer = fork();
                if (writer == 0) {
                    close(pipeEnds[0]);
                    signal(SIGPIPE, SIG_IGN);
                    for (std::size_t written = 0; written < (1u << 30); written += levels.size())
                        if (write(pipeEnds[1], levels.data(), levels.size()) < 0)
                            break;
                    _exit(0);
                }
                close(pipeEnds[1]);
                const int result = RunUnderMemoryLimit(limit, [&] {
                    const std::string got = Refusal(engine, "/proc/self/fd/" + std::to_string(pipeEnds[0]), strict);
                    return got.find(ElementDepthError()) != std::string::npos ? 0 : 1;
                });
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
void WriteGzipBomb(const std::string& file, std::size_t blankBytes, std::size_t textBytes)
{
    std::ofstream out(file, std::ios::binary);
    z_stream z{};
    ASSERT_EQ(deflateInit2(&z, 1, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<unsigned char> packed(1 << 16);
    const auto feed = [&](const std::string& piece, int flush) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        z.avail_in = static_cast<uInt>(piece.size());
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
    orvex::test::TTempDir dir;
    const std::string file = dir.Path() + "bomb.xml.gz";
    WriteGzipBomb(file, 64u << 20, 8u << 20);
    ASSERT_LT(std::filesystem::file_size(file), 1u << 20);
    const std::size_t limit = 40u << 20;

    for (TXMLTVEngine engine : {TXMLTVEngine::xeEasyXML, TXMLTVEngine::xeOXml}) {
        SCOPED_TRACE(static_cast<int>(engine));
        EXPECT_EQ(RunUnderMemoryLimit(limit,
                                      [&] {
                                          auto reader = MakeReader(engine);
                                          std::vector<std::size_t> texts;
                                          std::uint64_t cut = 0;
                                          int programmes = 0;
                                          reader->OnParseStartElement =
                                              [&](TAbstractSaxXMLDocument&, std::string_view name,
                                                  const TSaxAttributes&) { programmes += name == "programme"; };
                                          reader->OnParseText = [&](TAbstractSaxXMLDocument&, std::string_view t) {
                                              texts.push_back(t.size());
                                          };
                                          reader->OnTextRunsCut = [&](std::uint64_t runs) { cut = runs; };
                                          reader->FileName = file;
                                          reader->parseXML();
                                          // Title A, the description, title B; no run of blanks alone.
                                          const std::vector<std::size_t> expected = {1, kMaxTextRunBytes, 1};
                                          return programmes == 2 && texts == expected && cut == 1 ? 0 : 1;
                                      }),
                  0);
    }

    struct TCase {
        TXMLTVEngine Engine;
        std::function<void(TAbstractSaxXMLDocument&)> Limit;
        std::string Reason;
    };
    const auto unpackLimit = [](TAbstractSaxXMLDocument& reader) { reader.MaxUnpackedBytes = 32u << 20; };
    const TCase cases[] = {
        {TXMLTVEngine::xeEasyXML, unpackLimit, "unpacked data exceeds 32 MiB"},
        {TXMLTVEngine::xeOXml, unpackLimit, "unpacked data exceeds 32 MiB"},
        {TXMLTVEngine::xeIE, unpackLimit, "unpacked data exceeds 32 MiB"},
        {TXMLTVEngine::xeIE,
         [](TAbstractSaxXMLDocument& reader) { static_cast<TPugixmlDomDocument&>(reader).MaxContentBytes = 16u << 20; },
         "the Microsoft MSXML DOM engine reads at most 16 MiB of XML; choose the EasyXML SAX or OXml SAX engine for "
         "this file"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Reason);
        EXPECT_EQ(RunUnderMemoryLimit(limit + (c.Engine == TXMLTVEngine::xeIE ? 64u << 20 : 0),
                                      [&] {
                                          auto reader = MakeReader(c.Engine);
                                          c.Limit(*reader);
                                          TRecorder rec;
                                          rec.Attach(*reader);
                                          reader->FileName = file;
                                          reader->parseXML();
                                          return rec.Count("F:") == 1 && rec.Count("ED") == 0 &&
                                                         rec.Events.back().find(c.Reason) != std::string::npos
                                                     ? 0
                                                     : 1;
                                      }),
                  0);
    }
}

TEST(SaxEngineFaults, EmptyOrBinaryFileIsAnErrorInEveryMode)
{
    orvex::test::TTempDir dir;
    for (const std::string& content : {std::string(), std::string("\x01\x8b\x08\x00\x01binary", 11)}) {
        const std::string file = dir.Write("guide.xml", content);
        auto dom = MakeReader(TXMLTVEngine::xeIE);
        dom->FileName = file;
        EXPECT_THROW(dom->parseXML(), OrvexException);
        EXPECT_EQ(Read(TXMLTVEngine::xeEasyXML, file).Count("F:1:"), 1u);
        for (bool strict : {true, false}) {
            const TRecorder rec = Read(TXMLTVEngine::xeOXml, file, strict);
            ASSERT_EQ(rec.Count("F:1:"), 1u) << strict;
            EXPECT_NE(rec.Events.back().find("Reason: Document is empty\r\n"), std::string::npos) << rec.Events.back();
        }
    }
}

TEST(SaxEngineFaults, HugeAttributeNeitherCrashesNorHangs)
{
    orvex::test::TTempDir dir;
    const std::string value(12 * 1024 * 1024, 'x');
    const std::string file = dir.Write("huge.xml", "<tv><programme channel=\"" + value + "\"/></tv>");
    for (TXMLTVEngine engine : {TXMLTVEngine::xeIE, TXMLTVEngine::xeEasyXML, TXMLTVEngine::xeOXml}) {
        auto reader = MakeReader(engine);
        std::size_t seen = 0;
        int faults = 0;
        reader->OnParseStartElement = [&](TAbstractSaxXMLDocument&, std::string_view, const TSaxAttributes& a) {
            seen = std::max(seen, a.Values("channel").size());
        };
        reader->OnFatalError = [&](std::int64_t, std::int64_t, const std::string&) { ++faults; };
        reader->FileName = file;
        reader->parseXML();
        // Either the value arrives whole or the parser refuses it with one error; never a part of it.
        EXPECT_TRUE((seen == value.size() && faults == 0) || (seen == 0 && faults == 1))
            << static_cast<int>(engine) << " " << seen << " " << faults;
    }
}

TEST(SaxEngineFaults, MalformedXMLInTheMiddle)
{
    orvex::test::TTempDir dir;
    const std::string file = dir.Write("bad.xml", "<?xml version=\"1.0\"?>\n<tv>\n<programme channel=\"a\">\n"
                                                  "<title>A</title>\n</programme>\n<programme channel=\"b\">\n"
                                                  "<title>B</tite>\n</programme>\n"
                                                  "<programme channel=\"c\"><title>C</title></programme>\n</tv>\n");
    {
        auto reader = MakeReader(TXMLTVEngine::xeIE);
        reader->FileName = file;
        EXPECT_THROW(reader->parseXML(), OrvexException);
    }
    for (bool strict : {true, false}) {
        for (TXMLTVEngine engine : {TXMLTVEngine::xeEasyXML, TXMLTVEngine::xeOXml}) {
            if (engine == TXMLTVEngine::xeEasyXML && !strict)
                continue;
            const TRecorder rec = Read(engine, file, strict);
            EXPECT_TRUE(rec.Nested());
            EXPECT_EQ(rec.Count("T:A"), 1u);
            if (strict) {
                ASSERT_EQ(rec.Count("F:"), 1u);
                EXPECT_EQ(rec.Events.back().rfind("F:7:", 0), 0u) << rec.Events.back();
                EXPECT_EQ(rec.Count("T:C"), 0u);
            } else {
                EXPECT_EQ(rec.Count("F:"), 0u);
                EXPECT_EQ(rec.Events.back(), "ED");
            }
        }
    }
}

TEST(SaxEngineDetails, StreamingEnginesReadWindows1252)
{
    orvex::test::TTempDir dir;
    const std::string file = dir.Write(
        "cp1252.xml", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<tv><title>5 \x80 \x93ok\x94</title></tv>");
    for (TXMLTVEngine engine : {TXMLTVEngine::xeEasyXML, TXMLTVEngine::xeOXml})
        EXPECT_EQ(Read(engine, file).Count("T:5 \xE2\x82\xAC \xE2\x80\x9Cok\xE2\x80\x9D"), 1u)
            << static_cast<int>(engine);
}

TEST(SaxEngineDetails, OXmlReportsNoIndentationAndNoComments)
{
    const TRecorder rec = Read(TXMLTVEngine::xeOXml, kData + "sample.xml");
    for (const std::string& e : rec.Events)
        if (e.rfind("T:", 0) == 0) {
            EXPECT_NE(e.find_first_not_of(" \t\r\n", 2), std::string::npos) << "white-space-only text reported";
        }
    EXPECT_EQ(rec.Count("C:"), 0u);
}

TEST(SaxEngineDetails, OXmlKeepsWhiteSpaceInsideText)
{
    orvex::test::TTempDir dir;
    const std::string file = dir.Write("ws.xml", "<tv><desc>  two  words\n</desc><title> </title></tv>");
    const TRecorder rec = Read(TXMLTVEngine::xeOXml, file);
    EXPECT_EQ(rec.Content(), (std::vector<std::string>{"<tv>", "<desc>", "T:  two  words\n", "</desc>", "<title>",
                                                       "</title>", "</tv>"}));
}

TEST(SaxEngineDetails, EasyXMLPassesCDataUnchangedThroughText)
{
    const TRecorder rec = Read(TXMLTVEngine::xeEasyXML, kData + "sample.xml");
    EXPECT_EQ(rec.Count("T:Fish &amp; Chips"), 1u);
    EXPECT_EQ(rec.Count("CD:"), 0u);
}

TEST(SaxEngineDetails, EasyXMLReportsProcessingInstructions)
{
    orvex::test::TTempDir dir;
    const std::string file = dir.Write("pi.xml", "<tv><?app say &amp; do?></tv>");
    const TRecorder rec = Read(TXMLTVEngine::xeEasyXML, file);
    EXPECT_EQ(rec.Count("PI:app:say & do"), 1u);
}

TEST(SaxEngineDetails, DOMReportsCommentsWithoutElementEvents)
{
    const TRecorder rec = Read(TXMLTVEngine::xeIE, kData + "sample.xml");
    const auto at = std::find(rec.Events.begin(), rec.Events.end(), "C: a remark ");
    ASSERT_NE(at, rec.Events.end());
    EXPECT_EQ(*(at - 1), "</title>");
    EXPECT_EQ(*(at + 1), "<desc lang=de>");
    EXPECT_EQ(rec.Count("CD:Fish &amp; Chips"), 1u);
}

TEST(SaxEngineDetails, EngineNamesAndRecommendation)
{
    EXPECT_EQ(MakeReader(TXMLTVEngine::xeIE)->GetEngineName(), "Microsoft MSXML DOM");
    EXPECT_EQ(MakeReader(TXMLTVEngine::xeEasyXML)->GetEngineName(), "EasyXML SAX");
    EXPECT_EQ(MakeReader(TXMLTVEngine::xeOXml)->GetEngineName().rfind("OXml SAX\n", 0), 0u);
    EXPECT_EQ(XMLTVReaderRecommendation(TXMLTVEngine::xeIE),
              "RECOMMENDED: Use the EasyXML SAX or OXml SAX XMLTV Reading Engine");
    EXPECT_EQ(XMLTVReaderRecommendation(TXMLTVEngine::xeEasyXML), "");
    EXPECT_EQ(XMLTVReaderRecommendation(TXMLTVEngine::xeOXml), "");
}

TEST_P(SaxEngines, ReportsTheBytesReadUpToTheFileSize)
{
    // Larger than one block, so the streaming engines report more than once.
    orvex::test::TTempDir dir;
    std::string guide = "<?xml version=\"1.0\"?>\n<tv>\n";
    while (guide.size() < (3u << 20) / 2)
        guide += "<channel id=\"c.example.org\"><display-name>Channel</display-name></channel>\n";
    guide += "</tv>\n";
    const std::string file = dir.Write("guide.xml", guide);

    auto reader = MakeReader(GetParam());
    reader->FileName = file;
    std::vector<std::uint64_t> reports;
    reader->OnBytesRead = [&](std::uint64_t bytesRead) { reports.push_back(bytesRead); };
    reader->parseXML();
    ASSERT_FALSE(reports.empty());
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_EQ(reports.back(), guide.size());
}

// A guide larger than two read blocks, with text that differs from programme to programme.
std::string LargeGuide()
{
    std::string guide = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n";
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
    orvex::test::TTempDir dir;
    const std::string guide = LargeGuide();
    const TRecorder plain = Read(GetParam(), dir.Write("plain.xml.gz", guide));
    ASSERT_GT(plain.Count("<programme"), 1000u);
    ASSERT_EQ(plain.Count("ED"), 1u);

    // The members and streams split inside a title.
    const std::size_t split = guide.find("Title", guide.size() / 2) + 2;
    const std::pair<const char*, std::string> cases[] = {
        {"gzip", test::Gzip(guide)},
        {"gzip of two members", test::Gzip(guide.substr(0, split)) + test::Gzip(guide.substr(split))},
        {"gzip padded with zero bytes, as gzip -d reads it", test::Gzip(guide) + std::string(4096, '\0')},
        {"xz", test::Xz(guide)},
        {"xz of two streams", test::Xz(guide.substr(0, split)) + test::Xz(guide.substr(split))},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        auto reader = MakeReader(GetParam());
        TRecorder rec;
        rec.Attach(*reader);
        reader->FileName = dir.Write("guide.xml", content);
        std::vector<std::uint64_t> reports;
        reader->OnBytesRead = [&](std::uint64_t bytesRead) { reports.push_back(bytesRead); };
        reader->parseXML();
        EXPECT_TRUE(rec.Events == plain.Events) << rec.Events.size() << " events against " << plain.Events.size();
        ASSERT_FALSE(reports.empty());
        EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
        EXPECT_EQ(reports.back(), content.size());
    }
}

// A compressed guide that is damaged or cut off ends with one fatal error naming the byte of the file, on every
// engine and in every mode: never with the end of the document, however much of it was read. The check sum and
// the end of an xz stream are damaged after the whole content has been read.
TEST(SaxEngineFaults, DamagedCompressedGuideIsAFatalErrorNamingTheByte)
{
    orvex::test::TTempDir dir;
    const std::string guide = LargeGuide();
    const std::string gz = test::Gzip(guide), xz = test::Xz(guide);
    const auto damaged = [](std::string data, std::size_t at, char mask) {
        data[at] = static_cast<char>(data[at] ^ mask);
        return data;
    };
    // Byte: the byte the text must name, 0 where the decoder tells where it noticed the damage.
    struct TCase {
        const char* Name;
        std::string Content;
        std::string Message;
        std::uint64_t Byte;
    };
    const TCase cases[] = {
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
    for (const TCase& c : cases)
        for (TXMLTVEngine engine : {TXMLTVEngine::xeIE, TXMLTVEngine::xeEasyXML, TXMLTVEngine::xeOXml})
            for (bool strict : {true, false}) {
                SCOPED_TRACE(std::string(c.Name) + " engine " + std::to_string(static_cast<int>(engine)) +
                             (strict ? " strict" : " lenient"));
                const TRecorder rec = Read(engine, dir.Write("guide.xml", c.Content), strict);
                ASSERT_EQ(rec.Count("F:"), 1u);
                const std::string& fault = rec.Events.back();
                ASSERT_EQ(fault.rfind("F:", 0), 0u) << fault;
                const std::size_t at = fault.find(c.Message);
                ASSERT_NE(at, std::string::npos) << fault;
                const std::uint64_t byte = std::stoull(fault.substr(at + c.Message.size()));
                if (c.Byte != 0)
                    EXPECT_EQ(byte, c.Byte) << fault;
                else
                    EXPECT_LE(byte, c.Content.size()) << fault;
                EXPECT_EQ(rec.Count("ED") + rec.Count("ERR:") + rec.Count("W:"), 0u);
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
    struct TDigest {
        std::uint64_t Hash = 1469598103934665603ull;
        std::size_t Programmes = 0, Faults = 0;
        void Add(std::string_view text)
        {
            for (const char ch : text)
                Hash = (Hash ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
            Hash = (Hash ^ 0xFF) * 1099511628211ull;
        }
    };
    const auto digest = [](TXMLTVEngine engine, const std::string& file) {
        TDigest d;
        auto reader = MakeReader(engine);
        reader->OnParseStartElement = [&](TAbstractSaxXMLDocument&, std::string_view name, const TSaxAttributes& a) {
            d.Programmes += name == "programme";
            d.Add(name);
            for (std::size_t i = 0; i < a.Count(); ++i)
                d.Add(a.Strings(i));
        };
        reader->OnParseEndElement = [&](TAbstractSaxXMLDocument&, std::string_view name) { d.Add(name); };
        reader->OnParseText = [&](TAbstractSaxXMLDocument&, std::string_view text) {
            if (text.find_first_not_of(" \t\r\n") != std::string_view::npos)
                d.Add(text);
        };
        reader->OnFatalError = [&](std::int64_t, std::int64_t, const std::string&) { ++d.Faults; };
        reader->FileName = file;
        reader->parseXML();
        return d;
    };
    orvex::test::TTempDir dir;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".xz")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string unpacked = dir.Path() + "unpacked", plain = dir.Path() + "plain.xml";
        ASSERT_EQ(std::system(("xz -dc '" + entry.path().string() + "' > '" + unpacked + "'").c_str()), 0);
        std::string compressed = entry.path().string();
        if (entry.path().stem().extension() == ".gz") {
            ASSERT_EQ(std::system(("gzip -dc '" + unpacked + "' > '" + plain + "'").c_str()), 0);
            compressed = unpacked;
        } else {
            std::filesystem::rename(unpacked, plain);
        }
        for (TXMLTVEngine engine : {TXMLTVEngine::xeIE, TXMLTVEngine::xeEasyXML, TXMLTVEngine::xeOXml}) {
            const TDigest expected = digest(engine, plain), got = digest(engine, compressed);
            EXPECT_GT(expected.Programmes, 1000u);
            EXPECT_EQ(expected.Faults + got.Faults, 0u);
            EXPECT_EQ(got.Programmes, expected.Programmes);
            EXPECT_EQ(got.Hash, expected.Hash) << static_cast<int>(engine);
        }
    }
}

} // namespace
} // namespace orvex
