#include "dvbviewer/DBusChannelList.h"

#include "core/StrStrings.h"

#include <sdbus-c++/sdbus-c++.h>

#include <string>
#include <variant>

namespace orvex {

namespace {

// Column numbers of DVBViewer's channel list.
constexpr int kColumnRoot = 0;
constexpr int kColumnName = 1;
constexpr int kColumnCategory = 2;
constexpr int kColumnFlags = 3;
constexpr int kColumnTunerType = 4;
constexpr int kColumnAudioPID = 20;
constexpr int kColumnVideoPID = 22;
constexpr int kColumnTID = 23;
constexpr int kColumnNID = 25;
constexpr int kColumnSID = 26;

using Cell = std::variant<std::int64_t, std::string>;

template <class T> std::int64_t ReadNumber(sdbus::Message& reply)
{
    T value{};
    reply >> value;
    return static_cast<std::int64_t>(value);
}

// The cell under the cursor, which stands on a variant whose contents signature is given.
Cell ReadCell(sdbus::Message& reply, const std::string& type)
{
    reply.enterVariant(type);
    Cell cell;
    if (type == "s") {
        std::string text;
        reply >> text;
        cell = std::move(text);
    } else if (type == "i")
        cell = ReadNumber<std::int32_t>(reply);
    else if (type == "u")
        cell = ReadNumber<std::uint32_t>(reply);
    else if (type == "x")
        cell = ReadNumber<std::int64_t>(reply);
    else if (type == "t")
        cell = ReadNumber<std::uint64_t>(reply);
    else if (type == "n")
        cell = ReadNumber<std::int16_t>(reply);
    else if (type == "q")
        cell = ReadNumber<std::uint16_t>(reply);
    else if (type == "y")
        cell = ReadNumber<std::uint8_t>(reply);
    else if (type == "b") {
        bool value = false;
        reply >> value;
        cell = std::int64_t{value ? 1 : 0};
    } else
        throw EDVBViewerError("Channel list: a column of type \"" + type + "\" is neither a number nor a text");
    reply.exitVariant();
    return cell;
}

std::string AsText(Cell&& cell)
{
    if (const auto* number = std::get_if<std::int64_t>(&cell))
        return std::to_string(*number);
    return std::move(std::get<std::string>(cell));
}

std::int64_t AsInteger(const Cell& cell)
{
    if (const auto* number = std::get_if<std::int64_t>(&cell))
        return *number;
    std::int64_t value = 0;
    if (!TryStrToInt64(std::get<std::string>(cell), value))
        throw EDVBViewerError("Channel list: \"" + std::get<std::string>(cell) + "\" is not a number");
    return value;
}

void Keep(TChannelListRow& row, int column, Cell&& cell)
{
    switch (column) {
    case kColumnRoot: row.Root = AsText(std::move(cell)); break;
    case kColumnName: row.Name = AsText(std::move(cell)); break;
    case kColumnCategory: row.Category = AsText(std::move(cell)); break;
    case kColumnFlags: row.Flags = AsInteger(cell); break;
    case kColumnTunerType: row.TunerType = AsInteger(cell); break;
    case kColumnAudioPID: row.AudioPID = AsInteger(cell); break;
    case kColumnVideoPID: row.VideoPID = AsInteger(cell); break;
    case kColumnTID: row.TID = AsInteger(cell); break;
    case kColumnNID: row.NID = AsInteger(cell); break;
    case kColumnSID: row.SID = AsInteger(cell); break;
    default: break;
    }
}

// Whether the cursor stands on another element of the current array; its contents signature in contents.
bool AtVariant(const sdbus::Message& reply, std::string& contents)
{
    std::string type;
    reply.peekType(type, contents);
    return !type.empty() && type[0] == 'v';
}

} // namespace

std::vector<TChannelListRow> ReadChannelListReply(sdbus::Message& reply)
{
    std::vector<TChannelListRow> rows;
    reply.enterContainer("av");
    std::string type;
    std::string contents;
    for (;;) {
        reply.peekType(type, contents);
        if (type.empty() || type[0] != 'a')
            break;
        reply.enterContainer("v");
        TChannelListRow& row = rows.emplace_back();
        int column = 0;
        for (; AtVariant(reply, contents); ++column)
            Keep(row, column, ReadCell(reply, contents));
        reply.exitContainer();
        if (column <= kColumnSID)
            throw EDVBViewerError("Channel list: no column " + std::to_string(kColumnSID) + " in row " +
                                  std::to_string(rows.size() - 1));
    }
    reply.exitContainer();
    return rows;
}

} // namespace orvex
