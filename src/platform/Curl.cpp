/*
 * Creates libcurl easy handles and sets their time limits; a handle that cannot be fully prepared
 * is freed and returned as null.
 */
#include "platform/Curl.h"

namespace orvex::platform {

TCurlHandle NewCurlHandle()
{
    // curl_global_init is not thread-safe; a function-local static runs it exactly once.
    static const CURLcode globalInit = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (globalInit != CURLE_OK)
        return nullptr;
    TCurlHandle curl(curl_easy_init());
    if (curl && curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L) != CURLE_OK)
        curl.reset();
    return curl;
}

CURLcode SetCurlTimeouts(CURL* curl, const TCurlTimeouts& timeouts)
{
    // StallSeconds of 30 aborts a transfer that stays below 1 byte per second for 30 seconds; 0
    // sets both low-speed options to 0, which turns that check off.
    for (const auto& [option, value] :
         {std::pair{CURLOPT_CONNECTTIMEOUT_MS, timeouts.ConnectMs}, std::pair{CURLOPT_TIMEOUT_MS, timeouts.TotalMs},
          std::pair{CURLOPT_LOW_SPEED_LIMIT, timeouts.StallSeconds > 0 ? 1L : 0L},
          std::pair{CURLOPT_LOW_SPEED_TIME, timeouts.StallSeconds}})
        if (const CURLcode rc = curl_easy_setopt(curl, option, value); rc != CURLE_OK)
            return rc;
    return CURLE_OK;
}

} // namespace orvex::platform
