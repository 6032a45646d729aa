#include "import/GuideGuard.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string_view>
#include <utility>

#include "platform/Platform.h"
#include "text/Trim.h"

namespace orvex {

ImportHistory ImportHistory::load(const std::string& historyFile)
{
    ImportHistory history;
    std::ifstream in(historyFile, std::ios::binary);
    std::string raw;
    CountKind kind = CountKind::BeforeWindows;
    for (std::size_t number = 1; std::getline(in, raw); ++number) {
        // A file edited on another system may end its lines with CR LF or carry blanks around its fields.
        const std::string_view line = text::trimXmlWhitespace(raw);
        if (line.empty())
            continue;
        if (line == kDeliveredCountsHeader || line == kBeforeWindowsCountsHeader) {
            kind = line == kDeliveredCountsHeader ? CountKind::Delivered : CountKind::BeforeWindows;
            continue;
        }
        const std::size_t tab = line.find('\t');
        const std::string_view countText = text::trimBlanks(line.substr(0, std::min(tab, line.size())));
        const std::string_view file =
            tab == std::string_view::npos ? std::string_view() : text::trimBlanks(line.substr(tab + 1));
        std::uint64_t count = 0;
        const auto [end, error] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
        if (file.empty() || countText.empty() || error != std::errc() || end != countText.data() + countText.size()) {
            history.m_unreadable.push_back({number, std::string(line)});
            continue;
        }
        history.m_delivered[std::string(file)] = {count, kind};
    }
    return history;
}

bool ImportHistory::save(const std::string& historyFile, std::string* error) const
{
    std::string delivered = std::string(kDeliveredCountsHeader) + '\n';
    std::string beforeWindows;
    for (const auto& [file, last] : m_delivered)
        (last.kind == CountKind::Delivered ? delivered : beforeWindows) +=
            std::to_string(last.count) + '\t' + file + '\n';
    const std::string text =
        beforeWindows.empty() ? delivered : delivered + kBeforeWindowsCountsHeader + '\n' + beforeWindows;
    return platform::writeFileAtomically(historyFile, text, error);
}

std::optional<LastImport> ImportHistory::last(const std::string& xmltvFile) const
{
    const auto found = m_delivered.find(xmltvFile);
    if (found == m_delivered.end())
        return std::nullopt;
    return found->second;
}

void ImportHistory::setDelivered(const std::string& xmltvFile, std::uint64_t count)
{
    // A name with a line break could not be read back as one entry.
    if (xmltvFile.find_first_of("\r\n") == std::string::npos)
        m_delivered[xmltvFile] = {count, CountKind::Delivered};
}

namespace {

// Why a guide that delivers nothing has nothing: no programme of a paired channel at all, or what became of the
// paired ones (with nothing delivered, every programme with usable times lay outside its pairs' windows).
std::string nothingToDeliver(const StagedCounts& staged)
{
    const std::pair<std::uint64_t, const char*> drops[] = {{staged.withoutStart, " without a valid start time"},
                                                           {staged.withoutStop, " without a usable stop time"},
                                                           {staged.beforeWindows, " outside the daily windows"}};
    std::string why;
    for (const auto& [count, what] : drops)
        if (count > 0)
            why += (why.empty() ? "" : ", ") + std::to_string(count) + what;
    return why.empty() ? "no paired programme" : "none of the paired programmes can be delivered: " + why;
}

} // namespace

std::uint64_t comparableCount(const StagedCounts& staged, const std::optional<LastImport>& last)
{
    return last && last->kind == CountKind::BeforeWindows ? staged.beforeWindows : staged.delivered;
}

GuideVerdict judgeGuide(const StagedCounts& staged, const std::optional<LastImport>& last, int sharePercent)
{
    if (sharePercent <= 0)
        return {};
    const std::uint64_t lastCount = last ? last->count : 0;
    // Whatever the history holds, a guide that delivers nothing would only delete the old EPG.
    if (staged.delivered == 0)
        return {true, nothingToDeliver(staged) + "; the last import delivered " + std::to_string(lastCount)};
    if (!last)
        return {};
    const std::uint64_t count = comparableCount(staged, last);
    // Integer arithmetic: count / last < share / 100, without rounding at the border.
    if (count * 100 < lastCount * static_cast<std::uint64_t>(sharePercent))
        return {true, std::to_string(count) + " paired programmes, fewer than " + std::to_string(sharePercent) +
                          "% of the " + std::to_string(lastCount) + " the last import delivered"};
    return {};
}

} // namespace orvex
