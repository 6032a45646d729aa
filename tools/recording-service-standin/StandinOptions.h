#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace standin {

// A chosen behaviour for the requests that match Key: its path ("/api/version.html") or, when Key holds a "?",
// the beginning of its target ("/?epg_clear"). With Occurrence N > 0 only the N-th matching request is affected.
struct TRule {
    std::string Key;
    int Occurrence = 0;
    long Value = 0;
};

struct TOptions {
    std::string DataFolder;
    std::string Address = "127.0.0.1";
    int Port = 8089;
    std::optional<std::string> User; // basic authentication only when set
    std::string Password;
    std::uint32_t VersionNumber = 18744064; // packed 1.30.3.0
    std::vector<std::string> Clients;
    std::vector<TRule> Status;  // answer with this HTTP status
    std::vector<TRule> Delay;   // wait this many milliseconds before answering
    std::vector<TRule> Garbage; // answer with this many bytes of random data
    bool KeepPosts = false;
    bool Help = false;
};

// Reads the command line; nullopt with error set on a bad one.
std::optional<TOptions> ParseOptions(int argc, char** argv, std::string& error);
std::string HelpText();

// Whether a rule key names a request of this path and raw target (path plus query).
bool KeyMatches(const std::string& key, const std::string& path, const std::string& target);

} // namespace standin
