#pragma once

#include <array>
#include <string>

namespace orvex {

// Days since 1899-12-30 00:00, the time of day as the fraction. A duration is the difference of two values.
using DateTime = double;

struct DateTimeParts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

// False for a date or time that does not exist (month 13, 31 April, hour 24, ...).
bool tryEncodeDateTime(int year, int month, int day, int hour, int minute, int second, DateTime& value);
// The calendar fields of a value, rounded to the millisecond.
DateTimeParts decodeDateTime(DateTime value);

// Remembers the local times of instants converted before, so that an instant that is one programme's stop and the
// next one's start is converted once. For as long as the process's time zone stays as it is (one file's import).
class LocalTimes {
public:
    // utcToLocal(utc).
    DateTime toLocal(DateTime utc);

private:
    struct Slot {
        long long ms;
        DateTime local;
        bool known;
    };
    std::array<Slot, 256> m_slots{};
};

// Parses an XMLTV time stamp (YYYYMMDDhhmm[ss] [zone]). On success text becomes the canonical time text of the
// result and value is set; on failure returns false and leaves text as it was. With toLocal the stamp's zone is
// honoured and the result is local time; without it the clock digits are taken as they stand. Never raises.
// localTimes, when given, converts to local time.
bool parseXMLTVTime(std::string& text, DateTime& value, bool toLocal, LocalTimes* localTimes = nullptr);
// Minutes by which a stamp's zone text ("+0100", "-0330", "Z", "BST", "" = UTC) is ahead of UTC.
// Raises EConvertError on text it cannot read.
int xmltvZoneOffset(const std::string& zoneText);
// Converts a UTC value to local time with the process time zone's rule at that instant.
DateTime utcToLocal(DateTime utc);
// The canonical 14-character time text: year, month, day, hour, minute, then "00".
std::string formatXMLTVTime(DateTime value);
// Adds minutes to value and rewrites text canonically; minutes 0 changes nothing, not even the text.
void shiftXMLTVTime(std::string& text, DateTime& value, int minutes);

} // namespace orvex
