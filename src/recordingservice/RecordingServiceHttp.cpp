#include "recordingservice/RecordingServiceHttp.h"

#include "platform/Curl.h"

namespace orvex {

struct THttpSession::TTransfer {
    CURL* Curl = nullptr;
    const TOptions* Options = nullptr;
    std::function<bool(long)> ReadBody;
    bool KeepBody = true;
    bool BodyChecked = false;
    bool BodyRefused = false;
    bool TooLarge = false;
    bool Stopped = false;
    std::size_t Received = 0;
    std::string Body;
};

namespace {

size_t WriteAnswer(char* data, size_t size, size_t count, void* user)
{
    auto& t = *static_cast<THttpSession::TTransfer*>(user);
    const size_t n = size * count;
    if (!t.BodyChecked) {
        t.BodyChecked = true;
        long status = 0;
        curl_easy_getinfo(t.Curl, CURLINFO_RESPONSE_CODE, &status);
        t.BodyRefused = t.ReadBody && !t.ReadBody(status);
    }
    if (t.BodyRefused)
        return 0;
    if (t.Options->StopRequested && t.Options->StopRequested()) {
        t.Stopped = true;
        return 0;
    }
    if (n > t.Options->Timeouts.MaxAnswerBytes - t.Received) {
        t.TooLarge = true;
        return 0;
    }
    t.Received += n;
    if (t.KeepBody)
        t.Body.append(data, n);
    return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto& t = *static_cast<THttpSession::TTransfer*>(user);
    if (t.Options->StopRequested && t.Options->StopRequested()) {
        t.Stopped = true;
        return 1;
    }
    return 0;
}

} // namespace

THttpSession::THttpSession(TOptions options) : FOptions(std::move(options))
{
    FCurl = platform::NewCurlHandle().release();
}

THttpSession::~THttpSession()
{
    if (FCurl)
        curl_easy_cleanup(static_cast<CURL*>(FCurl));
}

THttpAnswer THttpSession::Get(const std::string& url, const std::function<bool(long status)>& readBody)
{
    CURL* curl = static_cast<CURL*>(FCurl);
    TTransfer t;
    t.ReadBody = readBody;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_NONE));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    return Perform(t);
}

THttpAnswer THttpSession::Post(const std::string& url, const std::string& headerLine, const std::string& body)
{
    CURL* curl = static_cast<CURL*>(FCurl);
    curl_slist* headers = curl_slist_append(nullptr, headerLine.c_str());
    if (!headers)
        return {THttpOutcome::NoAnswer, 0, CURLE_OUT_OF_MEMORY, {}};
    TTransfer t;
    t.KeepBody = false;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    // An HTTP/1.0 upload ends its connection: a post that follows at once must not go out on a connection the
    // service is closing, where it would fail half sent.
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    THttpAnswer answer = Perform(t);
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 0L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, nullptr);
    curl_slist_free_all(headers);
    return answer;
}

THttpAnswer THttpSession::Perform(TTransfer& t)
{
    CURL* curl = static_cast<CURL*>(FCurl);
    t.Curl = curl;
    t.Options = &FOptions;
    const TRecordingServiceTimeouts& limits = FOptions.Timeouts;
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Orvex");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    platform::SetCurlTimeouts(curl, {limits.ConnectMs, limits.TotalMs, limits.StallSeconds});
    if (FOptions.Direct)
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteAnswer);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);

    const CURLcode code = curl_easy_perform(curl);
    THttpAnswer answer;
    answer.ErrorCode = code;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.Status);
    if (t.Stopped)
        answer.Outcome = THttpOutcome::Stopped;
    else if (t.TooLarge)
        answer.Outcome = THttpOutcome::TooLarge;
    else if (code == CURLE_OK || t.BodyRefused)
        answer.Outcome = THttpOutcome::Answered;
    else if (answer.Status == 0)
        answer.Outcome = THttpOutcome::NoAnswer;
    else
        answer.Outcome = THttpOutcome::ReadFailed;
    if (t.BodyRefused && code == CURLE_WRITE_ERROR)
        answer.ErrorCode = CURLE_OK;
    answer.Body = std::move(t.Body);
    return answer;
}

} // namespace orvex
