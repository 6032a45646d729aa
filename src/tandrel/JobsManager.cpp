/*
 * Sets the EPG flags in DVBViewer's channels.dat according to a list of paired channel IDs, after
 * backing the file up, and writes a log of the run. doIt calls the steps in a fixed order, and
 * they pass settings, pairings and channels on through members. The steps note themselves in
 * m_actualJob, from which the one error handler learns what failed and what state the original
 * file is in. Log lines gather in memory and are written once at the end, after success and
 * failure alike.
 */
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

std::string twoDigits(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// The texts reportError puts together for a failed step. The problem text for ReadPairings ends in
// ": " because the file name is appended there.
struct StepTexts {
    const char* problem;
    const char* recommendation; // nullptr: none
    const char* fileState;
};

// fileState tells the user about the original channels.dat. It is "OK" for the steps before
// SaveChannels because they change that file in memory only, uncertain during the save, and
// "Changed" after it. A new step needs its own case, or its report falls through to the empty
// texts at the end.
StepTexts stepTexts(Actualjob job)
{
    switch (job) {
    case Actualjob::None: return {"Probling logging", nullptr, "OK"};
    case Actualjob::ReadIniFile:
        return {"Problems reading: Tandrel.ini",
                "Delete the file Tandrel.ini and launch Tandrel.exe from Orvex Data Folder", "OK"};
    case Actualjob::ReadPairings: return {"Problems reading: ", nullptr, "OK"};
    case Actualjob::BackupChannelsdat: return {"Problems in bakup channels.dat to channels.dat", nullptr, "OK"};
    case Actualjob::RenameChannelsOrvexdatTobak:
        return {"Problems in renaming channelsOrvex.dat to channelsOrvex.bak", nullptr, "OK"};
    case Actualjob::BackupChannelsOrvexdat:
        return {"Problems in bakup channels.dat to channelsOrvex.dat", nullptr, "OK"};
    case Actualjob::ReadChannels: return {"Problems reading channels.dat", nullptr, "OK"};
    case Actualjob::SetEpgFlags: return {"Problems setting EPGFlags", nullptr, "OK"};
    case Actualjob::SaveChannels:
        return {"Problems overwriting original channels.dat",
                "You might want to manually restore channels.dat or channelsOrvex.dat from Orvex Data Folder",
                "Could be corrupted - OK if \"Access denied\" error"};
    case Actualjob::LogExternEpgChannels:
        return {"Problems logging channel names", nullptr, "Changed - new channels.dat file is saved successfully"};
    }
    return {"", nullptr, ""};
}

} // namespace

// Empty arguments are dropped before counting, so positions refer to the remaining ones. Fewer
// than two give the default result, exactly two give mode 1 without pairings, and three or more
// give mode 2, where anything after the third is ignored. A pairings name containing a slash is
// used as given; "pairs.xml" is looked up in the Orvex data folder.
CommandLine parseCommandLine(const std::vector<std::string>& args)
{
    std::vector<std::string> given;
    for (const auto& arg : args)
        if (!arg.empty())
            given.push_back(arg);
    CommandLine result;
    if (given.size() < 2)
        return result;
    result.dvbViewerDataFolder = platform::withTrailingSlash(given[0]);
    result.orvexDataFolder = platform::withTrailingSlash(given[1]);
    result.commandLineMode = given.size() == 2 ? 1 : 2;
    if (given.size() > 2)
        result.pairingsFileName =
            given[2].find('/') != std::string::npos ? given[2] : result.orvexDataFolder + given[2];
    return result;
}

// Reads one ID from each child element of the first element below the document element; element
// names are not checked and later sections are not read. Without such a section the result is
// empty, since a null pugixml node has no children. A single text that is not an integer fails the
// whole file.
std::vector<std::int64_t> readPairingIDs(const std::string& fileName)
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
            ids.push_back(strToInt64(text::xmlInnerText(child)));
    return ids;
}

JobsManager::JobsManager(CommandLine commandLine, IMessageBox& messageBox)
    : m_commandLine(std::move(commandLine)), m_messageBox(messageBox)
{
}

// Clock parts are padded to two digits, but month, day and milliseconds are not: minute 7 shows as
// "07", while 45 ms shows as ".45" and does not mean 450 ms.
void JobsManager::addLogLine(const std::string& text)
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm t{};
    // localtime may return null, in which case the zeroed t is used and the line is still logged.
    // The result is copied because it lies in storage shared with other calls.
    if (const std::tm* local = std::localtime(&seconds))
        t = *local;
    m_l.push_back(std::to_string(t.tm_year + 1900) + "-" + std::to_string(t.tm_mon + 1) + "-" +
                  std::to_string(t.tm_mday) + " " + twoDigits(t.tm_hour) + ":" + twoDigits(t.tm_min) + ":" +
                  twoDigits(t.tm_sec) + "." + std::to_string(ms) + " " + text);
}

void JobsManager::doIt()
{
    addLine("Tandrel.exe:");
    addLine("");
    try {
        readIniFile();
        readPairings();
        checkChannels();
        backupChannelsdat();
        readChannels();
        setEpgFlags();
        saveChannels();
        logExternEpgChannels();
    } catch (const std::exception& e) {
        reportError(e);
    }
    saveSynchronizerLog();
}

void JobsManager::readIniFile()
{
    m_actualJob = Actualjob::ReadIniFile;
    addLogLine("Reading: Tandrel.ini if it exists");
    if (readSettings(m_commandLine.orvexDataFolder, m_settings))
        addLogLine("Using settings from ini-file:");
    else
        addLogLine("No file: Using default settings:");
    // The three values are logged in both cases, so the log shows what the run worked with.
    addLogLine("DVBViewerDefaultEpgFlags=" + std::to_string(m_settings.dvbViewerDefaultEpgFlags));
    addLogLine("DVBViewerExternalEpgFlags=" + std::to_string(m_settings.dvbViewerExternalEpgFlags));
    addLogLine("ChannelLogMode=" + std::to_string(m_settings.channelLogMode));
}

void JobsManager::readPairings()
{
    m_actualJob = Actualjob::ReadPairings;
    // In mode 1, or when the pairings file does not exist, the list stays empty and setEpgFlags
    // gives all channels the default flags. That is not an error.
    m_pairings.clear();
    if (m_commandLine.commandLineMode != 2 || !platform::fileExists(m_commandLine.pairingsFileName))
        return;
    addLogLine("Reading: " + m_commandLine.pairingsFileName);
    m_pairings = readPairingIDs(m_commandLine.pairingsFileName);
}

void JobsManager::copyFile(const std::string& source, const std::string& destination)
{
    // The source is read completely before the destination is touched, so an unreadable source
    // leaves an existing destination as it was.
    const std::string content = readFileOrThrow<EReadError>(source);
    std::string error;
    if (!platform::writeFileAtomically(destination, content, &error))
        throw EWriteError("Cannot create file \"" + destination + "\". " + error);
}

// Loads the file into a throwaway object just to see whether it can be read. On success nothing is
// logged and no member changes. On failure it takes on the ReadChannels step, since the report
// would otherwise blame the pairings, and the bare throw keeps the exception's type for
// errorTypeName.
void JobsManager::checkChannels()
{
    const std::string dvbFile = m_commandLine.dvbViewerDataFolder + "channels.dat";
    try {
        Channels probe;
        probe.loadFromFile(dvbFile);
    } catch (const std::exception&) {
        m_actualJob = Actualjob::ReadChannels;
        addLogLine("Reading: " + dvbFile);
        throw;
    }
}

// Keeps two kinds of backup. The copy named channels.dat is made only when absent and then stays;
// channelsOrvex.dat is made anew on each run, with the one before it kept as channelsOrvex.bak.
// After a third run the .bak holds the list from before run two and channelsOrvex.dat the list
// from before run three.
void JobsManager::backupChannelsdat()
{
    const std::string dvbFile = m_commandLine.dvbViewerDataFolder + "channels.dat";
    const std::string orvex = m_commandLine.orvexDataFolder;
    if (!platform::fileExists(orvex + "channels.dat")) {
        m_actualJob = Actualjob::BackupChannelsdat;
        addLogLine("Backing up: " + dvbFile);
        addLogLine("To: " + orvex + "channels.dat");
        copyFile(dvbFile, orvex + "channels.dat");
        addLogLine("This is a permanent backup. Delete it if you want the Tandrel.exe to make a new one.");
    }
    if (platform::fileExists(orvex + "channelsOrvex.dat")) {
        m_actualJob = Actualjob::RenameChannelsOrvexdatTobak;
        addLogLine("Renaming channelsOrvex.dat to channelsOrvex.bak");
        // A failed remove or rename does not stop the run: the error codes are dropped and the new
        // copy is attempted all the same.
        std::error_code ignored;
        std::filesystem::remove(orvex + "channelsOrvex.bak", ignored);
        std::filesystem::rename(orvex + "channelsOrvex.dat", orvex + "channelsOrvex.bak", ignored);
    }
    m_actualJob = Actualjob::BackupChannelsOrvexdat;
    addLogLine("Backing up: " + dvbFile);
    addLogLine("To: " + orvex + "channelsOrvex.dat");
    copyFile(dvbFile, orvex + "channelsOrvex.dat");
}

void JobsManager::readChannels()
{
    m_actualJob = Actualjob::ReadChannels;
    const std::string dvbFile = m_commandLine.dvbViewerDataFolder + "channels.dat";
    addLogLine("Reading: " + dvbFile);
    m_channels.loadFromFile(dvbFile);
    addLogLine("Version=" + m_channels.version() + " ID=" + m_channels.id());
}

// Sets the flags of every channel, not just the paired ones, so a channel that has left the
// pairings returns to the default flags on the next run. The set makes each lookup cheap and
// absorbs duplicate IDs.
void JobsManager::setEpgFlags()
{
    m_actualJob = Actualjob::SetEpgFlags;
    addLogLine("Setting EPGFlags for memory mirror of channels.dat");
    const std::unordered_set<std::int64_t> paired(m_pairings.begin(), m_pairings.end());
    for (const auto& channel : m_channels)
        channel->setEpgFlags(paired.contains(channel->epgChannelID()) ? m_settings.dvbViewerExternalEpgFlags
                                                                      : m_settings.dvbViewerDefaultEpgFlags);
}

// The only step that writes to DVBViewer's own file; until here the new flags exist in m_channels
// alone.
void JobsManager::saveChannels()
{
    m_actualJob = Actualjob::SaveChannels;
    addLogLine("Overwriting DVBViewer channel list:");
    addLogLine(m_commandLine.dvbViewerDataFolder + "channels.dat");
    m_channels.saveToFile(m_commandLine.dvbViewerDataFolder + "channels.dat");
}

void JobsManager::logExternEpgChannels()
{
    m_actualJob = Actualjob::LogExternEpgChannels;
    addLine("");
    addLogLine(" - SUCCESS");
    addLine("");
    addLine("DVBViewer channels receiving Extern EPG only:");
    addLine("");
    int count = 0;
    for (const auto& channel : m_channels) {
        // Channels are chosen by flag value, not by pairing: if the external and default flags are
        // equal, all main channels are listed. Sub channels got their flags as well but are left
        // out of the list and the count.
        if (channel->epgFlags() != m_settings.dvbViewerExternalEpgFlags || !channel->isMainChannel())
            continue;
        ++count;
        switch (m_settings.channelLogMode) {
        case 0: addLine(channel->name()); break;
        case 1: addLine(channel->smallName()); break;
        case 2: addLine(channel->fullName()); break;
        // Other log modes list no names, yet the channels are still counted.
        default: break;
        }
    }
    if (count > 0) {
        addLine("\r\n" + std::to_string(count) + " Main channels");
        addLine("");
        addLine("DefaultSystemCodePage=" + std::to_string(kDefaultSystemCodePage));
    } else {
        addLine("\r\n<none>");
    }
}

// Relies on m_actualJob still naming the step that threw, which is why steps set it before work
// that can fail. The same text goes to the log and to the message box, and m_fatalError changes
// the wording if saving the log fails as well.
void JobsManager::reportError(const std::exception& e)
{
    m_fatalError = true;
    addLine("");
    addLine("------------ FATAL ERROR ------------------");
    addLine("");
    const StepTexts texts = stepTexts(m_actualJob);
    std::string problem = texts.problem;
    if (m_actualJob == Actualjob::ReadPairings)
        problem += m_commandLine.pairingsFileName;
    // The text grows outwards: later additions put a blank line in front and their own line at the
    // end. The result reads problem, error, recommendation if there is one, file state, "PROCESS
    // STOPPED".
    std::string text = problem + "\r\n" + errorTypeName(e) + ": " + e.what();
    if (texts.recommendation)
        text = "\r\n" + text + "\r\n" + "Recommended: " + texts.recommendation;
    text = "\r\n" + text + "\r\n" + "Original " + "channels.dat" + ": " + texts.fileState;
    text = "\r\n" + text + "\r\n" + "PROCESS STOPPED";
    addLine(text);
    m_messageBox.showError(text);
}

void JobsManager::saveSynchronizerLog()
{
    std::string failure = "Error on saving LOG file: \r\nSyncronizer.LOG";
    if (!m_fatalError)
        failure = "Everything went just fine, but:\r\n" + failure;
    // The UTF-8 byte order mark marks the encoding, as the channel names in the log are UTF-8.
    std::string content = "\xEF\xBB\xBF";
    for (const auto& line : m_l)
        content += line + "\r\n";
    std::string error;
    if (!platform::writeFileAtomically(m_commandLine.orvexDataFolder + "Syncronizer.LOG", content, &error)) {
        // The exception is built only for its type name and message and is not thrown: doIt calls
        // this outside its try block, and with the log unwritten the message box is what remains
        // to tell the user.
        const EWriteError e("Cannot create file \"" + m_commandLine.orvexDataFolder + "Syncronizer.LOG\". " + error);
        m_messageBox.showError(failure + "\r\n" + errorTypeName(e) + ": " + e.what());
    }
}

} // namespace orvex::tandrel
