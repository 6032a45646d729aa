#include "pairing/ChannelAliases.h"

namespace orvex {

bool ChannelAliases::load(const std::string&, int* skippedLines)
{
    if (skippedLines)
        *skippedLines = 0;
    return false;
}

} // namespace orvex
