#pragma once

#include <curl/curl.h>

#include <memory>

namespace orvex::platform {

struct TCurlCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
using TCurlHandle = std::unique_ptr<CURL, TCurlCleanup>;

// A new libcurl easy handle, after libcurl's process-wide initialisation (done once, by whichever thread comes
// first). It never raises signals, since transfers run on worker threads. Null when libcurl cannot make one.
TCurlHandle NewCurlHandle();

// How long a transfer may wait. A dead or silent peer ends it with a failure instead of hanging a scheduled run.
struct TCurlTimeouts {
    long ConnectMs = 0;    // connecting; 0 = libcurl's default
    long TotalMs = 0;      // the whole transfer; 0 = no limit
    long StallSeconds = 0; // no byte moving in either direction; 0 = no limit
};
// Sets the time-outs on curl; the code of the first option libcurl refuses, CURLE_OK otherwise.
CURLcode SetCurlTimeouts(CURL* curl, const TCurlTimeouts& timeouts);

} // namespace orvex::platform
