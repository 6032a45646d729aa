#pragma once

#include "recordingservice/RecordingServiceSettings.h"

#include <functional>
#include <string>

namespace orvex {

// How an HTTP request ended.
enum class HttpOutcome {
    Answered,   // a status line came; Body holds the answer when it was read
    NoAnswer,   // no status line: bad URL, no connection, time-out or failure before the answer
    ReadFailed, // the answer broke off (time-out, reset) after its status line
    TooLarge,   // the answer exceeded MaxAnswerBytes; reading stopped there
    Stopped,    // the stop request was seen
};

struct HttpAnswer {
    HttpOutcome outcome = HttpOutcome::NoAnswer;
    long status = 0;   // HTTP status, 0 without a status line
    int errorCode = 0; // libcurl's result code of the transfer (0 when it went through)
    std::string body;
};

// One HTTP session to the Recording Service over libcurl: agent "Orvex", the proxy of the environment
// (http_proxy / no_proxy as libcurl reads them) unless Direct, no redirects followed, the time-outs given.
// Connections are kept and reused between requests. Never writes a URL anywhere.
class HttpSession {
public:
    struct Options {
        RecordingServiceTimeouts timeouts;
        bool direct = false;                 // ignore any proxy
        std::function<bool()> stopRequested; // polled while a request runs; may be empty
    };

    explicit HttpSession(Options options);
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    // False when libcurl could not create its handle.
    bool isOpen() const { return m_curl != nullptr; }

    // GET; the answer's body is read only when readBody(status) is true (nothing is read for other statuses).
    HttpAnswer get(const std::string& url, const std::function<bool(long status)>& readBody);
    // POST of body as HTTP/1.0 with one extra header line; the answer is read and dropped.
    HttpAnswer post(const std::string& url, const std::string& headerLine, const std::string& body);

    // State of one running request, shared with libcurl's callbacks.
    struct Transfer;

private:
    HttpAnswer perform(Transfer& transfer);

    Options m_options;
    void* m_curl = nullptr;
};

} // namespace orvex
