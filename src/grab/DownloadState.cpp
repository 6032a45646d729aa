/*
 * Keeps the validators of a stored guide in an INI file beside it and prepares the header values
 * and dates that go in. Failures to read or write it come back as an empty state or false, so they
 * never undo a download that has succeeded.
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

std::string DownloadState::fileName(const std::string& guideFile)
{
    return guideFile + ".download";
}

DownloadState DownloadState::load(const std::string& guideFile)
{
    try {
        const Settings ini(fileName(guideFile));
        // The validators are cleaned again because they go into request header lines, where a line
        // break would start another header. The URL is only compared with the job's.
        return {ini.getValue(kSection, "URL", ""), cleanHeaderValue(ini.getValue(kSection, "ETag", "")),
                cleanHeaderValue(ini.getValue(kSection, "LastModified", "")),
                cleanHeaderValue(ini.getValue(kSection, "Stored", ""))};
    } catch (const std::exception&) {
        // A state that cannot be read only costs the next download its condition.
        return {};
    }
}

bool DownloadState::save(const std::string& guideFile, std::string* error) const
{
    try {
        Settings ini(fileName(guideFile));
        // Drops keys left from an earlier state, so that only the four values below remain in the
        // section.
        ini.eraseSection(kSection);
        ini.setValue(kSection, "URL", m_url);
        ini.setValue(kSection, "ETag", m_eTag);
        ini.setValue(kSection, "LastModified", m_lastModified);
        ini.setValue(kSection, "Stored", m_stored);
        return ini.save(error);
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
        return false;
    }
}

void DownloadState::remove(const std::string& guideFile)
{
    std::error_code ignored;
    // The error_code overload does not throw, and a missing file is no error.
    std::filesystem::remove(fileName(guideFile), ignored);
}

std::string cleanHeaderValue(std::string_view value)
{
    value = text::trimBlanks(value);
    const bool control = std::any_of(value.begin(), value.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
    // A value of 513 bytes is dropped, not cut, since a shortened ETag would no longer match the
    // server's.
    if (control || value.size() > kMaxHeaderValue)
        return {};
    return std::string(value);
}

std::string httpDate(std::time_t t)
{
    static constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm utc{};
    if (!gmtime_r(&t, &utc))
        return {};
    char buffer[40];
    // The names come from the tables because strftime would follow the locale. For t = 0, tm_wday
    // 4, tm_mon 0 and tm_year 70 give "Thu, 01 Jan 1970 00:00:00 GMT".
    std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d GMT",
                  kDays.at(static_cast<std::size_t>(utc.tm_wday)), utc.tm_mday,
                  kMonths.at(static_cast<std::size_t>(utc.tm_mon)), utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                  utc.tm_sec);
    return buffer;
}

} // namespace orvex
