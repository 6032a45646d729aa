/*
 * Collects event lines in one string and appends them to a file. begin(), field() and end() extend
 * the same pending line, and write() runs that sequence over a ready list of fields. A line must
 * be closed with end() before flush(), or its first half reaches the file alone.
 */
#include "StandinRecord.h"

#include "common/EscapedField.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace standin {

std::string escapeValue(const std::string& value)
{
    std::string out;
    out.reserve(value.size());
    appendEscapedField(out, value);
    return out;
}

std::string dateTimeText(double dateTime)
{
    if (!std::isfinite(dateTime))
        return "invalid";
    // Whole seconds since 1899-12-30 00:00, then the civil date of the day count (proleptic Gregorian).
    const auto totalSeconds = static_cast<long long>(std::llround(dateTime * 86400.0));
    long long days = totalSeconds / 86400;
    long long seconds = totalSeconds % 86400;
    // Division truncates toward zero, so a time before the epoch is moved to a positive second of
    // the day before: -0.25 gives -21600 s, then day -1 at 64800 s, which is 18:00.
    if (seconds < 0) {
        seconds += 86400;
        --days;
    }
    // Years start in March here, which puts the leap day last. 45658.5 gives z 739557, era 5, doe
    // 9072, yoe 24, doy 306 and mp 10, hence 1 January 2025, 12:00.
    long long z = days - 25569 + 719468; // days since 0000-03-01
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char text[128];
    std::snprintf(text, sizeof text, "%04lld%02lld%02lld%02lld%02lld%02lld", year, month, day, seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    return text;
}

RecordFile::RecordFile(const std::string& fileName) : m_file(std::fopen(fileName.c_str(), "ae"))
{
    if (!m_file)
        throw std::runtime_error("cannot open " + fileName + ": " + std::strerror(errno));
}

RecordFile::~RecordFile()
{
    // Lines written since the last flush still reach the file; run() relies on this for its
    // name-taken STOP line.
    hand();
    std::fclose(m_file);
}

void RecordFile::write(const std::string& kind, const Fields& fields)
{
    begin(kind);
    for (const auto& [name, value] : fields)
        field(name, value);
    end();
}

void RecordFile::begin(std::string_view kind)
{
    m_lines += kind;
}

void RecordFile::field(std::string_view name, std::string_view value)
{
    // The name goes in unescaped, so it must hold no tab, line break or "=".
    m_lines += '\t';
    m_lines += name;
    m_lines += '=';
    appendEscapedField(m_lines, value);
}

void RecordFile::end()
{
    // Lines of a large import go to the file in pieces of about this size, not all at the flush.
    constexpr std::size_t kPiece = 1 << 20;
    m_lines += '\n';
    if (m_lines.size() >= kPiece)
        hand();
}

void RecordFile::hand()
{
    std::fwrite(m_lines.data(), 1, m_lines.size(), m_file);
    m_lines.clear();
}

void RecordFile::flush()
{
    hand();
    std::fflush(m_file);
}

} // namespace standin
