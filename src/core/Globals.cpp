#include "core/Globals.h"

#include <array>

#include "core/Settings.h"
#include "core/StrStrings.h"
#include "core/Version.h"
#include "platform/PasswordProtection.h"

namespace orvex {

namespace {

constexpr const char* kSection = "Globals";

struct TIntKey {
    const char* Name;
    int TGlobals::*Field;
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

constexpr std::array kIntKeys = {
    TIntKey{"ProgressMessagesTimeout", &TGlobals::ProgressMessagesTimeout},
    TIntKey{"ErrorMessagesTimeout", &TGlobals::ErrorMessagesTimeout},
    TIntKey{"MaxLOGSizeIndex", &TGlobals::MaxLOGSizeIndex},
    TIntKey{"SleepWarningTimeout", &TGlobals::SleepWarningTimeout},
    TIntKey{"CloseDVBViewerWarningTimeout", &TGlobals::CloseDVBViewerWarningTimeout},
    TIntKey{"OnEndAction", &TGlobals::OnEndAction},
    TIntKey{"ThreadPriority", &TGlobals::ThreadPriority},
    TIntKey{"ImportInto", &TGlobals::ImportInto},
    TIntKey{"ImportMethod", &TGlobals::ImportMethod},
    TIntKey{"ShunkSize", &TGlobals::ShunkSize},
    TIntKey{"ShunkDelay", &TGlobals::ShunkDelay},
    TIntKey{"XMLShunkSize", &TGlobals::XMLShunkSize},
    TIntKey{"XMLShunkDelay", &TGlobals::XMLShunkDelay},
    TIntKey{"PauseBeforeSleep", &TGlobals::PauseBeforeSleep},
    TIntKey{"SendEmailIndex", &TGlobals::SendEmailIndex},
    TIntKey{"IncludeLogFileIndex", &TGlobals::IncludeLogFileIndex},
    TIntKey{"SMTPPort", &TGlobals::SMTPPort},
    TIntKey{"UseTLSIndex", &TGlobals::UseTLSIndex},
    TIntKey{"SSLMethodIndex", &TGlobals::SSLMethodIndex},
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
        globals.*key.Field = settings.GetValue(kSection, key.Name, globals.*key.Field);
    for (const auto& key : kBoolKeys)
        globals.*key.Field = settings.GetValue(kSection, key.Name, globals.*key.Field);
    for (const auto& key : kTextKeys) {
        const std::string value = settings.GetValue(kSection, key.Name, globals.*key.Field);
        globals.*key.Field = key.Protected ? platform::UnprotectPassword(value) : value;
    }
    if (SameText(globals.Syncronizer, "Tandrel.exe"))
        globals.Syncronizer = "tandrel";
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
