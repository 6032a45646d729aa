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
struct TCommandLine {
    std::string DVBViewerDataFolder;
    std::string OrvexDataFolder;
    std::string PairingsFileName; // as given when it names a folder, else OrvexDataFolder + argument 3
    int CommandLineMode = 0;      // 0 window mode (fewer than two arguments), 1 two arguments, 2 three or more
};

// Parses the arguments after the program name; empty arguments are not counted. A folder argument without a
// trailing "/" gets one, since both folders are used as prefixes.
TCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The EPG channel ids of a pairings file: the first child element of the root is the section, and the text of
// each of its child elements is a signed decimal 64-bit integer. Names and attributes are not read.
// Throws EReadError (cannot read), EXMLParseError (not well-formed, no root) or EConvertError (not a number).
std::vector<std::int64_t> ReadPairingIDs(const std::string& fileName);

// The steps of a synchronization, in the order they run.
enum class TActualjob {
    ajNone,
    ajReadIniFile,
    ajReadPairings,
    ajBackupChannelsdat,
    ajRenameChannelsOrvexdatTobak,
    ajBackupChannelsOrvexdat,
    ajReadChannels,
    ajSetEpgFlags,
    ajSaveChannels,
    ajLogExternEpgChannels,
};

// One synchronization of DVBViewer's channels.dat with the pairings: backups, EPG flags, save, and the LOG
// Syncronizer.LOG in the Orvex data folder. Failures end up in the LOG and in an error box, never as exceptions.
class TJobsManager {
public:
    TJobsManager(TCommandLine commandLine, IMessageBox& messageBox);

    void DoIt();

    void AddLine(const std::string& text) { L.push_back(text); }
    // Appends "Y-M-D hh:mm:ss.ms text" at the local time, with year, month, day and milliseconds unpadded.
    void AddLogLine(const std::string& text);

    std::vector<std::string> L;
    std::vector<std::int64_t> Pairings;
    TChannels Channels;
    TTandrelSettings Settings;
    TActualjob ActualJob = TActualjob::ajNone;
    bool FatalError = false;

private:
    void ReadIniFile();
    void ReadPairings();
    // Refuses (throws, as reading does) a channel list that cannot be read, before any backup is made or rotated.
    void CheckChannels();
    void BackupChannelsdat();
    void ReadChannels();
    void SetEpgFlags();
    void SaveChannels();
    void LogExternEpgChannels();
    void ReportError(const std::exception& e);
    void SaveSynchronizerLog();
    void CopyFile(const std::string& source, const std::string& destination);

    TCommandLine FCommandLine;
    IMessageBox& FMessageBox;
};

} // namespace orvex::tandrel
// NOLINTEND(misc-non-private-member-variables-in-classes)
