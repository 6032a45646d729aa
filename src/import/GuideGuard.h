#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvex {

// How many programmes the last successful import of each XMLTV file delivered, kept in the data folder so that a
// guide that suddenly shrinks can be told from a normal one.
class TImportHistory {
public:
    // A line of the file that does not read as "<count>\t<file>", with its number counted from 1.
    struct TUnreadableLine {
        std::size_t Number = 0;
        std::string Text;
    };

    // An absent or unreadable file gives an empty history. Each line is read with the blanks, tabs and CR around it
    // and the blanks around its two fields taken off; empty lines are skipped, other lines that do not read as
    // "<count>\t<file>" are skipped and kept in UnreadableLines.
    static TImportHistory Load(const std::string& historyFile);
    // Written atomically; false with *error when the file cannot be written.
    bool Save(const std::string& historyFile, std::string* error) const;

    std::optional<std::uint64_t> Delivered(const std::string& xmltvFile) const;
    void SetDelivered(const std::string& xmltvFile, std::uint64_t count);
    const std::vector<TUnreadableLine>& UnreadableLines() const { return FUnreadable; }

private:
    std::map<std::string, std::uint64_t> FDelivered;
    std::vector<TUnreadableLine> FUnreadable;
};

// Name of the history file in the data folder.
inline constexpr const char ImportHistoryFileName[] = "ImportHistory.txt";

struct TGuideVerdict {
    bool Refused = false;
    // Why the guide was refused, with both counts; empty when it passes.
    std::string Reason;
};

// Judges a guide before the old EPG is deleted: no paired programme at all, or fewer than sharePercent % of what the
// last successful import of the same file delivered, refuses it. A share of 0 lets every guide through.
TGuideVerdict JudgeGuide(std::uint64_t pairedProgrammes, std::optional<std::uint64_t> lastDelivered, int sharePercent);

} // namespace orvex
