#pragma once

#include "dvbviewer/DVBViewer.h"

#include <vector>

namespace sdbus {
class Message;
}

namespace orvex {

// Reads a GetChannelList reply ("aav": rows of variant cells) cell by cell, keeping of each row only the columns
// a channel needs, so memory grows with the channels and not with the cells. Throws EDVBViewerError as
// IChannelCollection::ChannelList does; sdbus::Error when the reply is not an array of variant arrays.
std::vector<ChannelListRow> readChannelListReply(sdbus::Message& reply);

} // namespace orvex
