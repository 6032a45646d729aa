// Reads one generated guide plain, gzip-compressed and xz-compressed with each streaming engine and the import's
// per-event handlers (xmltv_read_bench's child mode), every run in a child process of its own, formats alternating
// so that all meet the same machine load; prints wall and CPU time, MB/s of guide content, peak memory and the
// ratio of each compressed form's speed to the plain file's.
// Usage: compressed_read_bench   (ORVEX_BENCH_GUIDE_MB sets the guide size, default 20; ORVEX_BENCH_REPEAT the runs
// per measurement, default 3; ORVEX_BENCH_ENGINES a subset of "1,2" (EasyXML, OXml), default both.)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/RunProcess.h"

namespace {

using orvex::bench::RunProcess;
using orvex::bench::TRun;

int EnvInt(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

} // namespace

int main()
{
    const int sizeMB = EnvInt("ORVEX_BENCH_GUIDE_MB", 20);
    const int repeat = EnvInt("ORVEX_BENCH_REPEAT", 3);
    const char* engineList = std::getenv("ORVEX_BENCH_ENGINES");
    std::vector<int> engines;
    for (int e : {1, 2})
        if (!engineList || std::string(engineList).find(std::to_string(e)) != std::string::npos)
            engines.push_back(e);

    const std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    char folderTemplate[] = "/tmp/orvex-compressed-bench-XXXXXX";
    if (!mkdtemp(folderTemplate))
        return 1;
    const std::string folder = folderTemplate;
    const std::string plain = folder + "/guide.xml", gz = folder + "/guide.xml.gz", xz = folder + "/guide.xml.xz";
    const bool made = RunProcess({(bin / "xmltv-generator").string(), "--size-mb", std::to_string(sizeMB), "--channels",
                                  "60", "--seed", "42", "-o", plain})
                          .Ok &&
                      RunProcess({"gzip", "-6", "-c", plain}, true, gz).Ok &&
                      RunProcess({"xz", "-6", "-T2", "-c", plain}, true, xz).Ok;
    if (!made) {
        std::fprintf(stderr, "cannot make the guides in %s\n", folder.c_str());
        return 1;
    }
    const double contentMB = static_cast<double>(std::filesystem::file_size(plain)) / 1e6;
    std::printf("guide: %.1f MB plain, %.1f MB gzip, %.1f MB xz; best of %d runs\n", contentMB,
                static_cast<double>(std::filesystem::file_size(gz)) / 1e6,
                static_cast<double>(std::filesystem::file_size(xz)) / 1e6, repeat);

    const char* labels[] = {"", "EasyXML SAX (expat)", "OXml SAX (libxml2)"};
    const std::pair<const char*, std::string> forms[] = {{"plain", plain}, {"gzip", gz}, {"xz", xz}};
    int failures = 0;
    std::printf("%-22s %-6s %8s %8s %8s %8s %9s %9s\n", "engine", "file", "wall s", "cpu s", "MB/s", "peak MB",
                "vs plain", "(cpu)");
    for (int engine : engines) {
        TRun best[3];
        for (int r = 0; r < repeat; ++r)
            for (int f = 0; f < 3; ++f) {
                const TRun run = RunProcess(
                    {(bin / "xmltv_read_bench").string(), "--child", std::to_string(engine), forms[f].second});
                if (!run.Ok || (f > 0 && best[0].Ok && run.Output != best[0].Output)) {
                    std::fprintf(stderr, "%s read of %s failed or differs\n", labels[engine], forms[f].first);
                    ++failures;
                    continue;
                }
                TRun& b = best[f];
                b.Seconds = b.Ok ? std::min(b.Seconds, run.Seconds) : run.Seconds;
                b.CPUSeconds = b.Ok ? std::min(b.CPUSeconds, run.CPUSeconds) : run.CPUSeconds;
                b.PeakMB = std::max(b.PeakMB, run.PeakMB);
                b.Output = run.Output;
                b.Ok = true;
            }
        for (int f = 0; f < 3; ++f)
            if (best[f].Ok)
                std::printf("%-22s %-6s %8.2f %8.2f %8.1f %8.1f %9.2f %9.2f\n", labels[engine], forms[f].first,
                            best[f].Seconds, best[f].CPUSeconds, contentMB / best[f].Seconds, best[f].PeakMB,
                            best[0].Seconds / best[f].Seconds, best[0].CPUSeconds / best[f].CPUSeconds);
        std::fflush(stdout);
    }
    std::filesystem::remove_all(folder);
    return failures == 0 ? 0 : 1;
}
