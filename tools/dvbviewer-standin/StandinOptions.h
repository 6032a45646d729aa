#pragma once

#include <string>
#include <vector>

namespace standin {

// How the stand-in answers an OSD box.
enum class OSDAnswer { AfterTimeout, AtOnce, ButtonPressed };

struct Options {
    std::string dataFolder; // absolute, ending with "/"
    bool old = false;       // serve org.orvex.DVBViewer1 only
    std::string version = "7.3.1.0";
    OSDAnswer osdAnswer = OSDAnswer::AfterTimeout;
    bool keepDocuments = false;
    std::string channelsFile;     // a tab-separated channel list served instead of channels.dat; empty: none
    std::string channelsRoot;     // root of its rows without one; empty: told by the rows
    std::string channelsCategory; // category of its rows without one; empty: told by the rows
    bool help = false;
};

// Parses the arguments after the program name. The data folder falls back to $DVBVIEWER_STANDIN_DATA, then to
// $XDG_DATA_HOME (or ~/.local/share) + "/dvbviewer-standin/". False with error set for a bad command line.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

// The --help text, with the record file format.
std::string helpText();

const char* osdAnswerName(OSDAnswer answer);

} // namespace standin
