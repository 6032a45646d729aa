#pragma once

#include "core/Worker.h"

#include <cstdint>
#include <string>

namespace orvex {

// Downloads a job's URL into its XMLTV file over HTTP. The body goes to a temporary file beside the target that
// replaces the target only once the whole body has arrived, so a failed or stopped download keeps the previous
// file; so does an empty body, a body over the size limit and a download over the time limit (each a download
// failure). Reports "Downloading: ", the size line, "Finished: " and the error lines, with the password of the URL
// hidden; a failure leaves one of the download result codes.
class TDownloadFileThread : public TVisualThread {
public:
    // xmltvFile is the job's XMLTV data text (made absolute against the data folder when the work starts).
    TDownloadFileThread(IProgressReporter& reporter, std::string xmltvFile, std::string url);

    std::string URL;
    std::string XMLTVFile;
    // Limits of this download, from DownloadSizeLimitMB and DownloadTimeLimit when the worker is made.
    std::uint64_t MaxBytes;
    long TimeLimitMs;

protected:
    void Execute() override;

private:
    void Download(const std::string& file);
};

// Result code of the final HTTP status (None for 200); responseCodeKnown false means the status could not be read.
TRunError DownloadStatusCode(bool responseCodeKnown, long status);

} // namespace orvex
