// Feeds arbitrary bytes as an XMLTV file to one reading engine (ORVEX_FUZZ_ENGINE: 0 DOM, 1 EasyXML, 2 OXml) and
// checks that it neither crashes nor breaks the event contract: start and end events nest exactly.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/OrvexException.h"
#include "xmltv/SaxDocument.h"

namespace {

int memoryFile()
{
    static const int kFd = memfd_create("xmltv-fuzz", 0);
    return kFd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orvex;
    const int fd = memoryFile();
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();

    JobSettings job;
    job.xmltvEngine = static_cast<XMLTVEngine>(ORVEX_FUZZ_ENGINE);
    // The last byte picks strict or lenient reading for the OXml engine.
    job.strictXML = size == 0 || (data[size - 1] & 1) == 0;
    auto reader = createXMLTVReader(job);

    std::vector<std::string> open;
    int fatalErrors = 0;
    reader->m_onParseStartElement = [&](AbstractSaxXMLDocument&, std::string_view name, const SaxAttributes& a) {
        open.emplace_back(name);
        for (std::size_t i = 0; i < a.count(); ++i)
            (void)a.strings(i);
        (void)a.values("channel");
    };
    reader->m_onParseEndElement = [&](AbstractSaxXMLDocument&, std::string_view name) {
        if (open.empty() || open.back() != name)
            std::abort();
        open.pop_back();
    };
    reader->m_onParseText = [](AbstractSaxXMLDocument&, std::string_view) {};
    reader->m_onParseCData = [](AbstractSaxXMLDocument&, std::string_view) {};
    reader->m_onParseComment = [](AbstractSaxXMLDocument&, std::string_view) {};
    reader->m_onParseProcessingInstruction = [](AbstractSaxXMLDocument&, std::string_view, std::string_view) {};
    reader->m_onFatalError = [&](std::int64_t, std::int64_t, const std::string&) { ++fatalErrors; };
    reader->m_onError = [](std::int64_t, std::int64_t, const std::string&) {};
    reader->m_onWarning = [](std::int64_t, std::int64_t, const std::string&) {};
    reader->m_fileName = "/proc/self/fd/" + std::to_string(fd);
    try {
        reader->parseXML();
    } catch (const OrvexException&) {
        return 0;
    }
    if (fatalErrors > 1)
        std::abort();
    return 0;
}
