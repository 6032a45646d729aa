#pragma once

#include <cstddef>
#include <string>

namespace orvex {

// How long a Recording Service request may wait. A dead or stalled server ends the request with a failure
// instead of hanging the run.
struct TRecordingServiceTimeouts {
    long ConnectMs = 10000;                        // connecting to the server
    long StallSeconds = 60;                        // no byte moving in either direction for this long
    long TotalMs = 0;                              // whole request; 0 = no limit beyond the two above
    std::size_t MaxAnswerBytes = 16 * 1024 * 1024; // a longer answer is refused, never held in memory
};

// Time-outs of the import run's requests.
TRecordingServiceTimeouts RunTimeouts();
// Shorter time-outs for the options window's requests, whose caller waits for the answer.
TRecordingServiceTimeouts WindowTimeouts();

// The settings the Recording Service client works with (Globals keys of the same names).
struct TRecordingServiceSettings {
    std::string UserName;
    std::string Password;
    std::string IP = "127.0.0.1";
    std::string Port = "8089";
    std::string ClientsToUpdate;
    bool InvokeAutoTimer = true;
    TRecordingServiceTimeouts Timeouts = RunTimeouts();
};

// The settings of this process (Globals()), read on the calling thread.
TRecordingServiceSettings RecordingServiceSettingsFromGlobals();

// "http://" [user [":" password] "@"] IP ":" Port "/": user information only when UserName is not empty, the
// password part only when Password is not empty too. User and password are percent-encoded, so that any
// character of theirs reaches the server as basic authentication. Holds the password: never log or show it.
std::string RecordingServiceBaseURL(const std::string& userName, const std::string& password, const std::string& ip,
                                    const std::string& port);
std::string RecordingServiceBaseURL(const TRecordingServiceSettings& settings);

} // namespace orvex
