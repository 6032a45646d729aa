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

const std::string kDataFolder = std::filesystem::path(__FILE__).parent_path().parent_path().string() + "/data/";

std::string generateFile()
{
    const char* env = std::getenv("ORVEX_BENCH_PROGRAMMES");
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
        const int channel = i % 40, hour = (i / 40) % 24, day = 1 + (i / 960) % 28;
        char start[32];
        std::snprintf(start, sizeof start, "202403%02d%02d0000 +0100", day, hour);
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

const std::string& inputFile()
{
    static const std::string kName = [] {
        const char* env = std::getenv("ORVEX_BENCH_XMLTV");
        return env ? std::string(env) : generateFile();
    }();
    return kName;
}

JobSettings benchJob(int engine)
{
    JobSettings job;
    job.xmltvEngine = static_cast<XMLTVEngine>(engine);
    return job;
}

// The element walk of the import: depth, element codes, the attribute that each kind needs, and the text.
struct Walk {
    int depth = -1;
    int depth2ID = -1, depth3ID = -1;
    std::string nodeText, attributeValue, role;
    std::uint64_t elements = 0;
};

void BM_Read(benchmark::State& state)
{
    const JobSettings job = benchJob(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Walk walk;
        auto reader = createXMLTVReader(job);
        reader->m_fileName = inputFile();
        reader->m_onParseStartElement = [&walk](AbstractSaxXMLDocument&, std::string_view, const SaxAttributes&) {
            ++walk.depth;
            ++walk.elements;
        };
        reader->m_onParseText = [&walk](AbstractSaxXMLDocument&, std::string_view text) { walk.nodeText.assign(text); };
        reader->m_onParseEndElement = [&walk](AbstractSaxXMLDocument&, std::string_view) { --walk.depth; };
        reader->parseXML();
        benchmark::DoNotOptimize(walk.elements);
        state.counters["elements"] = static_cast<double>(walk.elements);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(inputFile())));
}

void feedDepth2(EPGParse& p, const Walk& w)
{
    const std::string& text = w.nodeText;
    const std::string& attribute = w.attributeValue;
    switch (w.depth2ID) {
    case PeTitle: p.m_manTitle.add2(text, attribute); break;
    case PeSubTitle: p.m_manEvent.add2(text, attribute); break;
    case PeDesc: p.m_manDescription.add2(text, attribute); break;
    case PeCategory: p.m_category.add2(text, attribute); break;
    case PeDate: p.m_date.add(text); break;
    case PeLanguage: p.m_language.add(text); break;
    case PeOrigLanguage: p.m_originalLanguage.add(text); break;
    case PeLength: p.m_programLength.add2(text, attribute); break;
    case PeCountry: p.m_country.add(text); break;
    case PeEpisodeNum:
        if (attribute == "onscreen")
            p.m_episodeOnScreen.add(text);
        if (attribute == "xmltv_ns")
            p.m_episodeXmltvNs.add(text);
        break;
    case PePreviouslyShown: p.m_iconManager.add(IbPreviouslyShown); break;
    case PeSubtitles:
        if (attribute == "teletext")
            p.m_iconManager.add(IbTeletextSubtitles);
        break;
    default: break;
    }
}

void feedDepth3(EPGParse& p, const Walk& w)
{
    const std::string& text = w.nodeText;
    switch (w.depth3ID) {
    case SeDirector: p.m_directors.add(text); break;
    case SeActor: p.m_actors.add2(text, w.role); break;
    case SeWriter: p.m_writers.add(text); break;
    case SeAspect: p.m_videoAspect.add(text); break;
    case SeQuality: p.m_videoQuality.add(text); break;
    case SeStereo:
        if (text == "stereo")
            p.m_iconManager.add(IbStereo);
        break;
    case SeValue:
        if (w.depth2ID == PeRating)
            p.m_ratings.add2(text, w.attributeValue);
        else if (w.depth2ID == PeStarRating)
            p.m_starRating.add(text);
        break;
    default: break;
    }
}

// With range(1) 0 only the element walk of the import runs (codes, attributes, text), without the formatter.
void BM_ReadAndFormat(benchmark::State& state)
{
    const JobSettings job = benchJob(static_cast<int>(state.range(0)));
    const bool format = state.range(1) != 0;
    EPGParse parse(kDataFolder + "EPGFormats/", kDataFolder + "Language/");
    std::uint64_t descriptionBytes = 0;
    for (auto _ : state) {
        parse.initializeForNewFile(job);
        Walk walk;
        auto reader = createXMLTVReader(job);
        reader->m_fileName = inputFile();
        reader->m_onParseStartElement = [&](AbstractSaxXMLDocument&, std::string_view name, const SaxAttributes& a) {
            ++walk.elements;
            if (++walk.depth == 1) {
                if (format)
                    parse.initializeForNewProgramme();
            } else if (walk.depth == 2) {
                walk.depth2ID = programmeElementIndex(name);
                switch (walk.depth2ID) {
                case PeTitle:
                case PeSubTitle:
                case PeDesc:
                case PeCategory: walk.attributeValue.assign(a.values("lang")); break;
                case PeLength: walk.attributeValue.assign(a.values("units")); break;
                case PeEpisodeNum: walk.attributeValue.assign(a.values("system")); break;
                case PeSubtitles: walk.attributeValue.assign(a.values("type")); break;
                case PeRating: walk.attributeValue.assign(a.values("system")); break;
                default: break;
                }
            } else if (walk.depth == 3) {
                walk.depth3ID = subElementIndex(name);
                if (walk.depth3ID == SeActor)
                    walk.role.assign(a.values("role"));
            }
        };
        reader->m_onParseText = [&walk](AbstractSaxXMLDocument&, std::string_view text) { walk.nodeText.assign(text); };
        reader->m_onParseEndElement = [&](AbstractSaxXMLDocument&, std::string_view) {
            if (!format) {
                descriptionBytes += static_cast<std::uint64_t>(walk.depth2ID + walk.depth3ID);
            } else if (walk.depth == 1) {
                parse.format();
                descriptionBytes += parse.m_description.size();
            } else if (walk.depth == 2) {
                feedDepth2(parse, walk);
            } else if (walk.depth == 3) {
                feedDepth3(parse, walk);
            }
            --walk.depth;
        };
        reader->parseXML();
        state.counters["elements"] = static_cast<double>(walk.elements);
    }
    benchmark::DoNotOptimize(descriptionBytes);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(inputFile())));
}

// One typical programme fed and formatted, without any reading.
void BM_FormatOneProgramme(benchmark::State& state)
{
    EPGParse parse(kDataFolder + "EPGFormats/", kDataFolder + "Language/");
    parse.initializeForNewFile(JobSettings());
    const std::string description(260, 'd');
    for (auto _ : state) {
        parse.initializeForNewProgramme();
        parse.m_manTitle.add2("Programme title number 12345", "en");
        parse.m_manEvent.add2("Episode called 42", "en");
        parse.m_manDescription.add2(description, "en");
        parse.m_directors.add("Director 12");
        parse.m_actors.add2("Actor 30", "Lead");
        parse.m_actors.add2("Actor 28", "Friend");
        parse.m_actors.add2("Actor 22", "");
        parse.m_writers.add("Writer 6");
        parse.m_date.add("2004");
        parse.m_category.add2("Crime", "en");
        parse.m_category.add2("Drama", "en");
        parse.m_programLength.add2("95", "minutes");
        parse.m_country.add("UK");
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
BENCHMARK(BM_ReadAndFormat)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
