/*
 * Converts between XMLTV time stamps (yyyymmddhhmm, optional further digits, then a zone) and
 * DateTime values, which count days from 1899-12-30 with the time of day as a fraction. Parsing
 * checks the fields, encodes them, subtracts the zone offset to reach UTC, moves the result to the
 * system's local time and rewrites the text in canonical form, without zone and with seconds 00.
 * Formatting and shifting go through the same decoding and writing steps, so a value and its text
 * agree to the minute. A LocalTimes object, when given, remembers local times already worked out.
 */
#include "xmltv/XMLTVTime.h"

#include <cmath>
#include <ctime>
#include <optional>
#include <string_view>

#include "text/Ascii.h"
#include "text/Trim.h"
#include "xmltv/StringHelpers.h"

namespace orvex {

namespace {

constexpr double kMillisecondsPerDay = 86400000.0;
// Days from 1899-12-30 to 1970-01-01.
constexpr long long kUnixEpochDays = 25569;

bool isLeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1 to 12, as it indexes the table directly.
int daysInMonth(int y, int m)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
long long daysFromCivil(int y, int m, int d)
{
    // Counts years from March, so that a leap day is the last day of its year and needs no special
    // case. For 1970-01-01 y becomes 1969, giving era 4, yoe 369, doy 306 and doe 135080; 4 *
    // 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil, with the same years starting in March. For z = 0 it finds era 4,
// yoe 369, doy 306 and mp 10, which is January 1; the last line adds 1 to the year for January and
// February, giving 1970.
void civilFromDays(long long z, int& y, int& m, int& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads s[from, from+len) as an unsigned decimal number; false on any other character.
bool readNumber(std::string_view s, std::size_t from, std::size_t len, int& out)
{
    // Neither the range nor overflow is checked here: callers make sure that s reaches from + len,
    // and they ask for four digits at most.
    out = 0;
    for (std::size_t i = from; i < from + len; ++i) {
        if (!isDigit(s[i]))
            return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

std::string twoDigits(int v)
{
    return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

void putDigits(char* to, int value, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        to[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

// The canonical text of a value's fields into out.
void writeCanonical(const DateTimeParts& p, std::string& out)
{
    // putDigits keeps only the lowest digits, so year 10000 would come out as 0000; years outside
    // four digits are written through a string instead.
    if (p.year < 0 || p.year > 9999) {
        std::string year = std::to_string(p.year);
        year.insert(0, year.size() < 4 ? 4 - year.size() : 0, '0');
        out = year + twoDigits(p.month) + twoDigits(p.day) + twoDigits(p.hour) + twoDigits(p.minute) + "00";
        return;
    }
    char text[14];
    putDigits(text, p.year, 4);
    putDigits(text + 4, p.month, 2);
    putDigits(text + 6, p.day, 2);
    putDigits(text + 8, p.hour, 2);
    putDigits(text + 10, p.minute, 2);
    text[12] = text[13] = '0';
    out.assign(text, sizeof text);
}

// The offset of the usual zone texts ("+hhmm", "-hhmm", "Z" or "BST" after blanks, or blanks alone), read without building
// strings; nullopt for every other text, which xmltvZoneOffset reads.
std::optional<int> plainZoneOffset(std::string_view zone)
{
    const std::size_t first = zone.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return 0;
    zone.remove_prefix(first);
    if (zone == "Z" || zone == "z")
        return 0;
    if (text::sameText(zone, "BST"))
        return 60;
    // For "+0530" hours is 5 and minutes 30, giving 330; "-0530" gives -330. The length is tested
    // first, so the reads stay inside zone.
    int hours = 0, minutes = 0;
    if (zone.size() != 5 || (zone[0] != '+' && zone[0] != '-') || !readNumber(zone, 1, 2, hours) ||
        !readNumber(zone, 3, 2, minutes) || hours > 23 || minutes > 59)
        return std::nullopt;
    const int total = hours * 60 + minutes;
    return zone[0] == '-' ? -total : total;
}

} // namespace

bool tryEncodeDateTime(int year, int month, int day, int hour, int minute, int second, DateTime& value)
{
    // The month is tested before the day because daysInMonth needs a valid month. On failure value
    // is left as it was.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    const long long days = daysFromCivil(year, month, day) + kUnixEpochDays;
    // The time of day is added forwards even when days is negative, which is how decodeDateTime
    // splits it again. 18:00 adds 0.75.
    value = static_cast<double>(days) + (hour * 3600 + minute * 60 + second) / 86400.0;
    return true;
}

DateTimeParts decodeDateTime(DateTime value)
{
    // Rounds to whole milliseconds before splitting, since most times of day have no exact binary
    // fraction; cutting off instead could turn 12:00 into 11:59.
    const long long ms = std::llround(value * kMillisecondsPerDay);
    long long days = ms / 86400000LL;
    long long msOfDay = ms % 86400000LL;
    // Division rounds towards zero, so a moment before 1899-12-30 gets a negative rest. For ms =
    // -1 the rest becomes 86399999 and the day -1, the last millisecond of the day before.
    if (msOfDay < 0) {
        msOfDay += 86400000LL;
        --days;
    }
    DateTimeParts p;
    civilFromDays(days - kUnixEpochDays, p.year, p.month, p.day);
    p.hour = static_cast<int>(msOfDay / 3600000);
    p.minute = static_cast<int>(msOfDay / 60000 % 60);
    p.second = static_cast<int>(msOfDay / 1000 % 60);
    p.millisecond = static_cast<int>(msOfDay % 1000);
    return p;
}

// Returns the minutes to subtract from a stamp to reach UTC, or raises EConvertError. Blanks are
// dropped wherever they stand and only the first five characters left count, so "+01 00 x" reads
// as "+0100" and gives 60. A text with nothing left means UTC.
int xmltvZoneOffset(const std::string& zoneText)
{
    std::string z;
    for (char c : zoneText)
        if (c != ' ')
            z += c;
    z = std::string(text::trimSpaceAndControls(z).substr(0, 5));

    const std::string upper = text::upperAscii(z);
    if (upper == "Z")
        z = "+0000";
    else if (upper == "BST")
        z = "+0100";
    if (z.empty())
        return 0;

    const auto fail = [&] { return EConvertError("'" + zoneText + "' is not a valid time zone"); };
    if (z.size() < 5)
        throw fail();
    const bool negative = z[0] == '-';
    const std::size_t signLen = (z[0] == '+' || z[0] == '-') ? 1 : 0;
    int hours = 0, minutes = 0;
    if (!readNumber(z, signLen, 3 - signLen, hours) || !readNumber(z, 3, 2, minutes))
        throw fail();
    if (hours > 23 || minutes > 59)
        throw fail();
    const int total = hours * 60 + minutes;
    return negative ? -total : total;
}

namespace {

// The local time of the instant ms milliseconds after 1899-12-30 00:00 UTC; false when the system cannot name it.
bool localFromMilliseconds(long long ms, DateTime& local)
{
    long long secs = ms / 1000;
    long long msRest = ms % 1000;
    // Keeps the milliseconds in 0 to 999 for instants before the start of the day count, by
    // borrowing one second.
    if (msRest < 0) {
        msRest += 1000;
        --secs;
    }
    const std::time_t t = static_cast<std::time_t>(secs - kUnixEpochDays * 86400LL);
    std::tm fields{};
    if (!localtime_r(&t, &fields))
        return false;
    DateTime value = 0;
    // A leap second may be reported as second 60, which tryEncodeDateTime refuses, so it is held
    // at 59.
    if (!tryEncodeDateTime(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min,
                           std::min(fields.tm_sec, 59), value))
        return false;
    local = value + static_cast<double>(msRest) / kMillisecondsPerDay;
    return true;
}

} // namespace

DateTime utcToLocal(DateTime utc)
{
    DateTime local = 0;
    return localFromMilliseconds(std::llround(utc * kMillisecondsPerDay), local) ? local : utc;
}

DateTime LocalTimes::toLocal(DateTime utc)
{
    // The result depends on the instant's milliseconds alone, so they are the key.
    const long long ms = std::llround(utc * kMillisecondsPerDay);
    // The multiplication spreads neighbouring instants over the slots, and the top 8 bits of the
    // product give an index from 0 to 255. Instants that share a slot replace each other, so the
    // stored ms must be compared before the slot is used.
    Slot& slot = m_slots[static_cast<std::size_t>((static_cast<unsigned long long>(ms) * 0x9E3779B97F4A7C15ULL) >> 56)];
    if (slot.known && slot.ms == ms)
        return slot.local;
    DateTime local = 0;
    if (!localFromMilliseconds(ms, local))
        return utc;
    // Stored only after a successful conversion; an instant the system cannot name returns utc and
    // leaves the slot's earlier entry in place.
    slot = {ms, local, true};
    return local;
}

std::string formatXMLTVTime(DateTime value)
{
    std::string text;
    writeCanonical(decodeDateTime(value), text);
    return text;
}

bool parseXMLTVTime(std::string& text, DateTime& value, bool toLocal, LocalTimes* localTimes)
{
    const std::string_view stamp = text::trimSpaceAndControls(text);
    // Twelve characters cover year to minute, which also keeps the fixed reads below inside the
    // stamp.
    if (stamp.size() < 12)
        return false;

    int year, month, day, hour, minute;
    if (!readNumber(stamp, 0, 4, year) || !readNumber(stamp, 4, 2, month) || !readNumber(stamp, 6, 2, day) ||
        !readNumber(stamp, 8, 2, hour) || !readNumber(stamp, 10, 2, minute))
        return false;
    DateTime result = 0;
    if (!tryEncodeDateTime(year, month, day, hour, minute, 0, result))
        return false;

    if (toLocal) {
        // Passes over the seconds and further digits, which do not enter the result. In
        // "20240131183000 +0100" the zone starts at 14, the offset is 60, and 18:30 becomes 17:30
        // UTC.
        std::size_t digits = 0;
        while (digits < stamp.size() && isDigit(stamp[digits]))
            ++digits;
        const std::string_view zone = stamp.substr(digits);
        std::optional<int> offset = plainZoneOffset(zone);
        // Only texts the quick reader does not know take the slower way, which raises an exception
        // for a bad zone; here that becomes a plain false.
        if (!offset) {
            try {
                offset = xmltvZoneOffset(std::string(zone));
            } catch (const EConvertError&) {
                return false;
            }
        }
        const DateTime utc = result - *offset / 1440.0;
        result = localTimes ? localTimes->toLocal(utc) : utcToLocal(utc);
    }
    const DateTimeParts parts = decodeDateTime(result);
    // A zone can move a stamp at the edge of the calendar out of it, where no stamp text can name the time.
    if (toLocal && (parts.year < 1 || parts.year > 9999))
        return false;
    // Both outputs are written only after the last check, so a failed call leaves text and value
    // unchanged. When toLocal is false the zone is not even looked at, and the canonical text
    // drops it.
    value = result;
    writeCanonical(parts, text);
    return true;
}

// The new text is made from value alone, so value must already belong to text. A shift of 90
// minutes adds 0.0625 days; a shift of 0 leaves even a text that is not canonical untouched.
void shiftXMLTVTime(std::string& text, DateTime& value, int minutes)
{
    if (minutes == 0)
        return;
    value += minutes / 1440.0;
    writeCanonical(decodeDateTime(value), text);
}

} // namespace orvex
