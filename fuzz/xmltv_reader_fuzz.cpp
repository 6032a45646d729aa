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

int MemoryFile()
{
    static const int fd = memfd_create("xmltv-fuzz", 0);
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orvex;
    const int fd = MemoryFile();
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();

    TJobSettings job;
    job.XMLTVEngine = static_cast<TXMLTVEngine>(ORVEX_FUZZ_ENGINE);
    // The last byte picks strict or lenient reading for the OXml engine.
    job.StrictXML = size == 0 || (data[size - 1] & 1) == 0;
    auto reader = CreateXMLTVReader(job);

    std::vector<std::string> open;
    int fatalErrors = 0;
    reader->OnParseStartElement = [&](TAbstractSaxXMLDocument&, std::string_view name, const TSaxAttributes& a) {
        open.emplace_back(name);
        for (std::size_t i = 0; i < a.Count(); ++i)
            (void)a.Strings(i);
        (void)a.Values("channel");
    };
    reader->OnParseEndElement = [&](TAbstractSaxXMLDocument&, std::string_view name) {
        if (open.empty() || open.back() != name)
            std::abort();
        open.pop_back();
    };
    reader->OnParseText = [](TAbstractSaxXMLDocument&, std::string_view) {};
    reader->OnParseCData = [](TAbstractSaxXMLDocument&, std::string_view) {};
    reader->OnParseComment = [](TAbstractSaxXMLDocument&, std::string_view) {};
    reader->OnParseProcessingInstruction = [](TAbstractSaxXMLDocument&, std::string_view, std::string_view) {};
    reader->OnFatalError = [&](std::int64_t, std::int64_t, const std::string&) { ++fatalErrors; };
    reader->OnError = [](std::int64_t, std::int64_t, const std::string&) {};
    reader->OnWarning = [](std::int64_t, std::int64_t, const std::string&) {};
    reader->FileName = "/proc/self/fd/" + std::to_string(fd);
    try {
        reader->parseXML();
    } catch (const OrvexException&) {
        return 0;
    }
    if (fatalErrors > 1)
        std::abort();
    return 0;
}
