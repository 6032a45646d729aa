/*
 * Gathers the maps named in a setting, files and URLs alike, into one ChannelMap. loadChannelMaps
 * splits the setting, finds the local file of each entry (a URL is first downloaded into its cache
 * file), then unpacks, reads and parses that file. A map that is missing or unreadable is logged
 * and the next entry is tried. Maps are merged in the order of the setting, so the number of ids
 * reported as new depends on the maps before.
 */
#include "pairing/ChannelMapSources.h"

#include "core/Folders.h"
#include "core/Worker.h"
#include "grab/DownloadFileThread.h"
#include "platform/Platform.h"
#include "text/UrlText.h"
#include "xmltv/ByteSource.h"
#include "xmltv/Decompress.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

namespace orvex {

namespace {

// Far above any real map (the Rytec map of all satellites unpacks to a few MB); a larger one is refused.
constexpr std::size_t kMaxMapBytes = 256u << 20;

// Compares the scheme without regard to ASCII letter case; an entry with another scheme or none is
// taken for a file path.
bool isUrl(const std::string& entry)
{
    const auto startsWith = [&](const char* prefix) {
        const std::string p(prefix);
        if (entry.size() < p.size())
            return false;
        for (std::size_t i = 0; i < p.size(); ++i)
            if (static_cast<char>(entry[i] >= 'A' && entry[i] <= 'Z' ? entry[i] - 'A' + 'a' : entry[i]) != p[i])
                return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

// Passes the download's lines on to the map's log.
class LogLines final : public IProgressReporter {
public:
    explicit LogLines(const std::function<void(const std::string&)>& log) : m_log(log) {}
    void outputLine(const std::string& text) override
    {
        if (m_log)
            m_log(text);
    }
    void outputCount(std::uint64_t) override {}

private:
    // Held by reference, so the function passed to the constructor must outlive this object.
    const std::function<void(const std::string&)>& m_log;
};

} // namespace

std::vector<std::string> splitChannelMapSetting(const std::string& setting)
{
    std::vector<std::string> entries;
    std::string::size_type from = 0;
    // The <= allows a round with from at the very end, after a closing comma; it yields an empty
    // entry, which is dropped.
    while (from <= setting.size()) {
        const auto comma = setting.find(',', from);
        std::string entry = setting.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        const auto first = entry.find_first_not_of(" \t");
        const auto last = entry.find_last_not_of(" \t");
        if (first != std::string::npos)
            entries.push_back(entry.substr(first, last - first + 1));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    return entries;
}

std::string channelMapCacheFile(const std::string& url, const std::string& dataFolder)
{
    // FNV-1a: a stable name per URL, whatever characters the URL holds.
    std::uint32_t hash = 2166136261u;
    for (const char c : url) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    std::string name;
    const auto query = url.find_first_of("?#");
    const std::string path = url.substr(0, query);
    const auto slash = path.find_last_of('/');
    // Characters outside this set are left out, so the name holds no path separator.
    for (const char c : path.substr(slash == std::string::npos ? 0 : slash + 1))
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
            c == '_')
            name += c;
    // A URL path ending in "/" leaves no name and becomes "map"; ".xz" becomes "map.xz".
    if (name.empty() || name.front() == '.')
        name = "map" + name;
    static const char* const kHex = "0123456789abcdef";
    std::string hex;
    for (int shift = 28; shift >= 0; shift -= 4)
        hex += kHex[(hash >> shift) & 0xF];
    // The hash covers the whole URL, query included, and tells apart URLs whose last path part is
    // the same. dataFolder is joined as it stands, so it must end in a separator.
    return dataFolder + "ChannelMaps/" + name.substr(0, 80) + "-" + hex;
}

bool readChannelMapFile(const std::string& path, std::string& text, std::string* error)
{
    text.clear();
    try {
        auto file = std::make_unique<FileSource>(path);
        // The compression is read from the first bytes, before the source is moved into the
        // unpacker. The file name would not do: a cache file ends in its hash, not in an
        // extension.
        const Compression compression = detectCompression(file->peek(kCompressionMagicSize));
        const std::unique_ptr<ByteSource> source = unpackedSource(compression, std::move(file));
        char buffer[64 * 1024];
        while (const std::size_t n = source->read(buffer, sizeof buffer)) {
            // The limit counts unpacked bytes and is tested before the append, so a small packed
            // file cannot make text grow beyond 256 MB.
            if (text.size() + n > kMaxMapBytes) {
                if (error)
                    *error = "larger than " + std::to_string(kMaxMapBytes >> 20) + " MB";
                text.clear();
                return false;
            }
            text.append(buffer, n);
        }
        return true;
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
        text.clear();
        return false;
    }
}

ChannelMap loadChannelMaps(const std::string& setting, const std::string& dataFolder,
                           const std::function<void(const std::string&)>& log)
{
    // log may be an empty function; the lines are then dropped.
    const auto say = [&](const std::string& line) {
        if (log)
            log(line);
    };
    ChannelMap map;
    for (const std::string& entry : splitChannelMapSetting(setting)) {
        const std::string shown = text::hideUrlPasswords(entry);
        std::string file;
        if (isUrl(entry)) {
            file = channelMapCacheFile(entry, dataFolder);
            // With an error code, a folder that cannot be created does not throw out of the loop.
            std::error_code ec;
            std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
            LogLines lines(log);
            DownloadFileThread download(lines, file, entry);
            const WorkerOutcome outcome = download.runHere();
            // Looked up after the download, so that after a failed one it tells whether there is a
            // file to fall back on.
            const bool kept = platform::fileExists(file);
            if (outcome.m_code != RunError::None) {
                if (!kept) {
                    say("WARNING: Channel map " + shown + " could not be downloaded; it is left out");
                    continue;
                }
                say("WARNING: Channel map " + shown + " could not be downloaded; the copy kept from before is used");
            }
        } else {
            file = expandDataRelative(entry, dataFolder);
            if (!platform::fileExists(file)) {
                say("WARNING: Channel map " + file + " not found; it is left out");
                continue;
            }
        }
        std::string text;
        std::string error;
        if (!readChannelMapFile(file, text, &error)) {
            say(std::string("WARNING: Channel map ")
                    .append(shown)
                    .append(" cannot be read (")
                    .append(error)
                    .append("); it is left out"));
            continue;
        }
        // Ids known from an earlier map do not count as new: when the total goes from 100 to 130
        // the log says 30, though known ids may have gained services as well.
        const std::size_t before = map.idCount();
        int skipped = 0;
        map.addDocument(text, &skipped);
        say("Channel map " + shown + ": " + std::to_string(map.idCount() - before) + " new ids");
        if (skipped > 0)
            say("Channel map " + shown + ": " + std::to_string(skipped) + " malformed line(s) skipped");
    }
    return map;
}

} // namespace orvex
