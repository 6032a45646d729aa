#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace standin {

// A chosen behaviour for the requests that match Key: its path ("/api/version.html") or, when Key holds a "?",
// the beginning of its target ("/?epg_clear"). With Occurrence N > 0 only the N-th matching request is affected.
struct Rule {
    std::string key;
    int occurrence = 0;
    long value = 0;
};

struct Options {
    std::string dataFolder;
    std::string address = "127.0.0.1";
    int port = 8089;
    std::optional<std::string> user; // basic authentication only when set
    std::string password;
    std::uint32_t versionNumber = 18744064; // packed 1.30.3.0
    std::vector<std::string> clients;
    std::vector<Rule> status;  // answer with this HTTP status
    std::vector<Rule> delay;   // wait this many milliseconds before answering
    std::vector<Rule> garbage; // answer with this many bytes of random data
    bool keepPosts = false;
    bool help = false;
};

// Reads the command line; nullopt with error set on a bad one.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
std::string helpText();

// Whether a rule key names a request of this path and raw target (path plus query).
bool keyMatches(const std::string& key, const std::string& path, const std::string& target);

} // namespace standin
