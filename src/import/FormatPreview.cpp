/*
 * Feeds recorded programme elements back through the import's element handler and catches the
 * resulting texts in memory instead of sending them on. Programmes come from the built-in sample
 * or from a streaming read, and storing them also pairs their channels. A format is loaded into
 * the shared parser first, then each programme is replayed, and only then can the parser be asked
 * which pieces that programme filled. Each replay overwrites the parser's and the capture's state,
 * so results must be taken before the next one. The same replay serves both to pick useful
 * programmes while reading a file and to choose which ones to show.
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
class FormatPreview::Capture final : public EPGDelivery {
public:
    // The capture is a delivery that goes nowhere: the chunk and hand-over steps are empty, and
    // addEntry is the only one with an effect.
    Capture() : EPGDelivery(1 << 30, 0) {}
    void beginChunk() override {}
    void discardChunk() override {}

    // Has to be checked before last is read: replay resets this flag but leaves last alone, so
    // after a programme that was not delivered last still holds the texts of an earlier one.
    bool delivered = false;
    PreviewText last;

protected:
    void addEntry(const EPGEntry& entry) override
    {
        // The entry holds only pointers to its texts, so they are copied here to outlive the call.
        // None of the three may be null. If one replay delivers several entries, the last one
        // wins.
        last = {*entry.title, *entry.event, *entry.description};
        delivered = true;
    }
    void handOver() override {}
};

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// Builds a recorded programme element by element.
class SampleBuilder {
public:
    // Opens the outer programme element, which stays open until done() closes it. Every element
    // added in between becomes its child.
    SampleBuilder(const char* start, const char* stop)
    {
        open("programme", {{"start", start}, {"stop", stop}, {"channel", "sample.preview"}});
    }
    // Leaves the element open, so each call in a chain needs its own close(); a missing one would
    // nest the following elements inside it.
    SampleBuilder& open(const char* name, Attributes attributes = {})
    {
        m_programme.events.push_back({RecordedProgramme::Event::Start, name, std::move(attributes)});
        return *this;
    }
    SampleBuilder& close()
    {
        m_programme.events.push_back({RecordedProgramme::Event::End, {}, {}});
        return *this;
    }
    SampleBuilder& element(const char* name, const char* text, Attributes attributes = {})
    {
        open(name, std::move(attributes));
        // Empty text adds no Text event, so element("premiere", "") records just a start and an
        // end, as an empty tag does.
        if (*text)
            m_programme.events.push_back({RecordedProgramme::Event::Text, text, {}});
        return close();
    }
    // Writes the parent without attributes and each pair as a child with text, so {"aspect",
    // "16:9"} under "video" becomes one aspect element inside video.
    SampleBuilder& group(const char* name, std::initializer_list<std::pair<const char*, const char*>> children)
    {
        open(name);
        for (const auto& [child, text] : children)
            element(child, text);
        return close();
    }
    RecordedProgramme done()
    {
        // Closes the programme element the constructor opened, then moves the events out. The
        // builder is spent afterwards, so this is the last call of a chain.
        close();
        return std::move(m_programme);
    }

private:
    RecordedProgramme m_programme;
};

std::vector<RecordedProgramme> buildSample()
{
    std::vector<RecordedProgramme> sample;
    // A film with full credits. Its length of 105 minutes agrees with its times, 20:15 to 22:00.
    sample.push_back(SampleBuilder("20240105201500 +0000", "20240105220000 +0000")
                         .element("title", "The Lighthouse Keeper", {{"lang", "en"}})
                         .element("sub-title", "A Storm Is Coming", {{"lang", "en"}})
                         .element("desc",
                                  "A keeper and his apprentice wait out a winter storm on a remote island, while "
                                  "the supply boat fails to arrive.",
                                  {{"lang", "en"}})
                         .open("credits")
                         .element("director", "Anna Berg")
                         .element("actor", "Tom Hale", {{"role", "Keeper"}})
                         .element("actor", "Lea Moss", {{"role", "Apprentice"}})
                         .element("writer", "Ola Nyman")
                         .element("adapter", "Ruth Penn")
                         .element("producer", "Karl Weiss")
                         .element("composer", "Ivo Lund")
                         .element("editor", "Mia Falk")
                         .close()
                         .element("date", "20190312")
                         .element("category", "Movie", {{"lang", "en"}})
                         .element("category", "Drama", {{"lang", "en"}})
                         .element("language", "English")
                         .element("orig-language", "Norwegian")
                         .element("length", "105", {{"units", "minutes"}})
                         .element("country", "NO")
                         .element("episode-num", "tt0123456", {{"system", "imdb"}})
                         .group("video", {{"colour", "no"}, {"aspect", "16:9"}, {"quality", "HDTV"}})
                         .group("audio", {{"stereo", "dolby digital"}})
                         .element("premiere", "")
                         .element("subtitles", "", {{"type", "teletext"}})
                         .open("rating", {{"system", "FSK"}})
                         .element("value", "12")
                         .close()
                         .open("star-rating")
                         .element("value", "4/5")
                         .close()
                         .done());
    // A series episode that adds what the film lacks, such as presenter, guest and the repeat and
    // last-chance marks. The two episode numbers agree: xmltv_ns counts from zero, so "2 . 6/10 .
    // 0/2" is season 3, episode 7 of 10, part 1 of 2, the same as S03E07.
    sample.push_back(
        SampleBuilder("20240105220000 +0000", "20240105224500 +0000")
            .element("title", "Harbour Lives", {{"lang", "en"}})
            .element("sub-title", "Old Nets", {{"lang", "en"}})
            .element("desc", "The fishermen of the east coast mend their nets for the season.", {{"lang", "en"}})
            .open("credits")
            .element("presenter", "Jon Dahl")
            .element("commentator", "Eva Roos")
            .element("guest", "Per Holm")
            .close()
            .element("category", "Documentary", {{"lang", "en"}})
            .element("episode-num", "2 . 6/10 . 0/2", {{"system", "xmltv_ns"}})
            .element("episode-num", "S03E07", {{"system", "onscreen"}})
            .element("previously-shown", "")
            .element("last-chance", "")
            .element("new", "")
            .done());
    return sample;
}

// Thrown by the reader's handlers to end a read that has all it needs.
struct StopRead {};

} // namespace

const std::vector<RecordedProgramme>& samplePreviewProgrammes()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<RecordedProgramme> kSample = buildSample();
    return kSample;
}

// Members are initialised in the order the class declares them, so m_parse, m_counters and m_pairs
// must stay declared ahead of m_handler, which receives them here.
FormatPreview::FormatPreview()
    : m_parse({}, {}),
      m_capture(std::make_unique<Capture>()),
      m_handler(
          m_parse, m_counters, m_pairs, [] { return false; }, [](std::uint64_t) {})
{
    // Passes the default settings through setJob so that the parser's switches agree with m_job
    // from the start. The argument is then m_job itself, which setJob has to cope with.
    setJob(m_job);
}

// Defined here, where Capture is a complete type; the unique_ptr could not delete it from the
// header.
FormatPreview::~FormatPreview() = default;

bool FormatPreview::loadLanguage(const std::string& languageFolder, const std::string& languageFile, std::string& error)
{
    // Both files are read into local stores and applied only when both succeeded, so a failure
    // leaves the language set earlier in force. The folder is joined to the name as it stands and
    // must end with a separator.
    StrStrings language, english;
    language.m_allowEmptyValues = english.m_allowEmptyValues = true;
    for (const auto& [store, name] : {std::pair{&english, std::string("English.xml")}, {&language, languageFile}}) {
        const std::string fullName = languageFolder + name;
        if (!platform::fileExists(fullName)) {
            error = "File does not exist: " + fullName;
            return false;
        }
        try {
            store->loadFromXMLFile(fullName);
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    }
    setLanguage(language, english);
    return true;
}

void FormatPreview::setLanguage(const StrStrings& language, const StrStrings& english)
{
    m_parse.applyEnglishGenres(english);
    m_parse.m_englishFileLoaded = true;
    m_parse.applyLanguageFile(language);
}

void FormatPreview::setJob(const JobSettings& job)
{
    m_job = job;
    // Read before the next line clears the switch in m_job: when job is m_job itself, the reverse
    // order would lose the value. readProgrammes still needs it to decide whether a programme
    // without a stop is usable.
    m_calculateStops = job.calculateMissingStopTimes;
    // Replays run with stop calculation off and a zone offset of 0. readProgrammes fills in a
    // missing stop itself.
    m_job.calculateMissingStopTimes = false;
    m_job.timezoneMinutes = 0;
    m_parse.m_manTitle.m_useLanguageFromLanguageFile = job.titleSelect;
    m_parse.m_manEvent.m_useLanguageFromLanguageFile = job.subtitleSelect;
    m_parse.m_manDescription.m_useLanguageFromLanguageFile = job.descriptionSelect;
    m_parse.m_moveSubtitleMode = job.xmltvSubtitleMoveIndex;
}

void FormatPreview::setProgrammes(std::vector<RecordedProgramme> programmes)
{
    m_programmes = std::move(programmes);
    // The pair list is rebuilt from scratch to match the new programmes. Each one needs at least
    // one event, the first being its start tag, since front() is read unchecked.
    m_pairs.clear();
    for (const RecordedProgramme& programme : m_programmes)
        for (const auto& [name, value] : programme.events.front().attributes)
            if (name == "channel" && m_pairs.pairCountOfXMLTVID(value) == 0) {
                // One pair per distinct channel: both sample programmes name "sample.preview", so
                // the second finds a count of 1 and adds nothing.
                auto pair = std::make_unique<ChannelPair>();
                pair->id = value;
                m_pairs.add(std::move(pair));
            }
}

void FormatPreview::applyFormat(const StrStrings& format)
{
    m_parse.applyFormatFile(format);
    m_parse.m_category.initializeForNewFile();
}

void FormatPreview::replay(const RecordedProgramme& programme)
{
    m_capture->delivered = false;
    // Each programme is replayed as a file of its own, under a "tv" root as in a real XMLTV file.
    // The root is not closed at the end; the next replay begins with beginFile again.
    m_handler.beginFile(m_job, nullptr, *m_capture);
    SaxAttributes attributes;
    m_handler.startElement("tv", attributes);
    for (const RecordedProgramme::Event& event : programme.events) {
        switch (event.kind) {
        case RecordedProgramme::Event::Start:
            // The same attribute list serves the whole replay, so it is emptied before each start
            // tag; otherwise an element would also carry those of the one before.
            attributes.clear();
            for (const auto& [name, value] : event.attributes)
                attributes.add(name, value);
            m_handler.startElement(event.name, attributes);
            break;
        case RecordedProgramme::Event::Text: m_handler.text(event.name); break;
        case RecordedProgramme::Event::End: m_handler.endElement(); break;
        }
    }
}

std::vector<int> FormatPreview::carriedPieces(const std::vector<int>& pieces)
{
    std::vector<int> carried;
    // Valid only right after replay, because the texts are taken from what that programme left in
    // the parser. Without a delivery nothing counts as carried.
    if (!m_capture->delivered)
        return carried;
    // Saved and put back around the getItemText calls, so that asking for the texts leaves the
    // content value as the replay set it.
    const int content = m_parse.m_content;
    for (const int id : pieces)
        if (id != IdSomeText && !m_parse.getItemText(id).empty())
            carried.push_back(id);
    m_parse.m_content = content;
    return carried;
}

bool FormatPreview::readProgrammes(const std::string& fileName, const StrStrings& format, std::string& error,
                                   std::size_t maxScanned)
{
    error.clear();
    m_scanned = 0;
    applyFormat(format);
    // The pieces no kept programme carries yet. It starts with the editor's items and shrinks in
    // finish; once empty, the read can end.
    std::vector<int> wanted;
    for (const EditorItem& item : editorItems())
        if (item.id != IdSomeText)
            wanted.push_back(item.id);

    // The engine is switched in a copy, so m_job keeps the job's own choice.
    JobSettings readerJob = m_job;
    if (readerJob.xmltvEngine == XMLTVEngine::IE)
        readerJob.xmltvEngine = XMLTVEngine::OXml;
    std::unique_ptr<AbstractSaxXMLDocument> reader = createXMLTVReader(readerJob);
    reader->m_fileName = fileName;

    // Collected apart from m_programmes, because finish overwrites that list with the single
    // programme under test. The programmes held before this call are therefore gone even when the
    // read fails.
    std::vector<RecordedProgramme> kept;
    RecordedProgramme current;
    // Number of open elements: 1 inside the root, 2 inside one of its direct children, more below
    // that.
    int depth = 0;
    bool recording = false;
    const auto finish = [&] {
        // Counted before the checks, so unusable programmes also use up maxScanned.
        ++m_scanned;
        // Only programmes that the import would take: a channel, a start and a stop time, unless the job calculates
        // missing stops (a stop is no matter for the texts, so the start stands in for it).
        auto& attributes = current.events.front().attributes;
        auto find = [&attributes](const char* name) {
            return std::find_if(attributes.begin(), attributes.end(),
                                [name](const auto& a) { return a.first == name; });
        };
        const auto channel = find("channel"), start = find("start"), stop = find("stop");
        DateTime time = 0;
        // The time parser gets copies of the start and stop texts, so the recorded attributes stay
        // as the file has them.
        std::string startText = start == attributes.end() ? std::string() : start->second;
        if (channel == attributes.end() || channel->second.empty() || !parseXMLTVTime(startText, time, false))
            return;
        std::string stopText = stop == attributes.end() ? std::string() : stop->second;
        if (!parseXMLTVTime(stopText, time, false)) {
            if (!m_calculateStops)
                return;
            if (stop != attributes.end())
                attributes.erase(stop);
            // start is looked up again because erasing stop invalidates iterators behind it. With
            // the order channel, stop, start, the old start iterator would no longer be usable.
            attributes.emplace_back("stop", find("start")->second);
        }
        // Pairs this programme's channel before the replay.
        setProgrammes({current});
        replay(current);
        const std::vector<int> carried = carriedPieces(wanted);
        // The first usable programme is kept even if it carries nothing, so there is something to
        // show. Later ones must add a piece: if only pieces 5 and 7 are still wanted, a programme
        // carrying 1 and 2 is dropped.
        if (!kept.empty() && carried.empty())
            return;
        kept.push_back(std::move(current));
        std::erase_if(wanted, [&carried](int id) { return std::ranges::find(carried, id) != carried.end(); });
    };

    reader->m_onParseStartElement = [&](AbstractSaxXMLDocument&, std::string_view name, const SaxAttributes& a) {
        ++depth;
        // Only direct children of the root start a recording; other elements at that level, such
        // as channel, are passed over.
        if (depth == 2 && name == "programme") {
            recording = true;
            current = {};
        }
        if (!recording)
            return;
        RecordedProgramme::Event event{RecordedProgramme::Event::Start, std::string(name), {}};
        for (std::size_t i = 0; i < a.count(); ++i)
            event.attributes.emplace_back(a.name(i), a.valueFromIndex(i));
        current.events.push_back(std::move(event));
    };
    reader->m_onParseText = [&](AbstractSaxXMLDocument&, std::string_view text) {
        if (recording)
            current.events.push_back({RecordedProgramme::Event::Text, std::string(text), {}});
    };
    reader->m_onParseEndElement = [&](AbstractSaxXMLDocument&, std::string_view) {
        if (recording) {
            current.events.push_back({RecordedProgramme::Event::End, {}, {}});
            // depth still includes the element being closed, as it is lowered further down, so 2
            // means that the programme itself ends.
            if (depth == 2) {
                recording = false;
                finish();
                // Tested after a programme is finished, so even a maxScanned of 0 reads one.
                if (wanted.empty() || m_scanned >= maxScanned)
                    throw StopRead{};
            }
        }
        --depth;
    };
    reader->m_onFatalError = [&error](std::int64_t line, std::int64_t column, const std::string& message) {
        // Keeps the first message if the reader reports several.
        if (error.empty())
            error = "Line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
    };

    try {
        // StopRead is the normal early end and sets no error. Any standard exception replaces a
        // message stored by the fatal error handler.
        reader->parseXML();
    } catch (const StopRead&) {
    } catch (const std::exception& e) {
        error = e.what();
    }
    // Installs the kept programmes and pairs their channels anew. The result depends only on
    // whether there are any, so true can come with a non-empty error when the file broke off
    // later.
    setProgrammes(std::move(kept));
    if (m_programmes.empty()) {
        if (error.empty())
            error = "No programme in " + fileName;
        return false;
    }
    return true;
}

std::vector<PreviewText> FormatPreview::format(const StrStrings& format, std::size_t maxShown,
                                               std::vector<std::size_t>* shown)
{
    applyFormat(format);
    // The distinct pieces across the format's places; one placed twice counts once, so it cannot
    // weigh double in the choice below.
    std::vector<int> placed;
    for (const auto& place : m_parse.m_format)
        for (const std::uint16_t id : place)
            if (id != IdSomeText && std::ranges::find(placed, id) == placed.end())
                placed.push_back(id);

    // Both lists run parallel to m_programmes. A programme that is not delivered keeps empty texts
    // and carries nothing, but can still be shown as a filler.
    std::vector<PreviewText> texts(m_programmes.size());
    std::vector<std::vector<int>> carried(m_programmes.size());
    for (std::size_t i = 0; i < m_programmes.size(); ++i) {
        replay(m_programmes[i]);
        if (m_capture->delivered)
            texts[i] = m_capture->last;
        carried[i] = carriedPieces(placed);
    }

    // Greedy: the programme that adds the most placed pieces not yet shown, until none adds any.
    std::vector<std::size_t> chosen;
    // With pieces 1 to 4 placed and programmes carrying {1,2}, {2,3,4} and {1}, the second goes
    // first with a gain of 3. Only 1 is then missing, the first and third both gain 1, and the
    // first is taken.
    std::vector<int> missing = placed;
    while (chosen.size() < maxShown && !missing.empty()) {
        std::size_t best = m_programmes.size(), bestGain = 0;
        for (std::size_t i = 0; i < m_programmes.size(); ++i) {
            if (std::ranges::find(chosen, i) != chosen.end())
                continue;
            const auto gain = static_cast<std::size_t>(std::ranges::count_if(
                carried[i], [&missing](int id) { return std::ranges::find(missing, id) != missing.end(); }));
            // Strictly greater, so a tie goes to the earlier programme. If nothing gains, best
            // stays one past the end and the loop breaks before using it.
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
    // Fills the remaining places with the earliest programmes not chosen yet.
    for (std::size_t i = 0; i < m_programmes.size() && chosen.size() < maxShown; ++i)
        if (std::ranges::find(chosen, i) == chosen.end())
            chosen.push_back(i);
    std::ranges::sort(chosen);

    std::vector<PreviewText> result;
    // Each index occurs once in chosen, so no text is moved out twice. chosen itself is given away
    // only after this loop.
    for (const std::size_t i : chosen)
        result.push_back(std::move(texts[i]));
    if (shown)
        *shown = std::move(chosen);
    return result;
}

} // namespace orvex
