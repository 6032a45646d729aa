/*
 * Converts setting values to one-line INI text and back, and checks which names can be stored.
 * stripIniEscapedMarker tells a reader whether to call unescapeIniValue at all, since a raw file
 * may hold backslashes that are plain data. No function keeps state. Escaping and unescaping must
 * change together, or stored values no longer read back the same.
 */
#include "core/IniText.h"

#include <utility>

#include "text/Ascii.h"

namespace orvex {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, fall below
// 0x20 and count as a control character.
bool isControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isValidName(std::string_view name)
{
    if (name.empty() || isBlank(name.front()) || isBlank(name.back()))
        return false;
    for (const char c : name)
        if (isControl(c))
            return false;
    return true;
}

} // namespace

std::string escapeIniValue(std::string_view value)
{
    // first and last enclose the part without outer blanks; for a value of blanks only, first
    // reaches the end and every character becomes hex.
    std::size_t first = 0;
    while (first < value.size() && isBlank(value[first]))
        ++first;
    std::size_t last = value.size();
    while (last > first && isBlank(value[last - 1]))
        --last;

    std::string out;
    out.reserve(value.size() + 8);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // Blanks at either end are written as hex, so that reading the value back keeps them.
        if (i < first || i >= last)
            text::appendHexEscape(out, static_cast<unsigned char>(c));
        else if (c == '\\')
            out += "\\\\";
        else if (isControl(c))
            text::appendByteEscape(out, static_cast<unsigned char>(c));
        else
            out += c;
    }
    return out;
}

std::string unescapeIniValue(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A backslash at the very end has nothing to escape and stays.
        if (c != '\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const char next = text[i + 1];
        if (next == '\\' || next == 'n' || next == 'r' || next == 't') {
            out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : '\\';
            ++i;
            continue;
        }
        // Both digits must lie inside the text: 4 and 1 give (4 << 4) | 1 = 0x41. If either is no
        // hex digit, only the backslash is copied here and the rest follows as plain text.
        if (next == 'x' && i + 3 < text.size()) {
            const int high = hexDigit(text[i + 2]);
            const int low = hexDigit(text[i + 3]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>((high << 4) | low);
                i += 3;
                continue;
            }
        }
        out += c;
    }
    return out;
}

bool isValidIniSectionName(std::string_view name)
{
    return isValidName(name) && name.find(']') == std::string_view::npos;
}

bool isValidIniKeyName(std::string_view name)
{
    // isValidName must come first, as front() needs a non-empty name.
    return isValidName(name) && name.find('=') == std::string_view::npos && name.front() != ';' &&
           name.front() != '#' && name.front() != '[';
}

// The returned view points into content's storage, which must outlive it.
std::pair<std::string_view, bool> stripIniEscapedMarker(std::string_view content)
{
    std::string_view rest = content;
    if (rest.substr(0, 3) == "\xEF\xBB\xBF")
        rest.remove_prefix(3);
    if (rest.substr(0, kIniEscapedMarker.size()) != kIniEscapedMarker)
        return {content, false};
    rest.remove_prefix(kIniEscapedMarker.size());
    // The marker must fill its whole line; if other text follows it, the file counts as raw.
    if (rest.substr(0, 2) == "\r\n")
        rest.remove_prefix(2);
    else if (!rest.empty() && (rest.front() == '\n' || rest.front() == '\r'))
        rest.remove_prefix(1);
    else if (!rest.empty())
        return {content, false};
    return {rest, true};
}

} // namespace orvex
