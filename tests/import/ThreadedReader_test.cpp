#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "core/OrvexException.h"
#include "import/ThreadedReader.h"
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
                ThreadedReader threaded(createXMLTVReader(job));
                EXPECT_EQ(threaded.getEngineName(), direct->getEngineName());
                EXPECT_EQ(events(threaded, file, stopAfter), expected);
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
