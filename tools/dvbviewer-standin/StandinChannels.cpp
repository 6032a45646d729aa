/*
 * Answers two questions from files in the data folder: which channels there are and whether a key
 * is a favourite. The channel list is loaded whole and then written cell by cell into a D-Bus
 * reply, while favourites are searched line by line up to the first match. Nothing is kept between
 * calls, so an edited file counts from the next call on. Both functions join folder and file name
 * directly, so dataFolder must end with a slash.
 */
#include "StandinChannels.h"

#include "tandrel/Channels.h"

#include <sdbus-c++/sdbus-c++.h>

#include <filesystem>
#include <fstream>

namespace standin {

void appendChannelRows(const std::string& dataFolder, sdbus::Message& reply)
{
    const std::string fileName = dataFolder + "channels.dat";
    orvex::tandrel::Channels channels;
    if (std::filesystem::exists(fileName))
        channels.loadFromFile(fileName);
    const auto text = [&](const std::string& value) {
        reply.openVariant("s");
        reply << value;
        reply.closeVariant();
    };
    const auto number = [&](auto value) {
        reply.openVariant("i");
        // The insertion operator picks the D-Bus type from the C++ type, so fields of other widths
        // are cast to match the "i" the variant was opened with.
        reply << static_cast<std::int32_t>(value);
        reply.closeVariant();
    };
    // The signature names the element type: "av" opens the array of rows, and "v" below opens one
    // row of variants.
    reply.openContainer("av");
    for (const auto& channel : channels) {
        const orvex::tandrel::Tuner& t = channel->rec().tunerData;
        reply.openContainer("v");
        text(channel->root());
        text(channel->name());
        text(channel->category());
        number(t.flags);
        number(t.tunerType);
        number(t.frequency);
        number(t.smbolrate);
        number(t.lnbLof);
        number(t.pmtPid);
        number(t.polarity);
        number(t.orbitalPos);
        number(t.epgFlags);
        number(t.channelGroup);
        number(t.satModulationSystem);
        number(t.satModulation);
        number(t.avFormat);
        number(t.m_ec);
        number(t.audioChannel);
        number(t.tone);
        number(t.diSEqC);
        number(t.audioPid);
        number(t.teletextPid);
        number(t.videoPid);
        number(t.transportStreamId);
        number(t.pcrPid);
        number(t.originalNetworkId);
        number(t.serviceId);
        reply.closeContainer();
    }
    reply.closeContainer();
}

bool isFavoriteKey(const std::string& dataFolder, const std::string& key)
{
    std::ifstream in(dataFolder + "favorites.txt");
    std::string line;
    while (std::getline(in, line)) {
        // getline removes only the line feed, so a file with CRLF ends would otherwise never
        // match.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Comes after the CR is dropped, so that a blank CRLF line counts as empty too.
        if (line.empty() || line[0] == '#')
            continue;
        if (line == key)
            return true;
    }
    return false;
}

} // namespace standin
