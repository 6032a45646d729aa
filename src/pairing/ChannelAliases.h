#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvex {

// Groups of names that stand for one channel ("Das Erste" = "ARD"), read from the shipped table and the user's
// own file of the same form in the data folder. One group a line, its names separated by "="; blank lines and
// lines starting with "#" are skipped. Groups that share a name are joined. Names compare as channel names do
// (letter case, accents, blanks and punctuation do not count).
class ChannelAliases {
public:
    // Reads a table; lines that cannot be read are skipped and counted. False when the file cannot be opened.
    bool load(const std::string& path, int* skippedLines = nullptr);
    // The same for a table's text; a line with fewer than two names is skipped and counted.
    void addText(std::string_view text, int* skippedLines = nullptr);
    // Adds one group; false (nothing added) when fewer than two of the names have a key.
    bool addGroup(const std::vector<std::string>& names);
    bool empty() const { return m_groups.empty(); }

    // The group whose names include one with this core key (ChannelName::coreKey), -1 when none.
    int groupOf(const std::string& coreKey) const;
    const std::vector<std::vector<std::string>>& groups() const { return m_groups; }

private:
    std::vector<std::vector<std::string>> m_groups;
    std::unordered_map<std::string, int> m_groupOfKey;
};

// File name of the alias table, both of the shipped one and of the user's in the data folder.
inline constexpr const char* kChannelAliasesFileName = "ChannelAliases.txt";

// The shipped table (in shippedFolder) extended by the user's file of the same name in dataFolder, when there is
// one. Each problem (a table that cannot be read, skipped lines) adds one line to messages; never fails.
ChannelAliases loadChannelAliases(const std::string& shippedFolder, const std::string& dataFolder,
                                  std::vector<std::string>* messages = nullptr);

} // namespace orvex
