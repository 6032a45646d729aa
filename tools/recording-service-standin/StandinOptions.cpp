/*
 * Reads the command line into an Options value and decides which requests a rule's key matches.
 * parseOptions walks the arguments once; two lambdas fetch an option's value and add a rule, and
 * the branches report failure through ok, so one place after the chain words the error for a
 * missing or bad value. Any error ends the parse with nullopt and drops what was read up to then.
 * keyMatches serves later, when requests are compared with the keys that parseRule accepted.
 */
#include "StandinOptions.h"

#include <charconv>

namespace standin {

namespace {

// The whole text must be a number: 80x stops at the x, and empty or overflowing text sets ec. A
// minus sign is accepted, so a caller that needs a range checks it.
bool readNumber(const std::string& text, long& value)
{
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// "KEY[#N]=VALUE"
bool parseRule(const std::string& text, Rule& rule)
{
    // The last equal sign splits, as a key may hold one itself: /?epg_clear=1#2=503 gives key
    // /?epg_clear=1, occurrence 2 and value 503.
    const auto equal = text.rfind('=');
    if (equal == std::string::npos || text.empty() || text[0] != '/')
        return false;
    std::string key = text.substr(0, equal);
    if (!readNumber(text.substr(equal + 1), rule.value))
        return false;
    const auto hash = key.rfind('#');
    if (hash != std::string::npos) {
        long occurrence = 0;
        // 0 is refused because in a Rule it stands for no limit.
        if (!readNumber(key.substr(hash + 1), occurrence) || occurrence < 1)
            return false;
        rule.occurrence = static_cast<int>(occurrence);
        key.resize(hash);
    }
    rule.key = key;
    return true;
}

// Empty parts are left out: A,,B, gives A and B. After a trailing comma from equals the size,
// which find and substr still accept.
std::vector<std::string> splitComma(const std::string& text)
{
    std::vector<std::string> parts;
    std::string::size_type from = 0;
    while (from <= text.size()) {
        const auto comma = text.find(',', from);
        const std::string part = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        if (!part.empty())
            parts.push_back(part);
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    return parts;
}

} // namespace

std::string helpText()
{
    // The defaults named in this text are copies of those in Options; change both together.
    // 18744064 is (1 << 24) + (30 << 16) + (3 << 8), hence 1.30.3.0.
    return R"(recording-service-standin: a stand-in for the DVBViewer Recording Service's HTTP interface.

Usage: recording-service-standin --data FOLDER [options]

  --data FOLDER            where the record of requests and stored programmes is written (created if needed)
  --address ADDRESS        address to listen on (default 127.0.0.1)
  --port PORT              port to listen on (default 8089); 0 picks a free port.
                           The port in use is always printed as the first line on standard output.
  --user NAME              require basic authentication with this user (none when not given)
  --password TEXT          the password of --user (default empty)
  --version-number N       packed version announced by api/version.html (default 18744064 = 1.30.3.0)
  --clients A,B,...        client names listed by api/dvbcommand.html
  --status KEY[#N]=CODE    answer matching requests with this HTTP status (4xx/5xx: without doing the request's
                           work; 2xx/3xx: after doing it, 3xx with "Location: /")
  --delay KEY[#N]=MS       wait MS milliseconds before answering matching requests
  --garbage KEY[#N]=BYTES  answer matching requests with BYTES bytes of random data instead of their page
  --keep-posts             also keep the raw body of every EPG upload as posts/NNNN.body
  --help                   show this text

KEY is a request path such as /api/version.html or /cgi-bin/EPGimport, or, when it holds a "?", the beginning
of the request target such as /?epg_clear. #N limits the rule to the N-th matching request (counting from 1).
Stop the stand-in with SIGINT or SIGTERM. See README.md for the record format.
)";
}

bool keyMatches(const std::string& key, const std::string& path, const std::string& target)
{
    // Such a key is a prefix: /?epg_clear also matches /?epg_clear=1. A key without a query must
    // equal the path, whatever query the request carries.
    if (key.find('?') != std::string::npos)
        return target.compare(0, key.size(), key) == 0;
    return key == path;
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on, so the loop does not take the value for an option. The next argument is used
        // whatever it looks like: --user --port makes --port the user name.
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc)
                return std::nullopt;
            return std::string(argv[++i]);
        };
        // A repeated rule option adds to the list in command-line order, while a repeated single
        // value replaces the earlier one.
        const auto rule = [&](std::vector<Rule>& rules) {
            const auto text = value();
            Rule r;
            if (!text || !parseRule(*text, r))
                return false;
            rules.push_back(r);
            return true;
        };
        bool ok = true;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so a bad option further on still fails the call; help only lifts
            // the need for --data.
            options.help = true;
        } else if (arg == "--keep-posts") {
            options.keepPosts = true;
        } else if (arg == "--data") {
            const auto v = value();
            ok = v && !v->empty();
            if (ok)
                options.dataFolder = *v;
        } else if (arg == "--address") {
            const auto v = value();
            ok = v.has_value();
            if (ok)
                options.address = *v;
        } else if (arg == "--port") {
            const auto v = value();
            long port = 0;
            ok = v && readNumber(*v, port) && port >= 0 && port <= 65535;
            options.port = static_cast<int>(port);
        } else if (arg == "--user") {
            const auto v = value();
            ok = v.has_value();
            if (ok)
                options.user = *v;
        } else if (arg == "--password") {
            const auto v = value();
            ok = v.has_value();
            if (ok)
                options.password = *v;
        } else if (arg == "--version-number") {
            const auto v = value();
            long number = 0;
            // The upper bound is the largest 32-bit value, so the cast below keeps the number
            // unchanged.
            ok = v && readNumber(*v, number) && number >= 0 && number <= 0xFFFFFFFFL;
            options.versionNumber = static_cast<std::uint32_t>(number);
        } else if (arg == "--clients") {
            const auto v = value();
            ok = v.has_value();
            if (ok)
                options.clients = splitComma(*v);
        } else if (arg == "--status") {
            ok = rule(options.status);
        } else if (arg == "--delay") {
            ok = rule(options.delay);
        } else if (arg == "--garbage") {
            ok = rule(options.garbage);
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        if (!ok) {
            error = "missing or bad value for " + arg;
            return std::nullopt;
        }
    }
    if (!options.help && options.dataFolder.empty()) {
        error = "--data FOLDER is required";
        return std::nullopt;
    }
    return options;
}

} // namespace standin
