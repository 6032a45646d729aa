#include "pairing/ChannelMap.h"

namespace orvex {

void ChannelMap::addDocument(const std::string&, int* skippedLines)
{
    if (skippedLines)
        *skippedLines = 0;
}

const std::vector<MappedService>& ChannelMap::servicesOf(const std::string& xmltvId) const
{
    static const std::vector<MappedService> none;
    const auto found = m_services.find(xmltvId);
    return found == m_services.end() ? none : found->second;
}

} // namespace orvex
