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
    bool Help = false;
};

// Parses the arguments after the program name. The data folder falls back to $DVBVIEWER_STANDIN_DATA, then to
// $XDG_DATA_HOME (or ~/.local/share) + "/dvbviewer-standin/". False with error set for a bad command line.
bool ParseOptions(const std::vector<std::string>& args, TOptions& options, std::string& error);

// The --help text, with the record file format.
std::string HelpText();

const char* OSDAnswerName(TOSDAnswer answer);

} // namespace standin
