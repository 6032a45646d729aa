/*
 * Keeps a count of delivered programmes per XMLTV file in a small text file and judges a new guide
 * against it. The caller loads the history, passes the stored count and the new one to the
 * judgement, and stores the new count after a successful import.
 */
#include "import/GuideGuard.h"

#include <charconv>
#include <fstream>

#include "platform/Platform.h"

namespace orvex {

TImportHistory TImportHistory::Load(const std::string& historyFile)
{
    TImportHistory history;
    std::ifstream in(historyFile, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // The first tab separates the fields, so a file name may itself contain tabs.
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab + 1 == line.size())
            continue;
        std::uint64_t count = 0;
        const auto [end, error] = std::from_chars(line.data(), line.data() + tab, count);
        // The whole field must be a number: "12x" stops before the tab and the line is skipped.
        if (error != std::errc() || end != line.data() + tab)
            continue;
        history.FDelivered[line.substr(tab + 1)] = count;
    }
    return history;
}

bool TImportHistory::Save(const std::string& historyFile, std::string* error) const
{
    std::string text;
    for (const auto& [file, count] : FDelivered)
        text += std::to_string(count) + '\t' + file + '\n';
    return platform::WriteFileAtomically(historyFile, text, error);
}

std::optional<std::uint64_t> TImportHistory::Delivered(const std::string& xmltvFile) const
{
    const auto found = FDelivered.find(xmltvFile);
    if (found == FDelivered.end())
        return std::nullopt;
    return found->second;
}

void TImportHistory::SetDelivered(const std::string& xmltvFile, std::uint64_t count)
{
    // A name with a line break could not be read back as one entry.
    if (xmltvFile.find_first_of("\r\n") == std::string::npos)
        FDelivered[xmltvFile] = count;
}

TGuideVerdict JudgeGuide(std::uint64_t pairedProgrammes, std::optional<std::uint64_t> lastDelivered, int sharePercent)
{
    if (sharePercent <= 0)
        return {};
    // Tested before the missing history, so an empty guide is refused even on a first import.
    if (pairedProgrammes == 0)
        return {true, "no paired programme; the last import delivered " + std::to_string(lastDelivered.value_or(0))};
    // Without a stored count there is nothing to compare. Otherwise, with 1000 delivered and a
    // share of 50, 499 gives 49900 < 50000 and is refused, while 500 passes.
    if (!lastDelivered)
        return {};
    // Integer arithmetic: paired / last < share / 100, without rounding at the border.
    if (pairedProgrammes * 100 < *lastDelivered * static_cast<std::uint64_t>(sharePercent))
        return {true, std::to_string(pairedProgrammes) + " paired programmes, fewer than " +
                          std::to_string(sharePercent) + "% of the " + std::to_string(*lastDelivered) +
                          " the last import delivered"};
    return {};
}

} // namespace orvex
