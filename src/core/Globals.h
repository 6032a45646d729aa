#pragma once

#include <string>

namespace orvex {

// The choices stored as numbers in Config.ini, by their stored numbers.
enum class ImportInto { Auto = 0, DVBViewer = 1, RecordingService = 2 };
enum class ImportMethod { AsItems = 0, AsXMLText = 1 };
enum class OnEndAction { Nothing = 0, CloseDVBViewerIfLaunched = 1, AlwaysCloseDVBViewer = 2 };
enum class SendEmail { OnError = 0, Always = 1 };
enum class IncludeLogFile { Never = 0, OnError = 1, Always = 2 };

// The keys of section "Globals" of Config.ini, one field per key, initialised to the built-in defaults.
// The main thread loads and saves them; workers receive or read them without writing.
struct Globals {
    int progressMessagesTimeout = 5;
    int errorMessagesTimeout = 30;
    bool createLOGFile = true;
    int maxLOGSizeIndex = 5;
    int sleepWarningTimeout = 300;
    int closeDVBViewerWarningTimeout = 30;
    std::string osdMessageLanguage = "English.xml";
    // The language of the windows: "Automatic" (the desktop's), "English" or "German"; read at start.
    std::string interfaceLanguage = "Automatic";
    OnEndAction onEndAction = OnEndAction::Nothing;
    int threadPriority = 3;
    bool deleteOldEPG = false;
    ImportInto importInto = ImportInto::Auto;
    ImportMethod importMethod = ImportMethod::AsXMLText;
    int chunkSize = 50;
    int chunkDelay = 0;
    int xmlChunkSize = 1000;
    int xmlChunkDelay = 0;
    std::string dvbViewerFileName;
    std::string dvbViewerDataFolder;
    std::string dvbViewerParameters;
    int pauseBeforeSleep = 60;
    std::string userName = "admin";
    std::string password;
    std::string ip = "127.0.0.1";
    std::string port = "8089";
    std::string clientsToUpdate;
    bool invokeAutoTimer = true;
    std::string synchronizer = "tandrel"; // the Windows name "Tandrel.exe" of old files reads as "tandrel"
    bool runAsAdministrator = true;
    bool activateEmail = false;
    SendEmail sendEmailIndex = SendEmail::Always;
    IncludeLogFile includeLogFileIndex = IncludeLogFile::Always;
    std::string smtpServer;
    int smtpPort = 25;
    bool sslConnection = false;
    int useTLSIndex = 1;
    int sslMethodIndex = 0;
    std::string senderEmail;
    std::string smtpUserName;
    std::string smtpPassword;
    std::string toEmail;
    bool reportMemoryLeaksOnShutdown = false;
    // Largest download in MiB, and the longest a download and a grabber may take in minutes; past them the
    // download or grab fails and the previous XMLTV file stays.
    int downloadSizeLimitMB = 2048;
    int downloadTimeLimit = 30;
    int grabberTimeLimit = 120;
    // Most MiB a compressed guide may unpack to; a file past it is refused by the readers as unreadable.
    int maxUnpackedMB = 8192;
    // An import refuses a job's file with fewer paired programmes than this share (in %) of what the last
    // successful import of the file delivered, or with none at all, and keeps the old EPG; 0 turns the check off.
    int guideGuardPercent = 50;
    // Certificate authorities that https downloads trust instead of the system's (a PEM file); empty: the system's.
    std::string downloadCAFile;
    // Channel maps for best-match pairing: files (in the data folder unless absolute) and http/https URLs,
    // separated by commas.
    std::string channelMaps;
    // The stored text of a password that could not be decrypted at load; written back as it was while the
    // password stays empty.
    std::string unreadablePassword;
    std::string unreadableSMTPPassword;
};

// The process-wide settings of this run.
Globals& globals();

} // namespace orvex

namespace orvex {

class Settings;

// Reads every Globals key, the current value as default; UseRS (legacy) overrides ImportInto when present. A
// password that cannot be decrypted reads as empty, is kept as stored and gives a LOG line.
void loadGlobals(const Settings& settings, Globals& globals);
// Writes every key but ReportMemoryLeaksOnShutdown, passwords protected (an unreadable or unprotectable one keeps
// its stored text), "Version", then deletes legacy keys.
void saveGlobals(Settings& settings, const Globals& globals);

} // namespace orvex
