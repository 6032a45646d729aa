#pragma once

#include <atomic>
#include <string>

namespace orvex {

// Result code of a run; None means no error. The numbers are the documented codes of the LOG and the e-mail.
enum class RunError : int {
    None = 0,
    ReadingDVBViewerChannels = 1,
    OutOfMemory = 2,
    Cancelled = 3,
    ReadingPairings = 4,
    UnknownImport = 5,
    NoChannelPaired = 6,
    DVBViewerClosed = 7,
    NoDVBViewerConnection = 8,
    UnknownAnalysis = 9,
    ReadingFile = 10,
    WritingFile = 11,
    GrabberNotStarted = 12,
    GrabberFailed = 13,
    CreatingXMLFile = 14,
    FileNotFound = 15,
    IllegalXML = 16,
    CreatingDVBViewer = 17,
    RecordingServicePosting = 18,
    DVBViewerTooOld = 19,
    WrongDVBViewer = 20,
    MissingDownloadFileName = 21,
    DownloadOpen = 22,
    DownloadOpenURL = 23,
    DownloadRead = 24,
    RecordingServiceGet = 25,
    RecordingServicePost = 26,
    DownloadFailed = 27,
    DownloadStatusUnknown = 28,
    Offline = 29,
    NotAuthorised = 30,
    NotFound = 31,
    ServerError = 32,
    UnhandledStatus = 33,
    ImportEPGCallFailed = 34,
    GuideRefused = 35,
};

// The code as the number people and files see.
constexpr int runErrorNumber(RunError code)
{
    return static_cast<int>(code);
}

// Text of a result code; the empty text for None.
std::string runErrorText(RunError code);
// "ERROR: " + runErrorText(code).
std::string runErrorMessage(RunError code);

// The result code of one run, shared by its worker and the helpers that work for it. Any thread may set it (a
// DVBViewer close event arrives on the bus thread); each access is one atomic step.
class RunErrorCode {
public:
    RunError get() const { return m_code.load(); }
    bool failed() const { return get() != RunError::None; }
    void set(RunError code) { m_code.store(code); }
    // Sets code only while no error is recorded.
    void setIfNone(RunError code)
    {
        RunError none = RunError::None;
        m_code.compare_exchange_strong(none, code);
    }

private:
    std::atomic<RunError> m_code{RunError::None};
};

// How a worker ended: its result code, that code's message ("ERROR: " + text, empty for None) and, when an
// exception ended the work, the exception's text.
struct WorkerOutcome {
    RunError m_code = RunError::None;
    std::string m_message;
    std::string m_exceptionText;

    bool failed() const { return m_code != RunError::None; }
};

} // namespace orvex
