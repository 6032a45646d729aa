// One update of the format editor's preview: the format as the editor holds it (every piece placed, the editor's
// options) formatted over the built-in sample (BM_PreviewUpdate/0) or over the programmes kept from an XMLTV file
// (BM_PreviewUpdate/1, ORVEX_BENCH_XMLTV, else tests/data/format/preview-guide.xml). An update must stay well under
// 50 ms; BM_PreviewRead is the one-off read of the file when the editor opens.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "core/StrStrings.h"
#include "format/EPGParse.h"
#include "format/FormatFiles.h"
#include "import/FormatPreview.h"

namespace {

using namespace orvex;

// The folder comes in as a macro from the build, so the language files and the default guide are
// found whatever folder the benchmark is started from.
const std::string kSourceFolder = ORVEX_SOURCE_FOLDER;

std::string guideFile()
{
    const char* env = std::getenv("ORVEX_BENCH_XMLTV");
    return env ? env : kSourceFolder + "/tests/data/format/preview-guide.xml";
}

StrStrings editorFormat()
{
    StrStrings format;
    format.m_allowEmptyValues = true;
    int place = 0;
    std::vector<std::vector<std::uint16_t>> places(kPlaceCount);
    // Deals the items out in turn: the first goes to place 0, the next to place 1, and the one at
    // index kPlaceCount to place 0 again. No item is left out, and the places differ by at most
    // one item.
    for (const EditorItem& item : editorItems())
        places[static_cast<std::size_t>(place++ % kPlaceCount)].push_back(static_cast<std::uint16_t>(item.id));
    for (std::size_t i = 0; i < places.size(); ++i)
        format.setIntValues("WhereToDisplay", std::to_string(i), places[i]);
    for (const int id : descriptorItemIDs())
        format.addStrValue("HowToDisplay", "cbUseDescriptor" + std::to_string(id), "1");
    // Only the first entry names std::pair. It fixes the element type as a pair of const char*, to
    // which the bare braces after it convert; without it the type of the list could not be
    // deduced.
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
        format.addStrValue("HowToDisplay", name, value);
    return format;
}

void prepare(FormatPreview& preview, bool fromFile, const StrStrings& format)
{
    std::string error;
    preview.loadLanguage(kSourceFolder + "/data/Language/", "English.xml", error);
    // The file is read only for the file variant. When that read returns false the sample takes
    // its place, so BM_PreviewUpdate/1 then runs over the sample and its "programmes" counter
    // gives the sample's size.
    if (!fromFile || !preview.readProgrammes(guideFile(), format, error))
        preview.setProgrammes(samplePreviewProgrammes());
}

void BM_PreviewUpdate(benchmark::State& state)
{
    const StrStrings format = editorFormat();
    FormatPreview preview;
    prepare(preview, state.range(0) == 1, format);
    // Format and preview are made before the loop, so only format() is timed.
    for (auto _ : state)
        benchmark::DoNotOptimize(preview.format(format));
    state.counters["programmes"] = static_cast<double>(preview.programmes().size());
}
BENCHMARK(BM_PreviewUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PreviewRead(benchmark::State& state)
{
    const StrStrings format = editorFormat();
    FormatPreview preview;
    std::string error;
    preview.loadLanguage(kSourceFolder + "/data/Language/", "English.xml", error);
    // Each iteration reads into the same preview; the language is loaded once, outside the timing.
    for (auto _ : state)
        benchmark::DoNotOptimize(preview.readProgrammes(guideFile(), format, error));
    state.counters["scanned"] = static_cast<double>(preview.scannedCount());
}
BENCHMARK(BM_PreviewRead)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
