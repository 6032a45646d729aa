#pragma once

#include "core/Worker.h"

#include <cstdint>
#include <string>

namespace orvex {

// Downloads a job's URL into its XMLTV file over HTTP or HTTPS. The body goes, as sent (a gzip body stays gzip),
// to a temporary file beside the target that replaces the target only once the whole body has arrived, so a failed
// or stopped download keeps the previous file; so does an empty body, a body over the size limit, a download over
// the time limit and a server whose certificate fails the check (each a download failure). The ETag and
// Last-Modified of a stored guide are kept beside it (DownloadState) and make the next download of the same URL
// conditional; a "not modified" answer keeps the file and is a success. Reports "Downloading: ", the size line,
// "Finished: " or "Not modified since ", and the error lines, with the password of the URL hidden; a failure leaves
// one of the download result codes.
class DownloadFileThread : public VisualThread {
public:
    // xmltvFile is the job's XMLTV data text (made absolute against the data folder when the work starts).
    DownloadFileThread(IProgressReporter& reporter, std::string xmltvFile, std::string url);

    std::string m_url;
    std::string m_xmltvFile;
    // Limits of this download, from DownloadSizeLimitMB and DownloadTimeLimit when the worker is made.
    std::uint64_t m_maxBytes;
    long m_timeLimitMs;
    // Certificate authorities of https downloads (made absolute against the data folder); empty: the system's.
    std::string m_caFile;

protected:
    void execute() override;

private:
    void download(const std::string& file);
};

// Result code of the final HTTP status (None for 200); responseCodeKnown false means the status could not be read.
RunError downloadStatusCode(bool responseCodeKnown, long status);

} // namespace orvex
