#pragma once

// How cron and systemd read back what the task builder writes, for tests and the fuzz target: the words a
// program would be started with. Header-only, so the fuzz target can use it without the test library.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::test {

// The words the shell that cron starts would run for a crontab line: the five time fields dropped, cron's "%"
// handling applied (an unescaped "%" ends the command: nullopt; "\%" becomes "%"), then split as /bin/sh does
// for blanks, single quotes and backslashes. Anything the shell would treat specially outside quotes (a
// double quote, "$", "`", ";", "&", "|", "<", ">", "(", ")", "*", "?", "[", "#", "~", a line break) gives nullopt.
inline std::optional<std::vector<std::string>> cronCommandWords(const std::string& line)
{
    std::size_t at = 0;
    for (int field = 0; field < 5; ++field) {
        const std::size_t blank = line.find(' ', at);
        if (blank == std::string::npos)
            return std::nullopt;
        at = blank + 1;
    }
    std::string command;
    for (std::size_t i = at; i < line.size(); ++i) {
        if (line[i] == '\n')
            return std::nullopt;
        if (line[i] == '\\' && i + 1 < line.size()) {
            if (line[i + 1] == '%') {
                command += '%';
            } else {
                command += line[i];
                command += line[i + 1];
            }
            ++i;
        } else if (line[i] == '%') {
            return std::nullopt;
        } else {
            command += line[i];
        }
    }
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < command.size(); ++i) {
        const char c = command[i];
        if (c == ' ' || c == '\t') {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else if (c == '\'') {
            const std::size_t end = command.find('\'', i + 1);
            if (end == std::string::npos)
                return std::nullopt;
            word += command.substr(i + 1, end - i - 1);
            inWord = true;
            i = end;
        } else if (c == '\\') {
            if (i + 1 >= command.size())
                return std::nullopt;
            word += command[++i];
            inWord = true;
        } else if (std::string_view("\"$`;&|<>()*?[#~\n").find(c) != std::string_view::npos) {
            return std::nullopt;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

// The words of a systemd command line or Environment= value: blank-separated, a word in double quotes with the
// escapes \\ \" (others give nullopt), "%%" for "%" (another specifier: nullopt) and, in a command line, "$$" for
// "$" (a lone "$" would expand a variable: nullopt).
inline std::optional<std::vector<std::string>> systemdWords(const std::string& value, bool commandLine)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < value.size()) {
        if (value[i] == ' ') {
            ++i;
            continue;
        }
        std::string word;
        const bool quoted = value[i] == '"';
        if (quoted)
            ++i;
        bool closed = !quoted;
        while (i < value.size()) {
            const char c = value[i];
            if (quoted && c == '"') {
                closed = true;
                ++i;
                break;
            }
            if (!quoted && c == ' ')
                break;
            if (c == '\\') {
                if (i + 1 >= value.size() || (value[i + 1] != '\\' && value[i + 1] != '"'))
                    return std::nullopt;
                word += value[i + 1];
                i += 2;
            } else if (c == '%') {
                if (i + 1 >= value.size() || value[i + 1] != '%')
                    return std::nullopt;
                word += '%';
                i += 2;
            } else if (c == '$' && commandLine) {
                if (i + 1 >= value.size() || value[i + 1] != '$')
                    return std::nullopt;
                word += '$';
                i += 2;
            } else if (c == '\n' || c == '"') {
                return std::nullopt;
            } else {
                word += c;
                ++i;
            }
        }
        if (!closed || (quoted && i < value.size() && value[i] != ' '))
            return std::nullopt;
        words.push_back(word);
    }
    return words;
}

} // namespace orvex::test
