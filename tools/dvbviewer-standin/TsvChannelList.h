#pragma once

#include "StandinChannels.h"

#include <string>

namespace standin {

// Texts that fill the root and category of rows whose file has no such column (or leaves the cell empty).
struct TsvChannelDefaults {
    std::string root;     // empty: the orbital position of the row's namespace ("19.2E"), else the file's stem
    std::string category; // empty: the row's provider, else "TV" or "Radio"
};

// Reads a tab-separated channel list (UTF-8, one header line naming the columns; columns are found by name, in
// any order, unknown ones ignored) into GetChannelList rows of the same 27 columns as channels.dat gives.
// Columns: name (required), provider, sid, tsid, onid (decimal), kind (tv, radio, other), encrypted (yes or not),
// transponder ("12148H": frequency in MHz and polarity), namespace (hex; its top 16 bits are the orbital position
// in tenths of a degree east), root, category. A tv row gets a video and an audio PID, a radio row an audio PID
// only, any other kind none (the analysis skips such services, as it skips data services of a real list).
// False with error naming the file and line for an unreadable file, a missing name column, or a bad number.
bool loadTsvChannelRows(const std::string& fileName, const TsvChannelDefaults& defaults, ChannelRows& rows,
                        std::string& error);

} // namespace standin
