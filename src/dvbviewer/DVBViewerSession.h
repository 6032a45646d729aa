#pragma once

#include "dvbviewer/DVBViewer.h"

#include <chrono>
#include <functional>
#include <string>

// What Orvex does with a running DVBViewer from the main thread: is it running, is it the configured one, start
// it, send it commands and show messages in its picture. Each operation makes its own short connection and drops
// it before returning. Settings come from Globals(), texts from OSDStrings(), LOG lines go to AddToLog.
namespace orvex {

// The facilities the session waits and asks with; the window layer and tests supply their own.
class IDVBViewerSessionHost {
public:
    virtual ~IDVBViewerSessionHost() = default;
    // Starts the program with the parameter text split into arguments; false when it cannot be started.
    virtual bool startProgram(const std::string& fileName, const std::string& parameters) = 0;
    // Waits on the calling thread (the silent run's waits).
    virtual void wait(std::chrono::milliseconds time) = 0;
    // An information box with the buttons OK and Cancel; true for OK.
    virtual bool askOkCancel(const std::string& text) = 0;
};

// The real host: starts programs without a shell and reaps them, and sleeps. Without a box installed, AskOkCancel answers Cancel (a silent run shows no boxes).
class DVBViewerSessionHost final : public IDVBViewerSessionHost {
public:
    bool startProgram(const std::string& fileName, const std::string& parameters) override;
    void wait(std::chrono::milliseconds time) override;
    bool askOkCancel(const std::string& text) override;

    void setOkCancelBox(std::function<bool(const std::string&)> box) { m_box = std::move(box); }

private:
    std::function<bool(const std::string&)> m_box;
};

// What starting DVBViewer came to before any wait for it.
enum class LaunchStart { AlreadyRunning, Started, Failed };

class DVBViewerSession {
public:
    // How many times, and how far apart, LaunchDVBViewer checks for the started program.
    static constexpr int kLaunchChecks = 300;
    static constexpr std::chrono::milliseconds kLaunchCheckInterval{200};

    DVBViewerSession(IDVBViewerConnector& connector, IDVBViewerSessionHost& host) : m_connector(connector), m_host(host)
    {
    }

    // An instance is registered as running.
    bool isDVBViewerRunning();
    // Starts DVBViewerFileName (with DVBViewerParameters when withParameters) unless DVBViewer runs; no wait.
    LaunchStart startDVBViewer(bool withParameters);
    // StartDVBViewer, then checks every LaunchCheckInterval, up to LaunchChecks times, until it runs, waiting
    // through the host. True when it runs. Windows wait with a timer instead (ui/DVBViewerLaunch.h).
    bool launchDVBViewer(bool withParameters);
    // True when a running instance is not the one of DVBViewerFileName (its folder compared ignoring case);
    // folder tells the running instance's program folder. False when none runs or it cannot be asked.
    bool isWrongDVBViewerRunning(std::string& folder);
    // True when DVBViewer runs and took the command.
    bool sendDVBViewerCommand(int number);
    // LOG lines, then a progress box (ProgressMessagesTimeout) in DVBViewer; never fails its caller.
    void showOSDMessage(const std::string& message, const std::string& detail);
    // LOG lines, then an error box (ErrorMessagesTimeout) in DVBViewer; never fails its caller.
    void showOSDError(const std::string& message, const std::string& detail);
    // As ShowOSDError, with a detail shown as it stands (file names, counts) instead of through the language file.
    void showOSDErrorWithText(const std::string& message, const std::string& text);
    // Asks the user to close DVBViewer while it runs; false when the user cancels, true once it does not run.
    bool askCloseDVBViewer();

private:
    // A short connection to DVBViewer for use; false when DVBViewer cannot be reached or use fails.
    bool withConnection(const std::function<void(IDVBViewer&)>& use);
    void showOSD(const std::string& logPrefix, const std::string& section, int timeout, bool error,
                 const std::string& message, const std::string& detail, bool literalDetail = false);

    IDVBViewerConnector& m_connector;
    IDVBViewerSessionHost& m_host;
};

// The folder part of a file name, with its final "/"; empty when it has none.
std::string extractFilePath(const std::string& fileName);
// Whether two file names are the same ignoring the case of the letters A-Z.
bool sameFileName(const std::string& a, const std::string& b);

// The process-wide host; the window layer installs its box here.
DVBViewerSessionHost& dvbViewerSessionHost();

// The operations over dvbViewerConnector() and dvbViewerSessionHost(); main thread only.
bool isDVBViewerRunning();
bool launchDVBViewer(bool withParameters);
bool isWrongDVBViewerRunning(std::string& folder);
bool sendDVBViewerCommand(int number);
void showOSDMessage(const std::string& message, const std::string& detail);
void showOSDError(const std::string& message, const std::string& detail);
bool askCloseDVBViewer();

} // namespace orvex
