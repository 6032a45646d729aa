#include "core/Globals.h"

#include <algorithm>
#include <array>
#include <limits>
#include <type_traits>

#include "core/Log.h"
#include "core/Settings.h"
#include "core/StrStrings.h"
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
    // For a password: where the stored text is kept when it cannot be decrypted.
    std::string TGlobals::*Unreadable;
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
    TIntKey{"ThreadPriority", &TGlobals::ThreadPriority, 0, 6},
    TIntKey{"ShunkSize", &TGlobals::ChunkSize, 0, 2000},
    TIntKey{"ShunkDelay", &TGlobals::ChunkDelay, 0, 1000},
    TIntKey{"XMLShunkSize", &TGlobals::XMLChunkSize, 1, 30000},
    TIntKey{"XMLShunkDelay", &TGlobals::XMLChunkDelay, 0, 2000},
    TIntKey{"PauseBeforeSleep", &TGlobals::PauseBeforeSleep, 0, kAny},
    TIntKey{"SMTPPort", &TGlobals::SMTPPort, 0, 65535},
    TIntKey{"UseTLSIndex", &TGlobals::UseTLSIndex, 0, 3},
    TIntKey{"SSLMethodIndex", &TGlobals::SSLMethodIndex, 0, 2},
    TIntKey{"DownloadSizeLimitMB", &TGlobals::DownloadSizeLimitMB, 1, kAny},
    TIntKey{"DownloadTimeLimit", &TGlobals::DownloadTimeLimit, 1, kAny},
    TIntKey{"GrabberTimeLimit", &TGlobals::GrabberTimeLimit, 1, kAny},
    TIntKey{"MaxUnpackedMB", &TGlobals::MaxUnpackedMB, 1, kAny},
    TIntKey{"GuideGuardPercent", &TGlobals::GuideGuardPercent, 0, 100},
};

// A choice: its stored number, clamped to the choices there are, as the enum of the field.
struct TChoiceKey {
    const char* Name;
    int (*Get)(const TGlobals&);
    void (*Set)(TGlobals&, int);
    int Count;
};

template <auto Field, int Count> constexpr TChoiceKey Choice(const char* name)
{
    return TChoiceKey{name, [](const TGlobals& g) { return static_cast<int>(g.*Field); },
                      [](TGlobals& g, int value) {
                          g.*Field =
                              static_cast<std::remove_reference_t<decltype(g.*Field)>>(std::clamp(value, 0, Count - 1));
                      },
                      Count};
}

constexpr std::array kChoiceKeys = {
    Choice<&TGlobals::OnEndAction, 3>("OnEndAction"),
    Choice<&TGlobals::ImportInto, 3>("ImportInto"),
    Choice<&TGlobals::ImportMethod, 2>("ImportMethod"),
    Choice<&TGlobals::SendEmailIndex, 2>("SendEmailIndex"),
    Choice<&TGlobals::IncludeLogFileIndex, 3>("IncludeLogFileIndex"),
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
    TTextKey{"InterfaceLanguage", &TGlobals::InterfaceLanguage, nullptr},
    TTextKey{"DVBViewerFileName", &TGlobals::DVBViewerFileName, nullptr},
    TTextKey{"DVBViewerDataFolder", &TGlobals::DVBViewerDataFolder, nullptr},
    TTextKey{"DVBViewerParameters", &TGlobals::DVBViewerParameters, nullptr},
    TTextKey{"UserName", &TGlobals::UserName, nullptr},
    TTextKey{"Password", &TGlobals::Password, &TGlobals::UnreadablePassword},
    TTextKey{"IP", &TGlobals::IP, nullptr},
    TTextKey{"Port", &TGlobals::Port, nullptr},
    TTextKey{"ClientsToUpdate", &TGlobals::ClientsToUpdate, nullptr},
    TTextKey{"Syncronizer", &TGlobals::Synchronizer, nullptr},
    TTextKey{"SenderEmail", &TGlobals::SenderEmail, nullptr},
    TTextKey{"SMTPServer", &TGlobals::SMTPServer, nullptr},
    TTextKey{"SMTPUserName", &TGlobals::SMTPUserName, nullptr},
    TTextKey{"SMTPPassword", &TGlobals::SMTPPassword, &TGlobals::UnreadableSMTPPassword},
    TTextKey{"ToEmail", &TGlobals::ToEmail, nullptr},
    TTextKey{"DownloadCAFile", &TGlobals::DownloadCAFile, nullptr},
    TTextKey{"ChannelMaps", &TGlobals::ChannelMaps, nullptr},
};

constexpr std::array kLegacyKeys = {"ForcePort",     "RSShipAsAnsi",    "DVBVFlagAsUTF16",      "ShowOSDProgress",
                                    "ShowOSDErrors", "OSDTimeoutIndex", "OSDErrorTimeoutIndex", "UseRS"};

} // namespace

TGlobals& Globals()
{
    static TGlobals globals;
    return globals;
}

void LoadGlobals(const TSettings& settings, TGlobals& globals)
{
    for (const auto& key : kIntKeys)
        globals.*key.Field = std::clamp(settings.GetValue(kSection, key.Name, globals.*key.Field), key.Min, key.Max);
    for (const auto& key : kChoiceKeys)
        key.Set(globals, settings.GetValue(kSection, key.Name, key.Get(globals)));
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
    if (SameText(globals.Synchronizer, "Tandrel.exe"))
        globals.Synchronizer = "tandrel";
    globals.ReportMemoryLeaksOnShutdown =
        settings.GetValue(kSection, "ReportMemoryLeaksOnShutdown", globals.ReportMemoryLeaksOnShutdown);
    const int useRS = settings.GetValue(kSection, "UseRS", -1);
    if (useRS == 0)
        globals.ImportInto = TImportInto::DVBViewer;
    else if (useRS == 1)
        globals.ImportInto = TImportInto::Auto;
}

void SaveGlobals(TSettings& settings, const TGlobals& globals)
{
    for (const auto& key : kIntKeys)
        settings.SetValue(kSection, key.Name, globals.*key.Field);
    for (const auto& key : kChoiceKeys)
        settings.SetValue(kSection, key.Name, key.Get(globals));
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
