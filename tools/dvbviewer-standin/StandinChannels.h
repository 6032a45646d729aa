#pragma once

#include <sdbus-c++/Types.h>

#include <string>
#include <vector>

namespace sdbus {
class Message;
}

namespace standin {

// GetChannelList rows held as cells, for lists the stand-in keeps in memory.
using ChannelRows = std::vector<std::vector<sdbus::Variant>>;

// Appends to reply, as one "aav" argument, the GetChannelList rows of dataFolder + "channels.dat", one per record in file order, 27 columns each:
// 0 root, 1 name, 2 category (texts), 3 flags, 4 tuner type, 5 frequency, 6 symbol rate, 7 LNB LOF, 8 PMT PID,
// 9 polarity, 10 orbital position, 11 EPG flags, 12 channel group, 13 modulation system, 14 modulation,
// 15 AV format, 16 FEC, 17 audio channel, 18 tone, 19 DiSEqC, 20 audio PID, 21 teletext PID, 22 video PID,
// 23 transport stream id, 24 PCR PID, 25 original network id, 26 service id (integers).
// A missing file gives no rows; an unreadable or broken file throws std::runtime_error with the reader's message
// before anything is appended. The rows go straight into the message, so a long list costs no copy per cell.
void appendChannelRows(const std::string& dataFolder, sdbus::Message& reply);

// Whether key is a line of dataFolder + "favorites.txt" (missing file: no favourites).
bool isFavoriteKey(const std::string& dataFolder, const std::string& key);

} // namespace standin
