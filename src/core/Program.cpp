/*
 * Runs the program's life cycle around one Settings object, the instance lock and the LOG.
 * initialize must succeed before loadSettings, which uses m_settings unchecked; saveSettings then
 * copies jobs and globals into Settings, and finalize writes the file and releases everything.
 * Silent runs report through the LOG and never save, while set-up runs report through m_messages.
 */
#include "core/Program.h"

#include "core/Folders.h"
#include "core/Globals.h"
#include "core/Log.h"
#include "core/OSDStrings.h"
#include "core/OrvexException.h"
#include "core/RunState.h"
#include "core/Settings.h"
#include "platform/InstanceLock.h"

namespace orvex {

Program::Program(IUserMessages& messages) : m_messages(messages) {}

Program::~Program() = default;

bool Program::initialize(const std::vector<std::string>& args, const std::string& commandLine)
{
    RunState& state = runState();
    const bool valid = parseCommandLine(args, state);
    // An invalid command line counts as silent, so its error goes to the LOG and no window
    // appears.
    state.silentMode = !valid || state.runMode != RunMode::SetUp;

    try {
        m_settings = std::make_unique<Settings>(folders().m_dataFolder + "Config.ini");
    } catch (const std::exception&) {
        if (!state.silentMode)
            m_messages.showError("Could not access Data Folder/Config.ini");
        return false;
    }
    Globals& globalsValue = globals();
    // These keys are read ahead of loadGlobals because CreateLOGFile decides below whether a LOG
    // is opened at all.
    globalsValue.createLOGFile = m_settings->getValue("Globals", "CreateLOGFile", true);
    globalsValue.reportMemoryLeaksOnShutdown = m_settings->getValue("Globals", "ReportMemoryLeaksOnShutdown", false);

    // The data folder is taken before the LOG is opened: the size rule may empty the LOG, which must never happen
    // to the LOG of a run that is still going on.
    const std::string logFileName = folders().m_dataFolder + "Orvex.LOG";
    if (!lockDataFolder()) {
        if (state.silentMode && globalsValue.createLOGFile)
            createAppendOnlyLog(logFileName);
        addToLog("Another run of Orvex holds the data folder " + folders().m_dataFolder + "; this run ends");
        return false;
    }
    if (state.silentMode && globalsValue.createLOGFile)
        createLog(logFileName, m_settings->getValue("Globals", "MaxLOGSizeIndex", globalsValue.maxLOGSizeIndex));
    addToLog("");
    addToLog(std::string(70, '-'));
    addToLog(commandLine);
    // Checked only now, so that the error line finds an open LOG with the command line above it.
    if (!valid) {
        addToLog("ERROR: Illegal Command Line Parameters");
        return false;
    }

    osdStrings().clear();
    globalsValue.osdMessageLanguage = m_settings->getValue("Globals", "OSDMessageLanguage", "English.xml");
    if (!loadOSDLanguage(folders().m_languageFolder + globalsValue.osdMessageLanguage)) {
        const std::string text = "Failed to load global Translation file: " + globalsValue.osdMessageLanguage;
        addToLog(text);
        if (!state.silentMode)
            m_messages.showError("Orvex: " + text);
        return false;
    }
    return true;
}

bool Program::loadSettings()
{
    try {
        // The language read by initialize is the fallback here and becomes the default language
        // file of each job that names none.
        m_jobs.load(*m_settings, m_settings->getValue("Globals", "OSDMessageLanguage", globals().osdMessageLanguage));
        loadGlobals(*m_settings, globals());
        return true;
    } catch (const std::exception& e) {
        const std::string text = "EXCEPTION MESSAGE---" + exceptionClassName(e) + ":" + e.what();
        if (silentMode())
            addToLog(text);
        else
            m_messages.showError(text);
        return false;
    }
}

bool Program::isInstalled() const
{
    return !globals().dvbViewerFileName.empty() && !globals().dvbViewerDataFolder.empty();
}

void Program::reportNotInstalled() const
{
    addToLog("ERROR: Orvex not properly installed");
}

// Changes only the Settings object in memory; m_saved tells finalize that there is something to
// write.
void Program::saveSettings()
{
    if (silentMode() || !m_settings)
        return;
    m_jobs.save(*m_settings);
    saveGlobals(*m_settings, globals());
    m_saved = true;
}

bool Program::lockDataFolder()
{
    m_instanceLock = std::make_unique<platform::InstanceLock>(folders().m_dataFolder, "Orvex123456789");
    if (m_instanceLock->acquired())
        return true;
    // A lock object that did not acquire the folder is dropped, so m_instanceLock is set only
    // while this run holds it.
    m_instanceLock.reset();
    return false;
}

// The lock goes last: the LOG and Config.ini must be finished before another run can take the data
// folder. The LOG is closed before the save, so a failed save can only be shown as a message.
// After a failed initialize m_settings may be null, hence the test.
void Program::finalize()
{
    osdStrings().clear();
    closeLog();
    if (m_settings && m_saved && !silentMode() && !m_settings->save())
        m_messages.showError("Failed to Save Config File");
    m_settings.reset();
    m_instanceLock.reset();
}

} // namespace orvex
