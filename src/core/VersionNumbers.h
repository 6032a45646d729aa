#pragma once

#include <cstdint>
#include <string>

// The dotted four-part versions that DVBViewer and the Recording Service report ("4.2.1.0").
namespace orvex {

// True when a is newer than b, part by part as numbers. Raises EConvertError (text/Integers.h) on a part that is
// not an integer, including a version of other than four parts.
bool isNewerVersion(const std::string& a, const std::string& b);
// Packed version a.b.c.d (a in bits 31-24 ... d in 7-0) as dotted decimal text.
std::string versionToText(std::uint32_t v);
// Dotted text of exactly four parts 0-255 packed as VersionToText does; raises EConvertError otherwise.
std::uint32_t textToVersion(const std::string& s);

} // namespace orvex
