// Reads XMLTV files with each reading engine, every engine in a child process of its own so that peak memory
// figures do not mix, and times `xmllint --stream` on the same file in the same run as the reference.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/RunProcess.h"
#include "xmltv/ElementTables.h"
#include "xmltv/SaxDocument.h"

namespace {

using namespace orvex;

// What the import's handlers do per event: track the depth, look up the element code, copy the attributes and
// the text they need.
struct TImportLikeHandlers {
    // Starting at -1 puts the root element at depth 0, its children at 1 and a programme's own
    // elements at 2; an actor, nested one level deeper, arrives at 3.
    int Depth = -1;
    bool UseProgramme = false;
    int Depth2ID = -1;
    std::string Channel, Start, Stop, AttributeValue, Role, NodeText;
    std::uint64_t Programmes = 0, Elements = 0, TextBytes = 0;

    // The callbacks capture this, so the object must stay in place until the parse is over.
    void Attach(TAbstractSaxXMLDocument& r)
    {
        r.OnParseStartElement = [this](TAbstractSaxXMLDocument&, std::string_view name, const TSaxAttributes& a) {
            ++Depth;
            ++Elements;
            if (Depth == 1) {
                // Kept until the next element at depth 1, so the deeper branches skip the name
                // lookups for everything inside other children of the root, such as channels.
                UseProgramme = RootElementIndex(name) == reProgramme;
                if (UseProgramme) {
                    ++Programmes;
                    Channel = a.Values("channel");
                    Start = a.Values("start");
                    Stop = a.Values("stop");
                }
            } else if (Depth == 2 && UseProgramme) {
                Depth2ID = ProgrammeElementIndex(name);
                switch (Depth2ID) {
                case peTitle:
                case peSubTitle:
                case peDesc:
                case peCategory:
                case peLength: AttributeValue = a.Values("lang"); break;
                case peEpisodeNum:
                case peSubtitles: AttributeValue = a.Values("system"); break;
                case peIcon: AttributeValue = a.Values("src"); break;
                default: break;
                }
            } else if (Depth == 3 && UseProgramme) {
                if (SubElementIndex(name) == seActor)
                    Role = a.Values("role");
            }
        };
        r.OnParseText = [this](TAbstractSaxXMLDocument&, std::string_view s) {
            NodeText = s;
            TextBytes += s.size();
        };
        r.OnParseEndElement = [this](TAbstractSaxXMLDocument&, std::string_view) { --Depth; };
        r.OnFatalError = [](std::int64_t line, std::int64_t col, const std::string& msg) {
            std::fprintf(stderr, "parse error at %lld:%lld: %s\n", static_cast<long long>(line),
                         static_cast<long long>(col), msg.c_str());
            // Ends the child with a non-zero status, which RunProcess turns into Ok = false and
            // main into a failed row.
            std::exit(3);
        };
        // Errors that are not fatal end the child as well.
        r.OnError = r.OnFatalError;
    }
};

// Runs inside the child process and prints one line of three counts, which the parent collects as
// TRun.Output; compressed_read_bench compares that line between the plain and the compressed
// forms.
int RunChild(int engine, const char* file)
{
    TJobSettings job;
    job.XMLTVEngine = static_cast<TXMLTVEngine>(engine);
    auto reader = CreateXMLTVReader(job);
    TImportLikeHandlers h;
    h.Attach(*reader);
    reader->FileName = file;
    reader->parseXML();
    std::printf("%llu %llu %llu\n", static_cast<unsigned long long>(h.Programmes),
                static_cast<unsigned long long>(h.Elements), static_cast<unsigned long long>(h.TextBytes));
    return 0;
}

using orvex::bench::RunProcess;
using orvex::bench::TRun;

// Best wall and CPU times and the highest peak of several runs.
TRun Measure(const std::vector<std::string>& args, int repeat)
{
    TRun best;
    for (int i = 0; i < repeat; ++i) {
        const TRun r = RunProcess(args);
        // One failed run discards the results of the earlier ones, and the caller sees Ok as
        // false.
        if (!r.Ok)
            return r;
        // Wall and CPU minima are taken separately and may come from different runs: 2.0 s wall
        // with 1.5 s CPU, then 1.8 s with 1.6 s, give 1.8 and 1.5. The Ok test lets the first run
        // in, since the zeros of a fresh TRun would otherwise beat every time.
        if (!best.Ok || r.Seconds < best.Seconds)
            best.Seconds = r.Seconds;
        if (!best.Ok || r.CPUSeconds < best.CPUSeconds)
            best.CPUSeconds = r.CPUSeconds;
        best.PeakMB = std::max(best.PeakMB, r.PeakMB);
        best.Output = r.Output;
        best.Ok = true;
    }
    return best;
}

void Usage()
{
    std::puts("Usage: xmltv_read_bench [--repeat N] [--engines LIST] FILE...\n"
              "Times every reading engine on each FILE (import-like handlers, one child process per engine) and\n"
              "`xmllint --stream --noout FILE` as the reference; prints wall and CPU time, MB/s, peak memory and\n"
              "the speed ratios against xmllint (the CPU ratio is the steadier one on a busy machine). LIST is a "
              "comma-separated subset of dom,easyxml,oxml (default all three).");
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the option parsing, which would take --child and its arguments for files.
    // The parent starts this same program with exactly these three arguments.
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(std::atoi(argv[2]), argv[3]);

    int repeat = 1;
    std::vector<int> engines = {0, 1, 2};
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--repeat" && i + 1 < argc) {
            // Text that is no number becomes 0 in atoi and is raised to 1; with no run at all
            // Measure would return Ok as false.
            repeat = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--engines" && i + 1 < argc) {
            engines.clear();
            // The added commas make a name match only as a whole entry: "dom,oxml" becomes
            // ",dom,oxml,", which contains ",dom," and ",oxml," but not ",easyxml,". The order of
            // the list has no effect, and an unknown name is ignored.
            const std::string list = std::string(",") + argv[++i] + ",";
            if (list.find(",dom,") != std::string::npos)
                engines.push_back(0);
            if (list.find(",easyxml,") != std::string::npos)
                engines.push_back(1);
            if (list.find(",oxml,") != std::string::npos)
                engines.push_back(2);
        } else if (a == "-h" || a == "--help") {
            Usage();
            return 0;
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) {
        Usage();
        return 2;
    }

    const char* labels[] = {"MSXML DOM (pugixml)", "EasyXML SAX (expat)", "OXml SAX (libxml2)"};
    int failures = 0;
    for (const std::string& file : files) {
        struct stat st {};
        if (stat(file.c_str(), &st) != 0) {
            std::fprintf(stderr, "cannot read %s\n", file.c_str());
            return 1;
        }
        const double mb = static_cast<double>(st.st_size) / (1024.0 * 1024.0);
        // Bring the file into the page cache so that the first measurement does not pay for the disk.
        RunProcess({"cat", file});

        std::printf("\n%s: %.1f MB\n", file.c_str(), mb);
        std::printf("%-30s %8s %8s %8s %10s %8s %11s %11s\n", "reader", "wall s", "cpu s", "MB/s", "MB/s(cpu)",
                    "peak MB", "vs xmllint", "(cpu)");
        // Measured first because the ratios of every engine row need it; without it the whole
        // benchmark stops, while a failed engine costs only its own row and the exit status.
        const TRun ref = Measure({"xmllint", "--stream", "--noout", file}, repeat);
        if (!ref.Ok) {
            std::fprintf(stderr, "xmllint --stream failed on %s\n", file.c_str());
            return 1;
        }
        std::printf("%-30s %8.2f %8.2f %8.1f %10.1f %8.1f %11s %11s\n", "xmllint --stream (reference)", ref.Seconds,
                    ref.CPUSeconds, mb / ref.Seconds, mb / ref.CPUSeconds, ref.PeakMB, "1.00", "1.00");
        for (int e : engines) {
            // The link resolves in the forked child to this same executable, so neither PATH nor
            // the working directory matters.
            const TRun r = Measure({"/proc/self/exe", "--child", std::to_string(e), file}, repeat);
            if (!r.Ok) {
                std::printf("%-32s failed\n", labels[e]);
                ++failures;
                continue;
            }
            // The ratios are reference time over engine time, so above 1 is faster than xmllint:
            // 3.0 s against 1.5 s prints 2.00x.
            std::printf("%-30s %8.2f %8.2f %8.1f %10.1f %8.1f %10.2fx %10.2fx\n", labels[e], r.Seconds, r.CPUSeconds,
                        mb / r.Seconds, mb / r.CPUSeconds, r.PeakMB, ref.Seconds / r.Seconds,
                        ref.CPUSeconds / r.CPUSeconds);
        }
        std::fflush(stdout);
    }
    return failures == 0 ? 0 : 1;
}
