#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "core/Jobs.h"

class QWidget;

namespace orvex {
class IDVBViewerConnector;
class IDVBViewerSessionHost;
class IProgressReporter;
class VisualThread;
struct ChannelLists;
} // namespace orvex

namespace orvex::ui {

// The windows that the main window opens but does not own. The program sets them up (see app/main.cpp); a hook
// left empty makes its button do nothing, so the main window works and is tested without them.
struct MainWindowHooks {
    // The job editor, modal. job holds the row and settings to show (a default Job for a new job); on OK it
    // returns true with job holding the editor's values (texts as typed: the main window makes the XMLTV data and
    // grabber texts data-relative). Cancel returns false and the job is dropped.
    std::function<bool(QWidget* parent, Job& job)> editJob;
    // The help window on a topic ("Main").
    std::function<void(QWidget* parent, const QString& topic)> showHelpTopic;
    // The help window on an arbitrary file (View LOG).
    std::function<void(QWidget* parent, const QString& fileName)> showFile;
    // The about box, modal.
    std::function<void(QWidget* parent)> showAbout;
    // The options window, modal.
    std::function<void(QWidget* parent)> showOptions;
    // The scheduled-task command window, modal.
    std::function<void(QWidget* parent)> showAutomate;
    // The pairing window, modal, over the channel lists that the analysis filled; empty ends the pairing flow
    // after a successful analysis.
    std::function<void(QWidget* parent, ChannelLists& lists)> showPairing;
};

// The hooks to the windows that exist: job editor, help viewers, about box, options, the scheduled-task window
// and the pairing window.
MainWindowHooks programWindowHooks();

// How the main window creates its workers and reaches DVBViewer; the defaults are the real ones, tests script
// their own.
struct MainWindowWorkers {
    // The import of every job with an XMLTV data text into lists; default ImportEPGThread.
    std::function<std::unique_ptr<VisualThread>(IProgressReporter&, int priority, ChannelLists&, const JobList&)>
        createImport;
    // The channel analysis of every job with an XMLTV data text; default PairingThread.
    std::function<std::unique_ptr<VisualThread>(IProgressReporter&, int priority, ChannelLists&, const JobList&)>
        createPairing;
    // The grab or download of one job with a grabber; default DownloadFileThread or GrabThread.
    std::function<std::unique_ptr<VisualThread>(IProgressReporter&, const Job&)> createGrab;
    // nullptr: the process-wide ones.
    IDVBViewerConnector* connector = nullptr;
    IDVBViewerSessionHost* sessionHost = nullptr;
    // nullptr: the process-wide lists.
    ChannelLists* lists = nullptr;
};

} // namespace orvex::ui
