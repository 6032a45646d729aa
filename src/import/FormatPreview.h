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

class TStrStrings;

// One programme element as a reading engine delivered it, from its start tag to its end tag, kept so that it can be
// formatted again after every change of the format.
struct TRecordedProgramme {
    struct TEvent {
        enum TKind : unsigned char { Start, Text, End };
        TKind Kind = Start;
        std::string Name; // Start: the element name; Text: the text
        std::vector<std::pair<std::string, std::string>> Attributes;
    };
    std::vector<TEvent> Events;
};

// The three texts of one programme as DVBViewer shows them.
struct TPreviewText {
    std::string Title, Event, Description;
    bool operator==(const TPreviewText&) const = default;
};

// A built-in sample of programmes that together carry every piece of information.
const std::vector<TRecordedProgramme>& SamplePreviewProgrammes();

// Formats a few programmes with a format that is being edited, through the same element handling and formatter as
// the import, so the texts are those an import with the saved format would deliver.
class TFormatPreview {
public:
    TFormatPreview();
    ~TFormatPreview();

    // The language file and the English genre names. False, with the reason in error, when a file is missing or
    // cannot be read; the preview then formats without labels.
    bool LoadLanguage(const std::string& languageFolder, const std::string& languageFile, std::string& error);
    void SetLanguage(const TStrStrings& language, const TStrStrings& english);
    // The job's selection switches, sub-title mode and time-zone switch.
    void SetJob(const TJobSettings& job);

    void SetProgrammes(std::vector<TRecordedProgramme> programmes);
    const std::vector<TRecordedProgramme>& Programmes() const { return FProgrammes; }
    // Reads the programmes of an XMLTV file with a streaming engine (the job's, or OXml for the DOM engine), keeping
    // the first programme and each later one that carries a piece that no kept one carries under format. The read
    // stops as soon as every piece is carried or maxScanned programmes were read. False, with the reason in error,
    // when the file cannot be read or holds no usable programme before the first XML error; programmes read before
    // an error are kept.
    bool ReadProgrammes(const std::string& fileName, const TStrStrings& format, std::string& error,
                        std::size_t maxScanned = 2000);
    // The number of programmes read by the last ReadProgrammes (the file's programmes read before it stopped).
    std::size_t ScannedCount() const { return FScanned; }

    // Formats up to maxShown of the programmes with format: first those that together carry the most placed pieces,
    // then the first others; in their order. shown receives their indexes when given.
    std::vector<TPreviewText> Format(const TStrStrings& format, std::size_t maxShown = 3,
                                     std::vector<std::size_t>* shown = nullptr);

private:
    class TCapture;
    void ApplyFormat(const TStrStrings& format);
    void Replay(const TRecordedProgramme& programme);
    // The distinct pieces of the current format's places whose text the last replayed programme fills.
    std::vector<int> CarriedPieces(const std::vector<int>& pieces);

    TEPGParse FParse;
    TJobSettings FJob;
    TImportCounters FCounters;
    TChannelPairList FPairs;
    std::unique_ptr<TCapture> FCapture;
    TProgrammeHandler FHandler;
    std::vector<TRecordedProgramme> FProgrammes;
    std::size_t FScanned = 0;
    bool FCalculateStops = false;
};

} // namespace orvex
