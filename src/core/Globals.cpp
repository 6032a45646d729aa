#include "core/Globals.h"

#include <array>

#include "core/Log.h"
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
    // For a password: where the stored text is kept when it cannot be decrypted.
    std::string TGlobals::*Unreadable;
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
    TIntKey{"DownloadSizeLimitMB", &TGlobals::DownloadSizeLimitMB},
    TIntKey{"DownloadTimeLimit", &TGlobals::DownloadTimeLimit},
    TIntKey{"GrabberTimeLimit", &TGlobals::GrabberTimeLimit},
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
    TTextKey{"OSDMessageLanguage", &TGlobals::OSDMessageLanguage, nullptr},
    TTextKey{"DVBViewerFileName", &TGlobals::DVBViewerFileName, nullptr},
    TTextKey{"DVBViewerDataFolder", &TGlobals::DVBViewerDataFolder, nullptr},
    TTextKey{"DVBViewerParameters", &TGlobals::DVBViewerParameters, nullptr},
    TTextKey{"UserName", &TGlobals::UserName, nullptr},
    TTextKey{"Password", &TGlobals::Password, &TGlobals::UnreadablePassword},
    TTextKey{"IP", &TGlobals::IP, nullptr},
    TTextKey{"Port", &TGlobals::Port, nullptr},
    TTextKey{"ClientsToUpdate", &TGlobals::ClientsToUpdate, nullptr},
    TTextKey{"Syncronizer", &TGlobals::Syncronizer, nullptr},
    TTextKey{"SenderEmail", &TGlobals::SenderEmail, nullptr},
    TTextKey{"SMTPServer", &TGlobals::SMTPServer, nullptr},
    TTextKey{"SMTPUserName", &TGlobals::SMTPUserName, nullptr},
    TTextKey{"SMTPPassword", &TGlobals::SMTPPassword, &TGlobals::UnreadableSMTPPassword},
    TTextKey{"ToEmail", &TGlobals::ToEmail, nullptr},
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
        if (!key.Unreadable) {
            globals.*key.Field = value;
            continue;
        }
        std::string error;
        if (const auto clear = platform::UnprotectPassword(value, &error)) {
            globals.*key.Field = *clear;
            (globals.*key.Unreadable).clear();
        } else {
            (globals.*key.Field).clear();
            globals.*key.Unreadable = value;
            AddToLog(std::string(key.Name) + ": cannot read the stored password (" + error +
                     "); Config.ini keeps it as it was");
        }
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
        if (!key.Unreadable) {
            settings.SetValue(kSection, key.Name, value);
            continue;
        }
        // A password that could not be read stays as it was stored until a new one is given; one that cannot be
        // protected now keeps what the file held, never a clear or empty text in its place.
        if (value.empty() && !(globals.*key.Unreadable).empty())
            settings.SetValue(kSection, key.Name, globals.*key.Unreadable);
        else if (const auto stored = platform::ProtectPassword(value))
            settings.SetValue(kSection, key.Name, *stored);
    }
    settings.SetValue(kSection, "Version", OrvexVersionText);
    for (const char* key : kLegacyKeys)
        settings.DeleteKey(kSection, key);
}

} // namespace orvex
