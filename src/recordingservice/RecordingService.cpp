#include "recordingservice/RecordingService.h"

#include "core/Log.h"

#include "core/OrvexException.h"
#include "core/RunError.h"
#include "core/VersionNumbers.h"
#include "xmltv/StringHelpers.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace orvex {

namespace {

const std::string Boundary = std::string(29, '-') + "7cf87224d2020a";

bool GetStatusPasses(long status)
{
    return status == 200 || status == 302;
}

bool PostStatusPasses(long status)
{
    return (status >= 200 && status < 300) || status == 302;
}

std::string WithScheme(const std::string& url)
{
    std::string lower = url;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("http://") == std::string::npos ? "http://" + url : url;
}

// The text of a failed GET; empty when the answer passes.
std::string GetFailure(const THttpAnswer& answer)
{
    const std::string tail = " failed. GetLastError = ";
    switch (answer.Outcome) {
    case THttpOutcome::NoAnswer: return "Get Error: InternetOpen" + tail + std::to_string(answer.ErrorCode);
    case THttpOutcome::Answered:
        if (GetStatusPasses(answer.Status))
            return {};
        return "Get Error: " + std::to_string(answer.Status) + tail + std::to_string(answer.ErrorCode);
    case THttpOutcome::ReadFailed:
    case THttpOutcome::TooLarge:
        if (!GetStatusPasses(answer.Status))
            return "Get Error: " + std::to_string(answer.Status) + tail + std::to_string(answer.ErrorCode);
        return "Get Error: InternetReadFile" + tail + std::to_string(answer.ErrorCode);
    case THttpOutcome::Stopped: return {};
    }
    return {};
}

THttpAnswer GetAnswer(THttpSession& session, const std::string& url)
{
    return session.Get(WithScheme(url), GetStatusPasses);
}

} // namespace

std::optional<std::uint32_t> ParseRecordingServiceVersion(const std::string& answer)
{
    const std::string marker = "<version iver=\"";
    const auto start = answer.find(marker);
    if (start == std::string::npos)
        return std::nullopt;
    const auto first = start + marker.size();
    const auto end = answer.find('"', first);
    if (end == std::string::npos || end == first)
        return std::nullopt;
    std::uint32_t version = 0;
    const char* begin = answer.data() + first;
    const char* last = answer.data() + end;
    const auto [ptr, ec] = std::from_chars(begin, last, version);
    if (ec != std::errc() || ptr != last)
        return std::nullopt;
    return version;
}

std::string RecordingServiceStatusPage(std::uint32_t version)
{
    static const std::uint32_t status2From = TextToVersion("1.30.1.0");
    return version > status2From ? "api/status2.html" : "api/status.html";
}

std::string EPGImportContentType()
{
    return "Content-type: multipart/form-data; boundary=" + Boundary;
}

std::string EPGImportBody(std::string_view data)
{
    std::string body;
    body.reserve(data.size() + 4 * Boundary.size());
    body += "--" + Boundary + "\r\n";
    body += "Content-Disposition: form-data; name=\"xml\"; filename=\"epg.xml\"\r\n";
    body += "Content-Type: text/xml\r\n";
    body += "\r\n";
    body += data;
    body += "--" + Boundary + "--\r\n";
    return body;
}

std::vector<std::string> SplitClients(const std::string& clientsToUpdate)
{
    std::vector<std::string> clients;
    if (clientsToUpdate.empty())
        return clients;
    std::string::size_type from = 0;
    for (;;) {
        const auto comma = clientsToUpdate.find(',', from);
        clients.push_back(clientsToUpdate.substr(from, comma - from));
        if (comma == std::string::npos)
            return clients;
        from = comma + 1;
    }
}

std::string ClientForURL(const std::string& client)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string result;
    for (unsigned char c : client) {
        if (c <= ' ' || c >= 0x7F || c == '#' || c == '%' || c == '&' || c == '+') {
            result += '%';
            result += hex[c >> 4];
            result += hex[c & 15];
        } else {
            result += static_cast<char>(c);
        }
    }
    return result;
}

TRecordingServiceClient::TRecordingServiceClient(TRecordingServiceSettings settings, TRunErrorCode& runError,
                                                 TLineReporter addMessage, TStopRequest stopRequested)
    : FSettings(std::move(settings)),
      FRunError(runError),
      FAddMessage(std::move(addMessage)),
      FStopRequested(std::move(stopRequested))
{
}

TRecordingServiceClient::~TRecordingServiceClient() = default;

void TRecordingServiceClient::OpenImportSession()
{
    THttpSession::TOptions options;
    options.Timeouts = FSettings.Timeouts;
    options.StopRequested = FStopRequested;
    auto session = std::make_unique<THttpSession>(std::move(options));
    if (!session->IsOpen())
        throw OrvexException("InternetOpen Failed. GetLastError = " + std::to_string(CURLE_FAILED_INIT));
    FSession = std::move(session);
}

std::string TRecordingServiceClient::URL(const std::string& object) const
{
    return RecordingServiceBaseURL(FSettings) + object;
}

void TRecordingServiceClient::AddMessage(const std::string& line) const
{
    if (FAddMessage)
        FAddMessage(line);
}

std::string TRecordingServiceClient::RecordingServiceGet(const std::string& url)
{
    if (!FSession)
        OpenImportSession();
    THttpAnswer answer = GetAnswer(*FSession, url);
    if (answer.Outcome == THttpOutcome::Stopped)
        return {};
    const std::string failure = GetFailure(answer);
    if (!failure.empty()) {
        FRunError.Set(TRunError::RecordingServiceGet);
        throw OrvexException(failure);
    }
    return std::move(answer.Body);
}

void TRecordingServiceClient::RecordingServicePost(const std::string& url, std::string_view data)
{
    if (!FSession)
        OpenImportSession();
    const auto fail = [this](const std::string& step, long number) {
        FRunError.Set(TRunError::RecordingServicePost);
        throw OrvexException(step + " Failed. GetLastError = " + std::to_string(number));
    };
    const THttpAnswer answer = FSession->Post(url, EPGImportContentType(), EPGImportBody(data));
    switch (answer.Outcome) {
    case THttpOutcome::Stopped: throw EAbort("Terminated by user");
    case THttpOutcome::NoAnswer:
        fail(answer.ErrorCode == CURLE_URL_MALFORMAT ? "InternetConnect" : "HttpSendRequest", answer.ErrorCode);
        break;
    case THttpOutcome::Answered:
    case THttpOutcome::ReadFailed:
    case THttpOutcome::TooLarge:
        if (!PostStatusPasses(answer.Status))
            fail("HttpSendRequest", answer.Status);
        if (answer.Outcome != THttpOutcome::Answered)
            fail("InternetReadFile", answer.ErrorCode);
        break;
    }
}

void TRecordingServiceClient::PrepareImport(bool deleteOldEPG, bool silentMode)
{
    RecordingServiceGet(URL(""));
    if (StopRequested())
        return;

    const std::string versionAnswer = RecordingServiceGet(URL("api/version.html"));
    if (StopRequested())
        return;
    AddMessage("GET VERSION: " + PeerTextForLog(versionAnswer));
    const auto version = ParseRecordingServiceVersion(versionAnswer);
    if (!version)
        throw OrvexException("The Recording Service answered without a readable version number");
    AddMessage("RS integer Version=" + std::to_string(*version));
    AddMessage("RS Version=" + VersionToText(*version));

    const std::string statusPage = RecordingServiceStatusPage(*version);
    const std::string statusAnswer = RecordingServiceGet(URL(statusPage));
    if (StopRequested())
        return;
    AddMessage((statusPage == "api/status2.html" ? "GET STATUS2: " : "GET STATUS: ") + PeerTextForLog(statusAnswer));

    if (deleteOldEPG || !silentMode)
        RecordingServiceGet(URL("?epg_clear="));
}

void TRecordingServiceClient::PostEPGChunk(std::string_view data)
{
    try {
        RecordingServicePost(URL("cgi-bin/EPGimport"), data);
    } catch (const OrvexException&) {
        FRunError.Set(TRunError::RecordingServicePosting);
        throw;
    }
}

void TRecordingServiceClient::UpdateClientsEPG()
{
    for (const std::string& client : SplitClients(FSettings.ClientsToUpdate)) {
        if (StopRequested())
            return;
        AddMessage("DVBViewer Client EPG Update: " + client);
        try {
            RecordingServiceGet(URL("api/dvbcommand.html?target=" + ClientForURL(client) + "&cmd=-x8276"));
        } catch (const OrvexException&) {
            FRunError.Set(TRunError::None);
            AddMessage(client + "FAILED");
        }
    }
}

void TRecordingServiceClient::CallAutoTimer()
{
    if (!FSettings.InvokeAutoTimer)
        return;
    RecordingServiceGet(URL("tasks.html?task=AutoTimer&aktion=tasks"));
    if (StopRequested())
        return;
    AddMessage("Recording Service Auto Timer called");
}

std::string HttpGetText(const std::string& url, const TRecordingServiceTimeouts& timeouts)
{
    THttpSession::TOptions options;
    options.Timeouts = timeouts;
    THttpSession session(std::move(options));
    if (!session.IsOpen())
        throw std::runtime_error("Get Error: InternetOpen failed. GetLastError = " + std::to_string(CURLE_FAILED_INIT));
    THttpAnswer answer = GetAnswer(session, url);
    const std::string failure = GetFailure(answer);
    if (!failure.empty())
        throw std::runtime_error(failure);
    return std::move(answer.Body);
}

} // namespace orvex
