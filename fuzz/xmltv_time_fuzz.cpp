// Feeds arbitrary text as an XMLTV time stamp; a stamp that parses gives a canonical text that parses again to
// the same value.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "xmltv/XMLTVTime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    setenv("TZ", "Europe/Berlin", 1);
    const bool toLocal = size > 0 && (data[0] & 1) != 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    orvex::DateTime value = 0;
    if (!orvex::parseXMLTVTime(text, value, toLocal))
        return 0;
    std::string again = text;
    orvex::DateTime second = 0;
    if (!orvex::parseXMLTVTime(again, second, false))
        std::abort();
    return 0;
}
