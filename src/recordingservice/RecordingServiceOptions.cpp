/*
 * Backs the connection test and the client detection with one GET each through httpGetText. The
 * answers are searched as plain text for markers, not parsed as XML, and a std::runtime_error from
 * the request becomes part of the result instead of reaching the caller.
 */
#include "recordingservice/RecordingServiceOptions.h"

#include "recordingservice/RecordingService.h"

#include <stdexcept>

namespace orvex {

ConnectionTest connectionTestFromAnswer(const std::string& answer)
{
    const auto start = answer.find("DVBViewer Recording Service");
    if (start == std::string::npos)
        return {false, "Error connecting!"};
    const auto end = answer.find("</version>", start);
    // Without a closing tag the rest of the answer is taken.
    const std::string product = answer.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return {true, "Succes!\n\r" + product};
}

ConnectionTest testRecordingServiceConnection(const RecordingServiceSettings& windowFields,
                                              const RecordingServiceTimeouts& timeouts)
{
    try {
        return connectionTestFromAnswer(
            httpGetText(recordingServiceBaseURL(windowFields) + "api/version.html", timeouts));
    } catch (const std::runtime_error&) {
        // The cause is dropped: no connection and a refused status give the same text as an answer
        // without the product name.
        return {false, "Error connecting!"};
    }
}

std::string clientsFromAnswer(const std::string& answer)
{
    const std::string open = "<target>";
    const std::string close = "</target>";
    std::string clients;
    bool first = true;
    for (auto start = answer.find(open); start != std::string::npos; start = answer.find(open, start)) {
        start += open.size();
        const auto end = answer.find(close, start);
        if (end == std::string::npos)
            break;
        // A flag and not clients.empty(), so that an empty first name keeps its place: an empty
        // target followed by "a" gives ",a".
        if (!first)
            clients += ",";
        clients += answer.substr(start, end - start);
        first = false;
        // Goes on behind the closing tag; a target that is never closed ends the search and is
        // left out.
        start = end + close.size();
    }
    return clients;
}

DetectedClients detectRecordingServiceClients(const RecordingServiceSettings& storedSettings,
                                              const RecordingServiceTimeouts& timeouts)
{
    try {
        return {
            true,
            clientsFromAnswer(httpGetText(recordingServiceBaseURL(storedSettings) + "api/dvbcommand.html", timeouts)),
            {}};
    } catch (const std::runtime_error& e) {
        // Here the request's own text is passed on, such as "Get Error: 404 failed. GetLastError =
        // 0".
        return {false, {}, e.what()};
    }
}

} // namespace orvex
