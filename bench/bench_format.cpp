// Reading an XMLTV file alone (BM_Read: bare events; BM_ReadAndFormat/engine/0: the import's element walk), and
// reading it while every programme is fed into the formatter and formatted with the shipped Default.xml and
// English.xml (BM_ReadAndFormat/engine/1). Formatting should cost at most 1.5 times reading alone.
// ORVEX_BENCH_XMLTV names an XMLTV file to read (for instance one written by tools/xmltv-generator); without it a
// file of ORVEX_BENCH_PROGRAMMES programmes (default 20000) with every common element is generated in the
// temporary folder. On a busy machine, compare the CPU column or instruction counts (valgrind --tool=callgrind).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/Jobs.h"
#include "format/EPGParse.h"
#include "xmltv/ElementTables.h"
#include "xmltv/SaxDocument.h"

namespace {

using namespace orvex;

// Two levels above this source file, by the path known at compile time. The source tree must still
// be there when the benchmark runs.
const std::string DataFolder = std::filesystem::path(__FILE__).parent_path().parent_path().string() + "/data/";

// The file name carries the programme count, so each count has a file of its own, and an existing
// one is reused without a look at its content. After a change to the text written below, the old
// files must be deleted by hand or the change has no effect.
std::string GenerateFile()
{
    const char* env = std::getenv("ORVEX_BENCH_PROGRAMMES");
    // A value that is no number counts as 0 and gives a document without programmes.
    const int programmes = env ? std::atoi(env) : 20000;
    const std::string name =
        (std::filesystem::temp_directory_path() / ("orvex-bench-format-" + std::to_string(programmes) + ".xml"))
            .string();
    if (std::filesystem::exists(name))
        return name;
    std::ofstream out(name, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv generator-info-name=\"bench\">\n";
    const char* genres[] = {"Crime", "Drama", "News", "Documentary", "Comedy", "Sports", "Kinder", "Talk show"};
    for (int i = 0; i < programmes; ++i) {
        // Forty channels share each hour, and 960 programmes (40 channels by 24 hours) fill a day.
        // Number 1000 gets channel 0, hour 25 % 24 = 1 and day 1 + 1 = 2, thus "20240302010000
        // +0100". The day wraps at 28 to stay valid in the month, so from 26,880 programmes on the
        // times repeat.
        const int channel = i % 40, hour = (i / 40) % 24, day = 1 + (i / 960) % 28;
        char start[32];
        std::snprintf(start, sizeof start, "202403%02d%02d0000 +0100", day, hour);
        // The differing divisors (13, 31, 29, 23, 7) keep the names from repeating in step, so
        // programmes vary in their combinations. The two episode numbers agree with each other,
        // the first counting from 0 and the second from 1: number 13 gets "3.1/12." and "S4E2".
        out << "  <programme start=\"" << start << "\" stop=\"" << start << "\" channel=\"ch" << channel
            << ".example.com\">\n"
            << "    <title lang=\"en\">Programme title number " << i << "</title>\n"
            << "    <sub-title lang=\"en\">Episode called " << i % 97 << "</sub-title>\n"
            << "    <desc lang=\"en\">A description of the programme as guide sources write it, with a few sentences "
               "about the story, the people in it and where it takes place. It goes on for a while, as real "
               "descriptions do, so that the text handling has something to copy; number "
            << i << ".</desc>\n"
            << "    <credits>\n      <director>Director " << i % 13 << "</director>\n"
            << "      <actor role=\"Lead\">Actor " << i % 31 << "</actor>\n"
            << "      <actor role=\"Friend\">Actor " << i % 29 << "</actor>\n"
            << "      <actor>Actor " << i % 23 << "</actor>\n"
            << "      <writer>Writer " << i % 7 << "</writer>\n    </credits>\n"
            << "    <date>" << 1990 + i % 30 << "</date>\n"
            << "    <category lang=\"en\">" << genres[i % 8] << "</category>\n"
            << "    <category lang=\"en\">" << genres[(i / 8) % 8] << "</category>\n"
            << "    <length units=\"minutes\">" << 30 + i % 90 << "</length>\n"
            << "    <country>UK</country>\n"
            << "    <episode-num system=\"xmltv_ns\">" << i % 5 << "." << i % 12 << "/12.</episode-num>\n"
            << "    <episode-num system=\"onscreen\">S" << i % 5 + 1 << "E" << i % 12 + 1 << "</episode-num>\n"
            << "    <video>\n      <aspect>16:9</aspect>\n      <quality>HDTV</quality>\n    </video>\n"
            << "    <audio>\n      <stereo>stereo</stereo>\n    </audio>\n"
            << (i % 3 == 0 ? "    <previously-shown />\n" : "") << "    <subtitles type=\"teletext\" />\n"
            << "    <rating system=\"BBFC\">\n      <value>12</value>\n    </rating>\n"
            << "    <star-rating>\n      <value>" << i % 10 << "/10</value>\n    </star-rating>\n"
            << "  </programme>\n";
    }
    out << "</tv>\n";
    return name;
}

// The static is set by the first call and kept for the rest of the process, so all benchmarks read
// the same file and the environment is looked at once.
const std::string& InputFile()
{
    static const std::string name = [] {
        const char* env = std::getenv("ORVEX_BENCH_XMLTV");
        return env ? std::string(env) : GenerateFile();
    }();
    return name;
}

TJobSettings BenchJob(int engine)
{
    TJobSettings job;
    job.XMLTVEngine = static_cast<TXMLTVEngine>(engine);
    return job;
}

// The element walk of the import: depth, element codes, the attribute that each kind needs, and the text.
struct TWalk {
    // Starts at -1 so that the root element gets 0, a programme 1, its children 2 and their
    // children 3.
    int Depth = -1;
    // Depth2ID keeps its value while the children of that element are read. FeedDepth3 relies on
    // this to know the parent.
    int Depth2ID = -1, Depth3ID = -1;
    // Each text event replaces NodeText. It is used in the end handler, before another element's
    // text can arrive.
    std::string NodeText, AttributeValue, Role;
    std::uint64_t Elements = 0;
};

// Creating the reader is part of each timed iteration, as it is in BM_ReadAndFormat, so the two
// can be compared.
void BM_Read(benchmark::State& state)
{
    const TJobSettings job = BenchJob(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TWalk walk;
        auto reader = CreateXMLTVReader(job);
        reader->FileName = InputFile();
        reader->OnParseStartElement = [&walk](TAbstractSaxXMLDocument&, std::string_view, const TSaxAttributes&) {
            ++walk.Depth;
            ++walk.Elements;
        };
        reader->OnParseText = [&walk](TAbstractSaxXMLDocument&, std::string_view text) { walk.NodeText.assign(text); };
        reader->OnParseEndElement = [&walk](TAbstractSaxXMLDocument&, std::string_view) { --walk.Depth; };
        reader->parseXML();
        benchmark::DoNotOptimize(walk.Elements);
        // Assigned and not added up, so it shows the elements of one reading whatever the number
        // of iterations.
        state.counters["elements"] = static_cast<double>(walk.Elements);
    }
    // File size times iterations lets the library report bytes per second.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(InputFile())));
}

// Called when a depth 2 element ends, as its text is known only then. AttributeValue is refreshed
// only for the kinds that carry an attribute, so for the others it may still be that of an earlier
// element; those cases must not read it.
void FeedDepth2(TEPGParse& p, const TWalk& w)
{
    const std::string& text = w.NodeText;
    const std::string& attribute = w.AttributeValue;
    switch (w.Depth2ID) {
    case peTitle: p.manTitle.Add2(text, attribute); break;
    case peSubTitle: p.manEvent.Add2(text, attribute); break;
    case peDesc: p.manDescription.Add2(text, attribute); break;
    case peCategory: p.Category.Add2(text, attribute); break;
    case peDate: p.Date.Add(text); break;
    case peLanguage: p.Language.Add(text); break;
    case peOrigLanguage: p.OriginalLanguage.Add(text); break;
    case peLength: p.ProgramLength.Add2(text, attribute); break;
    case peCountry: p.Country.Add(text); break;
    // The system attribute decides the target. Numbers of another system are dropped.
    case peEpisodeNum:
        if (attribute == "onscreen")
            p.EpisodeOnScreen.Add(text);
        if (attribute == "xmltv_ns")
            p.Episode_xmltv_ns.Add(text);
        break;
    case pePreviouslyShown: p.IconManager.Add(ibPreviouslyShown); break;
    case peSubtitles:
        if (attribute == "teletext")
            p.IconManager.Add(ibTeletextSubtitles);
        break;
    default: break;
    }
}

// Called at the end of a depth 3 element. Depth2ID and AttributeValue still belong to its parent
// here, because the start of a depth 3 element leaves them alone.
void FeedDepth3(TEPGParse& p, const TWalk& w)
{
    const std::string& text = w.NodeText;
    switch (w.Depth3ID) {
    case seDirector: p.Directors.Add(text); break;
    case seActor: p.Actors.Add2(text, w.Role); break;
    case seWriter: p.Writers.Add(text); break;
    case seAspect: p.VideoAspect.Add(text); break;
    case seQuality: p.VideoQuality.Add(text); break;
    case seStereo:
        if (text == "stereo")
            p.IconManager.Add(ibStereo);
        break;
    // This element occurs under both rating and star-rating, so only the parent's code tells them
    // apart. A rating also passes on its system, for instance "12" with "BBFC".
    case seValue:
        if (w.Depth2ID == peRating)
            p.Ratings.Add2(text, w.AttributeValue);
        else if (w.Depth2ID == peStarRating)
            p.StarRating.Add(text);
        break;
    default: break;
    }
}

// With range(1) 0 only the element walk of the import runs (codes, attributes, text), without the formatter.
void BM_ReadAndFormat(benchmark::State& state)
{
    const TJobSettings job = BenchJob(static_cast<int>(state.range(0)));
    const bool format = state.range(1) != 0;
    // Built once, outside the loop, so its construction is not timed.
    TEPGParse parse(DataFolder + "EPGFormats/", DataFolder + "Language/");
    std::uint64_t descriptionBytes = 0;
    for (auto _ : state) {
        // Runs once for each reading, with and without formatting, so its cost is in both figures
        // and doesn't distort their ratio.
        parse.InitializeForNewFile(job);
        TWalk walk;
        auto reader = CreateXMLTVReader(job);
        reader->FileName = InputFile();
        reader->OnParseStartElement = [&](TAbstractSaxXMLDocument&, std::string_view name, const TSaxAttributes& a) {
            ++walk.Elements;
            // Whatever stands at depth 1 is treated as a programme; the generated file has nothing
            // else there. The reset has to happen here, before the children feed their pieces.
            if (++walk.Depth == 1) {
                if (format)
                    parse.InitializeForNewProgramme();
            } else if (walk.Depth == 2) {
                walk.Depth2ID = ProgrammeElementIndex(name);
                // The attribute is copied now because the end handler gets no attributes.
                switch (walk.Depth2ID) {
                case peTitle:
                case peSubTitle:
                case peDesc:
                case peCategory: walk.AttributeValue.assign(a.Values("lang")); break;
                case peLength: walk.AttributeValue.assign(a.Values("units")); break;
                case peEpisodeNum: walk.AttributeValue.assign(a.Values("system")); break;
                case peSubtitles: walk.AttributeValue.assign(a.Values("type")); break;
                case peRating: walk.AttributeValue.assign(a.Values("system")); break;
                default: break;
                }
            } else if (walk.Depth == 3) {
                walk.Depth3ID = SubElementIndex(name);
                if (walk.Depth3ID == seActor)
                    walk.Role.assign(a.Values("role"));
            }
        };
        reader->OnParseText = [&walk](TAbstractSaxXMLDocument&, std::string_view text) { walk.NodeText.assign(text); };
        reader->OnParseEndElement = [&](TAbstractSaxXMLDocument&, std::string_view) {
            // Adding up the codes gives the lookups a visible result, so the compiler can't drop
            // them from the walk without formatter. The sum itself has no meaning.
            if (!format) {
                descriptionBytes += static_cast<std::uint64_t>(walk.Depth2ID + walk.Depth3ID);
            } else if (walk.Depth == 1) {
                // By now every child has ended and been fed, so the programme is complete.
                parse.Format();
                descriptionBytes += parse.Description.size();
            } else if (walk.Depth == 2) {
                FeedDepth2(parse, walk);
            } else if (walk.Depth == 3) {
                FeedDepth3(parse, walk);
            }
            // Lowered last, so that the tests above see the depth the element had at its start. A
            // title raises 1 to 2, is fed at 2 and goes back to 1.
            --walk.Depth;
        };
        reader->parseXML();
        state.counters["elements"] = static_cast<double>(walk.Elements);
    }
    // Keeps the formatter's results in use after the loop.
    benchmark::DoNotOptimize(descriptionBytes);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(InputFile())));
}

// One typical programme fed and formatted, without any reading.
void BM_FormatOneProgramme(benchmark::State& state)
{
    TEPGParse parse(DataFolder + "EPGFormats/", DataFolder + "Language/");
    // Done once, as many programmes share one file, and so left out of the time per programme.
    parse.InitializeForNewFile(TJobSettings());
    const std::string description(260, 'd');
    for (auto _ : state) {
        // Starts each round afresh, just as the start of a programme does in BM_ReadAndFormat.
        parse.InitializeForNewProgramme();
        parse.manTitle.Add2("Programme title number 12345", "en");
        parse.manEvent.Add2("Episode called 42", "en");
        parse.manDescription.Add2(description, "en");
        parse.Directors.Add("Director 12");
        parse.Actors.Add2("Actor 30", "Lead");
        parse.Actors.Add2("Actor 28", "Friend");
        parse.Actors.Add2("Actor 22", "");
        parse.Writers.Add("Writer 6");
        parse.Date.Add("2004");
        parse.Category.Add2("Crime", "en");
        parse.Category.Add2("Drama", "en");
        parse.ProgramLength.Add2("95", "minutes");
        parse.Country.Add("UK");
        // The same episode in both notations: 3 and 11 counted from 0 are S4E12.
        parse.Episode_xmltv_ns.Add("3.11/12.");
        parse.EpisodeOnScreen.Add("S4E12");
        parse.VideoAspect.Add("16:9");
        parse.VideoQuality.Add("HDTV");
        parse.IconManager.Add(ibStereo);
        parse.IconManager.Add(ibTeletextSubtitles);
        parse.Ratings.Add2("12", "BBFC");
        parse.StarRating.Add("7/10");
        parse.Format();
        benchmark::DoNotOptimize(parse.Description.data());
    }
}
BENCHMARK(BM_FormatOneProgramme);

// Engines: 0 pugixml DOM ("IE"), 1 expat ("EasyXML"), 2 libxml2 SAX2 ("OXml").
BENCHMARK(BM_Read)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
// Gives six runs, each engine with and without the formatter. Compare those of one engine: 100 ms
// for /1/0 and 140 ms for /1/1 make a ratio of 1.4.
BENCHMARK(BM_ReadAndFormat)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
