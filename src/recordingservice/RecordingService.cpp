/*
 * Carries out an import run's requests to the Recording Service: it asks for version and status,
 * posts the guide data in chunks, then tells clients and the auto timer. The requests share one
 * HttpSession, opened by the first request if openImportSession was not called before. Each
 * HttpAnswer is turned into a body or into an exception with a fixed text, and the run's result
 * code is set before the throw. A stop makes a GET return an empty text, so callers ask
 * stopRequested() before they use the answer. The free functions build and parse the texts
 * exchanged and keep no state of a run.
 */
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

// The Content-type header and the body must name the same boundary, so both take it from here; in
// the body each use has a further "--" in front.
const std::string kBoundary = std::string(29, '-') + "7cf87224d2020a";

// The session follows no redirects, so a 302 arrives here as it is and counts as success.
bool getStatusPasses(long status)
{
    return status == 200 || status == 302;
}

bool postStatusPasses(long status)
{
    return (status >= 200 && status < 300) || status == 302;
}

std::string withScheme(const std::string& url)
{
    std::string lower = url;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("http://") == std::string::npos ? "http://" + url : url;
}

// The text of a failed GET; empty when the answer passes.
std::string getFailure(const HttpAnswer& answer)
{
    const std::string tail = " failed. GetLastError = ";
    switch (answer.outcome) {
    case HttpOutcome::NoAnswer: return "Get Error: InternetOpen" + tail + std::to_string(answer.errorCode);
    case HttpOutcome::Answered:
        if (getStatusPasses(answer.status))
            return {};
        return "Get Error: " + std::to_string(answer.status) + tail + std::to_string(answer.errorCode);
    case HttpOutcome::ReadFailed:
    case HttpOutcome::TooLarge:
        // A status that does not pass outranks the broken transfer, so the text then names the
        // status and not the read step. A 404 whose body was refused comes as Answered with code 0
        // and gives "Get Error: 404 failed. GetLastError = 0".
        if (!getStatusPasses(answer.status))
            return "Get Error: " + std::to_string(answer.status) + tail + std::to_string(answer.errorCode);
        return "Get Error: InternetReadFile" + tail + std::to_string(answer.errorCode);
    case HttpOutcome::Stopped: return {};
    }
    return {};
}

HttpAnswer getAnswer(HttpSession& session, const std::string& url)
{
    return session.get(withScheme(url), getStatusPasses);
}

} // namespace

std::optional<std::uint32_t> parseRecordingServiceVersion(const std::string& answer)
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
    // The number has to fill the whole space between the quotes: "12a" stops before last, and
    // 4294967296 is out of range for 32 bits. from_chars takes no leading blank or plus sign
    // either.
    const auto [ptr, ec] = std::from_chars(begin, last, version);
    if (ec != std::errc() || ptr != last)
        return std::nullopt;
    return version;
}

std::string recordingServiceStatusPage(std::uint32_t version)
{
    static const std::uint32_t kStatus2From = textToVersion("1.30.1.0");
    return version > kStatus2From ? "api/status2.html" : "api/status.html";
}

std::string epgImportContentType()
{
    return "Content-type: multipart/form-data; boundary=" + kBoundary;
}

void writeEPGImportBody(std::string_view data, std::string& body)
{
    body.clear();
    // Boundary lines and part headers take 186 bytes and this sets 300 aside, so the body is built
    // with at most one allocation, and with none when the buffer is already large enough.
    body.reserve(data.size() + 4 * kBoundary.size() + 128);
    body.append("--").append(kBoundary).append("\r\n");
    body += "Content-Disposition: form-data; name=\"xml\"; filename=\"epg.xml\"\r\n";
    body += "Content-Type: text/xml\r\n";
    body += "\r\n";
    body += data;
    body.append("--").append(kBoundary).append("--\r\n");
}

std::string epgImportBody(std::string_view data)
{
    std::string body;
    writeEPGImportBody(data, body);
    return body;
}

std::vector<std::string> splitClients(const std::string& clientsToUpdate)
{
    std::vector<std::string> clients;
    if (clientsToUpdate.empty())
        return clients;
    std::string::size_type from = 0;
    for (;;) {
        const auto comma = clientsToUpdate.find(',', from);
        // Without a further comma the count is huge and substr cuts it at the end of the text.
        // "a,,b" gives "a", "" and "b"; "a," gives "a" and "".
        clients.push_back(clientsToUpdate.substr(from, comma - from));
        if (comma == std::string::npos)
            return clients;
        from = comma + 1;
    }
}

std::string clientForURL(const std::string& client)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string result;
    // The byte must be unsigned: a signed one above 0x7F would be negative, pass for a control
    // character and index kHex out of range. "Büro 1" in UTF-8 becomes "B%C3%BCro%201".
    for (unsigned char c : client) {
        if (c <= ' ' || c >= 0x7F || c == '#' || c == '%' || c == '&' || c == '+') {
            result += '%';
            result += kHex[c >> 4];
            result += kHex[c & 15];
        } else {
            result += static_cast<char>(c);
        }
    }
    return result;
}

// The result code is held by reference and must outlive the client. Both callbacks may be empty:
// lines are then dropped and no stop is ever seen.
RecordingServiceClient::RecordingServiceClient(RecordingServiceSettings settings, RunErrorCode& runError,
                                               LineReporter addMessage, StopRequest stopRequested)
    : m_settings(std::move(settings)),
      m_runError(runError),
      m_addMessage(std::move(addMessage)),
      m_stopRequested(std::move(stopRequested))
{
}

RecordingServiceClient::~RecordingServiceClient() = default;

void RecordingServiceClient::openImportSession()
{
    HttpSession::Options options;
    options.timeouts = m_settings.timeouts;
    options.stopRequested = m_stopRequested;
    auto session = std::make_unique<HttpSession>(std::move(options));
    if (!session->isOpen())
        throw OrvexException("InternetOpen Failed. GetLastError = " + std::to_string(CURLE_FAILED_INIT));
    // Stored only once it is known to be open, so m_session is either null or usable, and a failed
    // call leaves an earlier session in place.
    m_session = std::move(session);
}

std::string RecordingServiceClient::url(const std::string& object) const
{
    return recordingServiceBaseURL(m_settings) + object;
}

void RecordingServiceClient::addMessage(const std::string& line) const
{
    if (m_addMessage)
        m_addMessage(line);
}

std::string RecordingServiceClient::recordingServiceGet(const std::string& url)
{
    if (!m_session)
        openImportSession();
    HttpAnswer answer = getAnswer(*m_session, url);
    // An empty text can also be a real, empty answer; only stopRequested() tells the two apart.
    if (answer.outcome == HttpOutcome::Stopped)
        return {};
    const std::string failure = getFailure(answer);
    if (!failure.empty()) {
        m_runError.set(RunError::RecordingServiceGet);
        throw OrvexException(failure);
    }
    return std::move(answer.body);
}

void RecordingServiceClient::recordingServicePost(const std::string& url, std::string_view data)
{
    if (!m_session)
        openImportSession();
    // Always throws, so nothing after a call to it runs. The number is the HTTP status for a
    // refused status and libcurl's code in the other cases.
    const auto fail = [this](const std::string& step, long number) {
        m_runError.set(RunError::RecordingServicePost);
        throw OrvexException(step + " Failed. GetLastError = " + std::to_string(number));
    };
    // One buffer for every post: a fresh one of a chunk's size would be paged in again each time.
    writeEPGImportBody(data, m_postBody);
    const HttpAnswer answer = m_session->post(url, epgImportContentType(), m_postBody);
    switch (answer.outcome) {
    case HttpOutcome::Stopped: throw EAbort("Terminated by user");
    case HttpOutcome::NoAnswer:
        fail(answer.errorCode == CURLE_URL_MALFORMAT ? "InternetConnect" : "HttpSendRequest", answer.errorCode);
        break;
    case HttpOutcome::Answered:
    case HttpOutcome::ReadFailed:
    case HttpOutcome::TooLarge:
        // The status is looked at before the way the transfer ended: a 500 that also broke off is
        // reported as "HttpSendRequest" with 500.
        if (!postStatusPasses(answer.status))
            fail("HttpSendRequest", answer.status);
        if (answer.outcome != HttpOutcome::Answered)
            fail("InternetReadFile", answer.errorCode);
        break;
    }
}

void RecordingServiceClient::prepareImport(bool deleteOldEPG, bool silentMode)
{
    // The start page's text is not used; the request matters because a failure here ends the
    // import before anything is cleared or posted.
    recordingServiceGet(url(""));
    if (stopRequested())
        return;

    const std::string versionAnswer = recordingServiceGet(url("api/version.html"));
    // Without this check the empty text of a stopped request would be taken for an unreadable
    // version and raise an error.
    if (stopRequested())
        return;
    addMessage("GET VERSION: " + peerTextForLog(versionAnswer));
    const auto version = parseRecordingServiceVersion(versionAnswer);
    if (!version)
        throw OrvexException("The Recording Service answered without a readable version number");
    addMessage("RS integer Version=" + std::to_string(*version));
    addMessage("RS Version=" + versionToText(*version));

    const std::string statusPage = recordingServiceStatusPage(*version);
    const std::string statusAnswer = recordingServiceGet(url(statusPage));
    if (stopRequested())
        return;
    addMessage((statusPage == "api/status2.html" ? "GET STATUS2: " : "GET STATUS: ") + peerTextForLog(statusAnswer));

    // The old guide data is kept in one case only: deleteOldEPG false and silentMode true.
    if (deleteOldEPG || !silentMode)
        recordingServiceGet(url("?epg_clear="));
}

void RecordingServiceClient::postEPGChunk(std::string_view data)
{
    try {
        recordingServicePost(url("cgi-bin/EPGimport"), data);
    } catch (const OrvexException&) {
        // Replaces the code that recordingServicePost or a failed session left, so that the run's
        // result names the delivery.
        m_runError.set(RunError::RecordingServicePosting);
        throw;
    }
}

void RecordingServiceClient::updateClientsEPG()
{
    for (const std::string& client : splitClients(m_settings.clientsToUpdate)) {
        // A stop during a client's request ends that request without an exception; this check then
        // ends the loop before the next client.
        if (stopRequested())
            return;
        addMessage("DVBViewer Client EPG Update: " + client);
        try {
            recordingServiceGet(url("api/dvbcommand.html?target=" + clientForURL(client) + "&cmd=-x8276"));
        } catch (const OrvexException&) {
            // One client that fails must not decide the run's result, so the code set by the
            // failed GET is taken back and the loop goes on.
            m_runError.set(RunError::None);
            addMessage(client + "FAILED");
        }
    }
}

void RecordingServiceClient::callAutoTimer()
{
    if (!m_settings.invokeAutoTimer)
        return;
    recordingServiceGet(url("tasks.html?task=AutoTimer&aktion=tasks"));
    // A stopped request returns normally, so the success line has to be held back here.
    if (stopRequested())
        return;
    addMessage("Recording Service Auto Timer called");
}

std::string httpGetText(const std::string& url, const RecordingServiceTimeouts& timeouts)
{
    HttpSession::Options options;
    options.timeouts = timeouts;
    // No stop request is given to this session, so the Stopped outcome, for which getFailure has
    // no text, cannot occur.
    HttpSession session(std::move(options));
    if (!session.isOpen())
        throw std::runtime_error("Get Error: InternetOpen failed. GetLastError = " + std::to_string(CURLE_FAILED_INIT));
    HttpAnswer answer = getAnswer(session, url);
    const std::string failure = getFailure(answer);
    if (!failure.empty())
        throw std::runtime_error(failure);
    return std::move(answer.body);
}

} // namespace orvex
