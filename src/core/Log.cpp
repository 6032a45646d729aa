#include "core/Log.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>

#include "platform/Platform.h"

namespace orvex {

namespace {

// The only lock shared by the threads of a run: it orders the LOG lines.
class TLockedStringList {
public:
    void Add(std::string line, const std::function<void(const std::string&)>& echo)
    {
        std::lock_guard lock(FSection);
        if (echo)
            echo(line);
        FLines.push_back(std::move(line));
    }
    std::vector<std::string> Lines()
    {
        std::lock_guard lock(FSection);
        return FLines;
    }

private:
    std::mutex FSection;
    std::vector<std::string> FLines;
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

// Splits file text into lines at CR LF, LF or CR; a UTF-8 byte-order mark at the start is dropped.
std::vector<std::string> SplitLines(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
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

void CreateLog()
{
    Instance() = std::make_unique<TLockedStringList>();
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
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        lines->Add(FormatLogLine(local, WithCRLFLineBreaks(text)), Echo());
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

void SaveLog(const std::string& fileName, int maxLOGSizeIndex)
{
    std::unique_ptr<TLockedStringList> lines = std::move(Instance());
    if (!lines)
        return;
    try {
        std::vector<std::string> all;
        if (const auto existing = platform::ReadWholeFile(fileName);
            existing && static_cast<long long>(existing->size()) < MaxLogSizeBytes(maxLOGSizeIndex))
            all = SplitLines(*existing);
        for (std::string& line : lines->Lines())
            all.push_back(std::move(line));
        std::string text;
        for (const std::string& line : all)
            text += WithCRLFLineBreaks(line) + "\r\n";
        platform::WriteFileAtomically(fileName, text);
    } catch (...) {
        // Errors while writing the LOG are ignored by design: the run is over.
    }
}

} // namespace orvex
