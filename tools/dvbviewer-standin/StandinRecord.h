#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace standin {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Escapes a field value: backslash, tab, line feed, carriage return and other control characters.
std::string escapeValue(const std::string& value);
// The 14-digit local time text YYYYMMDDhhmmss of a date-time (days since 1899-12-30), rounded to the second.
std::string dateTimeText(double dateTime);

// The record file: one line per event, appended. Callers flush before they answer, so a caller that has its
// answer finds the lines in the file.
class RecordFile {
public:
    // Throws std::runtime_error when the file cannot be opened.
    explicit RecordFile(const std::string& fileName);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    void write(const std::string& kind, const Fields& fields = {});
    void flush();

private:
    std::FILE* m_file = nullptr;
    std::string m_line;
};

} // namespace standin
