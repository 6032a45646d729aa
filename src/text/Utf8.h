#pragma once

#include <string>
#include <string_view>

namespace orvex::text {

// Appends the UTF-8 form of codePoint (one to four bytes); a value above U+10FFFF appends U+FFFD. Surrogate values
// are encoded like any other, so callers that must not produce them check first.
void appendUtf8(std::string& out, char32_t codePoint);

// Decodes UTF-8 into code points. A byte that starts no valid sequence (overlong two-byte forms included when
// strict) stands for invalidByte(byte), and decoding goes on at the next byte.
std::u32string decodeUtf8(std::string_view text, char32_t (*invalidByte)(unsigned char), bool strict);

// The Unicode code point of a Windows-1252 byte; the five bytes the code page leaves unassigned (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) give the control character of equal value.
char32_t windows1252CodePoint(unsigned char byte);
// True for the five unassigned bytes of Windows-1252.
bool isUnassignedInWindows1252(unsigned char byte);
// Windows-1252 bytes as UTF-8, each byte decoded by Windows1252CodePoint.
std::string windows1252ToUtf8(std::string_view bytes);

} // namespace orvex::text
