// Feeds arbitrary bytes as an XMLTV file to the OXml engine in one pass and to the threaded reader in pieces cut at
// every programme tag, and checks that both give the same events and faults: a piece cut in the wrong place or
// holding a fault must hand over to one pass without an event lost, doubled or changed.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "MemoryFile.h"
#include "core/OrvexException.h"
#include "import/ThreadedReader.h"
#include "xmltv/SaxDocument.h"

namespace {

std::vector<std::string> events(orvex::AbstractSaxXMLDocument& reader, const std::string& file)
{
    using namespace orvex;
    std::vector<std::string> seen;
    reader.m_fileName = file;
    reader.m_onParseProcessingInstruction = [&](AbstractSaxXMLDocument&, std::string_view target,
                                                std::string_view data) {
        seen.push_back("?" + std::string(target) + " " + std::string(data));
    };
    reader.m_onParseStartElement = [&](AbstractSaxXMLDocument&, std::string_view name, const SaxAttributes& a) {
        std::string event = "<" + std::string(name);
        for (std::size_t i = 0; i < a.count(); ++i)
            event += " " + a.strings(i);
        seen.push_back(event);
    };
    reader.m_onParseEndElement = [&](AbstractSaxXMLDocument&, std::string_view name) {
        seen.push_back("/" + std::string(name));
    };
    reader.m_onParseText = [&](AbstractSaxXMLDocument&, std::string_view text) {
        seen.push_back("'" + std::string(text));
    };
    reader.m_onParseEndDocument = [&](AbstractSaxXMLDocument&) { seen.emplace_back("end"); };
    reader.m_onFatalError = [&](std::int64_t line, std::int64_t col, const std::string& message) {
        seen.push_back("fault " + std::to_string(line) + ":" + std::to_string(col) + " " + message);
    };
    reader.m_onTextRunsCut = [&](std::uint64_t runs) { seen.push_back("cut " + std::to_string(runs)); };
    try {
        reader.parseXML();
    } catch (const OrvexException& failure) {
        seen.push_back(std::string("raised ") + failure.what());
    }
    return seen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orvex;
    const std::string file = memoryFileWith(data, size);
    JobSettings job;
    job.xmltvEngine = XMLTVEngine::OXml;
    // The last byte picks strict or lenient reading.
    job.strictXML = size == 0 || (data[size - 1] & 1) == 0;
    const std::vector<std::string> expected = events(*createXMLTVReader(job), file);
    ThreadedReader pieces(createXMLTVReader(job));
    pieces.readInPieces(2, 1);
    if (events(pieces, file) != expected)
        std::abort();
    return 0;
}
