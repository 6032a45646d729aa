/*
 * Stores what a download needs for a conditional request as one INI section beside the guide, and
 * prepares the strings that go into it. Load and Save share the section and its four keys, and
 * both turn standard exceptions into a plain result, so the caller gets an empty state or false.
 * The header values are cleaned on loading, while Save writes the fields exactly as they stand.
 */
#include "grab/DownloadState.h"

#include "core/Settings.h"
#include "text/Trim.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace orvex {

namespace {

constexpr const char* kSection = "Download";

} // namespace

std::string TDownloadState::FileName(const std::string& guideFile)
{
    return guideFile + ".download";
}

TDownloadState TDownloadState::Load(const std::string& guideFile)
{
    try {
        const TSettings ini(FileName(guideFile));
        return {ini.GetValue(kSection, "URL", ""), CleanHeaderValue(ini.GetValue(kSection, "ETag", "")),
                CleanHeaderValue(ini.GetValue(kSection, "LastModified", "")),
                CleanHeaderValue(ini.GetValue(kSection, "Stored", ""))};
    } catch (const std::exception&) {
        // A state that cannot be read only costs the next download its condition.
        return {};
    }
}

bool TDownloadState::Save(const std::string& guideFile, std::string* error) const
{
    try {
        TSettings ini(FileName(guideFile));
        // Clears what an earlier save left in the section before the four keys are set.
        ini.EraseSection(kSection);
        ini.SetValue(kSection, "URL", URL);
        ini.SetValue(kSection, "ETag", ETag);
        ini.SetValue(kSection, "LastModified", LastModified);
        ini.SetValue(kSection, "Stored", Stored);
        return ini.Save(error);
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
        return false;
    }
}

void TDownloadState::Remove(const std::string& guideFile)
{
    std::error_code ignored;
    // With the error_code form a missing file is no error, and a failed removal goes unreported
    // instead of throwing.
    std::filesystem::remove(FileName(guideFile), ignored);
}

std::string CleanHeaderValue(std::string_view value)
{
    value = text::TrimBlanks(value);
    const bool control = std::any_of(value.begin(), value.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
    // Measured after trimming: 512 bytes pass, 513 give an empty value. It is not cut short,
    // because a shortened ETag would no longer match.
    if (control || value.size() > kMaxHeaderValue)
        return {};
    return std::string(value);
}

std::string HttpDate(std::time_t t)
{
    static constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm utc{};
    // gmtime_r returns null when the year does not fit its field.
    if (!gmtime_r(&t, &utc))
        return {};
    char buffer[40];
    // tm_year counts from 1900, so 94 prints as 1994, while tm_mon and tm_wday start at 0 and
    // index the tables directly.
    std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d GMT",
                  kDays.at(static_cast<std::size_t>(utc.tm_wday)), utc.tm_mday,
                  kMonths.at(static_cast<std::size_t>(utc.tm_mon)), utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                  utc.tm_sec);
    return buffer;
}

} // namespace orvex
