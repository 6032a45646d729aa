#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvex {

class Settings;

enum class XMLTVEngine : std::uint8_t { IE = 0, EasyXML = 1, OXml = 2 };

// Per-file import settings of one job; the initial values are those of a new job in the editor.
struct JobSettings {
    int timezoneMinutes = 0;
    int maxDuration = 180;
    int xmltvSubtitleMoveIndex = 0;
    bool usePCTimeZone = true;
    bool strictXML = true;
    bool calculateMissingStopTimes = false;
    bool maxDurationIs = true;
    bool titleSelect = true;
    bool subtitleSelect = true;
    bool descriptionSelect = false;
    XMLTVEngine xmltvEngine = XMLTVEngine::OXml;
    std::string formatFile = "Default.xml";
    std::string formatLanguageFile = "English.xml";
};

// The four texts of a job row. XMLTVData and Grabber are kept relative to the data folder where possible.
struct JobRow {
    std::string xmltvData;
    std::string grabber;
    std::string parameters;
    std::string workingDirectory;
};

struct Job {
    JobRow row;
    JobSettings settings;
};

// A grabber text starting with "http://" or "https://" (any case) is a download URL; anything else non-empty is a program.
bool isDownloadURL(const std::string& grabber);

// The ordered job list; a job's number is its 0-based position.
class JobList {
public:
    std::vector<Job> m_jobs;

    bool hasXMLTVJobs() const;
    bool hasGrabbers() const;

    // Reads Job0, Job1, ... up to the first missing section; formatLanguageDefault is the OSDMessageLanguage setting.
    void load(const Settings& settings, const std::string& formatLanguageDefault);
    // Erases Job0.. up to the first gap, then writes one section per job with every key in order.
    void save(Settings& settings) const;
};

} // namespace orvex
