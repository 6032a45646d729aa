#include "tandrel/JobsManager.h"

#include "platform/Platform.h"
#include "tandrel/Errors.h"
#include "text/XmlText.h"

#include <pugixml.hpp>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <unordered_set>

namespace orvex::tandrel {

namespace {

std::string TwoDigits(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

struct TStepTexts {
    const char* Problem;
    const char* Recommendation; // nullptr: none
    const char* FileState;
};

TStepTexts StepTexts(TActualjob job)
{
    switch (job) {
    case TActualjob::ajNone: return {"Probling logging", nullptr, "OK"};
    case TActualjob::ajReadIniFile:
        return {"Problems reading: Tandrel.ini",
                "Delete the file Tandrel.ini and launch Tandrel.exe from Orvex Data Folder", "OK"};
    case TActualjob::ajReadPairings: return {"Problems reading: ", nullptr, "OK"};
    case TActualjob::ajBackupChannelsdat: return {"Problems in bakup channels.dat to channels.dat", nullptr, "OK"};
    case TActualjob::ajRenameChannelsOrvexdatTobak:
        return {"Problems in renaming channelsOrvex.dat to channelsOrvex.bak", nullptr, "OK"};
    case TActualjob::ajBackupChannelsOrvexdat:
        return {"Problems in bakup channels.dat to channelsOrvex.dat", nullptr, "OK"};
    case TActualjob::ajReadChannels: return {"Problems reading channels.dat", nullptr, "OK"};
    case TActualjob::ajSetEpgFlags: return {"Problems setting EPGFlags", nullptr, "OK"};
    case TActualjob::ajSaveChannels:
        return {"Problems overwriting original channels.dat",
                "You might want to manually restore channels.dat or channelsOrvex.dat from Orvex Data Folder",
                "Could be corrupted - OK if \"Access denied\" error"};
    case TActualjob::ajLogExternEpgChannels:
        return {"Problems logging channel names", nullptr, "Changed - new channels.dat file is saved successfully"};
    }
    return {"", nullptr, ""};
}

} // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    std::vector<std::string> given;
    for (const auto& arg : args)
        if (!arg.empty())
            given.push_back(arg);
    TCommandLine result;
    if (given.size() < 2)
        return result;
    result.DVBViewerDataFolder = platform::withTrailingSlash(given[0]);
    result.OrvexDataFolder = platform::withTrailingSlash(given[1]);
    result.CommandLineMode = given.size() == 2 ? 1 : 2;
    if (given.size() > 2)
        result.PairingsFileName =
            given[2].find('/') != std::string::npos ? given[2] : result.OrvexDataFolder + given[2];
    return result;
}

std::vector<std::int64_t> ReadPairingIDs(const std::string& fileName)
{
    const std::string content = readFileOrThrow<EReadError>(fileName);
    pugi::xml_document doc;
    const auto result = doc.load_buffer(content.data(), content.size());
    if (!result)
        throw EXMLParseError(std::string(result.description()) + " at offset " + std::to_string(result.offset));
    std::vector<std::int64_t> ids;
    const auto section =
        doc.document_element().find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    for (const auto& child : section.children())
        if (child.type() == pugi::node_element)
            ids.push_back(StrToInt64(text::XmlInnerText(child)));
    return ids;
}

TJobsManager::TJobsManager(TCommandLine commandLine, IMessageBox& messageBox)
    : FCommandLine(std::move(commandLine)), FMessageBox(messageBox)
{
}

void TJobsManager::AddLogLine(const std::string& text)
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm t{};
    if (const std::tm* local = std::localtime(&seconds))
        t = *local;
    L.push_back(std::to_string(t.tm_year + 1900) + "-" + std::to_string(t.tm_mon + 1) + "-" +
                std::to_string(t.tm_mday) + " " + TwoDigits(t.tm_hour) + ":" + TwoDigits(t.tm_min) + ":" +
                TwoDigits(t.tm_sec) + "." + std::to_string(ms) + " " + text);
}

void TJobsManager::DoIt()
{
    AddLine("Tandrel.exe:");
    AddLine("");
    try {
        ReadIniFile();
        ReadPairings();
        CheckChannels();
        BackupChannelsdat();
        ReadChannels();
        SetEpgFlags();
        SaveChannels();
        LogExternEpgChannels();
    } catch (const std::exception& e) {
        ReportError(e);
    }
    SaveSynchronizerLog();
}

void TJobsManager::ReadIniFile()
{
    ActualJob = TActualjob::ajReadIniFile;
    AddLogLine("Reading: Tandrel.ini if it exists");
    if (ReadSettings(FCommandLine.OrvexDataFolder, Settings))
        AddLogLine("Using settings from ini-file:");
    else
        AddLogLine("No file: Using default settings:");
    AddLogLine("DVBViewerDefaultEpgFlags=" + std::to_string(Settings.DVBViewerDefaultEpgFlags));
    AddLogLine("DVBViewerExternalEpgFlags=" + std::to_string(Settings.DVBViewerExternalEpgFlags));
    AddLogLine("ChannelLogMode=" + std::to_string(Settings.ChannelLogMode));
}

void TJobsManager::ReadPairings()
{
    ActualJob = TActualjob::ajReadPairings;
    Pairings.clear();
    if (FCommandLine.CommandLineMode != 2 || !platform::FileExists(FCommandLine.PairingsFileName))
        return;
    AddLogLine("Reading: " + FCommandLine.PairingsFileName);
    Pairings = ReadPairingIDs(FCommandLine.PairingsFileName);
}

void TJobsManager::CopyFile(const std::string& source, const std::string& destination)
{
    const std::string content = readFileOrThrow<EReadError>(source);
    std::string error;
    if (!platform::WriteFileAtomically(destination, content, &error))
        throw EWriteError("Cannot create file \"" + destination + "\". " + error);
}

void TJobsManager::CheckChannels()
{
    const std::string dvbFile = FCommandLine.DVBViewerDataFolder + "channels.dat";
    try {
        TChannels probe;
        probe.LoadFromFile(dvbFile);
    } catch (const std::exception&) {
        ActualJob = TActualjob::ajReadChannels;
        AddLogLine("Reading: " + dvbFile);
        throw;
    }
}

void TJobsManager::BackupChannelsdat()
{
    const std::string dvbFile = FCommandLine.DVBViewerDataFolder + "channels.dat";
    const std::string orvex = FCommandLine.OrvexDataFolder;
    if (!platform::FileExists(orvex + "channels.dat")) {
        ActualJob = TActualjob::ajBackupChannelsdat;
        AddLogLine("Backing up: " + dvbFile);
        AddLogLine("To: " + orvex + "channels.dat");
        CopyFile(dvbFile, orvex + "channels.dat");
        AddLogLine("This is a permanent backup. Delete it if you want the Tandrel.exe to make a new one.");
    }
    if (platform::FileExists(orvex + "channelsOrvex.dat")) {
        ActualJob = TActualjob::ajRenameChannelsOrvexdatTobak;
        AddLogLine("Renaming channelsOrvex.dat to channelsOrvex.bak");
        std::error_code ignored;
        std::filesystem::remove(orvex + "channelsOrvex.bak", ignored);
        std::filesystem::rename(orvex + "channelsOrvex.dat", orvex + "channelsOrvex.bak", ignored);
    }
    ActualJob = TActualjob::ajBackupChannelsOrvexdat;
    AddLogLine("Backing up: " + dvbFile);
    AddLogLine("To: " + orvex + "channelsOrvex.dat");
    CopyFile(dvbFile, orvex + "channelsOrvex.dat");
}

void TJobsManager::ReadChannels()
{
    ActualJob = TActualjob::ajReadChannels;
    const std::string dvbFile = FCommandLine.DVBViewerDataFolder + "channels.dat";
    AddLogLine("Reading: " + dvbFile);
    Channels.LoadFromFile(dvbFile);
    AddLogLine("Version=" + Channels.Version() + " ID=" + Channels.ID());
}

void TJobsManager::SetEpgFlags()
{
    ActualJob = TActualjob::ajSetEpgFlags;
    AddLogLine("Setting EPGFlags for memory mirror of channels.dat");
    const std::unordered_set<std::int64_t> paired(Pairings.begin(), Pairings.end());
    for (const auto& channel : Channels)
        channel->SetEpgFlags(paired.contains(channel->EPGChannelID()) ? Settings.DVBViewerExternalEpgFlags
                                                                      : Settings.DVBViewerDefaultEpgFlags);
}

void TJobsManager::SaveChannels()
{
    ActualJob = TActualjob::ajSaveChannels;
    AddLogLine("Overwriting DVBViewer channel list:");
    AddLogLine(FCommandLine.DVBViewerDataFolder + "channels.dat");
    Channels.SaveToFile(FCommandLine.DVBViewerDataFolder + "channels.dat");
}

void TJobsManager::LogExternEpgChannels()
{
    ActualJob = TActualjob::ajLogExternEpgChannels;
    AddLine("");
    AddLogLine(" - SUCCESS");
    AddLine("");
    AddLine("DVBViewer channels receiving Extern EPG only:");
    AddLine("");
    int count = 0;
    for (const auto& channel : Channels) {
        if (channel->EpgFlags() != Settings.DVBViewerExternalEpgFlags || !channel->IsMainChannel())
            continue;
        ++count;
        switch (Settings.ChannelLogMode) {
        case 0: AddLine(channel->Name()); break;
        case 1: AddLine(channel->SmallName()); break;
        case 2: AddLine(channel->FullName()); break;
        default: break;
        }
    }
    if (count > 0) {
        AddLine("\r\n" + std::to_string(count) + " Main channels");
        AddLine("");
        AddLine("DefaultSystemCodePage=" + std::to_string(DefaultSystemCodePage));
    } else {
        AddLine("\r\n<none>");
    }
}

void TJobsManager::ReportError(const std::exception& e)
{
    FatalError = true;
    AddLine("");
    AddLine("------------ FATAL ERROR ------------------");
    AddLine("");
    const TStepTexts texts = StepTexts(ActualJob);
    std::string problem = texts.Problem;
    if (ActualJob == TActualjob::ajReadPairings)
        problem += FCommandLine.PairingsFileName;
    std::string text = problem + "\r\n" + ErrorTypeName(e) + ": " + e.what();
    if (texts.Recommendation)
        text = "\r\n" + text + "\r\n" + "Recommended: " + texts.Recommendation;
    text = "\r\n" + text + "\r\n" + "Original " + "channels.dat" + ": " + texts.FileState;
    text = "\r\n" + text + "\r\n" + "PROCESS STOPPED";
    AddLine(text);
    FMessageBox.ShowError(text);
}

void TJobsManager::SaveSynchronizerLog()
{
    std::string failure = "Error on saving LOG file: \r\nSyncronizer.LOG";
    if (!FatalError)
        failure = "Everything went just fine, but:\r\n" + failure;
    std::string content = "\xEF\xBB\xBF";
    for (const auto& line : L)
        content += line + "\r\n";
    std::string error;
    if (!platform::WriteFileAtomically(FCommandLine.OrvexDataFolder + "Syncronizer.LOG", content, &error)) {
        const EWriteError e("Cannot create file \"" + FCommandLine.OrvexDataFolder + "Syncronizer.LOG\". " + error);
        FMessageBox.ShowError(failure + "\r\n" + ErrorTypeName(e) + ": " + e.what());
    }
}

} // namespace orvex::tandrel
