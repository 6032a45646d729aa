/*
 * Runs single HTTP requests on one libcurl handle and reports how each ended. get and post set
 * what differs between them, then perform sets the common options, runs the transfer and turns
 * libcurl's code and the flags into an HttpOutcome. During the transfer the two callbacks write
 * those flags into a Transfer on the caller's stack. Options stay on the handle between requests,
 * so each request must set or undo what the one before may have left.
 */
#include "recordingservice/RecordingServiceHttp.h"

#include "platform/Curl.h"

namespace orvex {

struct HttpSession::Transfer {
    CURL* curl = nullptr;
    const Options* options = nullptr;
    std::function<bool(long)> readBody;
    bool keepBody = true;
    bool bodyChecked = false;
    bool bodyRefused = false;
    bool tooLarge = false;
    bool stopped = false;
    std::size_t received = 0;
    std::string body;
};

namespace {

// Returning anything but n makes libcurl end the transfer with a write error; the flag set before
// each such return tells perform the real reason.
size_t writeAnswer(char* data, size_t size, size_t count, void* user)
{
    auto& t = *static_cast<HttpSession::Transfer*>(user);
    const size_t n = size * count;
    // The status is known once the first body block arrives, so readBody is asked here, once. An
    // answer without a body never gets this far.
    if (!t.bodyChecked) {
        t.bodyChecked = true;
        long status = 0;
        curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &status);
        t.bodyRefused = t.readBody && !t.readBody(status);
    }
    if (t.bodyRefused)
        return 0;
    if (t.options->stopRequested && t.options->stopRequested()) {
        t.stopped = true;
        return 0;
    }
    // received never exceeds the limit, so the difference cannot wrap. With a limit of 100 and 90
    // received, a block of 20 is refused whole, and the body keeps its 90 bytes.
    if (n > t.options->timeouts.maxAnswerBytes - t.received) {
        t.tooLarge = true;
        return 0;
    }
    t.received += n;
    if (t.keepBody)
        t.body.append(data, n);
    return n;
}

// libcurl calls this also while no data moves, so a stop is noticed during connecting and waiting;
// a result other than 0 aborts the transfer.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto& t = *static_cast<HttpSession::Transfer*>(user);
    if (t.options->stopRequested && t.options->stopRequested()) {
        t.stopped = true;
        return 1;
    }
    return 0;
}

} // namespace

HttpSession::HttpSession(Options options) : m_options(std::move(options))
{
    // The session owns the raw handle from here on and frees it in the destructor.
    m_curl = platform::newCurlHandle().release();
}

HttpSession::~HttpSession()
{
    if (m_curl)
        curl_easy_cleanup(static_cast<CURL*>(m_curl));
}

HttpAnswer HttpSession::get(const std::string& url, const std::function<bool(long status)>& readBody)
{
    CURL* curl = static_cast<CURL*>(m_curl);
    Transfer t;
    t.readBody = readBody;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    // Undoes the HTTP/1.0 that an earlier post left on the handle.
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_NONE));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    return perform(t);
}

HttpAnswer HttpSession::post(const std::string& url, const std::string& headerLine, const std::string& body)
{
    CURL* curl = static_cast<CURL*>(m_curl);
    curl_slist* headers = curl_slist_append(nullptr, headerLine.c_str());
    if (!headers)
        return {HttpOutcome::NoAnswer, 0, CURLE_OUT_OF_MEMORY, {}};
    Transfer t;
    t.keepBody = false;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl keeps only the pointer, so body must stay unchanged until perform returns. The
    // explicit size lets it hold zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    // An HTTP/1.0 upload ends its connection: a post that follows at once must not go out on a connection the
    // service is closing, where it would fail half sent.
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    HttpAnswer answer = perform(t);
    // The handle outlives this call: a later GET should reuse connections again, and the header
    // list must be detached before it is freed.
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 0L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, nullptr);
    curl_slist_free_all(headers);
    return answer;
}

HttpAnswer HttpSession::perform(Transfer& t)
{
    CURL* curl = static_cast<CURL*>(m_curl);
    t.curl = curl;
    t.options = &m_options;
    const RecordingServiceTimeouts& limits = m_options.timeouts;
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Orvex");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    platform::setCurlTimeouts(curl, {limits.connectMs, limits.totalMs, limits.stallSeconds});
    if (m_options.direct)
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeAnswer);
    // The handle keeps this pointer after t is gone, so perform has to set it anew for each
    // request.
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // Without this libcurl never calls the progress callback.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);

    const CURLcode code = curl_easy_perform(curl);
    HttpAnswer answer;
    answer.errorCode = code;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    // The flags come before the code, because the callbacks' own aborts look like transfer errors
    // to libcurl.
    if (t.stopped)
        answer.outcome = HttpOutcome::Stopped;
    else if (t.tooLarge)
        answer.outcome = HttpOutcome::TooLarge;
    else if (code == CURLE_OK || t.bodyRefused)
        answer.outcome = HttpOutcome::Answered;
    else if (answer.status == 0)
        answer.outcome = HttpOutcome::NoAnswer;
    else
        answer.outcome = HttpOutcome::ReadFailed;
    // Ending a refused body early was intended and is no failure: a 404 with a body is reported as
    // Answered, status 404, code 0.
    if (t.bodyRefused && code == CURLE_WRITE_ERROR)
        answer.errorCode = CURLE_OK;
    answer.body = std::move(t.body);
    return answer;
}

} // namespace orvex
