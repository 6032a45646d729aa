/*
 * Shows what an edited format does to a handful of programmes by running them through the import's
 * own handler and formatter instead of a second implementation. Programmes are kept as lists of
 * start, text and end events; a replay feeds one list to the handler, whose result lands in a
 * capturing delivery rather than at a destination. Reading a file and formatting both rest on the
 * same two steps: replay a programme, then ask the formatter which pieces it filled. The
 * formatter, pair list and capture are shared state that the next replay overwrites, so results
 * must be taken before it.
 */
#include "import/FormatPreview.h"

#include <algorithm>
#include <exception>
#include <initializer_list>

#include "core/StrStrings.h"
#include "format/FormatFiles.h"
#include "import/EPGDelivery.h"
#include "platform/Platform.h"
#include "xmltv/SaxDocument.h"
#include "xmltv/XMLTVTime.h"

namespace orvex {

// Keeps the texts of the programme that the element handlers deliver.
class TFormatPreview::TCapture final : public TEPGDelivery {
public:
    TCapture() : TEPGDelivery(1 << 30, 0) {}
    // Nothing is gathered or sent here, so the chunk calls and HandOver have no work; the one
    // result is what AddEntry stores.
    void BeginChunk() override {}
    void ReleaseChunk() override {}

    // Cleared by Replay before a programme and set by AddEntry. While it is false, Last may still
    // hold the texts of an earlier programme.
    bool Delivered = false;
    TPreviewText Last;

protected:
    void AddEntry(const TEPGEntry& entry) override
    {
        // Copies the strings, because the entry merely points to them. The three pointers must be
        // set, as they are dereferenced without a test.
        Last = {*entry.Title, *entry.Event, *entry.Description};
        Delivered = true;
    }
    void HandOver() override {}
};

namespace {

using TAttributes = std::vector<std::pair<std::string, std::string>>;

// Builds a recorded programme element by element.
class TSampleBuilder {
public:
    // Opens the programme element that Done closes, so the Open and Close calls between the two
    // must balance.
    TSampleBuilder(const char* start, const char* stop)
    {
        Open("programme", {{"start", start}, {"stop", stop}, {"channel", "sample.preview"}});
    }
    TSampleBuilder& Open(const char* name, TAttributes attributes = {})
    {
        FProgramme.Events.push_back({TRecordedProgramme::TEvent::Start, name, std::move(attributes)});
        return *this;
    }
    TSampleBuilder& Close()
    {
        // An end event needs no name, since Replay calls EndElement without one.
        FProgramme.Events.push_back({TRecordedProgramme::TEvent::End, {}, {}});
        return *this;
    }
    TSampleBuilder& Element(const char* name, const char* text, TAttributes attributes = {})
    {
        Open(name, std::move(attributes));
        // An empty text leaves no text event, so an element such as premiere is recorded as a
        // start directly followed by its end.
        if (*text)
            FProgramme.Events.push_back({TRecordedProgramme::TEvent::Text, text, {}});
        return Close();
    }
    TSampleBuilder& Group(const char* name, std::initializer_list<std::pair<const char*, const char*>> children)
    {
        Open(name);
        for (const auto& [child, text] : children)
            Element(child, text);
        return Close();
    }
    // Adds the end of the programme element and moves the recording out, so the builder is spent
    // after this call.
    TRecordedProgramme Done()
    {
        Close();
        return std::move(FProgramme);
    }

private:
    TRecordedProgramme FProgramme;
};

// Splits the information over two programmes, film data in the first and series data in the
// second, so a format that uses both kinds needs both to show all its pieces.
std::vector<TRecordedProgramme> BuildSample()
{
    std::vector<TRecordedProgramme> sample;
    sample.push_back(TSampleBuilder("20240105201500 +0000", "20240105220000 +0000")
                         .Element("title", "The Lighthouse Keeper", {{"lang", "en"}})
                         .Element("sub-title", "A Storm Is Coming", {{"lang", "en"}})
                         .Element("desc",
                                  "A keeper and his apprentice wait out a winter storm on a remote island, while "
                                  "the supply boat fails to arrive.",
                                  {{"lang", "en"}})
                         .Open("credits")
                         .Element("director", "Anna Berg")
                         .Element("actor", "Tom Hale", {{"role", "Keeper"}})
                         .Element("actor", "Lea Moss", {{"role", "Apprentice"}})
                         .Element("writer", "Ola Nyman")
                         .Element("adapter", "Ruth Penn")
                         .Element("producer", "Karl Weiss")
                         .Element("composer", "Ivo Lund")
                         .Element("editor", "Mia Falk")
                         .Close()
                         .Element("date", "20190312")
                         .Element("category", "Movie", {{"lang", "en"}})
                         .Element("category", "Drama", {{"lang", "en"}})
                         .Element("language", "English")
                         .Element("orig-language", "Norwegian")
                         .Element("length", "105", {{"units", "minutes"}})
                         .Element("country", "NO")
                         .Element("episode-num", "tt0123456", {{"system", "imdb"}})
                         .Group("video", {{"colour", "no"}, {"aspect", "16:9"}, {"quality", "HDTV"}})
                         .Group("audio", {{"stereo", "dolby digital"}})
                         .Element("premiere", "")
                         .Element("subtitles", "", {{"type", "teletext"}})
                         .Open("rating", {{"system", "FSK"}})
                         .Element("value", "12")
                         .Close()
                         .Open("star-rating")
                         .Element("value", "4/5")
                         .Close()
                         .Done());
    // The two episode numbers describe the same episode. The xmltv_ns form counts from zero, so "2
    // . 6/10 . 0/2" is season 3, episode 7 of 10, part 1 of 2, which matches S03E07.
    sample.push_back(
        TSampleBuilder("20240105220000 +0000", "20240105224500 +0000")
            .Element("title", "Harbour Lives", {{"lang", "en"}})
            .Element("sub-title", "Old Nets", {{"lang", "en"}})
            .Element("desc", "The fishermen of the east coast mend their nets for the season.", {{"lang", "en"}})
            .Open("credits")
            .Element("presenter", "Jon Dahl")
            .Element("commentator", "Eva Roos")
            .Element("guest", "Per Holm")
            .Close()
            .Element("category", "Documentary", {{"lang", "en"}})
            .Element("episode-num", "2 . 6/10 . 0/2", {{"system", "xmltv_ns"}})
            .Element("episode-num", "S03E07", {{"system", "onscreen"}})
            .Element("previously-shown", "")
            .Element("last-chance", "")
            .Element("new", "")
            .Done());
    return sample;
}

// Thrown by the reader's handlers to end a read that has all it needs.
struct TStopRead {};

} // namespace

const std::vector<TRecordedProgramme>& SamplePreviewProgrammes()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<TRecordedProgramme> sample = BuildSample();
    return sample;
}

// FParse gets empty folders because formats and language texts are handed to it directly. The
// handler receives a cancel test that always answers no and a progress callback that ignores its
// count. FParse, FCounters and FPairs are passed to FHandler, so they have to stay declared before
// it in the class.
TFormatPreview::TFormatPreview()
    : FParse({}, {}),
      FCapture(std::make_unique<TCapture>()),
      FHandler(
          FParse, FCounters, FPairs, [] { return false; }, [](std::uint64_t) {})
{
    SetJob(FJob);
}

// Defined here because destroying the unique_ptr needs the complete TCapture, which the header
// merely declares.
TFormatPreview::~TFormatPreview() = default;

// Loads both files into local stores and applies them once both have succeeded, so a failure
// leaves the labels in use as they were. The folder and name are joined as they stand, so
// languageFolder must end with a separator.
bool TFormatPreview::LoadLanguage(const std::string& languageFolder, const std::string& languageFile,
                                  std::string& error)
{
    TStrStrings language, english;
    language.AllowEmptyValues = english.AllowEmptyValues = true;
    for (const auto& [store, name] : {std::pair{&english, std::string("English.xml")}, {&language, languageFile}}) {
        const std::string fullName = languageFolder + name;
        if (!platform::FileExists(fullName)) {
            error = "File does not exist: " + fullName;
            return false;
        }
        try {
            store->LoadFromXMLFile(fullName);
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    }
    SetLanguage(language, english);
    return true;
}

void TFormatPreview::SetLanguage(const TStrStrings& language, const TStrStrings& english)
{
    FParse.ApplyEnglishGenres(english);
    FParse.EnglishFileLoaded = true;
    FParse.ApplyLanguageFile(language);
}

void TFormatPreview::SetJob(const TJobSettings& job)
{
    FJob = job;
    // Has to be read before the next line clears the switch in FJob, because the constructor
    // passes FJob itself as job. ReadProgrammes needs the real setting, while a replay has no list
    // of start times to calculate a stop from.
    FCalculateStops = job.CalculateMissingStopTimes;
    FJob.CalculateMissingStopTimes = false;
    FJob.TimezoneMinutes = 0;
    FParse.manTitle.UseLanguageFromLanguageFile = job.TitleSelect;
    FParse.manEvent.UseLanguageFromLanguageFile = job.SubtitleSelect;
    FParse.manDescription.UseLanguageFromLanguageFile = job.DescriptionSelect;
    FParse.MoveSubtitleMode = job.XMLTVSubtitleMoveIndex;
}

// Replaces the programmes and rebuilds the pair list to match, giving each distinct channel one
// pair: two programmes on the same channel share it, so neither is delivered twice. A programme
// must have at least one event, its start tag, because front() is taken untested.
void TFormatPreview::SetProgrammes(std::vector<TRecordedProgramme> programmes)
{
    FProgrammes = std::move(programmes);
    FPairs.Clear();
    for (const TRecordedProgramme& programme : FProgrammes)
        for (const auto& [name, value] : programme.Events.front().Attributes)
            if (name == "channel" && FPairs.PairCountOfXMLTVID(value) == 0) {
                // The pair carries just the XMLTV ID, as there is no real destination channel in a
                // preview.
                auto pair = std::make_unique<TChannelPair>();
                pair->ID = value;
                FPairs.Add(std::move(pair));
            }
}

void TFormatPreview::ApplyFormat(const TStrStrings& format)
{
    FParse.ApplyFormatFile(format);
    // The import initialises the formatter for every file it reads; a replay skips that call, so
    // the category part is started afresh here with the format.
    FParse.Category.InitializeForNewFile();
}

// Treats one programme as a file of its own: BeginFile, a bare "tv" root so that the programme
// sits one level below it as in XMLTV, then the recorded events. The root is not closed; the next
// replay starts over with BeginFile.
void TFormatPreview::Replay(const TRecordedProgramme& programme)
{
    FCapture->Delivered = false;
    FHandler.BeginFile(FJob, nullptr, *FCapture);
    TSaxAttributes attributes;
    FHandler.StartElement("tv", attributes);
    for (const TRecordedProgramme::TEvent& event : programme.Events) {
        switch (event.Kind) {
        case TRecordedProgramme::TEvent::Start:
            // The attribute list is reused for all elements, so those of the element before must
            // go first.
            attributes.Clear();
            for (const auto& [name, value] : event.Attributes)
                attributes.Add(name, value);
            FHandler.StartElement(event.Name, attributes);
            break;
        case TRecordedProgramme::TEvent::Text: FHandler.Text(event.Name); break;
        case TRecordedProgramme::TEvent::End: FHandler.EndElement(); break;
        }
    }
}

// Asks the formatter for the text of each piece, which works on the values the last replay left in
// FParse. It therefore has to follow Replay directly; if nothing was delivered, those values say
// nothing about the programme and the list stays empty.
std::vector<int> TFormatPreview::CarriedPieces(const std::vector<int>& pieces)
{
    std::vector<int> carried;
    if (!FCapture->Delivered)
        return carried;
    // Saved here and put back after the loop, so that asking for the texts leaves Content as the
    // replay set it.
    const int content = FParse.Content;
    for (const int id : pieces)
        if (id != idSomeText && !FParse.GetItemText(id).empty())
            carried.push_back(id);
    FParse.Content = content;
    return carried;
}

bool TFormatPreview::ReadProgrammes(const std::string& fileName, const TStrStrings& format, std::string& error,
                                    std::size_t maxScanned)
{
    error.clear();
    FScanned = 0;
    ApplyFormat(format);
    // The pieces that no kept programme carries yet. The list shrinks as programmes are kept, and
    // the read ends when it is empty.
    std::vector<int> wanted;
    for (const TEditorItem& item : EditorItems())
        if (item.ID != idSomeText)
            wanted.push_back(item.ID);

    TJobSettings readerJob = FJob;
    // A DOM engine loads the whole document before handing out the first element, so stopping
    // early would gain nothing with it.
    if (readerJob.XMLTVEngine == TXMLTVEngine::xeIE)
        readerJob.XMLTVEngine = TXMLTVEngine::xeOXml;
    std::unique_ptr<TAbstractSaxXMLDocument> reader = CreateXMLTVReader(readerJob);
    reader->FileName = fileName;

    std::vector<TRecordedProgramme> kept;
    TRecordedProgramme current;
    // The number of open elements, with the root as 1 and a programme as 2. It is raised before
    // the test in the start handler and lowered after the test in the end handler, so both see 2
    // for the same programme.
    int depth = 0;
    bool recording = false;
    const auto finish = [&] {
        // Counted before the checks, so programmes that are turned down use up maxScanned too.
        ++FScanned;
        // Only programmes that the import would take: a channel, a start and a stop time, unless the job calculates
        // missing stops (a stop is no matter for the texts, so the start stands in for it).
        auto& attributes = current.Events.front().Attributes;
        auto find = [&attributes](const char* name) {
            return std::find_if(attributes.begin(), attributes.end(),
                                [name](const auto& a) { return a.first == name; });
        };
        const auto channel = find("channel"), start = find("start"), stop = find("stop");
        TDateTime time = 0;
        // A copy is parsed, so the recorded attribute keeps the text the file had.
        std::string startText = start == attributes.end() ? std::string() : start->second;
        if (channel == attributes.end() || channel->second.empty() || !ParseXMLTVTime(startText, time, false))
            return;
        std::string stopText = stop == attributes.end() ? std::string() : stop->second;
        if (!ParseXMLTVTime(stopText, time, false)) {
            if (!FCalculateStops)
                return;
            // Erasing or appending can invalidate iterators into the vector, which is why the
            // start is looked up again below instead of using the one found earlier.
            if (stop != attributes.end())
                attributes.erase(stop);
            attributes.emplace_back("stop", find("start")->second);
        }
        // The programme must be in the pair list before its replay, or the handler would not see
        // its channel as paired. This overwrites FProgrammes for the moment; the final list is set
        // after the read.
        SetProgrammes({current});
        Replay(current);
        const std::vector<int> carried = CarriedPieces(wanted);
        // The first usable programme stays whatever it carries; a later one must add something.
        // With A, B and C wanted, a first programme carrying A leaves B and C; a second carrying
        // just A is dropped; a third carrying B and C is kept and ends the read.
        if (!kept.empty() && carried.empty())
            return;
        kept.push_back(std::move(current));
        std::erase_if(wanted, [&carried](int id) { return std::ranges::find(carried, id) != carried.end(); });
    };

    reader->OnParseStartElement = [&](TAbstractSaxXMLDocument&, std::string_view name, const TSaxAttributes& a) {
        ++depth;
        // The depth test keeps an element of the same name deeper in the tree from starting a new
        // recording.
        if (depth == 2 && name == "programme") {
            recording = true;
            current = {};
        }
        if (!recording)
            return;
        TRecordedProgramme::TEvent event{TRecordedProgramme::TEvent::Start, std::string(name), {}};
        for (std::size_t i = 0; i < a.Count(); ++i)
            event.Attributes.emplace_back(a.Name(i), a.ValueFromIndex(i));
        current.Events.push_back(std::move(event));
    };
    // An engine may deliver one text in several parts. Each part is stored as its own event and
    // replayed the same way.
    reader->OnParseText = [&](TAbstractSaxXMLDocument&, std::string_view text) {
        if (recording)
            current.Events.push_back({TRecordedProgramme::TEvent::Text, std::string(text), {}});
    };
    reader->OnParseEndElement = [&](TAbstractSaxXMLDocument&, std::string_view) {
        if (recording) {
            current.Events.push_back({TRecordedProgramme::TEvent::End, {}, {}});
            if (depth == 2) {
                recording = false;
                finish();
                // Throwing is the way out of parseXML from inside a handler. The catch below
                // swallows this type, so an early stop is not reported as an error.
                if (wanted.empty() || FScanned >= maxScanned)
                    throw TStopRead{};
            }
        }
        --depth;
    };
    reader->OnFatalError = [&error](std::int64_t line, std::int64_t column, const std::string& message) {
        if (error.empty())
            error = "Line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
    };

    try {
        reader->parseXML();
    } catch (const TStopRead&) {
    } catch (const std::exception& e) {
        error = e.what();
    }
    SetProgrammes(std::move(kept));
    // Success depends on what was kept, not on error: after a fault late in the file the result is
    // true while error still holds the message.
    if (FProgrammes.empty()) {
        if (error.empty())
            error = "No programme in " + fileName;
        return false;
    }
    return true;
}

std::vector<TPreviewText> TFormatPreview::Format(const TStrStrings& format, std::size_t maxShown,
                                                 std::vector<std::size_t>* shown)
{
    ApplyFormat(format);
    // The distinct pieces of the format; one used in several places counts once, so it cannot
    // weigh double in the choice below.
    std::vector<int> placed;
    for (const auto& place : FParse.FFormat)
        for (const std::uint16_t id : place)
            if (id != idSomeText && std::ranges::find(placed, id) == placed.end())
                placed.push_back(id);

    std::vector<TPreviewText> texts(FProgrammes.size());
    std::vector<std::vector<int>> carried(FProgrammes.size());
    // Replays every programme, including those not shown in the end, because the choice needs to
    // know what each one carries.
    for (std::size_t i = 0; i < FProgrammes.size(); ++i) {
        Replay(FProgrammes[i]);
        if (FCapture->Delivered)
            texts[i] = FCapture->Last;
        carried[i] = CarriedPieces(placed);
    }

    // Greedy: the programme that adds the most placed pieces not yet shown, until none adds any.
    std::vector<std::size_t> chosen;
    std::vector<int> missing = placed;
    // With pieces 1 to 4 placed, maxShown 2 and programmes carrying {1}, {1,2,3} and {4}, the
    // first round takes the second programme with a gain of 3, the next round the third with a
    // gain of 1, and the first is left out.
    while (chosen.size() < maxShown && !missing.empty()) {
        std::size_t best = FProgrammes.size(), bestGain = 0;
        for (std::size_t i = 0; i < FProgrammes.size(); ++i) {
            if (std::ranges::find(chosen, i) != chosen.end())
                continue;
            const auto gain = static_cast<std::size_t>(std::ranges::count_if(
                carried[i], [&missing](int id) { return std::ranges::find(missing, id) != missing.end(); }));
            // The strict comparison gives a tie to the earlier programme. best is out of range
            // until a gain is found, so it must not be used while bestGain is 0.
            if (gain > bestGain) {
                best = i;
                bestGain = gain;
            }
        }
        if (bestGain == 0)
            break;
        chosen.push_back(best);
        std::erase_if(missing, [&](int id) { return std::ranges::find(carried[best], id) != carried[best].end(); });
    }
    // Fills the free places with the earliest programmes not yet chosen. With fewer programmes
    // than maxShown, all of them are shown.
    for (std::size_t i = 0; i < FProgrammes.size() && chosen.size() < maxShown; ++i)
        if (std::ranges::find(chosen, i) == chosen.end())
            chosen.push_back(i);
    // Back to the order of the programmes, so that result[k] belongs to the programme at index
    // shown[k].
    std::ranges::sort(chosen);

    std::vector<TPreviewText> result;
    for (const std::size_t i : chosen)
        result.push_back(std::move(texts[i]));
    if (shown)
        *shown = std::move(chosen);
    return result;
}

} // namespace orvex
