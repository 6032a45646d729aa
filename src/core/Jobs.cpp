/*
 * Moves the job list between memory and the numbered settings sections Job0, Job1 and so on. A
 * job's position in the vector is its section number, so removing or reordering jobs renumbers the
 * sections at the next Save. Load and Save both take the first missing number as the end, so the
 * sections have to stay contiguous. The two also share one set of key names, and a key changed in
 * one has to change in the other.
 */
#include "core/Jobs.h"

#include "core/Folders.h"
#include "core/Settings.h"
#include "core/StrStrings.h"

namespace orvex {

namespace {

std::string SectionName(size_t index)
{
    return "Job" + std::to_string(index);
}

} // namespace

bool IsDownloadURL(const std::string& grabber)
{
    // The colon and slashes are part of the match, so a program called "httpget" is not taken for
    // a download.
    const auto startsWith = [&](std::string_view scheme) {
        return grabber.size() >= scheme.size() && SameText(std::string_view(grabber).substr(0, scheme.size()), scheme);
    };
    return startsWith("http://") || startsWith("https://");
}

bool TJobList::HasXMLTVJobs() const
{
    for (const TJob& job : Jobs)
        if (!job.Row.XMLTVData.empty())
            return true;
    return false;
}

bool TJobList::HasGrabbers() const
{
    for (const TJob& job : Jobs)
        if (!job.Row.Grabber.empty())
            return true;
    return false;
}

void TJobList::Load(const TSettings& settings, const std::string& formatLanguageDefault)
{
    // A reload replaces the list; without this the sections would be appended to the jobs already
    // there.
    Jobs.clear();
    for (size_t n = 0;; ++n) {
        const std::string section = SectionName(n);
        // With Job0, Job1 and Job3 stored, the loop ends at n = 2 and Job3 is not read.
        if (!settings.SectionExists(section))
            break;
        TJob job;
        TJobRow& row = job.Row;
        // Paths stored in absolute form below the data folder are shortened on the way in, while
        // Parameters and WorkingDirectory are taken as stored.
        row.XMLTVData = MakeDataRelative(settings.GetValue(section, "XMLTVData", ""));
        row.Grabber = MakeDataRelative(settings.GetValue(section, "Grabber", ""));
        row.Parameters = settings.GetValue(section, "Parameters", "");
        row.WorkingDirectory = settings.GetValue(section, "WorkingDirectory", "");
        TJobSettings& s = job.Settings;
        s.TimezoneMinutes = settings.GetValue(section, "Timezoneminutes", 0);
        const int engine = settings.GetValue(section, "XMLTVEngine", 2);
        // The range is checked before the cast so that the enum holds a declared value; a stored 7
        // or -1 gives xeOXml, the same as a missing key.
        s.XMLTVEngine = (engine >= 0 && engine <= 2) ? static_cast<TXMLTVEngine>(engine) : TXMLTVEngine::xeOXml;
        s.MaxDuration = settings.GetValue(section, "MaxDuration", 180);
        s.CalculateMissingStopTimes = settings.GetValue(section, "CalculateMissingStopTimes", false);
        s.MaxDurationIs = settings.GetValue(section, "MaxDurationIs", true);
        s.FormatFile = settings.GetValue(section, "FormatFile", "Default.xml");
        s.FormatLanguageFile = settings.GetValue(section, "FormatLanguageFile", formatLanguageDefault);
        // For a missing key TitleSelect and SubtitleSelect read as false here, although a new
        // TJobSettings starts with true.
        s.TitleSelect = settings.GetValue(section, "TitleSelect", false);
        s.SubtitleSelect = settings.GetValue(section, "SubtitleSelect", false);
        s.DescriptionSelect = settings.GetValue(section, "DescriptionSelect", false);
        s.XMLTVSubtitleMoveIndex = settings.GetValue(section, "XMLTVSubtitleMoveIndex", 0);
        s.StrictXML = settings.GetValue(section, "StrictXML", true);
        s.UsePCTimeZone = settings.GetValue(section, "UsePCTimeZone", true);
        Jobs.push_back(std::move(job));
    }
}

void TJobList::Save(TSettings& settings) const
{
    // The old sections go first: saving two jobs over Job0 to Job4 would otherwise leave Job2 to
    // Job4 behind, and the next Load would read them as jobs.
    for (size_t n = 0; settings.SectionExists(SectionName(n)); ++n)
        settings.EraseSection(SectionName(n));
    for (size_t i = 0; i < Jobs.size(); ++i) {
        const std::string section = SectionName(i);
        const TJobRow& row = Jobs[i].Row;
        const TJobSettings& s = Jobs[i].Settings;
        settings.SetValue(section, "XMLTVData", row.XMLTVData);
        settings.SetValue(section, "Grabber", row.Grabber);
        settings.SetValue(section, "Parameters", row.Parameters);
        settings.SetValue(section, "WorkingDirectory", row.WorkingDirectory);
        settings.SetValue(section, "Timezoneminutes", s.TimezoneMinutes);
        // The engine is stored as its enum number and cast back by Load, so renumbering
        // TXMLTVEngine would change the meaning of stored jobs.
        settings.SetValue(section, "XMLTVEngine", static_cast<int>(s.XMLTVEngine));
        settings.SetValue(section, "MaxDuration", s.MaxDuration);
        settings.SetValue(section, "CalculateMissingStopTimes", s.CalculateMissingStopTimes);
        settings.SetValue(section, "MaxDurationIs", s.MaxDurationIs);
        settings.SetValue(section, "FormatFile", s.FormatFile);
        settings.SetValue(section, "FormatLanguageFile", s.FormatLanguageFile);
        settings.SetValue(section, "TitleSelect", s.TitleSelect);
        settings.SetValue(section, "SubtitleSelect", s.SubtitleSelect);
        settings.SetValue(section, "DescriptionSelect", s.DescriptionSelect);
        settings.SetValue(section, "XMLTVSubtitleMoveIndex", s.XMLTVSubtitleMoveIndex);
        settings.SetValue(section, "StrictXML", s.StrictXML);
        settings.SetValue(section, "UsePCTimeZone", s.UsePCTimeZone);
    }
}

} // namespace orvex
