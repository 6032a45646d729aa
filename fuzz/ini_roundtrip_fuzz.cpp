// Stores arbitrary sections, keys and values in a Config.ini store, saves it and reads it back: every value that
// was stored comes back exactly, names that were refused are absent, and nothing else appears.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "core/OrvexException.h"
#include "core/Settings.h"

namespace {

// Folds only ASCII letters, whatever the locale; other bytes stay as they are. The expected map
// uses it to treat names differing only in ASCII case as one, so "Title" and "TITLE" share an
// entry.
std::string folded(std::string name)
{
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return name;
}

const std::string& iniFile()
{
    // Built on the first call only; the process ID in the folder name keeps fuzzers running side
    // by side off each other's file.
    static const std::string kFile = [] {
        const std::string folder = "/tmp/orvex-ini-roundtrip-fuzz-" + std::to_string(getpid());
        std::filesystem::create_directories(folder);
        return folder + "/Config.ini";
    }();
    return kFile;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orvex;
    FuzzedDataProvider input(data, size);
    // Without this, entries saved for the previous input would be loaded again and show up as
    // unexpected ones.
    std::filesystem::remove(iniFile());
    // folded section -> folded key -> value
    std::map<std::string, std::map<std::string, std::string>> expected;
    {
        Settings settings(iniFile());
        while (input.remaining_bytes() > 0) {
            const std::string section = input.ConsumeRandomLengthString(24);
            const std::string key = input.ConsumeRandomLengthString(24);
            const std::string value = input.ConsumeRandomLengthString(256);
            try {
                settings.setValue(section, key, value);
            } catch (const OrvexException&) {
                // A refused entry leaves expected untouched, so any trace of it in the file breaks
                // the counts or lookups below.
                continue;
            }
            // The last value wins: A/x=1 followed by a/X=2 leaves one entry with 2.
            expected[folded(section)][folded(key)] = value;
        }
        if (!settings.save())
            std::abort();
    }
    const Settings reread(iniFile());
    const auto sections = reread.sections();
    // Equal counts here and for the keys, together with the lookups, catch additions as well as
    // losses.
    if (sections.size() != expected.size())
        std::abort();
    for (const std::string& section : sections) {
        const auto found = expected.find(folded(section));
        if (found == expected.end())
            std::abort();
        const auto keys = reread.keys(section);
        if (keys.size() != found->second.size())
            std::abort();
        // The default passed to getValue differs from an empty string, so a lost key is noticed
        // even where the stored value was empty.
        for (const auto& [key, value] : found->second)
            if (reread.getValue(section, key, std::string("\x01missing")) != value)
                std::abort();
    }
    return 0;
}
