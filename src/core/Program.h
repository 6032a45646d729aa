#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Jobs.h"

namespace orvex::platform {
class InstanceLock;
}

namespace orvex {

class Settings;

// How start-up and shutdown tell the interactive user about a failure (a modal error box in the window program).
// Silent runs never call it.
class IUserMessages {
public:
    virtual ~IUserMessages() = default;
    virtual void showError(const std::string& text) = 0;
};

// The start-up and shutdown sequence of orvex, without any window: command line, Config.ini store, LOG header,
// OSD texts, settings load, installation check, and the final writes of the LOG and Config.ini.
class Program {
public:
    explicit Program(IUserMessages& messages);
    ~Program();

    // Parses args (the parameters after the program path), creates the settings store, takes the single-instance
    // lock of the data folder (held until Finalize has written the LOG and Config.ini), starts the LOG with its
    // three header lines and loads the OSD texts. False means the program ends (Finalize still runs); when another
    // run holds the data folder, this run only appends one line to the LOG.
    bool initialize(const std::vector<std::string>& args, const std::string& commandLine);
    // Loads jobs and globals; on failure reports "EXCEPTION MESSAGE---" + class + ":" + text and returns false.
    bool loadSettings();
    // False, with "ERROR: Orvex not properly installed" in silent runs, when DVBViewer's location is unknown.
    bool isInstalled() const;
    void reportNotInstalled() const;
    // Moves jobs and globals into the store; nothing in silent runs.
    void saveSettings();
    // Ends the LOG, then writes Config.ini when the window program saved its settings into the store
    // ("Failed to Save Config File" when that fails); a silent run never writes it.
    void finalize();

    JobList& jobs() { return m_jobs; }
    Settings* settings() { return m_settings.get(); }

private:
    bool lockDataFolder();

    IUserMessages& m_messages;
    std::unique_ptr<Settings> m_settings;
    bool m_saved = false;
    JobList m_jobs;
    std::unique_ptr<platform::InstanceLock> m_instanceLock;
};

} // namespace orvex
