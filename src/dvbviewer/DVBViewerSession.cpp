#include "dvbviewer/DVBViewerSession.h"

#include "core/Globals.h"
#include "core/Log.h"
#include "core/OSDStrings.h"
#include "platform/Process.h"
#include "text/Ascii.h"

#include <thread>

namespace orvex {

bool TDVBViewerSessionHost::StartProgram(const std::string& fileName, const std::string& parameters)
{
    const auto args = platform::SplitShellWords(parameters);
    return args && platform::StartProcessDetached(fileName, *args);
}

void TDVBViewerSessionHost::Wait(std::chrono::milliseconds time)
{
    std::this_thread::sleep_for(time);
}

bool TDVBViewerSessionHost::AskOkCancel(const std::string& text)
{
    return FBox && FBox(text);
}

std::string ExtractFilePath(const std::string& fileName)
{
    const auto slash = fileName.rfind('/');
    return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

bool SameFileName(const std::string& a, const std::string& b)
{
    return text::SameText(a, b);
}

bool TDVBViewerSession::IsDVBViewerRunning()
{
    return FConnector.IsRunning();
}

TLaunchStart TDVBViewerSession::StartDVBViewer(bool withParameters)
{
    if (IsDVBViewerRunning())
        return TLaunchStart::AlreadyRunning;
    const TGlobals& g = Globals();
    if (!FHost.StartProgram(g.DVBViewerFileName, withParameters ? g.DVBViewerParameters : std::string()))
        return TLaunchStart::Failed;
    return TLaunchStart::Started;
}

bool TDVBViewerSession::LaunchDVBViewer(bool withParameters)
{
    const TLaunchStart start = StartDVBViewer(withParameters);
    if (start != TLaunchStart::Started)
        return start == TLaunchStart::AlreadyRunning;
    for (int check = 0; check < LaunchChecks; ++check) {
        FHost.Wait(LaunchCheckInterval);
        if (IsDVBViewerRunning())
            return true;
    }
    return false;
}

bool TDVBViewerSession::IsWrongDVBViewerRunning(std::string& folder)
{
    folder.clear();
    if (!IsDVBViewerRunning() ||
        !withConnection([&folder](IDVBViewer& viewer) { folder = viewer.OSD().ProgramFolder(); }))
        return false;
    return !SameFileName(folder, ExtractFilePath(Globals().DVBViewerFileName));
}

bool TDVBViewerSession::SendDVBViewerCommand(int number)
{
    return IsDVBViewerRunning() && withConnection([number](IDVBViewer& viewer) { viewer.SendCommand(number); });
}

bool TDVBViewerSession::withConnection(const std::function<void(IDVBViewer&)>& use)
{
    try {
        auto viewer = FConnector.CreateDVBViewer();
        viewer->Connect();
        use(*viewer);
        viewer->Disconnect();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TDVBViewerSession::ShowOSD(const std::string& logPrefix, const std::string& section, int timeout, bool error,
                                const std::string& message, const std::string& detail, bool literalDetail)
{
    AddToLog(logPrefix + message);
    if (!detail.empty())
        AddToLog(logPrefix + detail);
    if (timeout == 0 || !IsDVBViewerRunning())
        return;
    const bool shown = withConnection([&](IDVBViewer& viewer) {
        // The English text is the key; a text the language file lacks shows as empty.
        const auto translate = [&](const std::string& text) {
            return text.empty() ? std::string() : OSDStrings().GetStrValue(section, text);
        };
        const std::string caption = error ? "Orvex: " + translate("ERROR!") : std::string("Orvex");
        viewer.OSD().MessageBox(caption, translate(message), literalDetail ? detail : translate(detail), timeout, "OK");
    });
    if (!shown)
        AddToLog("Failed!");
}

void TDVBViewerSession::ShowOSDMessage(const std::string& message, const std::string& detail)
{
    ShowOSD("OSD Message: ", "OSD", Globals().ProgressMessagesTimeout, false, message, detail);
}

void TDVBViewerSession::ShowOSDError(const std::string& message, const std::string& detail)
{
    ShowOSD("OSD ErrorMessage: ", "OSDError", Globals().ErrorMessagesTimeout, true, message, detail);
}

void TDVBViewerSession::ShowOSDErrorWithText(const std::string& message, const std::string& text)
{
    ShowOSD("OSD ErrorMessage: ", "OSDError", Globals().ErrorMessagesTimeout, true, message, text, true);
}

bool TDVBViewerSession::AskCloseDVBViewer()
{
    while (IsDVBViewerRunning()) {
        if (!FHost.AskOkCancel("Please close running DVBViewer."))
            return false;
    }
    return true;
}

TDVBViewerSessionHost& DVBViewerSessionHost()
{
    static TDVBViewerSessionHost host;
    return host;
}

namespace {
TDVBViewerSession ProcessSession()
{
    return TDVBViewerSession(DVBViewerConnector(), DVBViewerSessionHost());
}
} // namespace

bool IsDVBViewerRunning()
{
    return ProcessSession().IsDVBViewerRunning();
}
bool LaunchDVBViewer(bool withParameters)
{
    return ProcessSession().LaunchDVBViewer(withParameters);
}
bool IsWrongDVBViewerRunning(std::string& folder)
{
    return ProcessSession().IsWrongDVBViewerRunning(folder);
}
bool SendDVBViewerCommand(int number)
{
    return ProcessSession().SendDVBViewerCommand(number);
}
void ShowOSDMessage(const std::string& message, const std::string& detail)
{
    ProcessSession().ShowOSDMessage(message, detail);
}
void ShowOSDError(const std::string& message, const std::string& detail)
{
    ProcessSession().ShowOSDError(message, detail);
}
bool AskCloseDVBViewer()
{
    return ProcessSession().AskCloseDVBViewer();
}

} // namespace orvex
