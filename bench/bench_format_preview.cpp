// One update of the format editor's preview: the format as the editor holds it (every piece placed, the editor's
// options) formatted over the built-in sample (BM_PreviewUpdate/0) or over the programmes kept from an XMLTV file
// (BM_PreviewUpdate/1, ORVEX_BENCH_XMLTV, else tests/data/format/preview-guide.xml). An update must stay well under
// 50 ms; BM_PreviewRead is the one-off read of the file when the editor opens.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/StrStrings.h"
#include "format/EPGParse.h"
#include "format/FormatFiles.h"
#include "import/FormatPreview.h"

namespace {

using namespace orvex;

// The root of the source tree, from the path known at compile time.
const std::string SourceFolder = std::filesystem::path(__FILE__).parent_path().parent_path().string();

std::string GuideFile()
{
    const char* env = std::getenv("ORVEX_BENCH_XMLTV");
    return env ? env : SourceFolder + "/tests/data/format/preview-guide.xml";
}

// Builds a heavy format: each editor item is in use and each descriptor is switched on, so an
// update has more to do than with a sparse format.
TStrStrings EditorFormat()
{
    TStrStrings format;
    format.AllowEmptyValues = true;
    int place = 0;
    // Items are dealt out in turn: number k goes to place k % PlaceCount. Each item is placed
    // exactly once, and the places differ in size by at most one.
    std::vector<std::vector<std::uint16_t>> places(PlaceCount);
    for (const TEditorItem& item : EditorItems())
        places[static_cast<std::size_t>(place++ % PlaceCount)].push_back(static_cast<std::uint16_t>(item.ID));
    for (std::size_t i = 0; i < places.size(); ++i)
        format.SetIntValues("WhereToDisplay", std::to_string(i), places[i]);
    for (const int id : DescriptorItemIDs())
        format.AddStrValue("HowToDisplay", "cbUseDescriptor" + std::to_string(id), "1");
    // The first entry names std::pair so that the list has a type; the plain braces after it are
    // converted to that type.
    for (const auto& [name, value] : {std::pair{"edtActorOutput", "#actor (#role)"},
                                      {"cbSearchETSI", "1"},
                                      {"edtSeasonOutput", "[#]"},
                                      {"edtEpisodeOutput", "(#)"},
                                      {"edtPartOutput", "{#}"},
                                      {"edtDelimiter", "/"},
                                      {"edtOutOfDelimiter", ":"},
                                      {"edtSomeText", "Orvex - "},
                                      {"edtDateFormat", "dd-mm-yyyy"},
                                      {"edtOpenEpisodeSystem", "imdb"}})
        format.AddStrValue("HowToDisplay", name, value);
    return format;
}

// Reading is tried only when fromFile is set, and the built-in sample steps in when ReadProgrammes
// returns false. BM_PreviewUpdate/1 then measures the sample too; its "programmes" counter shows
// how many were formatted.
void Prepare(TFormatPreview& preview, bool fromFile, const TStrStrings& format)
{
    std::string error;
    preview.LoadLanguage(SourceFolder + "/data/Language/", "English.xml", error);
    if (!fromFile || !preview.ReadProgrammes(GuideFile(), format, error))
        preview.SetProgrammes(SamplePreviewProgrammes());
}

void BM_PreviewUpdate(benchmark::State& state)
{
    const TStrStrings format = EditorFormat();
    TFormatPreview preview;
    // Loading the language and reading the guide happen before the loop, so only the update is
    // timed.
    Prepare(preview, state.range(0) == 1, format);
    for (auto _ : state)
        benchmark::DoNotOptimize(preview.Format(format));
    state.counters["programmes"] = static_cast<double>(preview.Programmes().size());
}
// Argument 0 takes the sample, 1 the file.
BENCHMARK(BM_PreviewUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PreviewRead(benchmark::State& state)
{
    const TStrStrings format = EditorFormat();
    TFormatPreview preview;
    std::string error;
    preview.LoadLanguage(SourceFolder + "/data/Language/", "English.xml", error);
    // The same preview reads the file anew each time. The language is loaded beforehand and stays
    // out of the time.
    for (auto _ : state)
        benchmark::DoNotOptimize(preview.ReadProgrammes(GuideFile(), format, error));
    state.counters["scanned"] = static_cast<double>(preview.ScannedCount());
}
BENCHMARK(BM_PreviewRead)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
