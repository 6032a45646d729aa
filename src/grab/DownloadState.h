#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

namespace orvex {

// What a download remembers of the guide it stored, in a small INI file beside the guide, so that the next download
// of the same URL can ask the server whether the guide has changed since.
struct TDownloadState {
    std::string URL; // the job's URL, its password hidden
    std::string ETag;
    std::string LastModified; // as the server sent it
    std::string Stored;       // when the guide was stored, as an HTTP date

    bool HasValidators() const { return !ETag.empty() || !LastModified.empty(); }

    // "<guide file>.download"
    static std::string FileName(const std::string& guideFile);
    // The state beside guideFile; empty when there is none or it cannot be read. Values are cleaned as they load.
    static TDownloadState Load(const std::string& guideFile);
    // Replaces the state file atomically; false with *error when it cannot be written.
    bool Save(const std::string& guideFile, std::string* error) const;
    static void Remove(const std::string& guideFile);
};

// Longest header value that is stored and sent back.
inline constexpr std::size_t kMaxHeaderValue = 512;

// A header value from a server, fit to be stored and sent back: without the blanks around it; empty when it holds a
// control character (a line break included) or is longer than kMaxHeaderValue.
std::string CleanHeaderValue(std::string_view value);

// t as an HTTP date, "Sun, 06 Nov 1994 08:49:37 GMT", whatever the locale.
std::string HttpDate(std::time_t t);

} // namespace orvex
