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

using orvex::bench::Run;
using orvex::bench::runProcess;

int envInt(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

} // namespace

int main()
{
    const int sizeMB = envInt("ORVEX_BENCH_GUIDE_MB", 20);
    const int repeat = envInt("ORVEX_BENCH_REPEAT", 3);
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
    const bool made = runProcess({(bin / "xmltv-generator").string(), "--size-mb", std::to_string(sizeMB), "--channels",
                                  "60", "--seed", "42", "-o", plain})
                          .ok &&
                      runProcess({"gzip", "-6", "-c", plain}, true, gz).ok &&
                      runProcess({"xz", "-6", "-T2", "-c", plain}, true, xz).ok;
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
        Run best[3];
        for (int r = 0; r < repeat; ++r)
            for (int f = 0; f < 3; ++f) {
                const Run run = runProcess(
                    {(bin / "xmltv_read_bench").string(), "--child", std::to_string(engine), forms[f].second});
                if (!run.ok || (f > 0 && best[0].ok && run.output != best[0].output)) {
                    std::fprintf(stderr, "%s read of %s failed or differs\n", labels[engine], forms[f].first);
                    ++failures;
                    continue;
                }
                Run& b = best[f];
                b.seconds = b.ok ? std::min(b.seconds, run.seconds) : run.seconds;
                b.cpuSeconds = b.ok ? std::min(b.cpuSeconds, run.cpuSeconds) : run.cpuSeconds;
                b.peakMB = std::max(b.peakMB, run.peakMB);
                b.output = run.output;
                b.ok = true;
            }
        for (int f = 0; f < 3; ++f)
            if (best[f].ok)
                std::printf("%-22s %-6s %8.2f %8.2f %8.1f %8.1f %9.2f %9.2f\n", labels[engine], forms[f].first,
                            best[f].seconds, best[f].cpuSeconds, contentMB / best[f].seconds, best[f].peakMB,
                            best[0].seconds / best[f].seconds, best[0].cpuSeconds / best[f].cpuSeconds);
        std::fflush(stdout);
    }
    std::filesystem::remove_all(folder);
    return failures == 0 ? 0 : 1;
}
