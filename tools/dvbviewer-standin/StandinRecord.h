#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace standin {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Escapes a field value: backslash, tab, line feed, carriage return and other control characters.
std::string escapeValue(const std::string& value);
// The 14-digit local time text YYYYMMDDhhmmss of a date-time (days since 1899-12-30), rounded to the second.
std::string dateTimeText(double dateTime);

// The record file: one line per event, appended. Lines are collected and handed to the file in large pieces;
// callers flush before they answer, so a caller that has its answer finds the lines in the file.
class RecordFile {
public:
    // Throws std::runtime_error when the file cannot be opened.
    explicit RecordFile(const std::string& fileName);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    void write(const std::string& kind, const Fields& fields = {});
    // The same line built field by field: begin, field for each, then end.
    void begin(std::string_view kind);
    void field(std::string_view name, std::string_view value);
    void end();
    void flush();

private:
    void hand(); // gives the collected lines to the file

    std::FILE* m_file = nullptr;
    std::string m_lines;
};

} // namespace standin
