#pragma once

#include "recordingservice/RecordingServiceSettings.h"

#include <functional>
#include <string>

namespace orvex {

// How an HTTP request ended.
enum class THttpOutcome {
    Answered,   // a status line came; Body holds the answer when it was read
    NoAnswer,   // no status line: bad URL, no connection, time-out or failure before the answer
    ReadFailed, // the answer broke off (time-out, reset) after its status line
    TooLarge,   // the answer exceeded MaxAnswerBytes; reading stopped there
    Stopped,    // the stop request was seen
};

struct THttpAnswer {
    THttpOutcome Outcome = THttpOutcome::NoAnswer;
    long Status = 0;   // HTTP status, 0 without a status line
    int ErrorCode = 0; // libcurl's result code of the transfer (0 when it went through)
    std::string Body;
};

// One HTTP session to the Recording Service over libcurl: agent "Orvex", the proxy of the environment
// (http_proxy / no_proxy as libcurl reads them) unless Direct, no redirects followed, the time-outs given.
// Connections are kept and reused between requests. Never writes a URL anywhere.
class THttpSession {
public:
    struct TOptions {
        TRecordingServiceTimeouts Timeouts;
        bool Direct = false;                 // ignore any proxy
        std::function<bool()> StopRequested; // polled while a request runs; may be empty
    };

    explicit THttpSession(TOptions options);
    ~THttpSession();
    THttpSession(const THttpSession&) = delete;
    THttpSession& operator=(const THttpSession&) = delete;

    // False when libcurl could not create its handle.
    bool IsOpen() const { return FCurl != nullptr; }

    // GET; the answer's body is read only when readBody(status) is true (nothing is read for other statuses).
    THttpAnswer Get(const std::string& url, const std::function<bool(long status)>& readBody);
    // POST of body as HTTP/1.0 with one extra header line; the answer is read and dropped.
    THttpAnswer Post(const std::string& url, const std::string& headerLine, const std::string& body);

    // State of one running request, shared with libcurl's callbacks.
    struct TTransfer;

private:
    THttpAnswer Perform(TTransfer& transfer);

    TOptions FOptions;
    void* FCurl = nullptr;
};

} // namespace orvex
