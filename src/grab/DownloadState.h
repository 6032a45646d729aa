#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

namespace orvex {

// What a download remembers of the guide it stored, in a small INI file beside the guide, so that the next download
// of the same URL can ask the server whether the guide has changed since.
struct DownloadState {
    std::string m_url; // the job's URL, its password hidden
    std::string m_eTag;
    std::string m_lastModified; // as the server sent it
    std::string m_stored;       // when the guide was stored, as an HTTP date

    bool hasValidators() const { return !m_eTag.empty() || !m_lastModified.empty(); }

    // "<guide file>.download"
    static std::string fileName(const std::string& guideFile);
    // The state beside guideFile; empty when there is none or it cannot be read. Values are cleaned as they load.
    static DownloadState load(const std::string& guideFile);
    // Replaces the state file atomically; false with *error when it cannot be written.
    bool save(const std::string& guideFile, std::string* error) const;
    static void remove(const std::string& guideFile);
};

// Longest header value that is stored and sent back.
inline constexpr std::size_t kMaxHeaderValue = 512;

// A header value from a server, fit to be stored and sent back: without the blanks around it; empty when it holds a
// control character (a line break included) or is longer than kMaxHeaderValue.
std::string cleanHeaderValue(std::string_view value);

// t as an HTTP date, "Sun, 06 Nov 1994 08:49:37 GMT", whatever the locale.
std::string httpDate(std::time_t t);

} // namespace orvex
