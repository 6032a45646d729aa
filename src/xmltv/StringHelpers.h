#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "text/Integers.h"

namespace orvex {

// a + " " + b when both are non-empty, else a + b (an empty side adds no blank).
std::string joinWithBlank(const std::string& a, const std::string& b);
// a + separator + b when both are non-empty, else a + b.
std::string joinWith(const std::string& a, const std::string& b, const std::string& separator);
// Returns the text before the first ch and removes it and the ch from s; without ch returns all of s and empties s.
std::string cutToken(std::string& s, char ch);
// The items joined by ch; an empty list gives "".
std::string joinList(const std::vector<std::string>& list, char ch);
// The items joined by ", " and ended by "."; an empty list gives "" (no full stop).
std::string joinCredits(const std::vector<std::string>& list);
// Replaces list by the pieces of text between commas, blanks kept; an empty text gives an empty list.
void commaTextToList(const std::string& text, std::vector<std::string>& list);
int strCharCount(const std::string& s, char ch);
// The first "#" of format replaced by value; a format without "#" comes back unchanged.
std::string replaceHash(const std::string& format, const std::string& value);
// The first occurrence of pattern (case-sensitive) replaced by value; no occurrence leaves text unchanged.
std::string replaceFirst(const std::string& text, const std::string& pattern, const std::string& value);
std::string stripBlanksAndHyphens(const std::string& s);
// True when sub occurs in s (ignoring the case of A-Z when ignoreCase); an empty sub is contained in every text.
bool isContainedIn(const std::string& sub, const std::string& s, bool ignoreCase);
// False when either text is shorter than n; else whether some run of n characters of the shorter text (a on equal
// lengths) is contained in the other.
bool sharesSubstring(const std::string& a, const std::string& b, int n, bool ignoreCase);
// False when either text is shorter than n; else whether the first n characters of both are equal.
bool sameFirstChars(const std::string& a, const std::string& b, int n, bool ignoreCase);
// prefix unchanged when value is empty, else prefix [+ " "] + name + "=\"" + value + "\"".
std::string appendPseudoAttribute(const std::string& prefix, const std::string& name, const std::string& value);
// The value of name in an XML declaration text (one pair of surrounding double quotes removed); "" when absent.
std::string pseudoAttributeValue(const std::string& name, const std::string& text);

} // namespace orvex
