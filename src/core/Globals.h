#pragma once

#include <string>

namespace orvex {

// The choices stored as numbers in Config.ini, by their stored numbers.
enum class TImportInto { Auto = 0, DVBViewer = 1, RecordingService = 2 };
enum class TImportMethod { AsItems = 0, AsXMLText = 1 };
enum class TOnEndAction { Nothing = 0, CloseDVBViewerIfLaunched = 1, AlwaysCloseDVBViewer = 2 };
enum class TSendEmail { OnError = 0, Always = 1 };
enum class TIncludeLogFile { Never = 0, OnError = 1, Always = 2 };

// The keys of section "Globals" of Config.ini, one field per key, initialised to the built-in defaults.
// The main thread loads and saves them; workers receive or read them without writing.
struct TGlobals {
    int ProgressMessagesTimeout = 5;
    int ErrorMessagesTimeout = 30;
    bool CreateLOGFile = true;
    int MaxLOGSizeIndex = 5;
    int SleepWarningTimeout = 300;
    int CloseDVBViewerWarningTimeout = 30;
    std::string OSDMessageLanguage = "English.xml";
    // The language of the windows: "Automatic" (the desktop's), "English" or "German"; read at start.
    std::string InterfaceLanguage = "Automatic";
    TOnEndAction OnEndAction = TOnEndAction::Nothing;
    int ThreadPriority = 3;
    bool DeleteOldEPG = false;
    TImportInto ImportInto = TImportInto::Auto;
    TImportMethod ImportMethod = TImportMethod::AsXMLText;
    int ChunkSize = 50;
    int ChunkDelay = 0;
    int XMLChunkSize = 1000;
    int XMLChunkDelay = 0;
    std::string DVBViewerFileName;
    std::string DVBViewerDataFolder;
    std::string DVBViewerParameters;
    int PauseBeforeSleep = 60;
    std::string UserName = "admin";
    std::string Password;
    std::string IP = "127.0.0.1";
    std::string Port = "8089";
    std::string ClientsToUpdate;
    bool InvokeAutoTimer = true;
    std::string Synchronizer = "tandrel"; // the Windows name "Tandrel.exe" of old files reads as "tandrel"
    bool RunAsAdministrator = true;
    bool ActivateEmail = false;
    TSendEmail SendEmailIndex = TSendEmail::Always;
    TIncludeLogFile IncludeLogFileIndex = TIncludeLogFile::Always;
    std::string SMTPServer;
    int SMTPPort = 25;
    bool SSLConnection = false;
    int UseTLSIndex = 1;
    int SSLMethodIndex = 0;
    std::string SenderEmail;
    std::string SMTPUserName;
    std::string SMTPPassword;
    std::string ToEmail;
    bool ReportMemoryLeaksOnShutdown = false;
    // Largest download in MiB, and the longest a download and a grabber may take in minutes; past them the
    // download or grab fails and the previous XMLTV file stays.
    int DownloadSizeLimitMB = 2048;
    int DownloadTimeLimit = 30;
    int GrabberTimeLimit = 120;
    // Most MiB a compressed guide may unpack to; a file past it is refused by the readers as unreadable.
    int MaxUnpackedMB = 8192;
    // An import refuses a job's file with fewer paired programmes than this share (in %) of what the last
    // successful import of the file delivered, or with none at all, and keeps the old EPG; 0 turns the check off.
    int GuideGuardPercent = 50;
    // Certificate authorities that https downloads trust instead of the system's (a PEM file); empty: the system's.
    std::string DownloadCAFile;
    // Channel maps for best-match pairing: files (in the data folder unless absolute) and http/https URLs,
    // separated by commas.
    std::string ChannelMaps;
    // The stored text of a password that could not be decrypted at load; written back as it was while the
    // password stays empty.
    std::string UnreadablePassword;
    std::string UnreadableSMTPPassword;
};

// The process-wide settings of this run.
TGlobals& Globals();

} // namespace orvex

namespace orvex {

class TSettings;

// Reads every Globals key, the current value as default; UseRS (legacy) overrides ImportInto when present. A
// password that cannot be decrypted reads as empty, is kept as stored and gives a LOG line.
void LoadGlobals(const TSettings& settings, TGlobals& globals);
// Writes every key but ReportMemoryLeaksOnShutdown, passwords protected (an unreadable or unprotectable one keeps
// its stored text), "Version", then deletes legacy keys.
void SaveGlobals(TSettings& settings, const TGlobals& globals);

} // namespace orvex
