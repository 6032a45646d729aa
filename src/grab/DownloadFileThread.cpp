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

std::string AnswerHeader(CURL* curl, const char* name);

// State shared with libcurl's callbacks during one transfer.
struct TTransfer {
    TTransfer(TDownloadFileThread& worker, CURL* curl, const std::string& file, const std::string& target)
        : Worker(worker), Curl(curl), File(file), Target(target)
    {
    }

    TDownloadFileThread& Worker;
    CURL* Curl;
    const std::string& File; // the job's XMLTV data text, as the lines show it
    platform::TPartialFile Target;
    bool BodyStarted = false;
    std::unique_ptr<TTransferLayer> Layer; // the answer came with "Content-Encoding: gzip"
    std::string LayerError;
    std::string Head; // the first kGuideHeadBytes bytes stored
    std::uint64_t Stored = 0;
    bool Stopped = false;
    bool TooLarge = false;
    bool TooLong = false;
    std::chrono::steady_clock::time_point Deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(Worker.TimeLimitMs);
    std::uint64_t Received = 0;
    TRunError StatusCode = TRunError::None; // result code of a refused status
    std::string FileError;                  // the temporary file could not be created or written
    char ErrorText[CURL_ERROR_SIZE] = {};   // libcurl's own words on a failure

    // Checks the final status; on 200 reports the size and creates the temporary file.
    bool BeginBody()
    {
        long status = 0;
        const bool known = curl_easy_getinfo(Curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK;
        StatusCode = DownloadStatusCode(known, status);
        if (StatusCode != TRunError::None)
            return false;
        curl_off_t length = -1;
        if (curl_easy_getinfo(Curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK)
            length = -1;
        Worker.OutputLine(File + " Size: " + (length >= 0 ? std::to_string(length) : std::string("n/a")));
        if (length >= 0 && static_cast<std::uint64_t>(length) > Worker.MaxBytes) {
            TooLarge = true;
            return false;
        }
        if (!Target.Open(&FileError))
            return false;
        const std::string encoding = AnswerHeader(Curl, "Content-Encoding");
        if (text::SameText(encoding, "gzip") || text::SameText(encoding, "x-gzip"))
            Layer = std::make_unique<TTransferLayer>();
        BodyStarted = true;
        return true;
    }

    // Writes bytes of the file to keep, in reads of at most kReadSize; false stops the transfer.
    bool Store(const char* data, std::size_t size)
    {
        if (size > Worker.MaxBytes - std::min(Stored, Worker.MaxBytes)) {
            TooLarge = true;
            return false;
        }
        if (Head.size() < kGuideHeadBytes)
            Head.append(data, std::min(size, kGuideHeadBytes - Head.size()));
        Stored += size;
        for (std::size_t done = 0; done < size;) {
            const std::size_t piece = std::min(kReadSize, size - done);
            if (!Target.Write(data + done, piece, &FileError))
                return false;
            done += piece;
            if (Worker.Terminated()) {
                Stopped = true;
                return false;
            }
        }
        return true;
    }
    TBodyWriter Writer()
    {
        return [this](const char* data, std::size_t size) { return Store(data, size); };
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user)
    {
        auto& t = *static_cast<TTransfer*>(user);
        const std::size_t total = size * count;
        if (!t.BodyStarted && !t.BeginBody())
            return total == 0 ? CURL_WRITEFUNC_ERROR : 0;
        if (total > t.Worker.MaxBytes - std::min(t.Received, t.Worker.MaxBytes)) {
            t.TooLarge = true;
            return 0;
        }
        t.Received += total;
        const bool stored = t.Layer ? t.Layer->Feed(data, total, t.Writer(), &t.LayerError) : t.Store(data, total);
        return stored ? total : 0;
    }

    static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        auto& t = *static_cast<TTransfer*>(user);
        if (t.Worker.Terminated())
            t.Stopped = true;
        // Called at least once a second, so the whole download ends soon after its time limit.
        if (std::chrono::steady_clock::now() >= t.Deadline)
            t.TooLong = true;
        return t.Stopped || t.TooLong ? 1 : 0;
    }
};

bool IsHttps(std::string_view url)
{
    constexpr std::string_view kScheme = "https://";
    return text::SameText(url.substr(0, std::min(url.size(), kScheme.size())), kScheme);
}

struct TCurlListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using TCurlList = std::unique_ptr<curl_slist, TCurlListFree>;

// The request headers: a gzip body is welcome (it is stored as sent) unless the URL names a compressed file, which
// is asked for as it is; a guide already stored is asked for only when it has changed since.
TCurlList RequestHeaders(const std::string& url, const TDownloadState* stored)
{
    std::vector<std::string> lines = {NamesCompressedFile(url) ? "Accept-Encoding: identity" : "Accept-Encoding: gzip"};
    if (stored && !stored->ETag.empty())
        lines.push_back("If-None-Match: " + stored->ETag);
    if (stored && !stored->LastModified.empty())
        lines.push_back("If-Modified-Since: " + stored->LastModified);
    TCurlList list;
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
std::string AnswerHeader(CURL* curl, const char* name)
{
    curl_header* header = nullptr;
    if (curl_easy_header(curl, name, 0, CURLH_HEADER, -1, &header) != CURLHE_OK || !header || !header->value)
        return {};
    return CleanHeaderValue(header->value);
}

CURLcode SetOptions(CURL* curl, TTransfer& transfer, const std::string& url, curl_slist* headers,
                    const std::string& caFile)
{
    static const std::string agent = std::string("Orvex/") + OrvexVersion;
    const auto set = [&](CURLoption option, auto value) { return curl_easy_setopt(curl, option, value); };
    // The proxy comes from the environment (libcurl's default); redirects are followed as a browser would.
    for (const CURLcode rc : {
             set(CURLOPT_URL, url.c_str()),
             set(CURLOPT_USERAGENT, agent.c_str()),
             set(CURLOPT_HTTPHEADER, headers),
             // The body is stored exactly as it arrives; the XML readers recognise a compressed file themselves.
             set(CURLOPT_HTTP_CONTENT_DECODING, 0L),
             set(CURLOPT_SSL_VERIFYPEER, 1L),
             set(CURLOPT_SSL_VERIFYHOST, 2L),
             caFile.empty() ? CURLE_OK : set(CURLOPT_CAINFO, caFile.c_str()),
             set(CURLOPT_ERRORBUFFER, transfer.ErrorText),
             set(CURLOPT_FOLLOWLOCATION, 1L),
             set(CURLOPT_MAXREDIRS, 30L),
             set(CURLOPT_PROTOCOLS_STR, "http,https"),
             // A secure download stays secure: an https URL follows only redirects to https.
             set(CURLOPT_REDIR_PROTOCOLS_STR, IsHttps(url) ? "https" : "http,https"),
             set(CURLOPT_BUFFERSIZE, static_cast<long>(kReadSize)),
             // The operating system's HTTP client gives up on a silent peer too; a scheduled run must not hang, nor
             // be held by a peer that trickles a few bytes a second.
             platform::SetCurlTimeouts(curl, {.ConnectMs = 60000, .StallSeconds = 60}),
             set(CURLOPT_WRITEFUNCTION, &TTransfer::OnBody),
             set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer)),
             set(CURLOPT_XFERINFOFUNCTION, &TTransfer::OnProgress),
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
std::string KeepState(CURL* curl, const std::string& shownURL, const std::string& guideFile)
{
    const TDownloadState state{shownURL, AnswerHeader(curl, "ETag"), AnswerHeader(curl, "Last-Modified"),
                               HttpDate(std::time(nullptr))};
    // The state of the replaced guide must not outlive it: a stale validator could keep a wrong guide.
    std::string error;
    if (state.HasValidators() && state.Save(guideFile, &error))
        return {};
    TDownloadState::Remove(guideFile);
    return error;
}

// Why a failed secure connection failed, for the download failure line; empty for any other failure.
std::string TlsFailure(CURLcode rc, const char* detail, const std::string& caFile)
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
std::string LimitText(long ms)
{
    if (ms % 60000 == 0)
        return std::to_string(ms / 60000) + " minutes";
    return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100) + " seconds";
}

} // namespace

TRunError DownloadStatusCode(bool responseCodeKnown, long status)
{
    if (!responseCodeKnown)
        return TRunError::DownloadStatusUnknown;
    switch (status) {
    case 0: return TRunError::Offline;
    case 200: return TRunError::None;
    case 401: return TRunError::NotAuthorised;
    case 404: return TRunError::NotFound;
    case 500: return TRunError::ServerError;
    default: return TRunError::UnhandledStatus;
    }
}

TDownloadFileThread::TDownloadFileThread(IProgressReporter& reporter, std::string xmltvFile, std::string url)
    : TVisualThread(reporter, kGrabPriority),
      URL(std::move(url)),
      XMLTVFile(std::move(xmltvFile)),
      MaxBytes(static_cast<std::uint64_t>(std::max(Globals().DownloadSizeLimitMB, 1)) * 1024 * 1024),
      TimeLimitMs(static_cast<long>(std::max(Globals().DownloadTimeLimit, 1)) * 60 * 1000),
      CAFile(Globals().DownloadCAFile)
{
}

void TDownloadFileThread::Execute()
{
    const std::string file = XMLTVFile;
    const std::string shownURL = text::HideUrlPasswords(URL);
    OutputLine("Downloading: " + file + " From: " + shownURL);
    if (file.empty()) {
        RunError().Set(TRunError::MissingDownloadFileName);
        OutputLine(RunErrorMessage(TRunError::MissingDownloadFileName));
        return;
    }
    try {
        XMLTVFile = ExpandDataRelative(XMLTVFile);
        if (!CAFile.empty())
            CAFile = ExpandDataRelative(CAFile);
        Download(file);
    } catch (const std::exception& e) {
        RunError().SetIfNone(TRunError::DownloadFailed);
        OutputLine("Failed download:" + shownURL + " To: " + XMLTVFile);
        OutputLine(std::string("EXCEPTION MESSAGE: ") + e.what());
    }
}

void TDownloadFileThread::Download(const std::string& file)
{
    // The stored guide is asked for conditionally only while it exists and came from this URL.
    const std::string shownURL = text::HideUrlPasswords(URL);
    TDownloadState stored;
    if (platform::FileExists(XMLTVFile))
        stored = TDownloadState::Load(XMLTVFile);
    const bool conditional = stored.URL == shownURL && stored.HasValidators();

    const platform::TCurlHandle curl = platform::NewCurlHandle();
    TTransfer transfer(*this, curl.get(), file, XMLTVFile);
    const TCurlList headers = RequestHeaders(URL, conditional ? &stored : nullptr);
    const CURLcode setup =
        curl && headers ? SetOptions(curl.get(), transfer, URL, headers.get(), CAFile) : CURLE_FAILED_INIT;
    if (setup != CURLE_OK) {
        OutputLine("InternetOpen ERROR: GetLastError=" + std::to_string(setup));
        RunError().Set(TRunError::DownloadOpen);
        return;
    }

    const CURLcode rc = curl_easy_perform(curl.get());
    const auto failed = [&](const std::string& why) {
        OutputLine(file + ": " + RunErrorMessage(TRunError::DownloadFailed) + ": " + why +
                   "; the previous file is kept");
        RunError().Set(TRunError::DownloadFailed);
    };
    // True when the work ends here: stopped, refused by the final status or the size limit; a file failure is
    // raised.
    const auto bodyRefused = [&] {
        if (transfer.Stopped)
            return true;
        if (!transfer.FileError.empty())
            throw std::runtime_error(transfer.FileError);
        if (transfer.TooLarge) {
            failed("larger than the limit of " + std::to_string(MaxBytes) + " bytes (DownloadSizeLimitMB)");
            return true;
        }
        if (!transfer.LayerError.empty()) {
            failed(transfer.LayerError);
            return true;
        }
        if (transfer.StatusCode != TRunError::None) {
            OutputLine(file + ": " + RunErrorMessage(transfer.StatusCode));
            RunError().Set(transfer.StatusCode);
            return true;
        }
        return false;
    };
    if (bodyRefused())
        return;
    if (transfer.TooLong) {
        failed("not complete within the time limit of " + LimitText(TimeLimitMs) + " (DownloadTimeLimit)");
        return;
    }
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (rc == CURLE_OK && conditional && status == 304) {
        OutputLine("Not modified since " + (stored.LastModified.empty() ? stored.Stored : stored.LastModified) + ": " +
                   XMLTVFile + " kept");
        return;
    }
    if (rc != CURLE_OK && !transfer.BodyStarted) {
        if (const std::string why = TlsFailure(rc, transfer.ErrorText, CAFile); !why.empty()) {
            failed(why);
            return;
        }
        if (rc == CURLE_TOO_MANY_REDIRECTS) {
            failed("the server's redirects go round in a loop (more than 30 of them)");
            return;
        }
        if (rc == CURLE_UNSUPPORTED_PROTOCOL && IsHttps(URL) && status >= 300 && status < 400) {
            // The refused redirect is the last answer that arrived; libcurl counts it as a request of its own.
            std::string location;
            long redirects = 0;
            curl_easy_getinfo(curl.get(), CURLINFO_REDIRECT_COUNT, &redirects);
            curl_header* header = nullptr;
            for (long request = redirects; request >= 0 && location.empty(); --request)
                if (curl_easy_header(curl.get(), "Location", 0, CURLH_HEADER, static_cast<int>(request), &header) ==
                        CURLHE_OK &&
                    header && header->value)
                    location = CleanHeaderValue(header->value);
            failed("the server redirected the https download to " +
                   (location.empty() ? std::string("another address") : text::HideUrlPasswords(location)) +
                   ", which is not https");
            return;
        }
        // No final response arrived (a redirect that could not be followed counts as none).
        if (status == 0 || (status >= 300 && status < 400)) {
            OutputLine(file + ": InternetOpenURL ERROR: GetLastError=" + std::to_string(rc));
            RunError().Set(TRunError::DownloadOpenURL);
            return;
        }
    }
    if (!transfer.BodyStarted) {
        transfer.BeginBody();
        if (bodyRefused())
            return;
    }
    if (rc != CURLE_OK) {
        OutputLine(file + ": InternetReadFile ERROR: GetLastError=" + std::to_string(rc));
        RunError().Set(TRunError::DownloadRead);
        return;
    }
    if (transfer.Received == 0) {
        failed("the answer is empty");
        return;
    }
    if (transfer.Layer && !transfer.Layer->Finish(transfer.Writer(), &transfer.LayerError) && bodyRefused())
        return;
    // An error page or a few blanks sent with status 200 must not replace a guide.
    if (!LooksLikeGuide(transfer.Head, transfer.Stored <= kGuideHeadBytes)) {
        failed("the answer is not an XMLTV guide (its first bytes are not XML)");
        return;
    }
    std::string error;
    if (!transfer.Target.Commit(&error))
        throw std::runtime_error(error);
    if (const std::string stateError = KeepState(curl.get(), shownURL, XMLTVFile); !stateError.empty())
        OutputLine(file + ": the download state cannot be kept: " + stateError);
    OutputLine("Finished: " + file + " From: " + shownURL);
}

} // namespace orvex
