#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "core/OrvexException.h"
#include "import/ThreadedReader.h"
#include "support/Compress.h"
#include "support/TempDir.h"

namespace orvex {
namespace {

// Every event a reader gave, in order, as text; stopAfter ends the pass by an exception at that element start.
std::vector<std::string> events(AbstractSaxXMLDocument& reader, const std::string& file, int stopAfter = -1)
{
    std::vector<std::string> events;
    int starts = 0;
    reader.m_fileName = file;
    reader.m_onParseProcessingInstruction = [&](AbstractSaxXMLDocument&, std::string_view target,
                                                std::string_view data) {
        events.push_back("?" + std::string(target) + " " + std::string(data));
    };
    reader.m_onParseStartElement = [&](AbstractSaxXMLDocument&, std::string_view name, const SaxAttributes& a) {
        std::string event = "<" + std::string(name);
        for (std::size_t i = 0; i < a.count(); ++i)
            event += " " + a.strings(i);
        events.push_back(event);
        if (++starts == stopAfter)
            throw std::runtime_error("stopped");
    };
    reader.m_onParseEndElement = [&](AbstractSaxXMLDocument&, std::string_view name) {
        events.push_back("/" + std::string(name));
    };
    reader.m_onParseText = [&](AbstractSaxXMLDocument&, std::string_view text) {
        events.push_back("'" + std::string(text));
    };
    reader.m_onFatalError = [&](std::int64_t line, std::int64_t, const std::string&) {
        events.push_back("fault on line " + std::to_string(line));
        throw std::runtime_error("fault");
    };
    reader.m_onError = reader.m_onWarning = reader.m_onFatalError;
    reader.m_onTextRunsCut = [&](std::uint64_t runs) { events.push_back("cut " + std::to_string(runs)); };
    reader.m_onBytesRead = [&](std::uint64_t bytes) { events.push_back("read " + std::to_string(bytes)); };
    try {
        reader.parseXML();
        events.emplace_back("end");
    } catch (const std::runtime_error& failure) {
        events.emplace_back(failure.what());
    }
    return events;
}

// The events without the progress, which a reader in pieces reports piece by piece; the progress it reports still
// rises to the end of the file.
std::vector<std::string> withoutProgress(const std::vector<std::string>& events)
{
    std::vector<std::string> kept;
    std::uint64_t last = 0;
    for (const std::string& event : events) {
        if (event.rfind("read ", 0) != 0) {
            kept.push_back(event);
            continue;
        }
        const std::uint64_t bytes = std::stoull(event.substr(5));
        EXPECT_GE(bytes, last) << event;
        last = bytes;
    }
    return kept;
}

// The first place where two event lists differ, for a readable failure.
std::string firstDifference(const std::vector<std::string>& got, const std::vector<std::string>& expected)
{
    const std::size_t n = std::min(got.size(), expected.size());
    for (std::size_t i = 0; i < n; ++i)
        if (got[i] != expected[i])
            return "event " + std::to_string(i) + ": " + got[i].substr(0, 80) + " instead of " +
                   expected[i].substr(0, 80);
    if (got.size() != expected.size())
        return std::to_string(got.size()) + " events instead of " + std::to_string(expected.size()) + ", last " +
               (got.empty() ? "" : got.back().substr(0, 80)) + " / " +
               (expected.empty() ? "" : expected.back().substr(0, 80));
    return {};
}

std::string lastProgress(const std::vector<std::string>& events)
{
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->rfind("read ", 0) == 0)
            return *it;
    return {};
}

// A threaded reader in one pass and in pieces gives the events a direct one gives; progress may come in other steps.
void expectThreadedEventsAlike(const JobSettings& job, const std::string& file, int stopAfter,
                               const std::vector<std::string>& expected)
{
    for (const int workers : {0, 3}) {
        ThreadedReader threaded(createXMLTVReader(job));
        threaded.readInPieces(workers, 64 * 1024);
        EXPECT_EQ(threaded.getEngineName(), createXMLTVReader(job)->getEngineName());
        const std::vector<std::string> got = events(threaded, file, stopAfter);
        EXPECT_EQ(firstDifference(withoutProgress(got), withoutProgress(expected)), "") << workers << " workers";
        if (workers == 0 || stopAfter < 0) {
            EXPECT_EQ(lastProgress(got), lastProgress(expected));
        }
    }
}

// The handlers see the engine's events in the engine's order, across many blocks, up to a fault of the document
// or an exception of a handler, after which nothing more arrives: names with prefixes and namespace declarations,
// runs of white space, CDATA, text that spans the file's read blocks and text cut off by the end of the file.
TEST(ThreadedReader, HandsOverTheEnginesEventsUnchanged)
{
    test::TempDir folder;
    std::string big = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv xmlns=\"urn:a\" xmlns:x=\"urn:x\">"
                      "<x:channel x:id=\"c1\" id=\"&lt;1&gt;\"><![CDATA[a<b]]> and <x:b/>\n  </x:channel>";
    for (int i = 0; i < 20000; ++i)
        big += "<programme start=\"2030031520" + std::to_string(1000 + i % 5000) + " +0100\" channel=\"c" +
               std::to_string(i % 7) + "\"><title lang=\"en\">T &amp; " + std::to_string(i) + "</title><desc>" +
               std::string(static_cast<std::size_t>(i % 300), 'x') + "</desc>" +
               std::string(static_cast<std::size_t>(i % 2 == 0 ? 1500 : 2), ' ') + (i % 3 == 1 ? "z" : "") +
               "</programme>\n";
    // A text run longer than the engines keep is cut, and the cut is told at the end.
    const std::string whole = folder.write(
        "big.xml", big + "<programme><desc>" + std::string(kMaxTextRunBytes + 10, 'y') + "</desc></programme></tv>");
    const std::string broken = folder.write("broken.xml", big.substr(0, 3000) + "<oops></tv>");
    const std::string cutOff = folder.write("cut-off.xml", big + "<programme><desc>" + std::string(3000, 'w'));
    for (const int engine : {0, 1, 2}) {
        JobSettings job;
        job.xmltvEngine = engine == 0 ? XMLTVEngine::EasyXML : XMLTVEngine::OXml;
        job.strictXML = engine != 2;
        for (const std::string& file : {whole, broken, cutOff}) {
            for (const int stopAfter : {-1, 1, 15001}) {
                SCOPED_TRACE(file + " engine " + std::to_string(engine) + " stop " + std::to_string(stopAfter));
                const auto direct = createXMLTVReader(job);
                const std::vector<std::string> expected = events(*direct, file, stopAfter);
                ASSERT_GT(expected.size(), 2u);
                if (file == whole && stopAfter < 0) {
                    EXPECT_NE(std::find(expected.begin(), expected.end(), "cut 1"), expected.end());
                }
                expectThreadedEventsAlike(job, file, stopAfter, expected);
            }
        }
    }
}

// Read in small pieces, a guide gives the events and the fault one pass gives, wherever a piece was cut wrongly (in a
// comment, a CDATA section, an element other than the root) and wherever the fault is, compressed or not.
TEST(ThreadedReader, PiecesGiveWhatOnePassGives)
{
    test::TempDir folder;
    std::string programmes;
    for (int i = 0; i < 300; ++i)
        programmes += "  <programme start=\"20300315" + std::to_string(100000 + i) + " +0100\" channel=\"c" +
                      std::to_string(i % 3) + "\">\n    <title>T\xC3\xA4 &amp; " + std::to_string(i) + "</title>" +
                      (i % 7 == 0 ? "<desc>" + std::string(static_cast<std::size_t>(i), 'd') + "</desc>" : "") +
                      "\n  </programme>\n";
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::string opening = declaration + "<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n<tv generator-info-name=\"g>\">\n";
    const std::string half = programmes.substr(0, programmes.find("<programme", programmes.size() / 2));
    const std::string rest = programmes.substr(half.size());
    const std::vector<std::pair<std::string, std::string>> guides = {
        {"plain", opening + programmes + "</tv>\n"},
        {"namespaced root", declaration + "<x:tv xmlns:x=\"urn:x\">" + programmes + "</x:tv>"},
        {"comment", opening + half + "<!--\n  <programme start=\"1\">\n-->\n" + rest + "</tv>"},
        {"cdata",
         opening + half + "<programme><desc><![CDATA[\n  <programme a=\"]]></desc></programme>" + rest + "</tv>"},
        {"nested", opening + half + "<box>\n  <programme start=\"2\"></programme></box>\n" + rest + "</tv>"},
        {"text between", opening + half + "stray text " + rest + "</tv>"},
        {"text before a fault", opening + half + "stray text <programme a=\"1\" a=\"2\">" + rest + "</tv>"},
        {"fault late", opening + half + rest.substr(0, rest.size() - 300) + "<title>x</desc>" + "</tv>"},
        {"fault early", opening + programmes.substr(0, 500) + "<oops>" + programmes + "</tv>"},
        {"cut off", opening + half + rest.substr(0, rest.size() / 2)},
        {"root closed early", opening + half + "</tv>\n" + rest + "</tv>"},
        {"Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<tv>" + programmes +
                        "<programme><title>\xE4"
                        "</title></programme></tv>"},
        {"entity declaration", "<!DOCTYPE tv [<!ENTITY e \"x\">]>\n<tv>" + programmes + "</tv>"},
        {"only a root", "<tv/>"},
    };
    for (const auto& [name, guide] : guides) {
        const std::string file = folder.write(name + ".xml", guide);
        const std::string packed = folder.write(name + ".xml.gz", test::gzip(guide));
        for (const bool strict : {true, false}) {
            SCOPED_TRACE(name + (strict ? " strict" : " lenient"));
            JobSettings job;
            job.xmltvEngine = XMLTVEngine::OXml;
            job.strictXML = strict;
            const std::vector<std::string> expected = withoutProgress(events(*createXMLTVReader(job), file));
            // Pieces of one byte are cut at every programme tag the file holds.
            for (const auto& [read, pieceBytes] : {std::pair{file, 1}, {packed, 1}, {file, 300}}) {
                ThreadedReader threaded(createXMLTVReader(job));
                threaded.readInPieces(3, static_cast<std::size_t>(pieceBytes));
                EXPECT_EQ(firstDifference(withoutProgress(events(threaded, read)), expected), "") << read;
            }
        }
    }
}

TEST(ThreadedReader, AFileThatCannotBeOpenedRaisesAsTheEngineDoes)
{
    JobSettings job;
    ThreadedReader threaded(createXMLTVReader(job));
    threaded.m_fileName = "/nonexistent/guide.xml";
    threaded.m_onParseStartElement = [](AbstractSaxXMLDocument&, std::string_view, const SaxAttributes&) {};
    EXPECT_THROW(threaded.parseXML(), OrvexException);
}

} // namespace
} // namespace orvex
