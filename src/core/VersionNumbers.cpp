/*
 * Turns dotted versions into four integers, which are then either compared or packed one byte each
 * into 32 bits. Both text-reading functions go through versionParts, so they reject malformed text
 * alike.
 */
#include "core/VersionNumbers.h"

#include <array>

#include "text/Integers.h"
#include "text/Trim.h"

namespace orvex {

namespace {

// The four parts of a dotted version.
std::array<int, 4> versionParts(const std::string& text)
{
    const std::string_view version = text::trimSpaceAndControls(text);
    std::array<int, 4> parts{};
    std::size_t from = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Only the first three parts need a dot; the last takes the whole rest. "4.2.1" throws at
        // its third part, and "4.2.1.0.7" leaves "0.7" as the last piece.
        const std::size_t dot = i + 1 < parts.size() ? version.find('.', from) : std::string_view::npos;
        if (i + 1 < parts.size() && dot == std::string_view::npos)
            throw EConvertError("'" + text + "' is not a version of four parts");
        const std::string_view piece = version.substr(from, dot == std::string_view::npos ? dot : dot - from);
        if (!text::tryStrToInt(piece, parts[i]))
            throw EConvertError("'" + std::string(piece) + "' is not a valid integer value");
        from = dot + 1;
    }
    return parts;
}

} // namespace

bool isNewerVersion(const std::string& a, const std::string& b)
{
    return versionParts(a) > versionParts(b);
}

std::string versionToText(std::uint32_t v)
{
    return std::to_string(v >> 24) + "." + std::to_string((v >> 16) & 0xff) + "." + std::to_string((v >> 8) & 0xff) +
           "." + std::to_string(v & 0xff);
}

std::uint32_t textToVersion(const std::string& s)
{
    std::uint32_t v = 0;
    for (const int part : versionParts(s)) {
        if (part < 0 || part > 255)
            throw EConvertError("'" + s + "' has a version part out of range");
        v = (v << 8) | static_cast<std::uint32_t>(part);
    }
    return v;
}

} // namespace orvex
