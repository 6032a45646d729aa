// Writes a channels.dat and a Pairings.xml that fit the channels of an XMLTV file, for the demo and for tests:
// every XMLTV channel becomes one DVBViewer TV channel, paired with its XMLTV id.
#include <cstring>
#include <fstream>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

#include "pairing/EPGChannelID.h"
#include "tandrel/Channels.h"

namespace {

// Name starts as a copy of ID and stays that way until a display name is read, so a channel
// without one is listed under its id.
struct TXMLTVChannelInfo {
    std::string ID;
    std::string Name;
};

void Usage()
{
    std::cout << "Usage: demo-channels --xmltv FILE --channels-dat FILE --pairings FILE [--extra N]\n"
                 "Reads the <channel> elements at the start of an XMLTV file and writes a DVBViewer channel list\n"
                 "(channels.dat, one TV channel per XMLTV channel, SID 100 + position, TID 1000, NID 1, tuner\n"
                 "type 1) and a Pairings.xml that pairs each of them with its XMLTV id. --extra adds N channels\n"
                 "that no XMLTV channel is paired with.\n";
}

// The channel elements come before the first programme; reading stops there.
std::vector<TXMLTVChannelInfo> ReadChannels(std::istream& in)
{
    // Both patterns are applied to a single line of text: the channel tag, its name and its id
    // must share a line, with id as the first attribute and in double quotes.
    static const std::regex idPattern("<channel\\s+id=\"([^\"]*)\"");
    static const std::regex namePattern("<display-name[^>]*>([^<]*)</display-name>");
    std::vector<TXMLTVChannelInfo> channels;
    std::string line;
    std::smatch match;
    // The line holding the first programme ends the loop unexamined, so a large guide is not read
    // to its end.
    while (std::getline(in, line) && line.find("<programme") == std::string::npos) {
        // Name equal to ID serves as the "no name yet" mark, so the first display name wins: id
        // "a.example" followed by the names "A" and "B" keeps "A". A display name seen before the
        // first channel is ignored.
        if (std::regex_search(line, match, idPattern))
            channels.push_back({match[1], match[1]});
        else if (!channels.empty() && channels.back().Name == channels.back().ID &&
                 std::regex_search(line, match, namePattern))
            channels.back().Name = match[1];
    }
    return channels;
}

// The result goes into an attribute in double quotes, where these three characters are the ones
// that would break the markup; "A&B" becomes "A&amp;B".
std::string XmlEscape(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The index makes records distinguishable: index 0 gets service id 100, audio PID 200 and video
// PID 300, and index 3 gets 103, 203 and 303. Fields not set here stay zero through the empty
// braces.
orvex::tandrel::TChannelRec Record(int index, const std::string& name)
{
    orvex::tandrel::TChannelRec rec{};
    rec.TunerData.TunerType = 1;
    rec.TunerData.Flags = 0x08;
    rec.TunerData.Audio_PID = static_cast<std::uint16_t>(200 + index);
    rec.TunerData.Video_PID = static_cast<std::uint16_t>(300 + index);
    rec.TunerData.Service_ID = static_cast<std::uint16_t>(100 + index);
    rec.TunerData.TransportStream_ID = 1000;
    rec.TunerData.OriginalNetwork_ID = 1;
    rec.Root = orvex::tandrel::MakeShortString("Demo");
    // At most 25 bytes of the name are used; substr accepts shorter and empty names as they are.
    rec.ChannelName = orvex::tandrel::MakeShortString(name.substr(0, 25));
    rec.Category = orvex::tandrel::MakeShortString("TV");
    return rec;
}

} // namespace

int main(int argc, char** argv)
{
    std::string xmltv, channelsDat, pairings;
    int extra = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Consumes the following argument by advancing i, so the loop does not take a value for an
        // option. At the end of the line it yields an empty text, which the check for missing
        // paths catches; for --extra it counts as 0.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--xmltv")
            xmltv = value();
        else if (arg == "--channels-dat")
            channelsDat = value();
        else if (arg == "--pairings")
            pairings = value();
        else if (arg == "--extra")
            extra = std::atoi(value().c_str());
        else {
            Usage();
            // Asking for help is a success (0); any other unknown argument ends with the usage
            // status 2.
            return arg == "-h" || arg == "--help" ? 0 : 2;
        }
    }
    if (xmltv.empty() || channelsDat.empty() || pairings.empty()) {
        Usage();
        return 2;
    }
    std::ifstream in(xmltv);
    if (!in) {
        std::cerr << "Cannot read " << xmltv << ": " << std::strerror(errno) << '\n';
        return 1;
    }
    const std::vector<TXMLTVChannelInfo> channels = ReadChannels(in);

    orvex::tandrel::TChannels list;
    std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n  <section name=\"Channels\">\n";
    for (size_t i = 0; i < channels.size(); ++i) {
        auto channel = std::make_unique<orvex::tandrel::TChannel>(Record(static_cast<int>(i), channels[i].Name));
        // The pairing number is taken from the finished channel object, so it agrees with the
        // record that is saved. This must happen before the move below, which leaves the pointer
        // empty.
        document += "    <entry name=\"" + XmlEscape(channels[i].ID) + "\">" + std::to_string(channel->EPGChannelID()) +
                    "</entry>\n";
        list.Add(std::move(channel));
    }
    // Extra channels continue the numbering: with 3 paired channels and --extra 2 they get indexes
    // 3 and 4, so service ids 103 and 104. They get no entry in the document, and a negative count
    // adds none.
    for (int i = 0; i < extra; ++i)
        list.Add(std::make_unique<orvex::tandrel::TChannel>(
            Record(static_cast<int>(channels.size()) + i, "Extra " + std::to_string(i + 1))));
    document += "  </section>\n</settings>\n";

    // The channel list is saved first, so when that fails no pairings file is written for it.
    try {
        list.SaveToFile(channelsDat);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    std::ofstream out(pairings, std::ios::binary | std::ios::trunc);
    out << document;
    if (!out) {
        std::cerr << "Cannot write " << pairings << '\n';
        return 1;
    }
    std::cout << channels.size() << " channels paired, " << extra << " unpaired\n";
    return 0;
}
