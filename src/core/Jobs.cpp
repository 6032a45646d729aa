/*
 * Moves the job list between memory and the numbered job sections of a Settings object, and
 * answers simple questions about the jobs. The position in m_jobs is the section number, so load
 * and save both count from 0 and treat the first missing section as the end. Both use the same key
 * names, and a key changed in one must change in the other. save alters only the Settings object;
 * Program::finalize has it written to disk.
 */
#include "core/Jobs.h"

#include "core/Folders.h"
#include "core/Settings.h"
#include "core/StrStrings.h"

namespace orvex {

namespace {

std::string sectionName(size_t index)
{
    return "Job" + std::to_string(index);
}

} // namespace

bool isDownloadURL(const std::string& grabber)
{
    const auto startsWith = [&](std::string_view scheme) {
        return grabber.size() >= scheme.size() && sameText(std::string_view(grabber).substr(0, scheme.size()), scheme);
    };
    return startsWith("http://") || startsWith("https://");
}

// One job with a non-empty XMLTV text is enough; whether that file exists is not checked.
bool JobList::hasXMLTVJobs() const
{
    for (const Job& job : m_jobs)
        if (!job.row.xmltvData.empty())
            return true;
    return false;
}

bool JobList::hasGrabbers() const
{
    for (const Job& job : m_jobs)
        if (!job.row.grabber.empty())
            return true;
    return false;
}

// Replaces the current list. If a read throws, the jobs read before it stay in m_jobs, so a caller
// that catches the exception must not take the list as complete.
void JobList::load(const Settings& settings, const std::string& formatLanguageDefault)
{
    m_jobs.clear();
    // The loop has no upper bound but the first gap: with Job0, Job1 and Job3 stored, two jobs are
    // loaded.
    for (size_t n = 0;; ++n) {
        const std::string section = sectionName(n);
        if (!settings.sectionExists(section))
            break;
        Job job;
        JobRow& row = job.row;
        row.xmltvData = makeDataRelative(settings.getValue(section, "XMLTVData", ""));
        row.grabber = makeDataRelative(settings.getValue(section, "Grabber", ""));
        row.parameters = settings.getValue(section, "Parameters", "");
        row.workingDirectory = settings.getValue(section, "WorkingDirectory", "");
        JobSettings& s = job.settings;
        s.timezoneMinutes = settings.getValue(section, "Timezoneminutes", 0);
        // The engine is read as a plain number and checked before the cast, so that a value such
        // as 7 becomes OXml and not an enum value without a name.
        const int engine = settings.getValue(section, "XMLTVEngine", 2);
        s.xmltvEngine = (engine >= 0 && engine <= 2) ? static_cast<XMLTVEngine>(engine) : XMLTVEngine::OXml;
        s.maxDuration = settings.getValue(section, "MaxDuration", 180);
        s.calculateMissingStopTimes = settings.getValue(section, "CalculateMissingStopTimes", false);
        s.maxDurationIs = settings.getValue(section, "MaxDurationIs", true);
        s.formatFile = settings.getValue(section, "FormatFile", "Default.xml");
        // A job without its own language file takes the caller's default, not the "English.xml"
        // that a new JobSettings starts with.
        s.formatLanguageFile = settings.getValue(section, "FormatLanguageFile", formatLanguageDefault);
        // The fallbacks for a missing title or subtitle key are false, while a new JobSettings
        // starts with true; the stored section decides, not the struct's initial values.
        s.titleSelect = settings.getValue(section, "TitleSelect", false);
        s.subtitleSelect = settings.getValue(section, "SubtitleSelect", false);
        s.descriptionSelect = settings.getValue(section, "DescriptionSelect", false);
        s.xmltvSubtitleMoveIndex = settings.getValue(section, "XMLTVSubtitleMoveIndex", 0);
        s.strictXML = settings.getValue(section, "StrictXML", true);
        s.usePCTimeZone = settings.getValue(section, "UsePCTimeZone", true);
        m_jobs.push_back(std::move(job));
    }
}

void JobList::save(Settings& settings) const
{
    // Old sections go first, since the list may have shrunk: with five stored and three jobs left,
    // Job3 and Job4 would otherwise come back at the next load.
    for (size_t n = 0; settings.sectionExists(sectionName(n)); ++n)
        settings.eraseSection(sectionName(n));
    for (size_t i = 0; i < m_jobs.size(); ++i) {
        const std::string section = sectionName(i);
        const JobRow& row = m_jobs[i].row;
        const JobSettings& s = m_jobs[i].settings;
        settings.setValue(section, "XMLTVData", row.xmltvData);
        settings.setValue(section, "Grabber", row.grabber);
        settings.setValue(section, "Parameters", row.parameters);
        settings.setValue(section, "WorkingDirectory", row.workingDirectory);
        settings.setValue(section, "Timezoneminutes", s.timezoneMinutes);
        settings.setValue(section, "XMLTVEngine", static_cast<int>(s.xmltvEngine));
        settings.setValue(section, "MaxDuration", s.maxDuration);
        settings.setValue(section, "CalculateMissingStopTimes", s.calculateMissingStopTimes);
        settings.setValue(section, "MaxDurationIs", s.maxDurationIs);
        settings.setValue(section, "FormatFile", s.formatFile);
        settings.setValue(section, "FormatLanguageFile", s.formatLanguageFile);
        settings.setValue(section, "TitleSelect", s.titleSelect);
        settings.setValue(section, "SubtitleSelect", s.subtitleSelect);
        settings.setValue(section, "DescriptionSelect", s.descriptionSelect);
        settings.setValue(section, "XMLTVSubtitleMoveIndex", s.xmltvSubtitleMoveIndex);
        settings.setValue(section, "StrictXML", s.strictXML);
        settings.setValue(section, "UsePCTimeZone", s.usePCTimeZone);
    }
}

} // namespace orvex
