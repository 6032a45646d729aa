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

// Drops the progress lines and counts of the analysis run, so that nothing but the summary line of
// childAnalysis reaches the output that main puts in its table.
struct NullReporter final : IProgressReporter {
    void outputLine(const std::string&) override {}
    void outputCount(std::uint64_t) override {}
};

// The number is cast without a check. main passes only 0, 1 or 2, the positions in its names and
// labels tables, and a change to the engine enumeration has to be followed there.
JobSettings jobOf(int engine)
{
    JobSettings job;
    job.xmltvEngine = static_cast<XMLTVEngine>(engine);
    return job;
}

// Reading alone: every event the analysis run asks for is built and handed to a handler that only counts.
int childRead(int engine, const char* file)
{
    auto reader = createXMLTVReader(jobOf(engine));
    std::uint64_t elements = 0;
    std::uint64_t textBytes = 0;
    reader->m_onParseStartElement = [&](AbstractSaxXMLDocument&, std::string_view, const SaxAttributes&) {
        ++elements;
    };
    reader->m_onParseEndElement = [](AbstractSaxXMLDocument&, std::string_view) {};
    reader->m_onParseText = [&](AbstractSaxXMLDocument&, std::string_view text) { textBytes += text.size(); };
    reader->m_onParseProcessingInstruction = [](AbstractSaxXMLDocument&, std::string_view, std::string_view) {};
    // Exiting at the first error gives the child a non-zero status, so a file read only in part is
    // not timed as a whole one.
    reader->m_onFatalError = [](std::int64_t, std::int64_t, const std::string& message) {
        std::fprintf(stderr, "parse error: %s\n", message.c_str());
        std::exit(3);
    };
    // Errors that are not fatal end the run in the same way.
    reader->m_onError = reader->m_onFatalError;
    reader->m_fileName = file;
    reader->parseXML();
    std::printf("%llu elements\n", static_cast<unsigned long long>(elements));
    return 0;
}

int childAnalysis(int engine, const char* file, const char* commonAppData)
{
    // commonAppData is main's work folder, whose Orvex subfolder holds the generated Pairings.xml.
    // The folders are set before the worker is made, so that the run does not start with other
    // ones.
    folders() = Folders::fromCommonAppData(commonAppData);
    NullReporter reporter;
    ChannelLists lists;
    PairingThread worker(reporter, 3, lists);
    worker.addFileNameAndJobNo(file, 0, jobOf(engine));
    const WorkerOutcome outcome = worker.runHere();
    // main prints this line at the end of a table row without adding a newline, so the newline
    // here ends that row.
    std::printf("%d XMLTV channels, %d DVBViewer channels, %d pairs\n", lists.m_xmltvChannels.count(),
                lists.m_dvbvChannels.count(), lists.m_pairs.count());
    if (outcome.failed()) {
        std::fprintf(stderr, "analysis run ended with code %d (%s)\n", runErrorNumber(outcome.m_code),
                     runErrorText(outcome.m_code).c_str());
        return 4;
    }
    return 0;
}

using orvex::bench::Run;
using orvex::bench::runProcess;

// Folds one run into the best so far. Wall time, CPU time and memory are judged separately, so the
// result may mix runs: 2.0 s wall with 1.8 s CPU and then 1.9 s with 1.85 s give 1.9 and 1.8. A
// failure sticks, since nothing here sets ok back to true.
void keepBest(Run& best, const Run& r)
{
    if (!r.ok) {
        best.ok = false;
        best.output = r.output;
        return;
    }
    // Zero means that no time has been taken yet, so the first good run is accepted whatever its
    // time.
    if (best.seconds == 0 || r.seconds < best.seconds)
        best.seconds = r.seconds;
    if (best.cpuSeconds == 0 || r.cpuSeconds < best.cpuSeconds)
        best.cpuSeconds = r.cpuSeconds;
    // Unlike the times, memory keeps the largest value, as a peak is what the run may need at
    // worst.
    best.peakMB = std::max(best.peakMB, r.peakMB);
    best.output = r.output;
}

// dvbviewer-standin on the current session bus, ended with SIGTERM on destruction.
class Standin {
public:
    Standin(const std::string& program, const std::string& dataFolder)
    {
        m_pid = fork();
        if (m_pid == 0) {
            execl(program.c_str(), program.c_str(), "--data", dataFolder.c_str(), static_cast<char*>(nullptr));
            // Reached only when execl fails, since on success it does not return.
            std::perror(program.c_str());
            // _exit skips the exit handlers and the flushing of stdio buffers that the child has
            // copied from its parent.
            _exit(127);
        }
        // Waits until the name is owned, so that the first analysis finds its DVBViewer. The
        // sleeps add up to at most 1000 times 10 ms, or ten seconds.
        for (int i = 0; i < 1000 && !dBusNameHasOwner(kDBusDVBViewerName); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~Standin()
    {
        // After a failed fork the value is -1, and kill with -1 would signal every process the
        // user may signal.
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            // Waiting reaps the child and makes sure it has ended before main deletes the folder
            // it was given.
            waitpid(m_pid, nullptr, 0);
        }
    }
    // A copy would signal and wait for the same process a second time.
    Standin(const Standin&) = delete;
    Standin& operator=(const Standin&) = delete;

private:
    pid_t m_pid = -1;
};

void usage()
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
    // The child modes are tested before the ordinary options, because main starts this same
    // program again for each measurement.
    if (argc == 4 && std::strcmp(argv[1], "--child-read") == 0)
        return childRead(std::atoi(argv[2]), argv[3]);
    if (argc == 5 && std::strcmp(argv[1], "--child-analysis") == 0)
        return childAnalysis(std::atoi(argv[2]), argv[3], argv[4]);

    int repeat = 3;
    std::vector<int> engines = {1, 2};
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--repeat" && i + 1 < argc) {
            // atoi gives 0 for text that is no number, and max raises that to one run.
            repeat = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--engines" && i + 1 < argc) {
            engines.clear();
            // The commas around the list let a name match only as a whole entry. The engines come
            // out in table order and once each: "oxml,dom,oxml" gives 0 and 2.
            const std::string list = std::string(",") + argv[++i] + ",";
            const char* names[] = {",dom,", ",easyxml,", ",oxml,"};
            for (int e = 0; e < 3; ++e)
                if (list.find(names[e]) != std::string::npos)
                    engines.push_back(e);
        } else if (a == "-h" || a == "--help") {
            usage();
            return 0;
        } else {
            // The absolute path begins with a slash, so none of the programs it is handed to can
            // take it for an option. With several names the last one counts.
            file = std::filesystem::absolute(a).string();
        }
    }
    struct stat st {};
    if (file.empty() || stat(file.c_str(), &st) != 0) {
        usage();
        return 2;
    }
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        std::fputs("No session bus: run under dbus-run-session.\n", stderr);
        return 2;
    }
    // Resolved from the running executable, so the helper programs are found whatever the current
    // folder or PATH.
    const std::string binDir = std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/";
    // An array and not a pointer to a literal, as mkdtemp writes the final name over the X
    // characters.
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
        const Run channels =
            runProcess({binDir + "demo-channels", "--xmltv", file, "--channels-dat", work + "dvbviewer/channels.dat",
                        "--pairings", work + "Orvex/Pairings.xml", "--extra", "20"});
        if (!channels.ok) {
            std::fprintf(stderr, "demo-channels failed\n");
            std::filesystem::remove_all(work);
            return 1;
        }
        Standin standin(binDir + "dvbviewer-standin", work + "dvbviewer");
        // Reads the file once so that it is in the page cache and the first measurement does not
        // pay for the disk.
        runProcess({"cat", file}, false);

        const double mb = static_cast<double>(st.st_size) / (1024.0 * 1024.0);
        std::printf("%s: %.1f MB; %s", file.c_str(), mb, channels.output.c_str());
        std::printf("%-22s %-9s %8s %8s %8s %10s %8s %9s %9s\n", "engine", "run", "wall s", "cpu s", "MB/s",
                    "MB/s(cpu)", "peak MB", "vs read", "(cpu)");
        const char* labels[] = {"MSXML DOM (pugixml)", "EasyXML SAX (expat)", "OXml SAX (libxml2)"};
        for (int e : engines) {
            Run read, analysis;
            // Both start as true because keepBest only ever clears the flag.
            read.ok = analysis.ok = true;
            for (int i = 0; i < repeat; ++i) {
                keepBest(read, runProcess({"/proc/self/exe", "--child-read", std::to_string(e), file}));
                keepBest(analysis, runProcess({"/proc/self/exe", "--child-analysis", std::to_string(e), file, work}));
            }
            if (!read.ok || !analysis.ok) {
                std::printf("%-22s failed\n", labels[e]);
                // A failing engine loses its row but the others are still measured; the count
                // makes the exit status 1.
                ++failures;
                continue;
            }
            std::printf("%-22s %-9s %8.2f %8.2f %8.1f %10.1f %8.1f %9s %9s\n", labels[e], "read", read.seconds,
                        read.cpuSeconds, mb / read.seconds, mb / read.cpuSeconds, read.peakMB, "1.00", "1.00");
            // The last two figures are reading time divided by analysis time: 2.0 s of reading and
            // 2.5 s of analysis show 0.80x, so below 1 means slower than reading alone.
            std::printf("%-22s %-9s %8.2f %8.2f %8.1f %10.1f %8.1f %8.2fx %8.2fx   %s", "", "analysis",
                        analysis.seconds, analysis.cpuSeconds, mb / analysis.seconds, mb / analysis.cpuSeconds,
                        analysis.peakMB, read.seconds / analysis.seconds, read.cpuSeconds / analysis.cpuSeconds,
                        analysis.output.c_str());
            // Shows each engine's rows as soon as they are ready, even when the output goes to a
            // pipe or file.
            std::fflush(stdout);
        }
    }
    std::filesystem::remove_all(work);
    return failures == 0 ? 0 : 1;
}
