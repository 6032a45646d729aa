// Runs the import worker over one XMLTV file with DVBViewer reached over D-Bus (the stand-in), handing every
// chunk to a sink that only counts bytes, and prints programmes per second, MB/s and the process's peak memory.
// After the engine, "noreport" leaves out the import report and "noguard" the check of the guide before the import.
// Usage: import_bench <common-appdata-folder> <xmltv-file> [engine 0|1|2] [noreport] [noguard]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/Folders.h"
#include "core/Globals.h"
#include "core/RunError.h"
#include "core/Worker.h"
#include "import/ImportEPGThread.h"

namespace {

class NullReporter final : public orvex::IProgressReporter {
public:
    void outputLine(const std::string&) override {}
    void outputCount(std::uint64_t) override {}
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "Usage: %s <common-appdata-folder> <xmltv-file> [engine 0|1|2] [noreport] [noguard]\n",
                     argv[0]);
        return 2;
    }
    orvex::folders() = orvex::Folders::fromCommonAppData(argv[1]);
    orvex::JobSettings job;
    job.xmltvEngine = static_cast<orvex::XMLTVEngine>(argc > 3 ? std::atoi(argv[3]) : 2);
    orvex::globals().importMethod = orvex::ImportMethod::AsXMLText;
    bool report = true;
    for (int i = 4; i < argc; ++i) {
        const std::string option = argv[i];
        report = report && option != "noreport";
        if (option == "noguard")
            orvex::globals().guideGuardPercent = 0;
    }

    NullReporter reporter;
    orvex::ChannelLists lists;
    orvex::ImportEPGThread thread(reporter, 3, lists, false);
    std::uint64_t bytes = 0, programmes = 0;
    thread.setXMLHandOver([&](std::string& document) {
        bytes += document.size();
        for (size_t pos = 0; (pos = document.find("<programme ", pos)) != std::string::npos; pos += 11)
            ++programmes;
    });
    if (!report)
        thread.setReportFile("");
    thread.addFileNameAndJobNo(argv[2], 0, job);
    const auto start = std::chrono::steady_clock::now();
    const orvex::WorkerOutcome outcome = thread.runHere();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double fileMB = static_cast<double>(std::filesystem::file_size(argv[2])) / 1e6;
    std::printf("result=%d programmes=%llu xml_bytes=%llu seconds=%.3f programmes_per_s=%.0f MB_per_s=%.1f "
                "peak_rss_MB=%.1f\n",
                orvex::runErrorNumber(outcome.m_code), static_cast<unsigned long long>(programmes),
                static_cast<unsigned long long>(bytes), seconds, static_cast<double>(programmes) / seconds,
                fileMB / seconds, static_cast<double>(usage.ru_maxrss) / 1024.0);
    return outcome.failed() ? 1 : 0;
}
