#pragma once

#include "core/RunError.h"
#include "recordingservice/RecordingServiceHttp.h"
#include "recordingservice/RecordingServiceSettings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

// Reports one progress line of the run (the worker's AddMessage).
using LineReporter = std::function<void(const std::string& line)>;
// True once the run was asked to stop.
using StopRequest = std::function<bool()>;

// The version number of an api/version.html answer: the digits after the first `<version iver="` up to the next
// double quote. nullopt without the marker, without the closing quote or for anything but an unsigned 32-bit number.
std::optional<std::uint32_t> parseRecordingServiceVersion(const std::string& answer);
// "api/status2.html" for a version above 1.30.1.0 (compared unsigned), else "api/status.html".
std::string recordingServiceStatusPage(std::uint32_t version);
// The multipart body that carries one epg document: boundary line, part headers, the document and, with no line
// break before it, the closing boundary and CR LF.
std::string epgImportBody(std::string_view data);
// The same body written over body, whose memory is kept.
void writeEPGImportBody(std::string_view data, std::string& body);
// The header line naming the multipart boundary of EPGImportBody.
std::string epgImportContentType();
// ClientsToUpdate split at every ",", pieces untrimmed (empty pieces included); an empty text gives no client.
std::vector<std::string> splitClients(const std::string& clientsToUpdate);
// A client name for the URL query: kept as written, except that bytes a URL cannot carry (controls, blank,
// non-ASCII, "#", "%", "&", "+") are percent-encoded.
std::string clientForURL(const std::string& client);

// The import run's session with the Recording Service (hImportSession) and the requests of a run, in the order the
// run makes them. All on the thread that owns the object. Failures raise OrvexException after setting the run's
// result code; no text ever holds the base URL or a credential.
class RecordingServiceClient {
public:
    RecordingServiceClient(RecordingServiceSettings settings, RunErrorCode& runError, LineReporter addMessage,
                           StopRequest stopRequested);
    ~RecordingServiceClient();

    // Opens the session; raises OrvexException "InternetOpen Failed. GetLastError = " + libcurl's code.
    void openImportSession();
    bool sessionOpen() const { return m_session != nullptr; }

    // GET through the session ("http://" put in front when missing). 200 and 302 pass; otherwise RecordingServiceGet and
    // OrvexException "Get Error: " + ("InternetOpen" | status | "InternetReadFile") + " failed. GetLastError = " + n.
    // A stop seen while the request runs returns "" at once.
    std::string recordingServiceGet(const std::string& url);
    // POST of an epg document (UTF-8) as EPGImportBody, HTTP/1.0. An answer other than 2xx or 302 fails as step
    // "HttpSendRequest" with the status as number. Failures: RecordingServicePost and OrvexException step +
    // " Failed. GetLastError = " + n. A stop raises EAbort "Terminated by user".
    void recordingServicePost(const std::string& url, std::string_view data);

    // Requests 1 to 4: start page, version ("GET VERSION: ", "RS integer Version=", "RS Version=" lines), status
    // ("GET STATUS2: " or "GET STATUS: " line), and the EPG clear when deleteOldEPG or not silentMode. Returns at
    // once after a stop. A version answer without a readable number raises OrvexException (the code untouched, so
    // the run ends with UnknownImport).
    void prepareImport(bool deleteOldEPG, bool silentMode);
    // Request 5: posts one chunk; a failed post leaves RecordingServicePosting (the delivery's code) and raises on.
    void postEPGChunk(std::string_view data);
    // Request 6 per client of ClientsToUpdate, in order, with "DVBViewer Client EPG Update: " + client before it;
    // a failed request clears the result code and reports client + "FAILED".
    void updateClientsEPG();
    // Request 7 when InvokeAutoTimer, then "Recording Service Auto Timer called"; failure as RecordingServiceGet.
    void callAutoTimer();

private:
    std::string url(const std::string& object) const;
    bool stopRequested() const { return m_stopRequested && m_stopRequested(); }
    void addMessage(const std::string& line) const;

    RecordingServiceSettings m_settings;
    RunErrorCode& m_runError;
    LineReporter m_addMessage;
    StopRequest m_stopRequested;
    std::unique_ptr<HttpSession> m_session;
    std::string m_postBody;
};

// GET with a session of its own (options window): like RecordingServiceGet but sets no result code, watches no stop
// request and raises std::runtime_error with the same texts.
std::string httpGetText(const std::string& url, const RecordingServiceTimeouts& timeouts = windowTimeouts());

} // namespace orvex
