#pragma once

#include <cstddef>
#include <string>

namespace orvex {

// How long a Recording Service request may wait. A dead or stalled server ends the request with a failure
// instead of hanging the run.
struct RecordingServiceTimeouts {
    long connectMs = 10000;                        // connecting to the server
    long stallSeconds = 60;                        // no byte moving in either direction for this long
    long totalMs = 0;                              // whole request; 0 = no limit beyond the two above
    std::size_t maxAnswerBytes = 16 * 1024 * 1024; // a longer answer is refused, never held in memory
};

// Time-outs of the import run's requests.
RecordingServiceTimeouts runTimeouts();
// Shorter time-outs for the options window's requests, whose caller waits for the answer.
RecordingServiceTimeouts windowTimeouts();

// The settings the Recording Service client works with (Globals keys of the same names).
struct RecordingServiceSettings {
    std::string userName;
    std::string password;
    std::string ip = "127.0.0.1";
    std::string port = "8089";
    std::string clientsToUpdate;
    bool invokeAutoTimer = true;
    RecordingServiceTimeouts timeouts = runTimeouts();
};

// The settings of this process (Globals()), read on the calling thread.
RecordingServiceSettings recordingServiceSettingsFromGlobals();

// "http://" [user [":" password] "@"] IP ":" Port "/": user information only when UserName is not empty, the
// password part only when Password is not empty too. User and password are percent-encoded, so that any
// character of theirs reaches the server as basic authentication. Holds the password: never log or show it.
std::string recordingServiceBaseURL(const std::string& userName, const std::string& password, const std::string& ip,
                                    const std::string& port);
std::string recordingServiceBaseURL(const RecordingServiceSettings& settings);

} // namespace orvex
