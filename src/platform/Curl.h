#pragma once

#include <curl/curl.h>

#include <memory>

namespace orvex::platform {

struct CurlCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
using CurlHandle = std::unique_ptr<CURL, CurlCleanup>;

// A new libcurl easy handle, after libcurl's process-wide initialisation (done once, by whichever thread comes
// first). It never raises signals, since transfers run on worker threads. Null when libcurl cannot make one.
CurlHandle newCurlHandle();

// How long a transfer may wait. A dead or silent peer ends it with a failure instead of hanging a scheduled run.
struct CurlTimeouts {
    long connectMs = 0;    // connecting; 0 = libcurl's default
    long totalMs = 0;      // the whole transfer; 0 = no limit
    long stallSeconds = 0; // no byte moving in either direction; 0 = no limit
};
// Sets the time-outs on curl; the code of the first option libcurl refuses, CURLE_OK otherwise.
CURLcode setCurlTimeouts(CURL* curl, const CurlTimeouts& timeouts);

} // namespace orvex::platform
