#include "core/Globals.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/Settings.h"
#include "core/Version.h"
#include "platform/PasswordProtection.h"

namespace orvex {

namespace {

constexpr const char* kSection = "Globals";

// A number with the range the options window lets the user enter; a value outside it read from the file is
// clamped to it, since a hand-edited number (a chunk delay of 2147483647 ms) would otherwise hang a run.
struct TIntKey {
    const char* Name;
    int TGlobals::*Field;
    int Min;
    int Max;
};
struct TBoolKey {
    const char* Name;
    bool TGlobals::*Field;
};
struct TTextKey {
    const char* Name;
    std::string TGlobals::*Field;
    bool Protected;
};

// The digits-only fields take any number that is not negative. The XML chunk size may go below the window's 200
// down to 1: small chunks cost time but never hang a run, and the end-to-end tests use them.
constexpr int kAny = std::numeric_limits<int>::max();

constexpr std::array kIntKeys = {
    TIntKey{"ProgressMessagesTimeout", &TGlobals::ProgressMessagesTimeout, 0, kAny},
    TIntKey{"ErrorMessagesTimeout", &TGlobals::ErrorMessagesTimeout, 0, kAny},
    TIntKey{"MaxLOGSizeIndex", &TGlobals::MaxLOGSizeIndex, 0, 8},
    TIntKey{"SleepWarningTimeout", &TGlobals::SleepWarningTimeout, 0, kAny},
    TIntKey{"CloseDVBViewerWarningTimeout", &TGlobals::CloseDVBViewerWarningTimeout, 0, kAny},
    TIntKey{"OnEndAction", &TGlobals::OnEndAction, 0, 2},
    TIntKey{"ThreadPriority", &TGlobals::ThreadPriority, 0, 6},
    TIntKey{"ImportInto", &TGlobals::ImportInto, 0, 2},
    TIntKey{"ImportMethod", &TGlobals::ImportMethod, 0, 1},
    TIntKey{"ShunkSize", &TGlobals::ShunkSize, 0, 2000},
    TIntKey{"ShunkDelay", &TGlobals::ShunkDelay, 0, 1000},
    TIntKey{"XMLShunkSize", &TGlobals::XMLShunkSize, 1, 30000},
    TIntKey{"XMLShunkDelay", &TGlobals::XMLShunkDelay, 0, 2000},
    TIntKey{"PauseBeforeSleep", &TGlobals::PauseBeforeSleep, 0, kAny},
    TIntKey{"SendEmailIndex", &TGlobals::SendEmailIndex, 0, 1},
    TIntKey{"IncludeLogFileIndex", &TGlobals::IncludeLogFileIndex, 0, 2},
    TIntKey{"SMTPPort", &TGlobals::SMTPPort, 0, 65535},
    TIntKey{"UseTLSIndex", &TGlobals::UseTLSIndex, 0, 3},
    TIntKey{"SSLMethodIndex", &TGlobals::SSLMethodIndex, 0, 2},
};

constexpr std::array kBoolKeys = {
    TBoolKey{"CreateLOGFile", &TGlobals::CreateLOGFile},
    TBoolKey{"DeleteOldEPG", &TGlobals::DeleteOldEPG},
    TBoolKey{"InvokeAutoTimer", &TGlobals::InvokeAutoTimer},
    TBoolKey{"RunAsAdministrator", &TGlobals::RunAsAdministrator},
    TBoolKey{"ActivateEmail", &TGlobals::ActivateEmail},
    TBoolKey{"SSLConnection", &TGlobals::SSLConnection},
};

constexpr std::array kTextKeys = {
    TTextKey{"OSDMessageLanguage", &TGlobals::OSDMessageLanguage, false},
    TTextKey{"DVBViewerFileName", &TGlobals::DVBViewerFileName, false},
    TTextKey{"DVBViewerDataFolder", &TGlobals::DVBViewerDataFolder, false},
    TTextKey{"DVBViewerParameters", &TGlobals::DVBViewerParameters, false},
    TTextKey{"UserName", &TGlobals::UserName, false},
    TTextKey{"Password", &TGlobals::Password, true},
    TTextKey{"IP", &TGlobals::IP, false},
    TTextKey{"Port", &TGlobals::Port, false},
    TTextKey{"ClientsToUpdate", &TGlobals::ClientsToUpdate, false},
    TTextKey{"Syncronizer", &TGlobals::Syncronizer, false},
    TTextKey{"SenderEmail", &TGlobals::SenderEmail, false},
    TTextKey{"SMTPServer", &TGlobals::SMTPServer, false},
    TTextKey{"SMTPUserName", &TGlobals::SMTPUserName, false},
    TTextKey{"SMTPPassword", &TGlobals::SMTPPassword, true},
    TTextKey{"ToEmail", &TGlobals::ToEmail, false},
};

constexpr std::array kLegacyKeys = {"ForcePort",     "RSShipAsAnsi",    "DVBVFlagAsUTF16",      "ShowOSDProgress",
                                    "ShowOSDErrors", "OSDTimeoutIndex", "OSDErrorTimeoutIndex", "UseRS"};

} // namespace

TGlobals& Globals()
{
    static TGlobals globals;
    return globals;
}

bool ImportIntoRS = false;

void LoadGlobals(const TSettings& settings, TGlobals& globals)
{
    for (const auto& key : kIntKeys)
        globals.*key.Field = std::clamp(settings.GetValue(kSection, key.Name, globals.*key.Field), key.Min, key.Max);
    for (const auto& key : kBoolKeys)
        globals.*key.Field = settings.GetValue(kSection, key.Name, globals.*key.Field);
    for (const auto& key : kTextKeys) {
        const std::string value = settings.GetValue(kSection, key.Name, globals.*key.Field);
        globals.*key.Field = key.Protected ? platform::UnprotectPassword(value) : value;
    }
    globals.ReportMemoryLeaksOnShutdown =
        settings.GetValue(kSection, "ReportMemoryLeaksOnShutdown", globals.ReportMemoryLeaksOnShutdown);
    const int useRS = settings.GetValue(kSection, "UseRS", -1);
    if (useRS == 0)
        globals.ImportInto = 1;
    else if (useRS == 1)
        globals.ImportInto = 0;
}

void SaveGlobals(TSettings& settings, const TGlobals& globals)
{
    for (const auto& key : kIntKeys)
        settings.SetValue(kSection, key.Name, globals.*key.Field);
    for (const auto& key : kBoolKeys)
        settings.SetValue(kSection, key.Name, globals.*key.Field);
    for (const auto& key : kTextKeys) {
        const std::string& value = globals.*key.Field;
        settings.SetValue(kSection, key.Name, key.Protected ? platform::ProtectPassword(value) : value);
    }
    settings.SetValue(kSection, "Version", OrvexVersionText);
    for (const char* key : kLegacyKeys)
        settings.DeleteKey(kSection, key);
}

} // namespace orvex
