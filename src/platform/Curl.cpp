/*
 * Makes libcurl easy handles for worker threads and sets their time limits. The result of the
 * global initialisation is remembered, so once it has failed each later newCurlHandle returns null
 * as well.
 */
#include "platform/Curl.h"

namespace orvex::platform {

CurlHandle newCurlHandle()
{
    // curl_global_init is not thread-safe; a function-local static runs it exactly once.
    static const CURLcode kGlobalInit = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (kGlobalInit != CURLE_OK)
        return nullptr;
    CurlHandle curl(curl_easy_init());
    if (curl && curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L) != CURLE_OK)
        curl.reset();
    return curl;
}

CURLcode setCurlTimeouts(CURL* curl, const CurlTimeouts& timeouts)
{
    // The low-speed check needs both a limit and a time: stallSeconds 30 sets 1 byte per second
    // and 30 seconds, 0 sets both to 0.
    for (const auto& [option, value] :
         {std::pair{CURLOPT_CONNECTTIMEOUT_MS, timeouts.connectMs}, std::pair{CURLOPT_TIMEOUT_MS, timeouts.totalMs},
          std::pair{CURLOPT_LOW_SPEED_LIMIT, timeouts.stallSeconds > 0 ? 1L : 0L},
          std::pair{CURLOPT_LOW_SPEED_TIME, timeouts.stallSeconds}})
        if (const CURLcode rc = curl_easy_setopt(curl, option, value); rc != CURLE_OK)
            return rc;
    return CURLE_OK;
}

} // namespace orvex::platform
