#pragma once

#include <string>
#include <vector>

namespace orvex {

// Groups of names that stand for one channel ("Das Erste" = "ARD"), read from the shipped table and the user's
// own file of the same form in the data folder.
class ChannelAliases {
public:
    // Reads a table; lines that cannot be read are skipped and counted. False when the file cannot be opened.
    bool load(const std::string& path, int* skippedLines = nullptr);
    bool empty() const { return m_groups.empty(); }

private:
    std::vector<std::vector<std::string>> m_groups;
};

} // namespace orvex
