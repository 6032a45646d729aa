#include "StandinChannels.h"

#include "tandrel/Channels.h"

#include <sdbus-c++/sdbus-c++.h>

#include <filesystem>
#include <fstream>

namespace standin {

void AppendChannelRows(const std::string& dataFolder, sdbus::Message& reply)
{
    const std::string fileName = dataFolder + "channels.dat";
    orvex::tandrel::TChannels channels;
    if (std::filesystem::exists(fileName))
        channels.LoadFromFile(fileName);
    const auto text = [&](const std::string& value) {
        reply.openVariant("s");
        reply << value;
        reply.closeVariant();
    };
    const auto number = [&](auto value) {
        reply.openVariant("i");
        reply << static_cast<std::int32_t>(value);
        reply.closeVariant();
    };
    reply.openContainer("av");
    for (const auto& channel : channels) {
        const orvex::tandrel::TTuner& t = channel->Rec().TunerData;
        reply.openContainer("v");
        text(channel->Root());
        text(channel->Name());
        text(channel->Category());
        number(t.Flags);
        number(t.TunerType);
        number(t.Frequency);
        number(t.Smbolrate);
        number(t.LNB_LOF);
        number(t.PMT_PID);
        number(t.Polarity);
        number(t.OrbitalPos);
        number(t.EPGFlags);
        number(t.ChannelGroup);
        number(t.SatModulationSystem);
        number(t.SatModulation);
        number(t.AVFormat);
        number(t.FEC);
        number(t.AudioChannel);
        number(t.Tone);
        number(t.DiSEqC);
        number(t.Audio_PID);
        number(t.Teletext_PID);
        number(t.Video_PID);
        number(t.TransportStream_ID);
        number(t.PCR_PID);
        number(t.OriginalNetwork_ID);
        number(t.Service_ID);
        reply.closeContainer();
    }
    reply.closeContainer();
}

bool IsFavoriteKey(const std::string& dataFolder, const std::string& key)
{
    std::ifstream in(dataFolder + "favorites.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (line == key)
            return true;
    }
    return false;
}

} // namespace standin
