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
#include "import/ProgrammeElementFeed.h"
#include "xmltv/ElementTables.h"
#include "xmltv/SaxDocument.h"

namespace {

using namespace orvex;

// The source folder is fixed when the program is built, so the shipped formats and languages are
// found from any current folder, as long as the source tree stays in place.
const std::string kDataFolder = std::string(ORVEX_SOURCE_FOLDER) + "/data/";

// Writes the test file once and returns its path. The programme count is part of the name, so each
// count has a file of its own. A file already there is used as it stands: after changing the text
// written below, delete the old one or the change will not show.
std::string generateFile()
{
    const char* env = std::getenv("ORVEX_BENCH_PROGRAMMES");
    const int programmes = env ? std::atoi(env) : 20000;
    std::string name =
        (std::filesystem::temp_directory_path() / ("orvex-bench-format-" + std::to_string(programmes) + ".xml"))
            .string();
    if (std::filesystem::exists(name))
        return name;
    std::ofstream out(name, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv generator-info-name=\"bench\">\n";
    const char* genres[] = {"Crime", "Drama", "News", "Documentary", "Comedy", "Sports", "Kinder", "Talk show"};
    for (int i = 0; i < programmes; ++i) {
        // Forty channels share each hour, and 960 is 40 times 24, the programmes of one day.
        // Number 1000 falls on channel 0, hour 1, day 2, and so starts at 20240302010000. The day
        // stays within 1 to 28, which every month has; dates repeat after 26880 programmes.
        const int channel = i % 40, hour = (i / 40) % 24, day = 1 + (i / 960) % 28;
        char start[32];
        std::snprintf(start, sizeof start, "202403%02d%02d0000 +0100", day, hour);
        // Title and description carry the number itself and differ in every programme, while the
        // other values repeat at various intervals. The two episode numbers name the same episode,
        // as xmltv_ns counts from zero: number 41 gives "1.5/12." and "S2E6".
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
    // The stream closes when the function returns, which writes out its last buffer before the
    // caller can open the file.
    return name;
}

const std::string& inputFile()
{
    // Chosen on the first call and kept, so all benchmarks of one run read the same file and the
    // returned reference stays valid.
    static const std::string kName = [] {
        const char* env = std::getenv("ORVEX_BENCH_XMLTV");
        return env ? std::string(env) : generateFile();
    }();
    return kName;
}

// Everything but the engine stays at its default, so the runs differ in nothing else.
JobSettings benchJob(int engine)
{
    JobSettings job;
    job.xmltvEngine = static_cast<XMLTVEngine>(engine);
    return job;
}

// The bare walk of BM_Read: the depth, the elements and the text.
struct Walk {
    // Starts below zero so that the root element has depth 0 and its children depth 1.
    int depth = -1;
    std::string nodeText;
    std::uint64_t elements = 0;
};

void BM_Read(benchmark::State& state)
{
    const JobSettings job = benchJob(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Walk walk;
        // A new reader for each pass, so making it is part of the measured time.
        auto reader = createXMLTVReader(job);
        reader->m_fileName = inputFile();
        reader->m_onParseStartElement = [&walk](AbstractSaxXMLDocument&, std::string_view, const SaxAttributes&) {
            ++walk.depth;
            ++walk.elements;
        };
        // Copies the text, so that this baseline also bears the cost of taking it over. The string
        // keeps its memory between calls.
        reader->m_onParseText = [&walk](AbstractSaxXMLDocument&, std::string_view text) { walk.nodeText.assign(text); };
        reader->m_onParseEndElement = [&walk](AbstractSaxXMLDocument&, std::string_view) { --walk.depth; };
        reader->parseXML();
        // Keeps the compiler from dropping the counting as work without a result.
        benchmark::DoNotOptimize(walk.elements);
        // Set anew and not added up, so it shows the elements of one pass however many passes run.
        state.counters["elements"] = static_cast<double>(walk.elements);
    }
    // File size times passes lets the library report bytes per second, which makes files of
    // different sizes comparable.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(inputFile())));
}

// With range(1) 0 only the element walk of the import runs (codes, attributes, text), without feeding the
// formatter.
void BM_ReadAndFormat(benchmark::State& state)
{
    const JobSettings job = benchJob(static_cast<int>(state.range(0)));
    const bool format = state.range(1) != 0;
    // Made once for all passes; what belongs to a single file is set up again inside the loop.
    EPGParse parse(kDataFolder + "EPGFormats/", kDataFolder + "Language/");
    std::uint64_t descriptionBytes = 0;
    for (auto _ : state) {
        parse.initializeForNewFile(job);
        ProgrammeElementFeed feed(parse);
        int depth = -1;
        std::uint64_t elements = 0;
        auto reader = createXMLTVReader(job);
        reader->m_fileName = inputFile();
        reader->m_onParseStartElement = [&](AbstractSaxXMLDocument&, std::string_view name, const SaxAttributes& a) {
            ++elements;
            // Elements are told apart by depth and not by name: the root is 0, a programme 1, its
            // children 2 and their children 3. For an aspect inside video, startChild is called
            // for video and startGrandchild for aspect. Deeper elements are counted but not fed.
            if (++depth == 1) {
                if (format)
                    parse.initializeForNewProgramme();
            } else if (depth == 2) {
                feed.startChild(name, a);
            } else if (depth == 3) {
                feed.startGrandchild(name, a);
            }
        };
        // Text at depth 0 or 1 is only the white space between elements in the generated file, and
        // is passed over.
        reader->m_onParseText = [&](AbstractSaxXMLDocument&, std::string_view text) {
            if (depth == 2)
                feed.childText(text);
            else if (depth == 3)
                feed.grandchildText(text);
        };
        reader->m_onParseEndElement = [&](AbstractSaxXMLDocument&, std::string_view) {
            // The depth is lowered only after these tests, so an element ends under the number it
            // started with. A programme is formatted at its own end, when endChild has been called
            // for all its children.
            if (format && depth == 1) {
                parse.format();
                // Adding up the sizes gives the formatted text a use that lasts beyond the loop.
                descriptionBytes += parse.m_description.size();
            } else if (format && depth == 2) {
                feed.endChild();
            } else if (format && depth == 3) {
                feed.endGrandchild();
            }
            --depth;
        };
        reader->parseXML();
        state.counters["elements"] = static_cast<double>(elements);
    }
    benchmark::DoNotOptimize(descriptionBytes);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(inputFile())));
}

// One typical programme fed and formatted, without any reading.
void BM_FormatOneProgramme(benchmark::State& state)
{
    EPGParse parse(kDataFolder + "EPGFormats/", kDataFolder + "Language/");
    parse.initializeForNewFile(JobSettings());
    // Built outside the loop, so that only handing it over is timed and not making it.
    const std::string description(260, 'd');
    for (auto _ : state) {
        // Each pass begins a new programme, as the walk above does at depth 1; otherwise the
        // values would be added to those of the pass before.
        parse.initializeForNewProgramme();
        // The values follow the pattern of the generated file, but go straight into the parser's
        // members, without reader or element feed.
        parse.m_manTitle.add2("Programme title number 12345", "en");
        parse.m_manEvent.add2("Episode called 42", "en");
        parse.m_manDescription.add2(description, "en");
        parse.m_directors.add("Director 12");
        parse.m_actors.add2("Actor 30", "Lead");
        parse.m_actors.add2("Actor 28", "Friend");
        // The empty role matches an actor element without a role attribute.
        parse.m_actors.add2("Actor 22", "");
        parse.m_writers.add("Writer 6");
        parse.m_date.add("2004");
        parse.m_category.add2("Crime", "en");
        parse.m_category.add2("Drama", "en");
        parse.m_programLength.add2("95", "minutes");
        parse.m_country.add("UK");
        // Season and episode count from zero here and from one in the next line, so both mean
        // season 4, episode 12.
        parse.m_episodeXmltvNs.add("3.11/12.");
        parse.m_episodeOnScreen.add("S4E12");
        parse.m_videoAspect.add("16:9");
        parse.m_videoQuality.add("HDTV");
        parse.m_iconManager.add(IbStereo);
        parse.m_iconManager.add(IbTeletextSubtitles);
        parse.m_ratings.add2("12", "BBFC");
        parse.m_starRating.add("7/10");
        parse.format();
        benchmark::DoNotOptimize(parse.m_description.data());
    }
}
BENCHMARK(BM_FormatOneProgramme);

// Engines: 0 pugixml DOM ("IE"), 1 expat ("EasyXML"), 2 libxml2 SAX2 ("OXml").
BENCHMARK(BM_Read)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
// Gives six runs, each engine without and with formatting. Compare the two of one engine:
// BM_ReadAndFormat/1/1 against BM_ReadAndFormat/1/0 shows what formatting adds with expat.
BENCHMARK(BM_ReadAndFormat)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace

// Defines main, so it has to stand outside the unnamed namespace, where main would not be the
// program's entry point.
BENCHMARK_MAIN();
