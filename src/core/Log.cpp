#include "core/Log.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/AppendFile.h"
#include "text/Ascii.h"

namespace orvex {

namespace {

std::string StampedNow(const std::string& text);

// The only lock shared by the threads of a run: it orders the LOG lines. Lines past the head wait in the tail until
// a line that must be kept, or the end of the run, writes them.
class TLockedStringList {
public:
    explicit TLockedStringList(std::unique_ptr<platform::TAppendFile> file) : FFile(std::move(file)) {}

    // Stamps the text under the lock, so that the stamps of lines from several threads never run backwards.
    void Add(const std::string& text, bool keep, const std::function<void(const std::string&)>& echo)
    {
        std::lock_guard lock(FSection);
        std::string line = StampedNow(text);
        if (FLines.size() < kLogHeadLines && FTail.empty() && FLeftOut == 0) {
            Write(std::move(line), echo);
            return;
        }
        FTail.push_back(std::move(line));
        if (FTail.size() > kLogTailLines) {
            FTail.pop_front();
            ++FLeftOut;
        }
        if (keep)
            Flush(echo);
    }
    // The lines so far in the order the file will have them.
    std::vector<std::string> Lines()
    {
        std::lock_guard lock(FSection);
        std::vector<std::string> lines = FLines;
        if (FLeftOut > 0)
            lines.push_back(StampedNow(LeftOutText(FLeftOut)));
        lines.insert(lines.end(), FTail.begin(), FTail.end());
        return lines;
    }
    void Close(const std::function<void(const std::string&)>& echo)
    {
        std::lock_guard lock(FSection);
        Flush(echo);
    }

private:
    static std::string LeftOutText(std::size_t count)
    {
        return std::to_string(count) + " LOG lines of this run were left out here";
    }
    void Write(std::string line, const std::function<void(const std::string&)>& echo)
    {
        if (echo)
            echo(line);
        if (FFile)
            FFile->Append(line + "\r\n");
        FLines.push_back(std::move(line));
    }
    void Flush(const std::function<void(const std::string&)>& echo)
    {
        if (FLeftOut > 0)
            Write(StampedNow(LeftOutText(std::exchange(FLeftOut, 0))), echo);
        while (!FTail.empty()) {
            Write(std::move(FTail.front()), echo);
            FTail.pop_front();
        }
    }

    std::mutex FSection;
    std::vector<std::string> FLines;
    std::deque<std::string> FTail;
    std::size_t FLeftOut = 0;
    std::unique_ptr<platform::TAppendFile> FFile;
};

std::unique_ptr<TLockedStringList>& Instance()
{
    static std::unique_ptr<TLockedStringList> lines;
    return lines;
}

std::function<void(const std::string&)>& Echo()
{
    static std::function<void(const std::string&)> echo;
    return echo;
}

std::string StampedNow(const std::string& text)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return FormatLogLine(local, text);
}

} // namespace

std::string WithCRLFLineBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void CreateLog(const std::string& fileName, int maxLOGSizeIndex)
{
    std::unique_ptr<platform::TAppendFile> file;
    if (!fileName.empty())
        file = std::make_unique<platform::TAppendFile>(fileName, MaxLogSizeBytes(maxLOGSizeIndex));
    Instance() = std::make_unique<TLockedStringList>(std::move(file));
}

void CreateAppendOnlyLog(const std::string& fileName)
{
    Instance() = std::make_unique<TLockedStringList>(
        std::make_unique<platform::TAppendFile>(fileName, std::numeric_limits<long long>::max()));
}

bool MustKeepLogLine(std::string_view text)
{
    for (const std::string_view marker : {"ERROR", "EXCEPTION", "Fatal Error", "Failed"})
        if (text.find(marker) != std::string_view::npos)
            return true;
    return text.starts_with("OSD ");
}

bool LogExists()
{
    return Instance() != nullptr;
}

void DestroyLog()
{
    Instance().reset();
}

void SetLogEcho(std::function<void(const std::string& line)> echo)
{
    Echo() = std::move(echo);
}

std::string FormatLogLine(const std::tm& t, const std::string& text)
{
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%d-%d-%d %02d:%02d:%02d ", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec);
    return stamp + text;
}

void AddToLog(const std::string& text)
{
    TLockedStringList* lines = Instance().get();
    if (!lines)
        return;
    try {
        lines->Add(WithCRLFLineBreaks(text), MustKeepLogLine(text), Echo());
    } catch (...) {
        // A LOG line that cannot be added must never stop the run.
    }
}

std::vector<std::string> LogLines()
{
    TLockedStringList* lines = Instance().get();
    return lines ? lines->Lines() : std::vector<std::string>{};
}

long long MaxLogSizeBytes(int maxLOGSizeIndex)
{
    static constexpr std::array<long long, 9> kSizesKB = {4, 8, 16, 32, 64, 128, 256, 512, 1024};
    if (maxLOGSizeIndex < 0 || maxLOGSizeIndex >= static_cast<int>(kSizesKB.size()))
        maxLOGSizeIndex = 5;
    return kSizesKB[static_cast<size_t>(maxLOGSizeIndex)] * 1024;
}

void CloseLog()
{
    std::unique_ptr<TLockedStringList> lines = std::move(Instance());
    if (!lines)
        return;
    try {
        lines->Close(Echo());
    } catch (...) {
        // The run is over; lines that cannot be written are lost.
    }
}

std::string PeerTextForLog(std::string_view text, std::size_t maxBytes)
{
    std::string out;
    std::size_t i = 0;
    for (; i < text.size() && out.size() < maxBytes;) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = byte < 0x80                    ? 1
                             : byte >= 0xC2 && byte <= 0xDF ? 2
                             : byte >= 0xE0 && byte <= 0xEF ? 3
                             : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                            : 0;
        for (std::size_t k = 1; k < length; ++k)
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                length = 0;
        if (length == 1 && byte >= 0x20 && byte != 0x7F) {
            out += static_cast<char>(byte);
        } else if (length > 1) {
            out.append(text.substr(i, length));
        } else {
            length = 1;
            text::appendByteEscape(out, byte);
        }
        i += length;
    }
    if (i < text.size())
        out += "... (" + std::to_string(text.size() - i) + " more bytes)";
    return out;
}

} // namespace orvex
