#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Jobs.h"

namespace orvex::platform {
class TInstanceLock;
}

namespace orvex {

class TSettings;

// How start-up and shutdown tell the interactive user about a failure (a modal error box in the window program).
// Silent runs never call it.
class IUserMessages {
public:
    virtual ~IUserMessages() = default;
    virtual void ShowError(const std::string& text) = 0;
};

// The start-up and shutdown sequence of orvex, without any window: command line, Config.ini store, LOG header,
// OSD texts, settings load, installation check, and the final writes of the LOG and Config.ini.
class TProgram {
public:
    explicit TProgram(IUserMessages& messages);
    ~TProgram();

    // Parses args (the parameters after the program path), creates the settings store, takes the single-instance
    // lock of the data folder (held until Finalize has written the LOG and Config.ini), starts the LOG with its
    // three header lines and loads the OSD texts. False means the program ends (Finalize still runs); when another
    // run holds the data folder, this run only appends one line to the LOG.
    bool Initialize(const std::vector<std::string>& args, const std::string& commandLine);
    // Loads jobs and globals; on failure reports "EXCEPTION MESSAGE---" + class + ":" + text and returns false.
    bool LoadSettings();
    // False, with "ERROR: Orvex not properly installed" in silent runs, when DVBViewer's location is unknown.
    bool IsInstalled() const;
    void ReportNotInstalled() const;
    // Moves jobs and globals into the store; nothing in silent runs.
    void SaveSettings();
    // Ends the LOG, then writes Config.ini when the window program saved its settings into the store
    // ("Failed to Save Config File" when that fails); a silent run never writes it.
    void Finalize();

    TJobList& Jobs() { return FJobs; }
    TSettings* Settings() { return FSettings.get(); }

private:
    bool LockDataFolder();

    IUserMessages& FMessages;
    std::unique_ptr<TSettings> FSettings;
    bool FSaved = false;
    TJobList FJobs;
    std::unique_ptr<platform::TInstanceLock> FInstanceLock;
};

} // namespace orvex
