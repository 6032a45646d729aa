/*
 * Collects the LOG lines of a run in memory and passes each to an optional echo and file. addToLog
 * normalises the line breaks, decides whether the line must be kept, and hands it to the one
 * LockedStringList, which writes it at once or holds it in the tail. A kept line or closeLog
 * flushes the tail. The list's mutex guards its contents but not the pointer to it, so creating,
 * closing or destroying the LOG must not overlap with logging on another thread.
 */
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

std::string stampedNow(const std::string& text);

// The only lock shared by the threads of a run: it orders the LOG lines. Lines past the head wait in the tail until
// a line that must be kept, or the end of the run, writes them.
class LockedStringList {
public:
    explicit LockedStringList(std::unique_ptr<platform::AppendFile> file) : m_file(std::move(file)) {}

    // Stamps the text under the lock, so that the stamps of lines from several threads never run backwards.
    void add(const std::string& text, bool keep, const std::function<void(const std::string&)>& echo)
    {
        std::lock_guard lock(m_section);
        std::string line = stampedNow(text);
        // True only for the first 5000 lines. A later flush makes m_lines longer still, so the
        // list never returns to writing directly.
        if (m_lines.size() < kLogHeadLines && m_tail.empty() && m_leftOut == 0) {
            write(std::move(line), echo);
            return;
        }
        m_tail.push_back(std::move(line));
        if (m_tail.size() > kLogTailLines) {
            m_tail.pop_front();
            ++m_leftOut;
        }
        // The new line is already last in the tail, so the flush writes its context first and then
        // the line itself.
        if (keep)
            flush(echo);
    }
    // The lines so far in the order the file will have them.
    std::vector<std::string> lines()
    {
        std::lock_guard lock(m_section);
        std::vector<std::string> lines = m_lines;
        // The count is shown but not reset, as nothing is written here; a later flush still
        // reports it.
        if (m_leftOut > 0)
            lines.push_back(stampedNow(leftOutText(m_leftOut)));
        lines.insert(lines.end(), m_tail.begin(), m_tail.end());
        return lines;
    }
    void close(const std::function<void(const std::string&)>& echo)
    {
        std::lock_guard lock(m_section);
        flush(echo);
    }

private:
    static std::string leftOutText(std::size_t count)
    {
        return std::to_string(count) + " LOG lines of this run were left out here";
    }
    // The caller must hold m_section. The echo runs under that lock too, so it must not call
    // addToLog or logLines, which would lock the same mutex again. The line is moved into m_lines
    // last because the echo and the file need it before.
    void write(std::string line, const std::function<void(const std::string&)>& echo)
    {
        if (echo)
            echo(line);
        if (m_file)
            m_file->append(line + "\r\n");
        m_lines.push_back(std::move(line));
    }
    void flush(const std::function<void(const std::string&)>& echo)
    {
        // The count is fetched and zeroed in one step, so the next note counts only lines dropped
        // after this flush. The note goes before the tail, where the dropped lines would have
        // stood.
        if (m_leftOut > 0)
            write(stampedNow(leftOutText(std::exchange(m_leftOut, 0))), echo);
        while (!m_tail.empty()) {
            write(std::move(m_tail.front()), echo);
            m_tail.pop_front();
        }
    }

    std::mutex m_section;
    std::vector<std::string> m_lines;
    std::deque<std::string> m_tail;
    std::size_t m_leftOut = 0;
    std::unique_ptr<platform::AppendFile> m_file;
};

std::unique_ptr<LockedStringList>& instance()
{
    static std::unique_ptr<LockedStringList> lines;
    return lines;
}

// Kept apart from the list, so an echo set before createLog, or between two LOGs, stays in force.
std::function<void(const std::string&)>& echo()
{
    static std::function<void(const std::string&)> echo;
    return echo;
}

std::string stampedNow(const std::string& text)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return formatLogLine(local, text);
}

} // namespace

std::string withCRLFLineBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
            // A CR takes a directly following LF with it, so CR LF gives one break, while LF CR
            // gives two.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void createLog(const std::string& fileName, int maxLOGSizeIndex)
{
    // Without a file name the pointer stays null and write skips the file, so the lines live in
    // memory only.
    std::unique_ptr<platform::AppendFile> file;
    if (!fileName.empty())
        file = std::make_unique<platform::AppendFile>(fileName, maxLogSizeBytes(maxLOGSizeIndex));
    instance() = std::make_unique<LockedStringList>(std::move(file));
}

void createAppendOnlyLog(const std::string& fileName)
{
    // With the largest possible limit, the size rule that empties a full LOG cannot apply.
    instance() = std::make_unique<LockedStringList>(
        std::make_unique<platform::AppendFile>(fileName, std::numeric_limits<long long>::max()));
}

// The search is case-sensitive: "Failed" counts, "failed" does not. The text must come without its
// time stamp, or the "OSD " test at the start could not match.
bool mustKeepLogLine(std::string_view text)
{
    for (const std::string_view marker : {"ERROR", "EXCEPTION", "Fatal Error", "Failed"})
        if (text.find(marker) != std::string_view::npos)
            return true;
    return text.starts_with("OSD ");
}

bool logExists()
{
    return instance() != nullptr;
}

void destroyLog()
{
    instance().reset();
}

void setLogEcho(std::function<void(const std::string& line)> echoValue)
{
    echo() = std::move(echoValue);
}

std::string formatLogLine(const std::tm& t, const std::string& text)
{
    char stamp[64];
    // tm_year counts from 1900 and tm_mon from 0, hence the additions.
    std::snprintf(stamp, sizeof stamp, "%d-%d-%d %02d:%02d:%02d ", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec);
    return stamp + text;
}

void addToLog(const std::string& text)
{
    LockedStringList* lines = instance().get();
    if (!lines)
        return;
    try {
        lines->add(withCRLFLineBreaks(text), mustKeepLogLine(text), echo());
    } catch (...) {
        // A LOG line that cannot be added must never stop the run.
    }
}

std::vector<std::string> logLines()
{
    LockedStringList* lines = instance().get();
    return lines ? lines->lines() : std::vector<std::string>{};
}

long long maxLogSizeBytes(int maxLOGSizeIndex)
{
    static constexpr std::array<long long, 9> kSizesKB = {4, 8, 16, 32, 64, 128, 256, 512, 1024};
    if (maxLOGSizeIndex < 0 || maxLOGSizeIndex >= static_cast<int>(kSizesKB.size()))
        maxLOGSizeIndex = 5;
    // Index 5, also used for an index out of range, gives 128 * 1024 = 131072 bytes.
    return kSizesKB[static_cast<size_t>(maxLOGSizeIndex)] * 1024;
}

void closeLog()
{
    // Taking the list out first leaves no LOG behind even if the flush throws; the file is closed
    // when this local goes out of scope.
    std::unique_ptr<LockedStringList> lines = std::move(instance());
    if (!lines)
        return;
    try {
        lines->close(echo());
    } catch (...) {
        // The run is over; lines that cannot be written are lost.
    }
}

std::string peerTextForLog(std::string_view text, std::size_t maxBytes)
{
    std::string out;
    std::size_t i = 0;
    // The limit is tested against the output before each step, so a last sequence or escape may
    // pass it by up to three bytes.
    for (; i < text.size() && out.size() < maxBytes;) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the sequence; 0 marks a byte that cannot start one,
        // such as a stray 0x82.
        std::size_t length = byte < 0x80                    ? 1
                             : byte >= 0xC2 && byte <= 0xDF ? 2
                             : byte >= 0xE0 && byte <= 0xEF ? 3
                             : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                            : 0;
        // A missing or wrong continuation byte sets length to 0, which also ends the loop. Then
        // only the lead byte is escaped and the next byte is judged afresh.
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
    // The note counts input bytes: 1500 plain letters with a limit of 1000 end in "... (500 more
    // bytes)".
    if (i < text.size())
        out += "... (" + std::to_string(text.size() - i) + " more bytes)";
    return out;
}

} // namespace orvex
