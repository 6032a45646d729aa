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

// One channel element of the XMLTV file. Its name equals its id until a display-name is found for
// it.
struct XMLTVChannelInfo {
    std::string id;
    std::string name;
};

// Printed for a help request, an unknown argument and a missing file option; run() picks the exit
// code.
void usage()
{
    std::cout << "Usage: demo-channels --xmltv FILE --channels-dat FILE --pairings FILE [--extra N]\n"
                 "Reads the <channel> elements at the start of an XMLTV file and writes a DVBViewer channel list\n"
                 "(channels.dat, one TV channel per XMLTV channel, SID 100 + position, TID 1000, NID 1, tuner\n"
                 "type 1) and a Pairings.xml that pairs each of them with its XMLTV id. --extra adds N channels\n"
                 "that no XMLTV channel is paired with.\n";
}

// The channel elements come before the first programme; reading stops there.
std::vector<XMLTVChannelInfo> readChannels(std::istream& in)
{
    static const std::regex kIdPattern("<channel\\s+id=\"([^\"]*)\"");
    static const std::regex kNamePattern("<display-name[^>]*>([^<]*)</display-name>");
    std::vector<XMLTVChannelInfo> channels;
    std::string line;
    std::smatch match;
    // Each line is matched by itself, so an element is recognised only when the part its pattern
    // needs stands on one line.
    while (std::getline(in, line) && line.find("<programme") == std::string::npos) {
        // The id also goes in as the name. That equality marks a channel whose name is still open:
        // the first display-name that differs settles it, and further ones, such as other
        // languages, are passed over. A channel without one keeps its id as name.
        if (std::regex_search(line, match, kIdPattern))
            channels.push_back({match[1], match[1]});
        else if (!channels.empty() && channels.back().name == channels.back().id &&
                 std::regex_search(line, match, kNamePattern))
            channels.back().name = match[1];
    }
    return channels;
}

// Makes text fit for an attribute value in double quotes, which is where run() puts it; there an
// apostrophe or ">" may stay as it is.
std::string xmlEscape(const std::string& text)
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

// Builds a record whose numbers follow from index, so the same input gives the same list: index 3
// gets audio PID 203, video PID 303 and service id 103.
orvex::tandrel::ChannelRec record(int index, const std::string& name)
{
    // Value-initialised, so that the fields not set below hold no stray values.
    orvex::tandrel::ChannelRec rec{};
    rec.tunerData.tunerType = 1;
    rec.tunerData.flags = 0x08;
    rec.tunerData.audioPid = static_cast<std::uint16_t>(200 + index);
    rec.tunerData.videoPid = static_cast<std::uint16_t>(300 + index);
    rec.tunerData.serviceId = static_cast<std::uint16_t>(100 + index);
    rec.tunerData.transportStreamId = 1000;
    rec.tunerData.originalNetworkId = 1;
    rec.root = orvex::tandrel::makeShortString("Demo");
    // The cut at 25 counts bytes, not characters.
    rec.channelName = orvex::tandrel::makeShortString(name.substr(0, 25));
    rec.category = orvex::tandrel::makeShortString("TV");
    return rec;
}

int run(int argc, char** argv)
{
    std::string xmltv, channelsDat, pairings;
    int extra = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // With none left it gives "", which the check after the loop refuses for the three files
        // and atoi turns into 0 for --extra.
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
            usage();
            return arg == "-h" || arg == "--help" ? 0 : 2;
        }
    }
    if (xmltv.empty() || channelsDat.empty() || pairings.empty()) {
        usage();
        return 2;
    }
    std::ifstream in(xmltv);
    if (!in) {
        std::cerr << "Cannot read " << xmltv << ": " << std::strerror(errno) << '\n';
        return 1;
    }
    const std::vector<XMLTVChannelInfo> channels = readChannels(in);

    orvex::tandrel::Channels list;
    std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n  <section name=\"Channels\">\n";
    for (size_t i = 0; i < channels.size(); ++i) {
        auto channel = std::make_unique<orvex::tandrel::Channel>(record(static_cast<int>(i), channels[i].name));
        // The id has to be read before the move below, which leaves channel null.
        document += "    <entry name=\"" + xmlEscape(channels[i].id) + "\">" + std::to_string(channel->epgChannelID()) +
                    "</entry>\n";
        list.add(std::move(channel));
    }
    // Extras continue the numbering after the paired channels and get no entry in the document:
    // with 3 channels, the first extra has index 3 and service id 103.
    for (int i = 0; i < extra; ++i)
        list.add(std::make_unique<orvex::tandrel::Channel>(
            record(static_cast<int>(channels.size()) + i, "Extra " + std::to_string(i + 1))));
    document += "  </section>\n</settings>\n";

    list.saveToFile(channelsDat);
    std::ofstream out(pairings, std::ios::binary | std::ios::trunc);
    out << document;
    // A failed open also shows here, as the stream stays in its failed state through the
    // insertion.
    if (!out) {
        std::cerr << "Cannot write " << pairings << '\n';
        return 1;
    }
    std::cout << channels.size() << " channels paired, " << extra << " unpaired\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        // An exception that leaves run() becomes a message and exit code 1, the same code as for a
        // file that cannot be read.
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}
