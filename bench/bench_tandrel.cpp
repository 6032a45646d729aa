// Synchronization of a channels.dat of 20,000 records with 5,000 paired channels: the whole run (settings,
// pairings, two backups, load, flags, atomic save, LOG) and the in-memory part alone.
#include "tandrel/Channels.h"
#include "tandrel/JobsManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace {

using namespace orvex::tandrel;

constexpr int kRecordCount = 20000;
constexpr int kPairedCount = 5000;

// Turns a reported error into an exception, so that a failed run does not pass silently as a
// measurement.
class NullBox final : public IMessageBox {
public:
    void showError(const std::string& text) override { throw std::runtime_error(text); }
};

std::string channelsFile()
{
    std::mt19937 rng(42);
    Channels channels;
    for (int i = 0; i < kRecordCount; ++i) {
        ChannelRec rec;
        // Fills the whole record with repeatable pseudo-random bytes first, so the fields not set
        // below hold varied data. The assignments must come after this loop or they would be
        // overwritten.
        auto* bytes = reinterpret_cast<std::uint8_t*>(&rec);
        for (std::size_t k = 0; k < sizeof rec; ++k)
            bytes[k] = static_cast<std::uint8_t>(rng());
        rec.tunerData.serviceId = static_cast<std::uint16_t>(i);
        rec.tunerData.transportStreamId = static_cast<std::uint16_t>(i / 100);
        rec.tunerData.originalNetworkId = 1;
        rec.tunerData.tunerType = 1;
        // Every tenth record has bit 0x80 set besides 0x08.
        rec.tunerData.flags = i % 10 == 0 ? 0x88 : 0x08;
        rec.channelName = makeShortString("Channel " + std::to_string(i));
        rec.category = makeShortString("TV");
        rec.root = makeShortString("Astra 19.2E");
        channels.add(std::make_unique<Channel>(rec));
    }
    return channels.saveToBuffer();
}

std::string pairingsFile()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n  <section name=\"Channels\">\n";
    for (int i = 0; i < kPairedCount; ++i) {
        // Every fourth record gets a pairing. Entry 30 has sid 120 and 120 / 100 = 1, the same
        // numbers channelsFile() gives record 120; the last sid is 19,996, still below
        // kRecordCount. The two formulas must change together.
        const int sid = i * 4;
        const auto id = orvex::EPGChannelID::fromChannel(static_cast<std::uint16_t>(sid),
                                                         static_cast<std::uint16_t>(sid / 100), 1, 1);
        xml += "    <entry name=\"ch" + std::to_string(i) + "\">" + std::to_string(id.id()) + "</entry>\n";
    }
    return xml + "  </section>\n</settings>\n";
}

void write(const std::string& file, const std::string& content)
{
    // The temporary stream is closed at the end of the statement, so the content is written out
    // before the function returns.
    std::ofstream(file, std::ios::binary) << content;
}

// Owns a temporary folder holding both input files, and removes it with everything in it on
// destruction.
struct Folders {
    std::string root;
    Folders()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-tandrel-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real folder name
        // afterwards.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        root = pattern + "/";
        std::filesystem::create_directories(root + "dvb");
        std::filesystem::create_directories(root + "orvex");
        write(root + "dvb/channels.dat", channelsFile());
        write(root + "orvex/Pairings.xml", pairingsFile());
    }
    ~Folders() { std::filesystem::remove_all(root); }
};

void BM_SynchronizeRun(benchmark::State& state)
{
    Folders folders;
    NullBox box;
    const CommandLine commandLine = parseCommandLine({folders.root + "dvb/", folders.root + "orvex/", "Pairings.xml"});
    // All iterations share the same folders, so each run after the first starts from what the one
    // before left on disk.
    for (auto _ : state) {
        JobsManager manager(commandLine, box);
        manager.doIt();
        benchmark::DoNotOptimize(manager.m_l.size());
    }
    state.counters["records"] = kRecordCount;
}
BENCHMARK(BM_SynchronizeRun)->Unit(benchmark::kMillisecond);

void BM_LoadFlagSave(benchmark::State& state)
{
    const std::string data = channelsFile();
    for (auto _ : state) {
        Channels channels;
        channels.loadFromBuffer(data);
        // The flags follow from the id alone, so no pairings have to be loaded for this part.
        for (const auto& channel : channels)
            channel->setEpgFlags(channel->epgChannelID() % 4 == 0 ? 3 : 0);
        benchmark::DoNotOptimize(channels.saveToBuffer());
    }
}
BENCHMARK(BM_LoadFlagSave)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
