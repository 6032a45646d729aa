/*
 * Prepares what a Recording Service request needs before it is sent: a copy of the connection
 * settings, a set of time-outs and a base URL carrying the credentials. The struct overload of the
 * URL builder hands its four fields to the string overload, so both give the same address.
 */
#include "recordingservice/RecordingServiceSettings.h"

#include "core/Globals.h"

namespace orvex {

namespace {

std::string percentEncode(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string result;
    // The byte is unsigned so that c >> 4 stays within 0 to 15; a negative char would index before
    // kHex. Byte 0x40 ("@") becomes "%40".
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            result += static_cast<char>(c);
        } else {
            result += '%';
            result += kHex[c >> 4];
            result += kHex[c & 15];
        }
    }
    return result;
}

} // namespace

RecordingServiceTimeouts runTimeouts()
{
    return {};
}

RecordingServiceTimeouts windowTimeouts()
{
    // Only two limits differ from the defaults; totalMs stays 0 and the answer size limit still
    // applies.
    RecordingServiceTimeouts t;
    t.connectMs = 5000;
    t.stallSeconds = 15;
    return t;
}

RecordingServiceSettings recordingServiceSettingsFromGlobals()
{
    const Globals& g = globals();
    // The timeouts are not taken from the Globals and keep their default, runTimeouts().
    RecordingServiceSettings s;
    s.userName = g.userName;
    s.password = g.password;
    s.ip = g.ip;
    s.port = g.port;
    s.clientsToUpdate = g.clientsToUpdate;
    s.invokeAutoTimer = g.invokeAutoTimer;
    return s;
}

std::string recordingServiceBaseURL(const std::string& userName, const std::string& password, const std::string& ip,
                                    const std::string& port)
{
    std::string url = "http://";
    if (!userName.empty()) {
        url += percentEncode(userName);
        if (!password.empty())
            url += ":" + percentEncode(password);
        url += "@";
    }
    return url + ip + ":" + port + "/";
}

std::string recordingServiceBaseURL(const RecordingServiceSettings& settings)
{
    return recordingServiceBaseURL(settings.userName, settings.password, settings.ip, settings.port);
}

} // namespace orvex
