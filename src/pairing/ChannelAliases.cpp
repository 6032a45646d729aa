/*
 * Reads lines of names joined by '=' and merges them into groups of names that stand for the same
 * channel. Text is split into names, each name is reduced to its core key, and a key-to-group
 * index lets a later line extend or join groups made by earlier ones. Groups only grow as files
 * are read, so several files can be loaded into one object.
 */
#include "pairing/ChannelAliases.h"

#include "pairing/ChannelNames.h"
#include "platform/Platform.h"

#include <algorithm>

namespace orvex {

namespace {

std::string_view trimmed(std::string_view s)
{
    // Counting '\r' as blank lets files with CRLF line ends parse like those with LF.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

bool ChannelAliases::load(const std::string& path, int* skippedLines)
{
    // Reset here because addText only adds to the counter; a failed read therefore reports 0 and
    // leaves the groups as they were.
    if (skippedLines)
        *skippedLines = 0;
    const auto text = platform::readWholeFile(path);
    if (!text)
        return false;
    addText(*text, skippedLines);
    return true;
}

void ChannelAliases::addText(std::string_view text, int* skippedLines)
{
    int skipped = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // Without a final newline the rest becomes empty, which ends the loop after this last
        // line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        std::vector<std::string> names;
        for (std::string_view rest = line;;) {
            const auto sep = rest.find('=');
            // Empty pieces are dropped: "A = = B" gives A and B, while "A =" gives one name and
            // counts as skipped.
            if (const std::string_view name = trimmed(rest.substr(0, sep)); !name.empty())
                names.emplace_back(name);
            if (sep == std::string_view::npos)
                break;
            rest = rest.substr(sep + 1);
        }
        // Names that already compare equal make a group that adds nothing, which is no fault of the line.
        if (names.size() < 2)
            ++skipped;
        else
            addGroup(names);
    }
    if (skippedLines)
        *skippedLines += skipped;
}

bool ChannelAliases::addGroup(const std::vector<std::string>& names)
{
    std::vector<std::string> keys;
    for (const std::string& name : names)
        if (std::string key = parseChannelName(name).coreKey();
            !key.empty() && std::find(keys.begin(), keys.end(), key) == keys.end())
            keys.push_back(std::move(key));
    // Checked before anything is changed, so a refused group leaves no trace.
    if (keys.size() < 2)
        return false;
    // Joins every group that already holds one of the names (an emptied group keeps its place).
    std::vector<int> touched;
    for (const std::string& key : keys)
        if (const int g = groupOf(key); g >= 0 && std::find(touched.begin(), touched.end(), g) == touched.end())
            touched.push_back(g);
    std::sort(touched.begin(), touched.end());
    // The lowest touched index survives. With group 0 {A, B} and group 1 {C, D}, the line "B = C"
    // moves C and D into group 0 and leaves group 1 empty.
    const int target = touched.empty() ? static_cast<int>(m_groups.size()) : touched.front();
    if (touched.empty())
        m_groups.emplace_back();
    // Taken only after emplace_back, which may move the groups in memory and would leave an
    // earlier reference dangling.
    auto& group = m_groups[static_cast<std::size_t>(target)];
    const auto addName = [&group](const std::string& name) {
        if (std::find(group.begin(), group.end(), name) == group.end())
            group.push_back(name);
    };
    for (std::size_t i = 1; i < touched.size(); ++i) {
        auto& other = m_groups[static_cast<std::size_t>(touched[i])];
        std::for_each(other.begin(), other.end(), addName);
        other.clear();
        // Keys store group positions, so each one that pointed to the emptied group must be
        // redirected.
        for (auto& [key, g] : m_groupOfKey)
            if (g == touched[i])
                g = target;
    }
    std::for_each(names.begin(), names.end(), addName);
    for (const std::string& key : keys)
        m_groupOfKey[key] = target;
    return true;
}

int ChannelAliases::groupOf(const std::string& coreKey) const
{
    const auto found = m_groupOfKey.find(coreKey);
    return found == m_groupOfKey.end() ? -1 : found->second;
}

ChannelAliases loadChannelAliases(const std::string& shippedFolder, const std::string& dataFolder,
                                  std::vector<std::string>* messages)
{
    ChannelAliases aliases;
    const auto note = [&](const std::string& text) {
        if (messages)
            messages->push_back(text);
    };
    const auto read = [&](const std::string& path, bool required) {
        int skipped = 0;
        if (!aliases.load(path, &skipped)) {
            if (required)
                note("Channel aliases: cannot read " + path);
            return;
        }
        if (skipped > 0)
            note("Channel aliases: " + std::to_string(skipped) + " line(s) of " + path + " skipped");
    };
    const std::string shipped = shippedFolder + kChannelAliasesFileName;
    read(shipped, true);
    // The folder and file name are joined as they stand, so the folder must bring its own trailing
    // separator. The comparison avoids reading one file twice, and a missing second file gives no
    // message.
    if (const std::string own = dataFolder + kChannelAliasesFileName; own != shipped && platform::fileExists(own))
        read(own, true);
    return aliases;
}

} // namespace orvex
