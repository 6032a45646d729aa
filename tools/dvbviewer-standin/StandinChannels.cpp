/*
 * Reads the channel list and the favourites from the data folder for the bus calls that ask for
 * them. Neither function keeps state: the files are opened again at each call, so an edited file
 * counts from the next call on. File names are appended directly to the folder, which therefore
 * has to end with a slash.
 */
#include "StandinChannels.h"

#include "tandrel/Channels.h"

#include <filesystem>
#include <fstream>

namespace standin {

TChannelRows LoadChannelRows(const std::string& dataFolder)
{
    const std::string fileName = dataFolder + "channels.dat";
    TChannelRows rows;
    // Returning early keeps a missing list, which gives no rows, apart from a broken one, whose
    // exception passes to the caller.
    if (!std::filesystem::exists(fileName))
        return rows;
    orvex::tandrel::TChannels channels;
    channels.LoadFromFile(fileName);
    for (const auto& channel : channels) {
        const orvex::tandrel::TTuner& t = channel->Rec().TunerData;
        // Converts each number to a 32-bit integer, so the variants carry one D-Bus type whatever
        // the width of the field.
        const auto i = [](auto v) { return sdbus::Variant(static_cast<std::int32_t>(v)); };
        // Columns are known by position alone, so this order is part of the interface; inserting
        // one shifts all that follow.
        rows.push_back({sdbus::Variant(channel->Root()),
                        sdbus::Variant(channel->Name()),
                        sdbus::Variant(channel->Category()),
                        i(t.Flags),
                        i(t.TunerType),
                        i(t.Frequency),
                        i(t.Smbolrate),
                        i(t.LNB_LOF),
                        i(t.PMT_PID),
                        i(t.Polarity),
                        i(t.OrbitalPos),
                        i(t.EPGFlags),
                        i(t.ChannelGroup),
                        i(t.SatModulationSystem),
                        i(t.SatModulation),
                        i(t.AVFormat),
                        i(t.FEC),
                        i(t.AudioChannel),
                        i(t.Tone),
                        i(t.DiSEqC),
                        i(t.Audio_PID),
                        i(t.Teletext_PID),
                        i(t.Video_PID),
                        i(t.TransportStream_ID),
                        i(t.PCR_PID),
                        i(t.OriginalNetwork_ID),
                        i(t.Service_ID)});
    }
    return rows;
}

bool IsFavoriteKey(const std::string& dataFolder, const std::string& key)
{
    std::ifstream in(dataFolder + "favorites.txt");
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a CRLF file in place, and the exact comparison
        // below would then fail.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Skipping comes before the comparison, so an empty key or one starting with "#" is never
        // a favourite.
        if (line.empty() || line[0] == '#')
            continue;
        if (line == key)
            return true;
    }
    return false;
}

} // namespace standin
