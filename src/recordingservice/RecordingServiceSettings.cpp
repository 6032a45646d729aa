#include "recordingservice/RecordingServiceSettings.h"

#include "core/Globals.h"

namespace orvex {

namespace {

std::string PercentEncode(const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string result;
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            result += static_cast<char>(c);
        } else {
            result += '%';
            result += hex[c >> 4];
            result += hex[c & 15];
        }
    }
    return result;
}

} // namespace

TRecordingServiceTimeouts RunTimeouts()
{
    return {};
}

TRecordingServiceTimeouts WindowTimeouts()
{
    TRecordingServiceTimeouts t;
    t.ConnectMs = 5000;
    t.StallSeconds = 15;
    return t;
}

TRecordingServiceSettings RecordingServiceSettingsFromGlobals()
{
    const TGlobals& g = Globals();
    TRecordingServiceSettings s;
    s.UserName = g.UserName;
    s.Password = g.Password;
    s.IP = g.IP;
    s.Port = g.Port;
    s.ClientsToUpdate = g.ClientsToUpdate;
    s.InvokeAutoTimer = g.InvokeAutoTimer;
    return s;
}

std::string RecordingServiceBaseURL(const std::string& userName, const std::string& password, const std::string& ip,
                                    const std::string& port)
{
    std::string url = "http://";
    if (!userName.empty()) {
        url += PercentEncode(userName);
        if (!password.empty())
            url += ":" + PercentEncode(password);
        url += "@";
    }
    return url + ip + ":" + port + "/";
}

std::string RecordingServiceBaseURL(const TRecordingServiceSettings& settings)
{
    return RecordingServiceBaseURL(settings.UserName, settings.Password, settings.IP, settings.Port);
}

} // namespace orvex
