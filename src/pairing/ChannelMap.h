#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace orvex {

// A DVB service as a channel map names it.
struct MappedService {
    std::uint16_t sid = 0;
    std::uint16_t tsid = 0;
    std::uint16_t onid = 0;
};

// XMLTV ids with the services a Rytec-style channel map gives for them
// (<channel id="DasErste.de">1:0:19:283D:3FB:1:C00000:0:0:0:</channel>).
class ChannelMap {
public:
    // Adds the entries of a map document; malformed lines are skipped and counted in skippedLines.
    void addDocument(const std::string& text, int* skippedLines = nullptr);
    // The services mapped for an XMLTV id; empty when the map does not know it.
    const std::vector<MappedService>& servicesOf(const std::string& xmltvId) const;
    bool empty() const { return m_services.empty(); }

private:
    std::unordered_map<std::string, std::vector<MappedService>> m_services;
};

} // namespace orvex
