#pragma once

#include <string>
#include <vector>

namespace standin {

// How the stand-in answers an OSD box.
enum class TOSDAnswer { AfterTimeout, AtOnce, ButtonPressed };

struct TOptions {
    std::string DataFolder; // absolute, ending with "/"
    bool Old = false;       // serve org.orvex.DVBViewer1 only
    std::string Version = "7.3.1.0";
    TOSDAnswer OSDAnswer = TOSDAnswer::AfterTimeout;
    bool KeepDocuments = false;
    std::string ChannelsFile;     // a tab-separated channel list served instead of channels.dat; empty: none
    std::string ChannelsRoot;     // root of its rows without one; empty: told by the rows
    std::string ChannelsCategory; // category of its rows without one; empty: told by the rows
    bool Help = false;
};

// Parses the arguments after the program name. The data folder falls back to $DVBVIEWER_STANDIN_DATA, then to
// $XDG_DATA_HOME (or ~/.local/share) + "/dvbviewer-standin/". False with error set for a bad command line.
bool ParseOptions(const std::vector<std::string>& args, TOptions& options, std::string& error);

// The --help text, with the record file format.
std::string HelpText();

const char* OSDAnswerName(TOSDAnswer answer);

} // namespace standin
