/*
 * Decodes the channel list reply by moving the message cursor through rows and variant cells.
 * readChannelListReply opens each row, readCell turns a cell into a number or a text according to
 * its signature, and keep converts it to the field's type and stores it. The cursor only moves by
 * reading, so unwanted cells are decoded too and then dropped.
 */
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

// T must be the exact type on the wire, as the message refuses to read another; only afterwards is
// the value widened to 64 bits.
template <class T> std::int64_t readNumber(sdbus::Message& reply)
{
    T value{};
    reply >> value;
    return static_cast<std::int64_t>(value);
}

// The cell under the cursor, which stands on a variant whose contents signature is given.
Cell readCell(sdbus::Message& reply, const std::string& type)
{
    // Entering and leaving must pair up, since the next cell can be reached only once this variant
    // is closed.
    reply.enterVariant(type);
    Cell cell;
    if (type == "s") {
        std::string text;
        reply >> text;
        cell = std::move(text);
    } else if (type == "i")
        cell = readNumber<std::int32_t>(reply);
    else if (type == "u")
        cell = readNumber<std::uint32_t>(reply);
    else if (type == "x")
        cell = readNumber<std::int64_t>(reply);
    else if (type == "t")
        cell = readNumber<std::uint64_t>(reply);
    else if (type == "n")
        cell = readNumber<std::int16_t>(reply);
    else if (type == "q")
        cell = readNumber<std::uint16_t>(reply);
    else if (type == "y")
        cell = readNumber<std::uint8_t>(reply);
    else if (type == "b") {
        bool value = false;
        reply >> value;
        // Booleans become 1 or 0, so they fit numeric columns and read as "1" or "0" in text
        // columns.
        cell = std::int64_t{value ? 1 : 0};
    } else
        throw EDVBViewerError("Channel list: a column of type \"" + type + "\" is neither a number nor a text");
    reply.exitVariant();
    return cell;
}

std::string asText(Cell&& cell)
{
    if (const auto* number = std::get_if<std::int64_t>(&cell))
        return std::to_string(*number);
    return std::move(std::get<std::string>(cell));
}

std::int64_t asInteger(const Cell& cell)
{
    if (const auto* number = std::get_if<std::int64_t>(&cell))
        return *number;
    // A numeric column may also arrive as text: "28106" is accepted as 28106, while text that does
    // not parse raises an error instead of counting as 0.
    std::int64_t value = 0;
    if (!tryStrToInt64(std::get<std::string>(cell), value))
        throw EDVBViewerError("Channel list: \"" + std::get<std::string>(cell) + "\" is not a number");
    return value;
}

void keep(ChannelListRow& row, int column, Cell&& cell)
{
    // Each kept column accepts numbers and texts alike, because asText and asInteger convert
    // whichever of the two the cell holds.
    switch (column) {
    case kColumnRoot: row.root = asText(std::move(cell)); break;
    case kColumnName: row.name = asText(std::move(cell)); break;
    case kColumnCategory: row.category = asText(std::move(cell)); break;
    case kColumnFlags: row.flags = asInteger(cell); break;
    case kColumnTunerType: row.tunerType = asInteger(cell); break;
    case kColumnAudioPID: row.audioPID = asInteger(cell); break;
    case kColumnVideoPID: row.videoPID = asInteger(cell); break;
    case kColumnTID: row.tid = asInteger(cell); break;
    case kColumnNID: row.nid = asInteger(cell); break;
    case kColumnSID: row.sid = asInteger(cell); break;
    default: break;
    }
}

// Whether the cursor stands on another element of the current array; its contents signature in contents.
bool atVariant(const sdbus::Message& reply, std::string& contents)
{
    // At the end of the array the peeked type is empty, which ends the row; the test for empty
    // must come before looking at the first character.
    std::string type;
    reply.peekType(type, contents);
    return !type.empty() && type[0] == 'v';
}

} // namespace

std::vector<ChannelListRow> readChannelListReply(sdbus::Message& reply)
{
    std::vector<ChannelListRow> rows;
    // The signature given is that of the elements, not of the array: "av" for the rows here, "v"
    // for the cells of a row below.
    reply.enterContainer("av");
    std::string type;
    std::string contents;
    for (;;) {
        reply.peekType(type, contents);
        if (type.empty() || type[0] != 'a')
            break;
        reply.enterContainer("v");
        // The reference is valid only until the next emplace_back, which may move the rows, so it
        // is taken anew for each row.
        ChannelListRow& row = rows.emplace_back();
        int column = 0;
        for (; atVariant(reply, contents); ++column)
            keep(row, column, readCell(reply, contents));
        reply.exitContainer();
        // After the loop column is the number of cells read. The highest index needed is 26, so 27
        // cells pass and 26 raise the error. The row number in the message counts from 0.
        if (column <= kColumnSID)
            throw EDVBViewerError("Channel list: no column " + std::to_string(kColumnSID) + " in row " +
                                  std::to_string(rows.size() - 1));
    }
    reply.exitContainer();
    return rows;
}

} // namespace orvex
