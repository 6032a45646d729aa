#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvex {

// How a stored count was taken. Older versions stored the programmes of paired channels with usable times, counted
// before the daily windows dropped theirs; the current version stores what was really delivered.
enum class CountKind { Delivered, BeforeWindows };

struct LastImport {
    std::uint64_t count = 0;
    CountKind kind = CountKind::Delivered;
};

// The first line of a history that holds delivered counts, and the line that starts the counts an older version left
// behind. An older reader skips both as unreadable lines.
inline constexpr const char kDeliveredCountsHeader[] = "# Programmes delivered by the last successful import";
inline constexpr const char kBeforeWindowsCountsHeader[] = "# Programmes counted before daily windows (older version)";

// How many programmes the last successful import of each XMLTV file delivered, kept in the data folder so that a
// guide that suddenly shrinks can be told from a normal one. A file without kDeliveredCountsHeader was written by an
// older version: its counts are kept as CountKind::BeforeWindows, and written back under kBeforeWindowsCountsHeader
// until an import of the same file replaces them.
class ImportHistory {
public:
    // A line of the file that does not read as "<count>\t<file>", with its number counted from 1.
    struct UnreadableLine {
        std::size_t number = 0;
        std::string text;
    };

    // An absent or unreadable file gives an empty history. Each line is read with the blanks, tabs and CR around it
    // and the blanks around its two fields taken off; empty lines are skipped, other lines that do not read as
    // "<count>\t<file>" are skipped and kept in UnreadableLines. The two header lines set the kind of the counts
    // below them.
    static ImportHistory load(const std::string& historyFile);
    // Written atomically; false with *error when the file cannot be written.
    bool save(const std::string& historyFile, std::string* error) const;

    std::optional<LastImport> last(const std::string& xmltvFile) const;
    void setDelivered(const std::string& xmltvFile, std::uint64_t count);
    const std::vector<UnreadableLine>& unreadableLines() const { return m_unreadable; }

private:
    std::map<std::string, LastImport> m_delivered;
    std::vector<UnreadableLine> m_unreadable;
};

// Name of the history file in the data folder.
inline constexpr const char kImportHistoryFileName[] = "ImportHistory.txt";

struct GuideVerdict {
    bool refused = false;
    // Why the guide was refused, with both counts; empty when it passes.
    std::string reason;
};

// What staging counted of one file: the programmes that will be delivered, and the programmes of paired channels with
// usable times before the daily windows dropped theirs (the measure of CountKind::BeforeWindows). Delivered and
// BeforeWindows count one per programme and pair; the programmes of paired channels dropped before any pair was
// looked at count once each.
struct StagedCounts {
    std::uint64_t delivered = 0;
    std::uint64_t beforeWindows = 0;
    std::uint64_t withoutStart = 0;
    // Missing or unreadable stop, or one that could not be calculated.
    std::uint64_t withoutStop = 0;
};

// The count of this run that is measured like last.
std::uint64_t comparableCount(const StagedCounts& staged, const std::optional<LastImport>& last);

// Judges a guide before the old EPG is deleted: no programme to deliver at all, or fewer than sharePercent % of what
// the last successful import of the same file counted (compared on the same measure), refuses it. A share of 0 lets
// every guide through.
GuideVerdict judgeGuide(const StagedCounts& staged, const std::optional<LastImport>& last, int sharePercent);

} // namespace orvex
