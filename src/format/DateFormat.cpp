#include <chrono>
#include <ctime>

#include "format/FormatText.h"
#include "format/InfoManagers.h"
#include "text/Trim.h"
#include "xmltv/XMLTVTime.h"

namespace orvex {

namespace {

// A name of the C library's current LC_TIME locale for one strftime conversion ("%B", "%b", "%A", "%a").
std::string localeName(const char* conversion, int month, int weekday)
{
    std::tm t{};
    t.tm_year = 100;
    t.tm_mon = month - 1;
    t.tm_mday = 1;
    t.tm_wday = weekday;
    char buffer[128];
    const std::size_t n = std::strftime(buffer, sizeof buffer, conversion, &t);
    return std::string(buffer, n);
}

// The locale's date separator, taken from its short date form of 22 November 2001.
std::string localeDateSeparator()
{
    std::tm t{};
    t.tm_year = 101;
    t.tm_mon = 10;
    t.tm_mday = 22;
    char buffer[64];
    const std::size_t n = std::strftime(buffer, sizeof buffer, "%x", &t);
    std::size_t i = 0;
    while (i < n && buffer[i] >= '0' && buffer[i] <= '9')
        ++i;
    std::size_t j = i;
    while (j < n && !(buffer[j] >= '0' && buffer[j] <= '9'))
        ++j;
    return i < n ? std::string(buffer + i, j - i) : std::string("/");
}

void appendNumber(std::string& out, int value, int width)
{
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

// A full date written with the pattern letters d..dddd, m..mmmm, yy, yyyy, "/" and quoted literals.
std::string formatDatePattern(const std::string& pattern, int year, int month, int day)
{
    const std::chrono::year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                          std::chrono::day(static_cast<unsigned>(day))};
    const int weekday = static_cast<int>(std::chrono::weekday(std::chrono::sys_days(ymd)).c_encoding());
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '"' || c == '\'') {
            const std::size_t close = pattern.find(c, i + 1);
            const std::size_t end = close == std::string::npos ? pattern.size() : close;
            out.append(pattern, i + 1, end - i - 1);
            i = close == std::string::npos ? pattern.size() : close + 1;
            continue;
        }
        const char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (lower == 'd' || lower == 'm' || lower == 'y') {
            std::size_t run = 1;
            while (i + run < pattern.size() && (pattern[i + run] == lower || pattern[i + run] == lower - 'a' + 'A'))
                ++run;
            i += run;
            if (lower == 'd') {
                if (run == 1 || run == 2)
                    appendNumber(out, day, static_cast<int>(run));
                else
                    out += localeName(run == 3 ? "%a" : "%A", month, weekday);
            } else if (lower == 'm') {
                if (run == 1 || run == 2)
                    appendNumber(out, month, static_cast<int>(run));
                else
                    out += localeName(run == 3 ? "%b" : "%B", month, weekday);
            } else if (run <= 2) {
                appendNumber(out, year % 100, 2);
            } else {
                appendNumber(out, year, 4);
            }
            continue;
        }
        if (c == '/')
            out += localeDateSeparator();
        else
            out += c;
        ++i;
    }
    return out;
}

bool tryDateField(std::string_view s, int& value)
{
    std::int64_t v = 0;
    if (!tryReadInt64(s, v) || v < 0 || v > 9999)
        return false;
    value = static_cast<int>(v);
    return true;
}

} // namespace

std::string formatXMLTVDate(std::string_view value, const std::string& dateFormat)
{
    const std::string_view s = text::trimSpaceAndControls(value);
    if (s.size() >= 8) {
        int year = 0, month = 0, day = 0;
        DateTime unused = 0;
        if (tryDateField(s.substr(0, 4), year) && tryDateField(s.substr(4, 2), month) &&
            tryDateField(s.substr(6, 2), day) && year >= 1 && tryEncodeDateTime(year, month, day, 0, 0, 0, unused))
            return formatDatePattern(dateFormat, year, month, day);
        return std::string(s);
    }
    if (s.size() == 6) {
        int month = 0;
        if (tryDateField(s.substr(4, 2), month) && month >= 1 && month <= 12)
            return localeName("%B", month, 0) + " " + std::string(s.substr(0, 4));
    }
    return std::string(s);
}

} // namespace orvex
