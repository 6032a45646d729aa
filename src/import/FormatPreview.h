#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Jobs.h"
#include "format/EPGParse.h"
#include "import/ProgrammeHandler.h"
#include "pairing/ChannelLists.h"

namespace orvex {

class StrStrings;

// One programme element as a reading engine delivered it, from its start tag to its end tag, kept so that it can be
// formatted again after every change of the format.
struct RecordedProgramme {
    struct Event {
        enum Kind : unsigned char { Start, Text, End };
        Kind kind = Start;
        std::string name; // Start: the element name; Text: the text
        std::vector<std::pair<std::string, std::string>> attributes;
    };
    std::vector<Event> events;
};

// The three texts of one programme as DVBViewer shows them.
struct PreviewText {
    std::string title, event, description;
    bool operator==(const PreviewText&) const = default;
};

// A built-in sample of programmes that together carry every piece of information.
const std::vector<RecordedProgramme>& samplePreviewProgrammes();

// Formats a few programmes with a format that is being edited, through the same element handling and formatter as
// the import, so the texts are those an import with the saved format would deliver.
class FormatPreview {
public:
    FormatPreview();
    ~FormatPreview();

    // The language file and the English genre names. False, with the reason in error, when a file is missing or
    // cannot be read; the preview then formats without labels.
    bool loadLanguage(const std::string& languageFolder, const std::string& languageFile, std::string& error);
    void setLanguage(const StrStrings& language, const StrStrings& english);
    // The job's selection switches, sub-title mode and time-zone switch.
    void setJob(const JobSettings& job);

    void setProgrammes(std::vector<RecordedProgramme> programmes);
    const std::vector<RecordedProgramme>& programmes() const { return m_programmes; }
    // Reads the programmes of an XMLTV file with a streaming engine (the job's, or OXml for the DOM engine), keeping
    // the first programme and each later one that carries a piece that no kept one carries under format. The read
    // stops as soon as every piece is carried or maxScanned programmes were read. False, with the reason in error,
    // when the file cannot be read or holds no usable programme before the first XML error; programmes read before
    // an error are kept.
    bool readProgrammes(const std::string& fileName, const StrStrings& format, std::string& error,
                        std::size_t maxScanned = 2000);
    // The number of programmes read by the last ReadProgrammes (the file's programmes read before it stopped).
    std::size_t scannedCount() const { return m_scanned; }

    // Formats up to maxShown of the programmes with format: first those that together carry the most placed pieces,
    // then the first others; in their order. shown receives their indexes when given.
    std::vector<PreviewText> format(const StrStrings& format, std::size_t maxShown = 3,
                                    std::vector<std::size_t>* shown = nullptr);

private:
    class Capture;
    void applyFormat(const StrStrings& format);
    void replay(const RecordedProgramme& programme);
    // The distinct pieces of the current format's places whose text the last replayed programme fills.
    std::vector<int> carriedPieces(const std::vector<int>& pieces);

    EPGParse m_parse;
    JobSettings m_job;
    ImportCounters m_counters;
    ChannelPairList m_pairs;
    std::unique_ptr<Capture> m_capture;
    ProgrammeHandler m_handler;
    std::vector<RecordedProgramme> m_programmes;
    std::size_t m_scanned = 0;
    bool m_calculateStops = false;
};

} // namespace orvex
