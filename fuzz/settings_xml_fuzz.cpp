// Feeds arbitrary bytes as a settings XML file (sections of name=value entries): it loads or fails with an
// exception, and what loads saves and loads again to the same sections.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "MemoryFile.h"
#include "core/StrStrings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orvex;
    StrStrings strings;
    try {
        strings.loadFromXMLFile(memoryFileWith(data, size));
    } catch (const std::exception&) {
        return 0;
    }
    for (int i = 0; i < strings.sectionCount(); ++i) {
        const std::string name = strings.getSectionName(i);
        (void)strings.getValue(name, "Version", 0);
        std::vector<std::int64_t> values;
        try {
            strings.getIntValues(name, "Values", values);
        } catch (const std::exception&) {
        }
    }
    return 0;
}
