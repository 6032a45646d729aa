#pragma once

// Classes here still expose data members; remove this pair once they are private.
// NOLINTBEGIN(misc-non-private-member-variables-in-classes)

#include "tandrel/Channels.h"
#include "tandrel/MessageBox.h"
#include "tandrel/TandrelSettings.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace orvex::tandrel {

// What the command line gives: two folders (each ending with "/") and the pairings file.
struct CommandLine {
    std::string dvbViewerDataFolder;
    std::string orvexDataFolder;
    std::string pairingsFileName; // as given when it names a folder, else OrvexDataFolder + argument 3
    int commandLineMode = 0;      // 0 window mode (fewer than two arguments), 1 two arguments, 2 three or more
};

// Parses the arguments after the program name; empty arguments are not counted. A folder argument without a
// trailing "/" gets one, since both folders are used as prefixes.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// The EPG channel ids of a pairings file: the first child element of the root is the section, and the text of
// each of its child elements is a signed decimal 64-bit integer. Names and attributes are not read.
// Throws EReadError (cannot read), EXMLParseError (not well-formed, no root) or EConvertError (not a number).
std::vector<std::int64_t> readPairingIDs(const std::string& fileName);

// The steps of a synchronization, in the order they run.
enum class Actualjob {
    None,
    ReadIniFile,
    ReadPairings,
    BackupChannelsdat,
    RenameChannelsOrvexdatTobak,
    BackupChannelsOrvexdat,
    ReadChannels,
    SetEpgFlags,
    SaveChannels,
    LogExternEpgChannels,
};

// One synchronization of DVBViewer's channels.dat with the pairings: backups, EPG flags, save, and the LOG
// Syncronizer.LOG in the Orvex data folder. Failures end up in the LOG and in an error box, never as exceptions.
class JobsManager {
public:
    JobsManager(CommandLine commandLine, IMessageBox& messageBox);

    void doIt();

    void addLine(const std::string& text) { m_l.push_back(text); }
    // Appends "Y-M-D hh:mm:ss.ms text" at the local time, with year, month, day and milliseconds unpadded.
    void addLogLine(const std::string& text);

    std::vector<std::string> m_l;
    std::vector<std::int64_t> m_pairings;
    Channels m_channels;
    TandrelSettings m_settings;
    Actualjob m_actualJob = Actualjob::None;
    bool m_fatalError = false;

private:
    void readIniFile();
    void readPairings();
    // Refuses (throws, as reading does) a channel list that cannot be read, before any backup is made or rotated.
    void checkChannels();
    void backupChannelsdat();
    void readChannels();
    void setEpgFlags();
    void saveChannels();
    void logExternEpgChannels();
    void reportError(const std::exception& e);
    void saveSynchronizerLog();
    void copyFile(const std::string& source, const std::string& destination);

    CommandLine m_commandLine;
    IMessageBox& m_messageBox;
};

} // namespace orvex::tandrel
// NOLINTEND(misc-non-private-member-variables-in-classes)
