#include <gtest/gtest.h>

#include <stdexcept>

#include "core/OrvexException.h"
#include "import/ThreadedReader.h"
#include "support/TempDir.h"

namespace orvex {
namespace {

// Every event a reader gave, in order, as text; stopAfter ends the pass by an exception at that element start.
std::vector<std::string> Events(TAbstractSaxXMLDocument& reader, const std::string& file, int stopAfter = -1)
{
    std::vector<std::string> events;
    int starts = 0;
    reader.FileName = file;
    reader.OnParseProcessingInstruction = [&](TAbstractSaxXMLDocument&, std::string_view target,
                                              std::string_view data) {
        events.push_back("?" + std::string(target) + " " + std::string(data));
    };
    reader.OnParseStartElement = [&](TAbstractSaxXMLDocument&, std::string_view name, const TSaxAttributes& a) {
        std::string event = "<" + std::string(name);
        for (std::size_t i = 0; i < a.Count(); ++i)
            event += " " + a.Strings(i);
        events.push_back(event);
        if (++starts == stopAfter)
            throw std::runtime_error("stopped");
    };
    reader.OnParseEndElement = [&](TAbstractSaxXMLDocument&, std::string_view name) {
        events.push_back("/" + std::string(name));
    };
    reader.OnParseText = [&](TAbstractSaxXMLDocument&, std::string_view text) {
        events.push_back("'" + std::string(text));
    };
    reader.OnFatalError = [&](std::int64_t line, std::int64_t, const std::string&) {
        events.push_back("fault on line " + std::to_string(line));
        throw std::runtime_error("fault");
    };
    reader.OnError = reader.OnWarning = reader.OnFatalError;
    reader.OnTextRunsCut = [&](std::uint64_t runs) { events.push_back("cut " + std::to_string(runs)); };
    try {
        reader.parseXML();
        events.emplace_back("end");
    } catch (const std::runtime_error& failure) {
        events.emplace_back(failure.what());
    }
    return events;
}

// The handlers see the engine's events in the engine's order, across many blocks, up to a fault of the document
// or an exception of a handler, after which nothing more arrives.
TEST(ThreadedReader, HandsOverTheEnginesEventsUnchanged)
{
    test::TTempDir folder;
    std::string big = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>";
    for (int i = 0; i < 20000; ++i)
        big += "<programme start=\"2030031520" + std::to_string(1000 + i % 5000) + " +0100\" channel=\"c" +
               std::to_string(i % 7) + "\"><title lang=\"en\">T &amp; " + std::to_string(i) + "</title><desc>" +
               std::string(static_cast<std::size_t>(i % 300), 'x') + "</desc></programme>\n";
    // A text run longer than the engines keep is cut, and the cut is told at the end.
    const std::string whole = folder.Write(
        "big.xml", big + "<programme><desc>" + std::string(kMaxTextRunBytes + 10, 'y') + "</desc></programme></tv>");
    const std::string broken = folder.Write("broken.xml", big.substr(0, 3000) + "<oops></tv>");
    for (const TXMLTVEngine engine : {TXMLTVEngine::xeEasyXML, TXMLTVEngine::xeOXml}) {
        TJobSettings job;
        job.XMLTVEngine = engine;
        for (const std::string& file : {whole, broken}) {
            for (const int stopAfter : {-1, 1, 15001}) {
                SCOPED_TRACE(file + " engine " + std::to_string(static_cast<int>(engine)) + " stop " +
                             std::to_string(stopAfter));
                const auto direct = CreateXMLTVReader(job);
                const std::vector<std::string> expected = Events(*direct, file, stopAfter);
                ASSERT_GT(expected.size(), 2u);
                if (file == whole && stopAfter < 0) {
                    EXPECT_EQ(expected[expected.size() - 2], "cut 1");
                }
                TThreadedReader threaded(CreateXMLTVReader(job));
                EXPECT_EQ(threaded.GetEngineName(), direct->GetEngineName());
                EXPECT_EQ(Events(threaded, file, stopAfter), expected);
            }
        }
    }
}

TEST(ThreadedReader, AFileThatCannotBeOpenedRaisesAsTheEngineDoes)
{
    TJobSettings job;
    TThreadedReader threaded(CreateXMLTVReader(job));
    threaded.FileName = "/nonexistent/guide.xml";
    threaded.OnParseStartElement = [](TAbstractSaxXMLDocument&, std::string_view, const TSaxAttributes&) {};
    EXPECT_THROW(threaded.parseXML(), OrvexException);
}

} // namespace
} // namespace orvex
