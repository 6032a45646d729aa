#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvex {

// A DVB service as a channel map names it.
struct MappedService {
    std::uint16_t sid = 0;
    std::uint16_t tsid = 0;
    std::uint16_t onid = 0;
    std::uint32_t serviceType = 0; // the DVB service type of the reference (1 TV, 2 radio, 0x19 HD TV, ...)

    friend bool operator==(const MappedService& a, const MappedService& b)
    {
        return a.sid == b.sid && a.tsid == b.tsid && a.onid == b.onid;
    }
};

// XMLTV ids with the services a Rytec-style channel map gives for them
// (<channel id="DasErste.de">1:0:19:283D:3FB:1:C00000:0:0:0:</channel>).
class ChannelMap {
public:
    // Adds the entries of a map document; malformed lines are skipped and counted in skippedLines. Lines that hold
    // no channel entry (the XML declaration, the root element, comments) are not entries and not counted.
    void addDocument(const std::string& text, int* skippedLines = nullptr);
    // Adds one service for an id; a service already mapped for that id is not added twice.
    void add(const std::string& xmltvId, const MappedService& service);
    // The services mapped for an XMLTV id; empty when the map does not know it.
    const std::vector<MappedService>& servicesOf(const std::string& xmltvId) const;
    bool empty() const { return m_services.empty(); }
    std::size_t idCount() const { return m_services.size(); }

private:
    std::unordered_map<std::string, std::vector<MappedService>> m_services;
};

// One map line's entry: the id and the service of `<channel id="ID">1:0:19:283D:3FB:1:C00000:0:0:0:</channel>`;
// false when the line is not such an entry (a reference with fewer than six fields, fields that are not hex or
// out of range, an empty id).
bool parseChannelMapLine(std::string_view line, std::string& xmltvId, MappedService& service);

} // namespace orvex
