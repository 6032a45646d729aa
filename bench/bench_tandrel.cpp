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

constexpr int RecordCount = 20000;
constexpr int PairedCount = 5000;

// Throwing makes an error end the benchmark, so a failed run is never timed as if it had done its
// work.
class TNullBox final : public IMessageBox {
public:
    void ShowError(const std::string& text) override { throw std::runtime_error(text); }
};

std::string ChannelsFile()
{
    std::mt19937 rng(42);
    TChannels channels;
    for (int i = 0; i < RecordCount; ++i) {
        TChannelRec rec;
        // Fills the whole record with noise first, so fields not set below hold varied but
        // repeatable bytes. The assignments must come after it. Access through a byte pointer is
        // allowed for a record of plain data.
        auto* bytes = reinterpret_cast<std::uint8_t*>(&rec);
        for (std::size_t k = 0; k < sizeof rec; ++k)
            bytes[k] = static_cast<std::uint8_t>(rng());
        // These four values must agree with the arguments of FromChannel in PairingsFile, or the
        // pairings find no record.
        rec.TunerData.Service_ID = static_cast<std::uint16_t>(i);
        rec.TunerData.TransportStream_ID = static_cast<std::uint16_t>(i / 100);
        rec.TunerData.OriginalNetwork_ID = 1;
        rec.TunerData.TunerType = 1;
        rec.TunerData.Flags = i % 10 == 0 ? 0x88 : 0x08;
        rec.ChannelName = MakeShortString("Channel " + std::to_string(i));
        rec.Category = MakeShortString("TV");
        rec.Root = MakeShortString("Astra 19.2E");
        channels.Add(std::make_unique<TChannel>(rec));
    }
    return channels.SaveToBuffer();
}

std::string PairingsFile()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n  <section name=\"Channels\">\n";
    for (int i = 0; i < PairedCount; ++i) {
        // Every fourth record is paired: 5,000 times 4 covers the 20,000 records. Number 1250
        // gives 5000 and 5000 / 100 = 50, just what record 5000 holds. If the counts change,
        // PairedCount times 4 must not exceed RecordCount.
        const int sid = i * 4;
        const auto id = orvex::TEPGChannelID::FromChannel(static_cast<std::uint16_t>(sid),
                                                          static_cast<std::uint16_t>(sid / 100), 1, 1);
        xml += "    <entry name=\"ch" + std::to_string(i) + "\">" + std::to_string(id.ID()) + "</entry>\n";
    }
    return xml + "  </section>\n</settings>\n";
}

void Write(const std::string& file, const std::string& content)
{
    // The temporary stream is closed at the end of the statement, so the file can be read as soon
    // as this returns.
    std::ofstream(file, std::ios::binary) << content;
}

// Owns a fresh temporary folder with both input files, and deletes it with all that the runs have
// written there.
struct TFolders {
    std::string Root;
    TFolders()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-tandrel-XXXXXX").string();
        // mkdtemp puts the real name into pattern itself, which is why Root is taken from it only
        // afterwards.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        Root = pattern + "/";
        std::filesystem::create_directories(Root + "dvb");
        std::filesystem::create_directories(Root + "orvex");
        Write(Root + "dvb/channels.dat", ChannelsFile());
        Write(Root + "orvex/Pairings.xml", PairingsFile());
    }
    ~TFolders() { std::filesystem::remove_all(Root); }
};

void BM_SynchronizeRun(benchmark::State& state)
{
    TFolders folders;
    TNullBox box;
    const TCommandLine commandLine = ParseCommandLine({folders.Root + "dvb/", folders.Root + "orvex/", "Pairings.xml"});
    for (auto _ : state) {
        // A new manager for each iteration, but the same folders: from the second one on, the run
        // starts from the files the previous one left.
        TJobsManager manager(commandLine, box);
        manager.DoIt();
        benchmark::DoNotOptimize(manager.L.size());
    }
    state.counters["records"] = RecordCount;
}
BENCHMARK(BM_SynchronizeRun)->Unit(benchmark::kMillisecond);

void BM_LoadFlagSave(benchmark::State& state)
{
    // Made once and never changed, so each iteration loads the same records.
    const std::string data = ChannelsFile();
    for (auto _ : state) {
        TChannels channels;
        channels.LoadFromBuffer(data);
        // A test on the ID picks the channels to flag, so no pairings are read or searched and the
        // time is that of loading, flagging and saving.
        for (const auto& channel : channels)
            channel->SetEpgFlags(channel->EPGChannelID() % 4 == 0 ? 3 : 0);
        benchmark::DoNotOptimize(channels.SaveToBuffer());
    }
}
BENCHMARK(BM_LoadFlagSave)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
