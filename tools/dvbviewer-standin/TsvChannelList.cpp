/*
 * Turns a tab-separated text file into channel rows of D-Bus variants. The header line is matched
 * against the known column names to give a map from column to cell position, and each later line
 * is split, checked and converted through that map. Empty cells fall back to defaults, while a
 * malformed number stops the whole load with its file and line. The helpers work on views into the
 * current line, so their results must be used or copied before the next line is read.
 */
#include "TsvChannelList.h"

#include "text/Utf8.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

namespace standin {

namespace {

// The values index kColumnNames and the position map, so both orders must match. Sid, Tsid and
// Onid must also stay adjacent, since the ids are stored at c - Sid.
enum Column { Name, Provider, Sid, Tsid, Onid, Kind, Encrypted, Transponder, Namespace, Root, Category };
constexpr std::array<std::string_view, 11> kColumnNames{
    "name", "provider", "sid", "tsid", "onid", "kind", "encrypted", "transponder", "namespace", "root", "category"};
constexpr int kSatelliteTuner = 1;
constexpr std::int32_t kFlagEncrypted = 0x01;
constexpr std::int32_t kFlagVideo = 0x08;

// Gives one cell more than there are tabs, keeping empty ones: "a", tab, tab, "b" yields three
// cells, and an empty line yields one. There is no quoting.
std::vector<std::string_view> splitTabs(std::string_view line)
{
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return cells;
        start = tab + 1;
    }
}

std::string lowerAscii(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

// The lead byte sets the sequence length, and each following byte must have the form 10xxxxxx.
// 0xC0 and 0xC1 are refused because they could only encode ASCII in two bytes. "Café" in
// Windows-1252 ends in 0xE9, which announces three bytes where one is left, so it fails.
bool isValidUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || (length == 2 && c < 0xC2) || i + length > s.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// D-Bus carries UTF-8 only; a cell that is not UTF-8 is taken as Windows-1252, as DVBViewer's own names are.
std::string cellText(std::string_view cell)
{
    // Decided cell by cell, so one file may mix both encodings.
    return isValidUtf8(cell) ? std::string(cell) : orvex::text::windows1252ToUtf8(cell);
}

// The whole cell must be digits of the base: "12a", " 12", "+12" and, in base 16, "0x12" all give
// nullopt, as do an empty cell and a value above max or too large for 32 bits.
std::optional<std::uint32_t> number(std::string_view cell, int base, std::uint32_t max)
{
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value, base);
    if (cell.empty() || ec != std::errc() || end != cell.data() + cell.size() || value > max)
        return std::nullopt;
    return value;
}

// 192 gives "19.2E", 1800 gives "180.0E" and 3300 gives "30.0W". The argument must not exceed
// 3600, or the subtraction would wrap; the caller turns larger values into 0 first.
std::string orbitalText(std::uint32_t tenths)
{
    // Positions past 180 degrees east are west, as a receiver's namespace counts them.
    const bool west = tenths > 1800;
    const std::uint32_t v = west ? 3600 - tenths : tenths;
    return std::to_string(v / 10) + "." + std::to_string(v % 10) + (west ? "W" : "E");
}

} // namespace

// Rows are gathered in a local list and moved out at the end, so on failure the caller's rows are
// unchanged.
bool loadTsvChannelRows(const std::string& fileName, const TsvChannelDefaults& defaults, ChannelRows& rows,
                        std::string& error)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        error = fileName + ": cannot be read";
        return false;
    }
    std::string line;
    // Holds for each known column its cell position in this file, or nothing if the header lacks
    // it. When a name occurs twice, the first one counts. An empty file leaves all unset and fails
    // as a missing name column.
    std::array<std::optional<std::size_t>, kColumnNames.size()> at{};
    if (std::getline(in, line)) {
        // Binary mode leaves the carriage return of a CRLF line end in place; kept, it would
        // become part of the last cell.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto header = splitTabs(line);
        for (std::size_t i = 0; i < header.size(); ++i) {
            const std::string name = lowerAscii(header[i]);
            for (std::size_t c = 0; c < kColumnNames.size(); ++c)
                if (name == kColumnNames[c] && !at[c])
                    at[c] = i;
        }
    }
    if (!at[Name]) {
        error = fileName + ":1: the header line names no \"name\" column";
        return false;
    }
    const std::string stem = std::filesystem::path(fileName).stem().string();
    ChannelRows result;
    int lineNo = 1;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so error messages match the line numbers an
        // editor shows.
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const auto cells = splitTabs(line);
        // A column missing from the header and a row that is too short both read as an empty cell,
        // so the code below has one case for "not given".
        const auto cell = [&](Column c) -> std::string_view {
            return at[c] && *at[c] < cells.size() ? cells[*at[c]] : std::string_view{};
        };
        const auto bad = [&](Column c, const std::string& what) {
            error = fileName + ":" + std::to_string(lineNo) + ": ";
            error.append(kColumnNames[c]).append(" \"").append(cellText(cell(c))).append("\" is not ").append(what);
            return false;
        };
        // Holds sid, tsid and onid in that order; an empty cell leaves 0.
        std::array<std::uint32_t, 3> ids{};
        for (const Column c : {Sid, Tsid, Onid}) {
            if (cell(c).empty())
                continue;
            const auto v = number(cell(c), 10, 0xFFFF);
            if (!v)
                return bad(c, "a number from 0 to 65535");
            ids[static_cast<std::size_t>(c - Sid)] = *v;
        }
        // An empty kind counts as tv. A value other than tv or radio makes both flags false, so
        // the row gets no PIDs.
        const std::string kind = lowerAscii(cell(Kind));
        const bool tv = kind.empty() || kind == "tv";
        const bool radio = kind == "radio";
        std::uint32_t frequency = 0;
        std::int32_t polarity = 0;
        if (const std::string_view tp = cell(Transponder); !tp.empty()) {
            // The index in this string is the polarity value: "12148H" gives 12148000 and 0,
            // "12148v" gives 12148000 and 1. Without a letter the polarity is 0, the same as H. A
            // lone "H" leaves no digits and is refused.
            constexpr std::string_view kPolarities = "HVLR";
            const std::size_t pol =
                kPolarities.find(static_cast<char>(std::toupper(static_cast<unsigned char>(tp.back()))));
            const auto mhz = number(pol == std::string_view::npos ? tp : tp.substr(0, tp.size() - 1), 10, 100000);
            if (!mhz)
                return bad(Transponder, "a frequency in MHz with an optional polarity (H, V, L or R)");
            frequency = *mhz * 1000;
            polarity = pol == std::string_view::npos ? 0 : static_cast<std::int32_t>(pol);
        }
        std::uint32_t orbital = 0;
        if (const std::string_view ns = cell(Namespace); !ns.empty()) {
            const auto v = number(ns, 16, 0xFFFFFFFF);
            if (!v)
                return bad(Namespace, "a hexadecimal number");
            // 00C00000 gives 0x00C0, which is 192 or 19.2E. An upper half above 3600 is no
            // position on the circle and becomes 0, which the root below treats as not given.
            orbital = *v >> 16;
            if (orbital > 3600)
                orbital = 0;
        }
        std::string root = cellText(cell(Root));
        if (root.empty())
            root = !defaults.root.empty() ? defaults.root : orbital != 0 ? orbitalText(orbital) : stem;
        std::string category = cellText(cell(Category));
        // Tried in order: the cell, the caller's default, the provider, then a name by kind. A row
        // that is neither tv nor radio ends up under "TV" here.
        if (category.empty())
            category = !defaults.category.empty() ? defaults.category
                       : !cell(Provider).empty()  ? cellText(cell(Provider))
                       : radio                    ? "Radio"
                                                  : "TV";
        // An encrypted tv row gives 0x09, a free radio row 0. Only "yes", in any letter case,
        // counts as encrypted.
        const std::int32_t flags = (lowerAscii(cell(Encrypted)) == "yes" ? kFlagEncrypted : 0) | (tv ? kFlagVideo : 0);
        // The file has no PID columns, so 1 marks a stream as present and 0 as absent.
        const std::int32_t audioPid = tv || radio ? 1 : 0;
        const std::int32_t videoPid = tv ? 1 : 0;
        // Gives each number the same variant type, a 32-bit signed integer. The checks above keep
        // the values in range; the largest frequency is 100000000.
        const auto i = [](auto v) { return sdbus::Variant(static_cast<std::int32_t>(v)); };
        // Readers find values by position, so the zeros must stay. Counted from 0, the frequency
        // is at 5, polarity at 9, orbital position at 10, audio PID at 20, video PID at 22, tsid
        // at 23, onid at 25 and sid at 26.
        result.push_back({sdbus::Variant(root),
                          sdbus::Variant(cellText(cell(Name))),
                          sdbus::Variant(category),
                          i(flags),
                          i(kSatelliteTuner),
                          i(frequency),
                          i(0),
                          i(0),
                          i(0),
                          i(polarity),
                          i(orbital),
                          i(0),
                          i(0),
                          i(0),
                          i(0),
                          i(0),
                          i(0),
                          i(0),
                          i(0),
                          i(0),
                          i(audioPid),
                          i(0),
                          i(videoPid),
                          i(ids[1]),
                          i(0),
                          i(ids[2]),
                          i(ids[0])});
    }
    // A file with a valid header and no rows succeeds and gives an empty list.
    rows = std::move(result);
    return true;
}

} // namespace standin
