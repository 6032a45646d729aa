// Times the channel analysis run over an XMLTV file against reading the same file alone with the same engine, in
// the same run. The analysis run is the real one: Pairings.xml and channels.dat made by demo-channels from the
// file, DVBViewer a dvbviewer-standin on the session bus. Every measurement runs in a child process of its own, so
// that CPU time and peak memory are its own; reading and analysis alternate so that both meet the same machine load.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/Folders.h"
#include "core/Jobs.h"
#include "core/RunError.h"
#include "core/Worker.h"
#include "dvbviewer/DBusDVBViewer.h"
#include "import/PairingThread.h"
#include "pairing/ChannelLists.h"
#include "support/RunProcess.h"
#include "xmltv/SaxDocument.h"

namespace {

using namespace orvex;

// Lines and counts are dropped, so the timed worker spends nothing on a display or a log.
struct TNullReporter final : IProgressReporter {
    void OutputLine(const std::string&) override {}
    void OutputCount(std::uint64_t) override {}
};

// The number is cast unchecked, so it has to be a valid engine value. main passes 0 to 2, the same
// numbers that index its names and labels.
TJobSettings JobOf(int engine)
{
    TJobSettings job;
    job.XMLTVEngine = static_cast<TXMLTVEngine>(engine);
    return job;
}

// Reading alone: every event the analysis run asks for is built and handed to a handler that only counts.
int ChildRead(int engine, const char* file)
{
    auto reader = CreateXMLTVReader(JobOf(engine));
    std::uint64_t elements = 0;
    std::uint64_t textBytes = 0;
    // The handlers hold references to locals of this function. That holds because parseXML calls
    // them before the function returns.
    reader->OnParseStartElement = [&](TAbstractSaxXMLDocument&, std::string_view, const TSaxAttributes&) {
        ++elements;
    };
    reader->OnParseEndElement = [](TAbstractSaxXMLDocument&, std::string_view) {};
    reader->OnParseText = [&](TAbstractSaxXMLDocument&, std::string_view text) { textBytes += text.size(); };
    reader->OnParseProcessingInstruction = [](TAbstractSaxXMLDocument&, std::string_view, std::string_view) {};
    // Ending the process with status 3 at the first error keeps a half-read document from being
    // reported as a quick reading.
    reader->OnFatalError = [](std::int64_t, std::int64_t, const std::string& message) {
        std::fprintf(stderr, "parse error: %s\n", message.c_str());
        std::exit(3);
    };
    // Has to follow the assignment above, since it takes over the handler that OnFatalError holds
    // at this moment.
    reader->OnError = reader->OnFatalError;
    reader->FileName = file;
    reader->parseXML();
    std::printf("%llu elements\n", static_cast<unsigned long long>(elements));
    return 0;
}

int ChildAnalysis(int engine, const char* file, const char* commonAppData)
{
    // Comes before the worker is built, so that paths taken from Folders() lie under the work
    // folder that main has filled and not in the user's own data.
    Folders() = TFolders::FromCommonAppData(commonAppData);
    TNullReporter reporter;
    TChannelLists lists;
    TPairingThread worker(reporter, 3, lists);
    worker.AddFileNameAndJobNo(file, 0, JobOf(engine));
    const TWorkerOutcome outcome = worker.RunHere();
    // Printed before the outcome is checked, so a failed run still shows how many channels and
    // pairs it had reached.
    std::printf("%d XMLTV channels, %d DVBViewer channels, %d pairs\n", lists.XMLTVChannels.Count(),
                lists.DVBVChannels.Count(), lists.Pairs.Count());
    if (outcome.Failed()) {
        std::fprintf(stderr, "analysis run ended with code %d (%s)\n", RunErrorNumber(outcome.Code),
                     RunErrorText(outcome.Code).c_str());
        return 4;
    }
    return 0;
}

using orvex::bench::RunProcess;
using orvex::bench::TRun;

// Folds one repeat into the best so far. Wall time and CPU time are minimised separately, so the
// two may come from different repeats: 2.0 s/1.8 s followed by 1.9 s/1.85 s leaves 1.9 s/1.8 s. A
// failed repeat clears Ok and nothing here sets it again, so one failure marks the whole series.
void KeepBest(TRun& best, const TRun& r)
{
    if (!r.Ok) {
        best.Ok = false;
        best.Output = r.Output;
        return;
    }
    // Zero means that no time has been taken yet; without this test the minimum would stay at
    // zero.
    if (best.Seconds == 0 || r.Seconds < best.Seconds)
        best.Seconds = r.Seconds;
    if (best.CPUSeconds == 0 || r.CPUSeconds < best.CPUSeconds)
        best.CPUSeconds = r.CPUSeconds;
    // Memory keeps the largest value, not the smallest, as the peak is what a run may need.
    best.PeakMB = std::max(best.PeakMB, r.PeakMB);
    best.Output = r.Output;
}

// dvbviewer-standin on the current session bus, ended with SIGTERM on destruction.
class TStandin {
public:
    TStandin(const std::string& program, const std::string& dataFolder)
    {
        FPid = fork();
        // In the child, execl returns only when it fails. _exit then leaves without running the
        // exit handlers or flushing the stdio buffers copied from the parent, which would
        // otherwise print pending text twice.
        if (FPid == 0) {
            execl(program.c_str(), program.c_str(), "--data", dataFolder.c_str(), static_cast<char*>(nullptr));
            std::perror(program.c_str());
            _exit(127);
        }
        // The new process needs time to take its bus name, and an analysis started earlier would
        // not find it there. The wait is bounded: 1000 rounds of 10 ms, about 10 seconds, after
        // which the constructor returns with or without the name.
        for (int i = 0; i < 1000 && !DBusNameHasOwner(DBusDVBViewerName); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~TStandin()
    {
        // The test matters when fork has failed: kill with -1 would signal every process the user
        // may signal. waitpid then reaps the child, so it is gone when the destructor returns.
        if (FPid > 0) {
            kill(FPid, SIGTERM);
            waitpid(FPid, nullptr, 0);
        }
    }
    // A copy would hold the same process ID and end and reap the process a second time.
    TStandin(const TStandin&) = delete;
    TStandin& operator=(const TStandin&) = delete;

private:
    pid_t FPid = -1;
};

void Usage()
{
    std::puts("Usage: bench_analysis [--repeat N] [--engines LIST] FILE\n"
              "Times the channel analysis run over FILE against reading FILE alone with the same engine, each\n"
              "measurement in a child process, best of N (default 3). LIST is a comma-separated subset of\n"
              "dom,easyxml,oxml (default easyxml,oxml). Needs a session bus (run it under dbus-run-session) and\n"
              "dvbviewer-standin and demo-channels beside this program.");
}

} // namespace

int main(int argc, char** argv)
{
    // The child modes are looked for before the options, because the loop below would take these
    // words for file names. The argument order must match the RunProcess calls further down.
    if (argc == 4 && std::strcmp(argv[1], "--child-read") == 0)
        return ChildRead(std::atoi(argv[2]), argv[3]);
    if (argc == 5 && std::strcmp(argv[1], "--child-analysis") == 0)
        return ChildAnalysis(std::atoi(argv[2]), argv[3], argv[4]);

    int repeat = 3;
    // Indexes into names and labels below: 1 is easyxml, 2 is oxml.
    std::vector<int> engines = {1, 2};
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--repeat" && i + 1 < argc) {
            // atoi gives 0 for text that is no number, and the lower bound turns that into one
            // repeat, so the best values always come from at least one run.
            repeat = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--engines" && i + 1 < argc) {
            engines.clear();
            // The added commas make the search match whole names: "easyxml,oxml" becomes
            // ",easyxml,oxml,", in which entries 1 and 2 are found. Engines run in the order of
            // the table, not of the list, so "oxml,dom" gives 0, 2. Unknown names are passed over.
            const std::string list = std::string(",") + argv[++i] + ",";
            const char* names[] = {",dom,", ",easyxml,", ",oxml,"};
            for (int e = 0; e < 3; ++e)
                if (list.find(names[e]) != std::string::npos)
                    engines.push_back(e);
        } else if (a == "-h" || a == "--help") {
            Usage();
            return 0;
        } else {
            // Whatever is no known option ends here, also an option that lacks its value; the last
            // one wins, and a name that doesn't exist leads to the usage text.
            file = std::filesystem::absolute(a).string();
        }
    }
    struct stat st {};
    if (file.empty() || stat(file.c_str(), &st) != 0) {
        Usage();
        return 2;
    }
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        std::fputs("No session bus: run under dbus-run-session.\n", stderr);
        return 2;
    }
    // Helper programs are looked up beside the running binary, so the current folder doesn't
    // matter.
    const std::string binDir = std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/";
    // A writable array, since mkdtemp replaces the X's in place.
    char workTemplate[] = "/tmp/orvex-analysis-bench-XXXXXX";
    if (!mkdtemp(workTemplate)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string work = std::string(workTemplate) + "/";
    std::filesystem::create_directories(work + "Orvex");
    std::filesystem::create_directories(work + "dvbviewer");
    int failures = 0;
    {
        const TRun channels =
            RunProcess({binDir + "demo-channels", "--xmltv", file, "--channels-dat", work + "dvbviewer/channels.dat",
                        "--pairings", work + "Orvex/Pairings.xml", "--extra", "20"});
        if (!channels.Ok) {
            std::fprintf(stderr, "demo-channels failed\n");
            std::filesystem::remove_all(work);
            return 1;
        }
        // Lives until the end of this block, so the process is ended and reaped before remove_all
        // deletes its data folder.
        TStandin standin(binDir + "dvbviewer-standin", work + "dvbviewer");
        // One reading ahead of the measurements brings the file into the page cache, so that the
        // first repeat doesn't pay for the disk.
        RunProcess({"cat", file}, false);

        const double mb = static_cast<double>(st.st_size) / (1024.0 * 1024.0);
        std::printf("%s: %.1f MB; %s", file.c_str(), mb, channels.Output.c_str());
        std::printf("%-22s %-9s %8s %8s %8s %10s %8s %9s %9s\n", "engine", "run", "wall s", "cpu s", "MB/s",
                    "MB/s(cpu)", "peak MB", "vs read", "(cpu)");
        const char* labels[] = {"MSXML DOM (pugixml)", "EasyXML SAX (expat)", "OXml SAX (libxml2)"};
        for (int e : engines) {
            TRun read, analysis;
            // KeepBest only ever clears Ok, so it has to start as true.
            read.Ok = analysis.Ok = true;
            for (int i = 0; i < repeat; ++i) {
                KeepBest(read, RunProcess({"/proc/self/exe", "--child-read", std::to_string(e), file}));
                KeepBest(analysis, RunProcess({"/proc/self/exe", "--child-analysis", std::to_string(e), file, work}));
            }
            // A failed engine costs only its own rows: the others still run, and the exit status
            // becomes 1.
            if (!read.Ok || !analysis.Ok) {
                std::printf("%-22s failed\n", labels[e]);
                ++failures;
                continue;
            }
            std::printf("%-22s %-9s %8.2f %8.2f %8.1f %10.1f %8.1f %9s %9s\n", labels[e], "read", read.Seconds,
                        read.CPUSeconds, mb / read.Seconds, mb / read.CPUSeconds, read.PeakMB, "1.00", "1.00");
            // The last two figures are reading time divided by analysis time: 2.00 s of reading
            // and 2.50 s of analysis give 0.80x, so a lower figure means a dearer analysis.
            std::printf("%-22s %-9s %8.2f %8.2f %8.1f %10.1f %8.1f %8.2fx %8.2fx   %s", "", "analysis",
                        analysis.Seconds, analysis.CPUSeconds, mb / analysis.Seconds, mb / analysis.CPUSeconds,
                        analysis.PeakMB, read.Seconds / analysis.Seconds, read.CPUSeconds / analysis.CPUSeconds,
                        analysis.Output.c_str());
            std::fflush(stdout);
        }
    }
    std::filesystem::remove_all(work);
    return failures == 0 ? 0 : 1;
}
