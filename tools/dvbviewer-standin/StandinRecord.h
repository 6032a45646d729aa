#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace standin {

using TFields = std::vector<std::pair<std::string, std::string>>;

// Escapes a field value: backslash, tab, line feed, carriage return and other control characters.
std::string EscapeValue(const std::string& value);
// The 14-digit local time text YYYYMMDDhhmmss of a date-time (days since 1899-12-30), rounded to the second.
std::string DateTimeText(double dateTime);

// The record file: one line per event, appended. Callers flush before they answer, so a caller that has its
// answer finds the lines in the file.
class TRecordFile {
public:
    // Throws std::runtime_error when the file cannot be opened.
    explicit TRecordFile(const std::string& fileName);
    ~TRecordFile();
    TRecordFile(const TRecordFile&) = delete;
    TRecordFile& operator=(const TRecordFile&) = delete;

    void Write(const std::string& kind, const TFields& fields = {});
    void Flush();

private:
    std::FILE* FFile = nullptr;
    std::string FLine;
};

} // namespace standin
