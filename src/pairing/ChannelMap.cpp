/*
 * Turns the text of a channel map into a table from XMLTV id to DVB services. addDocument cuts the
 * text into lines, drops those that hold no entry and hands the others to parseChannelMapLine,
 * which checks the id and the service reference; add then merges the result, so several documents
 * can fill one map. Parsing works on string views into the caller's text; what is kept are the
 * unescaped id and the numbers.
 */
#include "pairing/ChannelMap.h"

#include <algorithm>
#include <charconv>

namespace orvex {

namespace {

// The XML character references an id may hold (&amp; in "Fix&amp;Foxi.de"); false for an unknown one.
bool unescape(std::string_view text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const auto end = text.find(';', i);
        if (end == std::string_view::npos)
            return false;
        const std::string_view entity = text.substr(i + 1, end - i - 1);
        if (entity == "amp")
            out += '&';
        else if (entity == "lt")
            out += '<';
        else if (entity == "gt")
            out += '>';
        else if (entity == "quot")
            out += '"';
        else if (entity == "apos")
            out += '\'';
        else
            return false;
        i = end;
    }
    return true;
}

bool hexField(std::string_view field, std::uint32_t max, std::uint32_t& value)
{
    if (field.empty() || field.size() > 8)
        return false;
    // The number must use up the field, so "19x" fails although its first digits are valid.
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value, 16);
    return ec == std::errc() && end == field.data() + field.size() && value <= max;
}

} // namespace

bool parseChannelMapLine(std::string_view line, std::string& xmltvId, MappedService& service)
{
    const auto open = line.find("<channel");
    if (open == std::string_view::npos)
        return false;
    const auto idAt = line.find("id=", open);
    if (idAt == std::string_view::npos || idAt + 3 >= line.size())
        return false;
    const char quote = line[idAt + 3];
    if (quote != '"' && quote != '\'')
        return false;
    const auto idEnd = line.find(quote, idAt + 4);
    // A failed search passes npos on through this chain, so the one test below covers a missing
    // closing quote, a missing tag end and a missing end tag.
    const auto tagEnd = idEnd == std::string_view::npos ? idEnd : line.find('>', idEnd);
    const auto close = tagEnd == std::string_view::npos ? tagEnd : line.find("</channel>", tagEnd);
    if (close == std::string_view::npos)
        return false;
    if (!unescape(line.substr(idAt + 4, idEnd - idAt - 4), xmltvId) || xmltvId.empty())
        return false;

    std::string_view reference = line.substr(tagEnd + 1, close - tagEnd - 1);
    while (!reference.empty() && (reference.front() == ' ' || reference.front() == '\t'))
        reference.remove_prefix(1);
    while (!reference.empty() && (reference.back() == ' ' || reference.back() == '\t'))
        reference.remove_suffix(1);
    std::vector<std::string_view> fields;
    // The trailing colon of a reference gives one more, empty field, which the <= lets the loop
    // reach. Fields after the sixth are not looked at.
    for (std::size_t from = 0; from <= reference.size();) {
        const auto colon = reference.find(':', from);
        fields.push_back(reference.substr(from, colon - from));
        if (colon == std::string_view::npos)
            break;
        from = colon + 1;
    }
    // type:flags:service type:SID:TSID:ONID[:namespace:...]
    std::uint32_t values[6] = {};
    if (fields.size() < 6)
        return false;
    const std::uint32_t maxima[6] = {0xFFFF, 0xFFFFFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    for (std::size_t i = 0; i < 6; ++i)
        if (!hexField(fields[i], maxima[i], values[i]))
            return false;
    if (values[3] == 0)
        return false;
    // "1:0:19:283D:3FB:1" gives type 25, SID 10301, TSID 1019 and ONID 1. service is written only
    // here, after all checks, whereas xmltvId may already have changed when a line is refused.
    service.serviceType = values[2];
    service.sid = static_cast<std::uint16_t>(values[3]);
    service.tsid = static_cast<std::uint16_t>(values[4]);
    service.onid = static_cast<std::uint16_t>(values[5]);
    return true;
}

void ChannelMap::addDocument(const std::string& text, int* skippedLines)
{
    int skipped = 0;
    std::string id;
    for (std::size_t from = 0; from < text.size();) {
        const auto end = text.find('\n', from);
        const std::string_view line = std::string_view(text).substr(from, end - from);
        from = end == std::string::npos ? text.size() : end + 1;
        // Only lines with a channel element are entries; a commented-out entry is not one.
        const auto open = line.find("<channel ");
        // The blank in the searched text keeps a root element named "channels" from being counted
        // as a malformed entry.
        if (open == std::string_view::npos)
            continue;
        if (const auto comment = line.find("<!--"); comment != std::string_view::npos && comment < open)
            continue;
        MappedService service;
        if (parseChannelMapLine(line, id, service))
            add(id, service);
        else
            ++skipped;
    }
    // Set, not added to: a caller that wants a sum over several documents adds up the counts
    // itself.
    if (skippedLines)
        *skippedLines = skipped;
}

void ChannelMap::add(const std::string& xmltvId, const MappedService& service)
{
    auto& services = m_services[xmltvId];
    // Equality leaves out the service type, so for a repeated service the type that came first
    // stays.
    if (std::find(services.begin(), services.end(), service) == services.end())
        services.push_back(service);
}

const std::vector<MappedService>& ChannelMap::servicesOf(const std::string& xmltvId) const
{
    // The static empty list allows a reference to be returned for an unknown id too, without
    // adding that id to the map as operator[] would.
    static const std::vector<MappedService> kNone;
    const auto found = m_services.find(xmltvId);
    return found == m_services.end() ? kNone : found->second;
}

} // namespace orvex
