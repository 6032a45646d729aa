#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvex {

class TSettings;

enum class TXMLTVEngine : std::uint8_t { xeIE = 0, xeEasyXML = 1, xeOXml = 2 };

// Per-file import settings of one job; the initial values are those of a new job in the editor.
struct TJobSettings {
    int TimezoneMinutes = 0;
    int MaxDuration = 180;
    int XMLTVSubtitleMoveIndex = 0;
    bool UsePCTimeZone = true;
    bool StrictXML = true;
    bool CalculateMissingStopTimes = false;
    bool MaxDurationIs = true;
    bool TitleSelect = true;
    bool SubtitleSelect = true;
    bool DescriptionSelect = false;
    TXMLTVEngine XMLTVEngine = TXMLTVEngine::xeOXml;
    std::string FormatFile = "Default.xml";
    std::string FormatLanguageFile = "English.xml";
};

// The four texts of a job row. XMLTVData and Grabber are kept relative to the data folder where possible.
struct TJobRow {
    std::string XMLTVData;
    std::string Grabber;
    std::string Parameters;
    std::string WorkingDirectory;
};

struct TJob {
    TJobRow Row;
    TJobSettings Settings;
};

// A grabber text starting with "http://" or "https://" (any case) is a download URL; anything else non-empty is a program.
bool IsDownloadURL(const std::string& grabber);

// The ordered job list; a job's number is its 0-based position.
class TJobList {
public:
    std::vector<TJob> Jobs;

    bool HasXMLTVJobs() const;
    bool HasGrabbers() const;

    // Reads Job0, Job1, ... up to the first missing section; formatLanguageDefault is the OSDMessageLanguage setting.
    void Load(const TSettings& settings, const std::string& formatLanguageDefault);
    // Erases Job0.. up to the first gap, then writes one section per job with every key in order.
    void Save(TSettings& settings) const;
};

} // namespace orvex
