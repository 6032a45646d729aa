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

#include "import/ThreadedReader.h"
#include "support/RunProcess.h"
#include "xmltv/ElementTables.h"
#include "xmltv/SaxDocument.h"

namespace {

using namespace orvex;

// What the import's handlers do per event: track the depth, look up the element code, copy the attributes and
// the text they need.
struct ImportLikeHandlers {
    // The root's start event raises this from -1 to 0, so depth 1 is a child of the root such as a
    // programme, depth 2 an element within it such as a title, and depth 3 one nested in that.
    int m_depth = -1;
    bool m_useProgramme = false;
    int m_depth2ID = -1;
    std::string m_channel, m_start, m_stop, m_attributeValue, m_role, m_nodeText;
    std::uint64_t m_programmes = 0, m_elements = 0, m_textBytes = 0;

    // The lambdas capture this, so the object must stay at its address until parsing has ended.
    // Each engine gets this same handler work, whose cost is therefore part of the engines'
    // figures but not of xmllint's.
    void attach(AbstractSaxXMLDocument& r)
    {
        r.m_onParseStartElement = [this](AbstractSaxXMLDocument&, std::string_view name, const SaxAttributes& a) {
            ++m_depth;
            ++m_elements;
            if (m_depth == 1) {
                // Decided anew at each child of the root, so a child that is not a programme
                // switches the work at depths 2 and 3 off until the next programme starts.
                m_useProgramme = rootElementIndex(name) == ReProgramme;
                if (m_useProgramme) {
                    ++m_programmes;
                    m_channel = a.values("channel");
                    m_start = a.values("start");
                    m_stop = a.values("stop");
                }
            } else if (m_depth == 2 && m_useProgramme) {
                m_depth2ID = programmeElementIndex(name);
                switch (m_depth2ID) {
                case PeTitle:
                case PeSubTitle:
                case PeDesc:
                case PeCategory:
                case PeLength: m_attributeValue = a.values("lang"); break;
                case PeEpisodeNum:
                case PeSubtitles: m_attributeValue = a.values("system"); break;
                case PeIcon: m_attributeValue = a.values("src"); break;
                default: break;
                }
            } else if (m_depth == 3 && m_useProgramme) {
                if (subElementIndex(name) == SeActor)
                    m_role = a.values("role");
            }
        };
        // Counts bytes, not characters, of the text reported at any depth; the copy overwrites the
        // text before it.
        r.m_onParseText = [this](AbstractSaxXMLDocument&, std::string_view s) {
            m_nodeText = s;
            m_textBytes += s.size();
        };
        r.m_onParseEndElement = [this](AbstractSaxXMLDocument&, std::string_view) { --m_depth; };
        // Exit status 3 leaves Run::ok false in the parent, so a file that fails to parse gives a
        // failed row instead of the time of a partial read.
        r.m_onFatalError = [](std::int64_t line, std::int64_t col, const std::string& msg) {
            std::fprintf(stderr, "parse error at %lld:%lld: %s\n", static_cast<long long>(line),
                         static_cast<long long>(col), msg.c_str());
            std::exit(3);
        };
        // Copies the handler set just above, so it has to come after that assignment. An error
        // that is not fatal thereby ends the child as well.
        r.m_onError = r.m_onFatalError;
    }
};

// The engines by number; the last is the default engine the way the import runs it, parsing on a thread of its own
// while the handlers run on the calling thread.
constexpr int kThreadedOXml = 3;

int runChild(int engine, const char* file)
{
    JobSettings job;
    // Numbers 0 to 2 are the enum's own values and are cast directly; 3 exists only in this
    // program and means OXml plus the wrapper added below.
    job.xmltvEngine = engine == kThreadedOXml ? XMLTVEngine::OXml : static_cast<XMLTVEngine>(engine);
    std::unique_ptr<AbstractSaxXMLDocument> reader = createXMLTVReader(job);
    ImportLikeHandlers h;
    h.attach(*reader);
    reader->m_fileName = file;
    // The handlers and the file name are set on the inner reader before it is moved into the
    // wrapper; from here on, reader is the wrapper, and parseXML below runs through it.
    if (engine == kThreadedOXml)
        reader = std::make_unique<ThreadedReader>(std::move(reader));
    reader->parseXML();
    // In a child started by measure, this line lands in the parent's Run::output and not on the
    // terminal.
    std::printf("%llu %llu %llu\n", static_cast<unsigned long long>(h.m_programmes),
                static_cast<unsigned long long>(h.m_elements), static_cast<unsigned long long>(h.m_textBytes));
    return 0;
}

using orvex::bench::Run;
using orvex::bench::runProcess;

// Best wall and CPU times and the highest peak of several runs.
Run measure(const std::vector<std::string>& args, int repeat)
{
    // While best.ok is false no run has been merged yet, so the first run's times are taken
    // whatever they are. Wall and CPU minimums are kept apart and may come from different runs:
    // 2.0 s wall with 1.8 s CPU, then 1.9 s with 1.85 s, gives 1.9 and 1.8.
    Run best;
    for (int i = 0; i < repeat; ++i) {
        Run r = runProcess(args);
        // One failed run ends the series and is returned as it is, dropping the figures merged so
        // far.
        if (!r.ok)
            return r;
        if (!best.ok || r.seconds < best.seconds)
            best.seconds = r.seconds;
        if (!best.ok || r.cpuSeconds < best.cpuSeconds)
            best.cpuSeconds = r.cpuSeconds;
        best.peakMB = std::max(best.peakMB, r.peakMB);
        best.output = r.output;
        best.ok = true;
    }
    return best;
}

void usage()
{
    std::puts(
        "Usage: xmltv_read_bench [--repeat N] [--engines LIST] FILE...\n"
        "Times every reading engine on each FILE (import-like handlers, one child process per engine) and\n"
        "`xmllint --stream --noout FILE` as the reference; prints wall and CPU time, MB/s, peak memory and\n"
        "the speed ratios against xmllint (the CPU ratio is the steadier one on a busy machine). LIST is a "
        "comma-separated subset of dom,easyxml,oxml,oxml-threaded (default all four; oxml-threaded is the default\n"
        "engine as the import runs it, parsing on a thread of its own beside the handlers).");
}

} // namespace

int main(int argc, char** argv)
{
    // The program starts itself in this form for each engine run, for example with --child 2
    // guide.xml. It is tested before the options so that a child never enters the measuring loop
    // and starts children of its own.
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
        return runChild(std::atoi(argv[2]), argv[3]);

    int repeat = 1;
    std::vector<int> engines = {0, 1, 2, kThreadedOXml};
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--repeat" && i + 1 < argc) {
            // atoi gives 0 for text that is not a number; raising it to 1 guarantees measure at
            // least one run, without which its result would count as failed.
            repeat = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--engines" && i + 1 < argc) {
            engines.clear();
            // The added commas make each search match a whole name: ",oxml-threaded," does not
            // contain ",oxml,". The engines run in the order of the tests below, not of LIST; a
            // repeated name counts once and an unknown one is ignored.
            const std::string list = std::string(",") + argv[++i] + ",";
            if (list.find(",dom,") != std::string::npos)
                engines.push_back(0);
            if (list.find(",easyxml,") != std::string::npos)
                engines.push_back(1);
            if (list.find(",oxml,") != std::string::npos)
                engines.push_back(2);
            if (list.find(",oxml-threaded,") != std::string::npos)
                engines.push_back(kThreadedOXml);
        } else if (a == "-h" || a == "--help") {
            usage();
            return 0;
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) {
        usage();
        return 2;
    }

    // Indexed by engine number, so the order must follow 0 to 3 as used in engines and runChild.
    const char* labels[] = {"MSXML DOM (pugixml)", "EasyXML SAX (expat)", "OXml SAX (libxml2)",
                            "OXml SAX threaded (import)"};
    int failures = 0;
    for (const std::string& file : files) {
        struct stat st {};
        if (stat(file.c_str(), &st) != 0) {
            std::fprintf(stderr, "cannot read %s\n", file.c_str());
            return 1;
        }
        // Size on disk in units of 1024 * 1024 bytes: 52428800 bytes give 50.0. The MB/s columns
        // divide this figure by the times.
        const double mb = static_cast<double>(st.st_size) / (1024.0 * 1024.0);
        // Bring the file into the page cache so that the first measurement does not pay for the disk.
        runProcess({"cat", file});

        std::printf("\n%s: %.1f MB\n", file.c_str(), mb);
        std::printf("%-30s %8s %8s %8s %10s %8s %11s %11s\n", "reader", "wall s", "cpu s", "MB/s", "MB/s(cpu)",
                    "peak MB", "vs xmllint", "(cpu)");
        // Each ratio below divides by or into these times, so a failed reference ends the whole
        // benchmark, while a failed engine only costs its own row.
        const Run ref = measure({"xmllint", "--stream", "--noout", file}, repeat);
        if (!ref.ok) {
            std::fprintf(stderr, "xmllint --stream failed on %s\n", file.c_str());
            return 1;
        }
        std::printf("%-30s %8.2f %8.2f %8.1f %10.1f %8.1f %11s %11s\n", "xmllint --stream (reference)", ref.seconds,
                    ref.cpuSeconds, mb / ref.seconds, mb / ref.cpuSeconds, ref.peakMB, "1.00", "1.00");
        for (int e : engines) {
            // /proc/self/exe is Linux's link to the running binary, so the child is this same
            // program wherever it was started from. With the three arguments after it, argc is 4,
            // as the test at the top of main expects.
            const Run r = measure({"/proc/self/exe", "--child", std::to_string(e), file}, repeat);
            if (!r.ok) {
                std::printf("%-32s failed\n", labels[e]);
                ++failures;
                continue;
            }
            // The ratios are reference time over engine time, so above 1 means faster than
            // xmllint: 3.0 s against 1.5 s prints 2.00x.
            std::printf("%-30s %8.2f %8.2f %8.1f %10.1f %8.1f %10.2fx %10.2fx\n", labels[e], r.seconds, r.cpuSeconds,
                        mb / r.seconds, mb / r.cpuSeconds, r.peakMB, ref.seconds / r.seconds,
                        ref.cpuSeconds / r.cpuSeconds);
        }
        std::fflush(stdout);
    }
    return failures == 0 ? 0 : 1;
}
