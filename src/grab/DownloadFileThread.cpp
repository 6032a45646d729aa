#include "grab/DownloadFileThread.h"

#include "core/Folders.h"
#include "core/Globals.h"
#include "core/Version.h"
#include "grab/DownloadBody.h"
#include "grab/DownloadState.h"
#include "grab/GrabThread.h"
#include "platform/Curl.h"
#include "platform/PartialFile.h"
#include "platform/Platform.h"
#include "text/Ascii.h"
#include "text/UrlText.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <vector>

namespace orvex {

namespace {

// The body is copied in reads of at most this many bytes, each written at once.
constexpr std::size_t kReadSize = 1024;

std::string answerHeader(CURL* curl, const char* name);

// State shared with libcurl's callbacks during one transfer.
struct Transfer {
    Transfer(DownloadFileThread& worker, CURL* curl, const std::string& file, const std::string& target)
        : m_worker(worker), m_curl(curl), m_file(file), m_target(target)
    {
    }

    DownloadFileThread& m_worker;
    CURL* m_curl;
    const std::string& m_file; // the job's XMLTV data text, as the lines show it
    platform::PartialFile m_target;
    bool m_bodyStarted = false;
    std::unique_ptr<TransferLayer> m_layer; // the answer came with "Content-Encoding: gzip"
    std::string m_layerError;
    std::string m_head; // the first kGuideHeadBytes bytes stored
    std::uint64_t m_stored = 0;
    bool m_stopped = false;
    bool m_tooLarge = false;
    bool m_tooLong = false;
    std::chrono::steady_clock::time_point m_deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(m_worker.m_timeLimitMs);
    std::uint64_t m_received = 0;
    RunError m_statusCode = RunError::None; // result code of a refused status
    std::string m_fileError;                // the temporary file could not be created or written
    char m_errorText[CURL_ERROR_SIZE] = {}; // libcurl's own words on a failure

    // Checks the final status; on 200 reports the size and creates the temporary file.
    bool beginBody()
    {
        long status = 0;
        const bool known = curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK;
        m_statusCode = downloadStatusCode(known, status);
        if (m_statusCode != RunError::None)
            return false;
        curl_off_t length = -1;
        if (curl_easy_getinfo(m_curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK)
            length = -1;
        m_worker.outputLine(m_file + " Size: " + (length >= 0 ? std::to_string(length) : std::string("n/a")));
        if (length >= 0 && static_cast<std::uint64_t>(length) > m_worker.m_maxBytes) {
            m_tooLarge = true;
            return false;
        }
        if (!m_target.open(&m_fileError))
            return false;
        const std::string encoding = answerHeader(m_curl, "Content-Encoding");
        if (text::sameText(encoding, "gzip") || text::sameText(encoding, "x-gzip"))
            m_layer = std::make_unique<TransferLayer>();
        m_bodyStarted = true;
        return true;
    }

    // Writes bytes of the file to keep, in reads of at most kReadSize; false stops the transfer.
    bool store(const char* data, std::size_t size)
    {
        if (size > m_worker.m_maxBytes - std::min(m_stored, m_worker.m_maxBytes)) {
            m_tooLarge = true;
            return false;
        }
        if (m_head.size() < kGuideHeadBytes)
            m_head.append(data, std::min(size, kGuideHeadBytes - m_head.size()));
        m_stored += size;
        for (std::size_t done = 0; done < size;) {
            const std::size_t piece = std::min(kReadSize, size - done);
            if (!m_target.write(data + done, piece, &m_fileError))
                return false;
            done += piece;
            if (m_worker.terminated()) {
                m_stopped = true;
                return false;
            }
        }
        return true;
    }
    BodyWriter writer()
    {
        return [this](const char* data, std::size_t size) { return store(data, size); };
    }

    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user)
    {
        auto& t = *static_cast<Transfer*>(user);
        const std::size_t total = size * count;
        if (!t.m_bodyStarted && !t.beginBody())
            return total == 0 ? CURL_WRITEFUNC_ERROR : 0;
        if (total > t.m_worker.m_maxBytes - std::min(t.m_received, t.m_worker.m_maxBytes)) {
            t.m_tooLarge = true;
            return 0;
        }
        t.m_received += total;
        const bool stored =
            t.m_layer ? t.m_layer->feed(data, total, t.writer(), &t.m_layerError) : t.store(data, total);
        return stored ? total : 0;
    }

    static int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        auto& t = *static_cast<Transfer*>(user);
        if (t.m_worker.terminated())
            t.m_stopped = true;
        // Called at least once a second, so the whole download ends soon after its time limit.
        if (std::chrono::steady_clock::now() >= t.m_deadline)
            t.m_tooLong = true;
        return t.m_stopped || t.m_tooLong ? 1 : 0;
    }
};

bool isHttps(std::string_view url)
{
    constexpr std::string_view kScheme = "https://";
    return text::sameText(url.substr(0, std::min(url.size(), kScheme.size())), kScheme);
}

struct CurlListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlList = std::unique_ptr<curl_slist, CurlListFree>;

// The request headers: a gzip body is welcome (it is stored as sent) unless the URL names a compressed file, which
// is asked for as it is; a guide already stored is asked for only when it has changed since.
CurlList requestHeaders(const std::string& url, const DownloadState* stored)
{
    std::vector<std::string> lines = {namesCompressedFile(url) ? "Accept-Encoding: identity" : "Accept-Encoding: gzip"};
    if (stored && !stored->m_eTag.empty())
        lines.push_back("If-None-Match: " + stored->m_eTag);
    if (stored && !stored->m_lastModified.empty())
        lines.push_back("If-Modified-Since: " + stored->m_lastModified);
    CurlList list;
    // curl_slist_append returns the head of the list, or null (leaving the list as it was) when memory runs out.
    for (const std::string& line : lines) {
        curl_slist* next = curl_slist_append(list.get(), line.c_str());
        if (!next)
            return nullptr;
        static_cast<void>(list.release());
        list.reset(next);
    }
    return list;
}

// A header of the final answer, cleaned; empty when the answer has none.
std::string answerHeader(CURL* curl, const char* name)
{
    curl_header* header = nullptr;
    if (curl_easy_header(curl, name, 0, CURLH_HEADER, -1, &header) != CURLHE_OK || !header || !header->value)
        return {};
    return cleanHeaderValue(header->value);
}

CURLcode setOptions(CURL* curl, Transfer& transfer, const std::string& url, curl_slist* headers,
                    const std::string& caFile)
{
    static const std::string kAgent = std::string("Orvex/") + OrvexVersion;
    const auto set = [&](CURLoption option, auto value) { return curl_easy_setopt(curl, option, value); };
    // The proxy comes from the environment (libcurl's default); redirects are followed as a browser would.
    for (const CURLcode rc : {
             set(CURLOPT_URL, url.c_str()),
             set(CURLOPT_USERAGENT, kAgent.c_str()),
             set(CURLOPT_HTTPHEADER, headers),
             // The body is stored exactly as it arrives; the XML readers recognise a compressed file themselves.
             set(CURLOPT_HTTP_CONTENT_DECODING, 0L),
             set(CURLOPT_SSL_VERIFYPEER, 1L),
             set(CURLOPT_SSL_VERIFYHOST, 2L),
             caFile.empty() ? CURLE_OK : set(CURLOPT_CAINFO, caFile.c_str()),
             set(CURLOPT_ERRORBUFFER, transfer.m_errorText),
             set(CURLOPT_FOLLOWLOCATION, 1L),
             set(CURLOPT_MAXREDIRS, 30L),
             set(CURLOPT_PROTOCOLS_STR, "http,https"),
             // A secure download stays secure: an https URL follows only redirects to https.
             set(CURLOPT_REDIR_PROTOCOLS_STR, isHttps(url) ? "https" : "http,https"),
             set(CURLOPT_BUFFERSIZE, static_cast<long>(kReadSize)),
             // The operating system's HTTP client gives up on a silent peer too; a scheduled run must not hang, nor
             // be held by a peer that trickles a few bytes a second.
             platform::setCurlTimeouts(curl, {.connectMs = 60000, .stallSeconds = 60}),
             set(CURLOPT_WRITEFUNCTION, &Transfer::onBody),
             set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer)),
             set(CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress),
             set(CURLOPT_XFERINFODATA, static_cast<void*>(&transfer)),
             set(CURLOPT_NOPROGRESS, 0L),
         }) {
        if (rc != CURLE_OK)
            return rc;
    }
    return CURLE_OK;
}

// Replaces the download state beside the guide just stored with the validators of curl's final answer; the error
// text when the new state cannot be written (the old one is removed then all the same).
std::string keepState(CURL* curl, const std::string& shownURL, const std::string& guideFile)
{
    const DownloadState state{shownURL, answerHeader(curl, "ETag"), answerHeader(curl, "Last-Modified"),
                              httpDate(std::time(nullptr))};
    // The state of the replaced guide must not outlive it: a stale validator could keep a wrong guide.
    std::string error;
    if (state.hasValidators() && state.save(guideFile, &error))
        return {};
    DownloadState::remove(guideFile);
    return error;
}

// Why a failed secure connection failed, for the download failure line; empty for any other failure.
std::string tlsFailure(CURLcode rc, const char* detail, const std::string& caFile)
{
    const std::string said = *detail ? detail : curl_easy_strerror(rc);
    switch (rc) {
    case CURLE_PEER_FAILED_VERIFICATION: return "the server's certificate was refused (" + said + ")";
    case CURLE_SSL_CACERT_BADFILE:
        return "the certificate authorities of " + caFile + " cannot be read (DownloadCAFile)";
    case CURLE_SSL_CONNECT_ERROR: return "no secure connection with the server (" + said + ")";
    default: return {};
    }
}

// "30 minutes", or seconds for a limit that is not whole minutes (tests).
std::string limitText(long ms)
{
    if (ms % 60000 == 0)
        return std::to_string(ms / 60000) + " minutes";
    return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100) + " seconds";
}

} // namespace

RunError downloadStatusCode(bool responseCodeKnown, long status)
{
    if (!responseCodeKnown)
        return RunError::DownloadStatusUnknown;
    switch (status) {
    case 0: return RunError::Offline;
    case 200: return RunError::None;
    case 401: return RunError::NotAuthorised;
    case 404: return RunError::NotFound;
    case 500: return RunError::ServerError;
    default: return RunError::UnhandledStatus;
    }
}

DownloadFileThread::DownloadFileThread(IProgressReporter& reporter, std::string xmltvFile, std::string url)
    : VisualThread(reporter, kGrabPriority),
      m_url(std::move(url)),
      m_xmltvFile(std::move(xmltvFile)),
      m_maxBytes(static_cast<std::uint64_t>(std::max(globals().downloadSizeLimitMB, 1)) * 1024 * 1024),
      m_timeLimitMs(static_cast<long>(std::max(globals().downloadTimeLimit, 1)) * 60 * 1000),
      m_caFile(globals().downloadCAFile)
{
}

void DownloadFileThread::execute()
{
    const std::string file = m_xmltvFile;
    const std::string shownURL = text::hideUrlPasswords(m_url);
    outputLine("Downloading: " + file + " From: " + shownURL);
    if (file.empty()) {
        runError().set(RunError::MissingDownloadFileName);
        outputLine(runErrorMessage(RunError::MissingDownloadFileName));
        return;
    }
    try {
        m_xmltvFile = expandDataRelative(m_xmltvFile);
        if (!m_caFile.empty())
            m_caFile = expandDataRelative(m_caFile);
        download(file);
    } catch (const std::exception& e) {
        runError().setIfNone(RunError::DownloadFailed);
        outputLine("Failed download:" + shownURL + " To: " + m_xmltvFile);
        outputLine(std::string("EXCEPTION MESSAGE: ") + e.what());
    }
}

void DownloadFileThread::download(const std::string& file)
{
    // The stored guide is asked for conditionally only while it exists and came from this URL.
    const std::string shownURL = text::hideUrlPasswords(m_url);
    DownloadState stored;
    if (platform::fileExists(m_xmltvFile))
        stored = DownloadState::load(m_xmltvFile);
    const bool conditional = stored.m_url == shownURL && stored.hasValidators();

    const platform::CurlHandle curl = platform::newCurlHandle();
    Transfer transfer(*this, curl.get(), file, m_xmltvFile);
    const CurlList headers = requestHeaders(m_url, conditional ? &stored : nullptr);
    const CURLcode setup =
        curl && headers ? setOptions(curl.get(), transfer, m_url, headers.get(), m_caFile) : CURLE_FAILED_INIT;
    if (setup != CURLE_OK) {
        outputLine("InternetOpen ERROR: GetLastError=" + std::to_string(setup));
        runError().set(RunError::DownloadOpen);
        return;
    }

    const CURLcode rc = curl_easy_perform(curl.get());
    const auto failed = [&](const std::string& why) {
        outputLine(file + ": " + runErrorMessage(RunError::DownloadFailed) + ": " + why +
                   "; the previous file is kept");
        runError().set(RunError::DownloadFailed);
    };
    // True when the work ends here: stopped, refused by the final status or the size limit; a file failure is
    // raised.
    const auto bodyRefused = [&] {
        if (transfer.m_stopped)
            return true;
        if (!transfer.m_fileError.empty())
            throw std::runtime_error(transfer.m_fileError);
        if (transfer.m_tooLarge) {
            failed("larger than the limit of " + std::to_string(m_maxBytes) + " bytes (DownloadSizeLimitMB)");
            return true;
        }
        if (!transfer.m_layerError.empty()) {
            failed(transfer.m_layerError);
            return true;
        }
        if (transfer.m_statusCode != RunError::None) {
            outputLine(file + ": " + runErrorMessage(transfer.m_statusCode));
            runError().set(transfer.m_statusCode);
            return true;
        }
        return false;
    };
    if (bodyRefused())
        return;
    if (transfer.m_tooLong) {
        failed("not complete within the time limit of " + limitText(m_timeLimitMs) + " (DownloadTimeLimit)");
        return;
    }
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (rc == CURLE_OK && conditional && status == 304) {
        outputLine("Not modified since " + (stored.m_lastModified.empty() ? stored.m_stored : stored.m_lastModified) +
                   ": " + m_xmltvFile + " kept");
        return;
    }
    if (rc != CURLE_OK && !transfer.m_bodyStarted) {
        if (const std::string why = tlsFailure(rc, transfer.m_errorText, m_caFile); !why.empty()) {
            failed(why);
            return;
        }
        if (rc == CURLE_TOO_MANY_REDIRECTS) {
            failed("the server's redirects go round in a loop (more than 30 of them)");
            return;
        }
        if (rc == CURLE_UNSUPPORTED_PROTOCOL && isHttps(m_url) && status >= 300 && status < 400) {
            // The refused redirect is the last answer that arrived; libcurl counts it as a request of its own.
            std::string location;
            long redirects = 0;
            curl_easy_getinfo(curl.get(), CURLINFO_REDIRECT_COUNT, &redirects);
            curl_header* header = nullptr;
            for (long request = redirects; request >= 0 && location.empty(); --request)
                if (curl_easy_header(curl.get(), "Location", 0, CURLH_HEADER, static_cast<int>(request), &header) ==
                        CURLHE_OK &&
                    header && header->value)
                    location = cleanHeaderValue(header->value);
            failed("the server redirected the https download to " +
                   (location.empty() ? std::string("another address") : text::hideUrlPasswords(location)) +
                   ", which is not https");
            return;
        }
        // No final response arrived (a redirect that could not be followed counts as none).
        if (status == 0 || (status >= 300 && status < 400)) {
            outputLine(file + ": InternetOpenURL ERROR: GetLastError=" + std::to_string(rc));
            runError().set(RunError::DownloadOpenURL);
            return;
        }
    }
    if (!transfer.m_bodyStarted) {
        transfer.beginBody();
        if (bodyRefused())
            return;
    }
    if (rc != CURLE_OK) {
        outputLine(file + ": InternetReadFile ERROR: GetLastError=" + std::to_string(rc));
        runError().set(RunError::DownloadRead);
        return;
    }
    if (transfer.m_received == 0) {
        failed("the answer is empty");
        return;
    }
    if (transfer.m_layer && !transfer.m_layer->finish(transfer.writer(), &transfer.m_layerError) && bodyRefused())
        return;
    // An error page or a few blanks sent with status 200 must not replace a guide.
    if (!looksLikeGuide(transfer.m_head, transfer.m_stored <= kGuideHeadBytes)) {
        failed("the answer is not an XMLTV guide (its first bytes are not XML)");
        return;
    }
    std::string error;
    if (!transfer.m_target.commit(&error))
        throw std::runtime_error(error);
    if (const std::string stateError = keepState(curl.get(), shownURL, m_xmltvFile); !stateError.empty())
        outputLine(file + ": the download state cannot be kept: " + stateError);
    outputLine("Finished: " + file + " From: " + shownURL);
}

} // namespace orvex
