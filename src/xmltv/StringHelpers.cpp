/*
 * Small text functions for joining, splitting, replacing and comparing strings, and for building
 * and reading name="value" pieces. They keep no state between calls: results come back as new
 * strings, except that cutToken shortens its argument and commaTextToList refills the list it is
 * given. Text is handled byte by byte, and where case can be ignored sameChar folds each pair of
 * characters.
 */
#include "xmltv/StringHelpers.h"

#include "text/Ascii.h"
#include "text/Trim.h"

namespace orvex {

namespace {

bool sameChar(char a, char b, bool ignoreCase)
{
    return ignoreCase ? text::upperAscii(a) == text::upperAscii(b) : a == b;
}

} // namespace

std::string joinWithBlank(const std::string& a, const std::string& b)
{
    return joinWith(a, b, " ");
}

std::string joinWith(const std::string& a, const std::string& b, const std::string& separator)
{
    // With one side empty, a + b is just the other side, so no separator is left dangling at
    // either end.
    if (a.empty() || b.empty())
        return a + b;
    std::string r;
    r.reserve(a.size() + separator.size() + b.size());
    r.append(a).append(separator).append(b);
    return r;
}

// Repeated calls walk through a list: "a;b" gives "a" and leaves "b", then gives "b" and leaves
// "". A text ending in ch leaves "" as well, so "a;" and "a" look the same to the caller
// afterwards.
std::string cutToken(std::string& s, char ch)
{
    const std::size_t p = s.find(ch);
    std::string token;
    if (p == std::string::npos) {
        token.swap(s);
    } else {
        token = s.substr(0, p);
        // Erases the separator too, or the next call would find it at position 0 and return an
        // empty token.
        s.erase(0, p + 1);
    }
    return token;
}

std::string joinList(const std::vector<std::string>& list, char ch)
{
    std::string r;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            r += ch;
        r += list[i];
    }
    return r;
}

std::string joinCredits(const std::vector<std::string>& list)
{
    if (list.empty())
        return {};
    std::string r;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            r += ", ";
        r += list[i];
    }
    return r + ".";
}

void commaTextToList(const std::string& text, std::vector<std::string>& list)
{
    list.clear();
    if (text.empty())
        return;
    std::size_t start = 0;
    while (true) {
        const std::size_t p = text.find(',', start);
        // The piece after the last comma is added even when it is empty: "a,,b," gives "a", "",
        // "b" and "".
        if (p == std::string::npos) {
            list.push_back(text.substr(start));
            return;
        }
        list.push_back(text.substr(start, p - start));
        start = p + 1;
    }
}

int strCharCount(const std::string& s, char ch)
{
    int n = 0;
    for (char c : s)
        n += c == ch;
    return n;
}

std::string replaceHash(const std::string& format, const std::string& value)
{
    return replaceFirst(format, "#", value);
}

std::string replaceFirst(const std::string& text, const std::string& pattern, const std::string& value)
{
    // find would report an empty pattern at position 0 and value would be put in front of the
    // text.
    if (pattern.empty())
        return text;
    const std::size_t p = text.find(pattern);
    if (p == std::string::npos)
        return text;
    std::string r = text;
    // Only this one place changes and the inserted value is not searched again: "#/#" with pattern
    // "#" and value "3" becomes "3/#".
    r.replace(p, pattern.size(), value);
    return r;
}

std::string stripBlanksAndHyphens(const std::string& s)
{
    std::string r;
    r.reserve(s.size());
    for (char c : s)
        if (c != ' ' && c != '-')
            r += c;
    return r;
}

bool isContainedIn(const std::string& sub, const std::string& s, bool ignoreCase)
{
    if (sub.size() > s.size())
        return false;
    // Tries each start that leaves room for all of sub, so s[i + k] stays inside s. An empty sub
    // matches at i = 0, even in an empty s.
    for (std::size_t i = 0; i + sub.size() <= s.size(); ++i) {
        std::size_t k = 0;
        while (k < sub.size() && sameChar(sub[k], s[i + k], ignoreCase))
            ++k;
        if (k == sub.size())
            return true;
    }
    return false;
}

bool sharesSubstring(const std::string& a, const std::string& b, int n, bool ignoreCase)
{
    // The test for a negative n comes first, since the cast would turn it into a huge size.
    if (n < 0 || a.size() < static_cast<std::size_t>(n) || b.size() < static_cast<std::size_t>(n))
        return false;
    const std::string& shorter = b.size() < a.size() ? b : a;
    const std::string& longer = b.size() < a.size() ? a : b;
    // Looks up each run of n characters of the shorter text in the longer one, so the work grows
    // with both lengths and n. With n = 0 the first, empty run already matches.
    for (std::size_t i = 0; i + static_cast<std::size_t>(n) <= shorter.size(); ++i)
        if (isContainedIn(shorter.substr(i, static_cast<std::size_t>(n)), longer, ignoreCase))
            return true;
    return false;
}

bool sameFirstChars(const std::string& a, const std::string& b, int n, bool ignoreCase)
{
    if (n < 0 || a.size() < static_cast<std::size_t>(n) || b.size() < static_cast<std::size_t>(n))
        return false;
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
        if (!sameChar(a[i], b[i], ignoreCase))
            return false;
    return true;
}

std::string appendPseudoAttribute(const std::string& prefix, const std::string& name, const std::string& value)
{
    if (value.empty())
        return prefix;
    std::string r = prefix;
    if (!r.empty())
        r += ' ';
    r.append(name).append("=\"").append(value).append("\"");
    return r;
}

std::string pseudoAttributeValue(const std::string& name, const std::string& text)
{
    const std::size_t p = text.find(name);
    if (p == std::string::npos)
        return {};
    // Skips the name and the one character after it, the equals sign. In version="1.0" the name
    // ends at 7, so the value starts at 8 with its quote.
    const std::size_t start = p + name.size() + 1;
    if (start >= text.size())
        return {};
    const std::size_t end = text.find(' ', start);
    std::string value = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (value.size() >= 2) {
        if (value.front() == '"')
            value.erase(0, 1);
        // Checked again for emptiness because the first erase has already shortened the value.
        if (!value.empty() && value.back() == '"')
            value.pop_back();
    }
    return value;
}

} // namespace orvex
