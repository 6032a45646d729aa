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
struct IntKey {
    const char* name;
    int Globals::*field;
    int min;
    int max;
};
struct BoolKey {
    const char* name;
    bool Globals::*field;
};
struct TextKey {
    const char* name;
    std::string Globals::*field;
    // For a password: where the stored text is kept when it cannot be decrypted.
    std::string Globals::*unreadable;
};

// The digits-only fields take any number that is not negative. The XML chunk size may go below the window's 200
// down to 1: small chunks cost time but never hang a run, and the end-to-end tests use them.
constexpr int kAny = std::numeric_limits<int>::max();

constexpr std::array kIntKeys = {
    IntKey{"ProgressMessagesTimeout", &Globals::progressMessagesTimeout, 0, kAny},
    IntKey{"ErrorMessagesTimeout", &Globals::errorMessagesTimeout, 0, kAny},
    IntKey{"MaxLOGSizeIndex", &Globals::maxLOGSizeIndex, 0, 8},
    IntKey{"SleepWarningTimeout", &Globals::sleepWarningTimeout, 0, kAny},
    IntKey{"CloseDVBViewerWarningTimeout", &Globals::closeDVBViewerWarningTimeout, 0, kAny},
    IntKey{"ThreadPriority", &Globals::threadPriority, 0, 6},
    IntKey{"ShunkSize", &Globals::chunkSize, 0, 2000},
    IntKey{"ShunkDelay", &Globals::chunkDelay, 0, 1000},
    IntKey{"XMLShunkSize", &Globals::xmlChunkSize, 1, 30000},
    IntKey{"XMLShunkDelay", &Globals::xmlChunkDelay, 0, 2000},
    IntKey{"PauseBeforeSleep", &Globals::pauseBeforeSleep, 0, kAny},
    IntKey{"SMTPPort", &Globals::smtpPort, 0, 65535},
    IntKey{"UseTLSIndex", &Globals::useTLSIndex, 0, 3},
    IntKey{"SSLMethodIndex", &Globals::sslMethodIndex, 0, 2},
    IntKey{"DownloadSizeLimitMB", &Globals::downloadSizeLimitMB, 1, kAny},
    IntKey{"DownloadTimeLimit", &Globals::downloadTimeLimit, 1, kAny},
    IntKey{"GrabberTimeLimit", &Globals::grabberTimeLimit, 1, kAny},
    IntKey{"MaxUnpackedMB", &Globals::maxUnpackedMB, 1, kAny},
    IntKey{"GuideGuardPercent", &Globals::guideGuardPercent, 0, 100},
};

// A choice: its stored number, clamped to the choices there are, as the enum of the field.
struct ChoiceKey {
    const char* name;
    int (*get)(const Globals&);
    void (*set)(Globals&, int);
    int count;
};

template <auto Field, int Count> constexpr ChoiceKey choice(const char* name)
{
    return ChoiceKey{name, [](const Globals& g) { return static_cast<int>(g.*Field); },
                     [](Globals& g, int value) {
                         g.*Field =
                             static_cast<std::remove_reference_t<decltype(g.*Field)>>(std::clamp(value, 0, Count - 1));
                     },
                     Count};
}

constexpr std::array kChoiceKeys = {
    choice<&Globals::onEndAction, 3>("OnEndAction"),
    choice<&Globals::importInto, 3>("ImportInto"),
    choice<&Globals::importMethod, 2>("ImportMethod"),
    choice<&Globals::sendEmailIndex, 2>("SendEmailIndex"),
    choice<&Globals::includeLogFileIndex, 3>("IncludeLogFileIndex"),
};

constexpr std::array kBoolKeys = {
    BoolKey{"CreateLOGFile", &Globals::createLOGFile},     BoolKey{"DeleteOldEPG", &Globals::deleteOldEPG},
    BoolKey{"InvokeAutoTimer", &Globals::invokeAutoTimer}, BoolKey{"RunAsAdministrator", &Globals::runAsAdministrator},
    BoolKey{"ActivateEmail", &Globals::activateEmail},     BoolKey{"SSLConnection", &Globals::sslConnection},
};

constexpr std::array kTextKeys = {
    TextKey{"OSDMessageLanguage", &Globals::osdMessageLanguage, nullptr},
    TextKey{"InterfaceLanguage", &Globals::interfaceLanguage, nullptr},
    TextKey{"DVBViewerFileName", &Globals::dvbViewerFileName, nullptr},
    TextKey{"DVBViewerDataFolder", &Globals::dvbViewerDataFolder, nullptr},
    TextKey{"DVBViewerParameters", &Globals::dvbViewerParameters, nullptr},
    TextKey{"UserName", &Globals::userName, nullptr},
    TextKey{"Password", &Globals::password, &Globals::unreadablePassword},
    TextKey{"IP", &Globals::ip, nullptr},
    TextKey{"Port", &Globals::port, nullptr},
    TextKey{"ClientsToUpdate", &Globals::clientsToUpdate, nullptr},
    TextKey{"Syncronizer", &Globals::synchronizer, nullptr},
    TextKey{"SenderEmail", &Globals::senderEmail, nullptr},
    TextKey{"SMTPServer", &Globals::smtpServer, nullptr},
    TextKey{"SMTPUserName", &Globals::smtpUserName, nullptr},
    TextKey{"SMTPPassword", &Globals::smtpPassword, &Globals::unreadableSMTPPassword},
    TextKey{"ToEmail", &Globals::toEmail, nullptr},
    TextKey{"DownloadCAFile", &Globals::downloadCAFile, nullptr},
    TextKey{"ChannelMaps", &Globals::channelMaps, nullptr},
};

constexpr std::array kLegacyKeys = {"ForcePort",     "RSShipAsAnsi",    "DVBVFlagAsUTF16",      "ShowOSDProgress",
                                    "ShowOSDErrors", "OSDTimeoutIndex", "OSDErrorTimeoutIndex", "UseRS"};

} // namespace

Globals& globals()
{
    static Globals globals;
    return globals;
}

void loadGlobals(const Settings& settings, Globals& globals)
{
    for (const auto& key : kIntKeys)
        globals.*key.field = std::clamp(settings.getValue(kSection, key.name, globals.*key.field), key.min, key.max);
    for (const auto& key : kChoiceKeys)
        key.set(globals, settings.getValue(kSection, key.name, key.get(globals)));
    for (const auto& key : kBoolKeys)
        globals.*key.field = settings.getValue(kSection, key.name, globals.*key.field);
    for (const auto& key : kTextKeys) {
        const std::string value = settings.getValue(kSection, key.name, globals.*key.field);
        if (!key.unreadable) {
            globals.*key.field = value;
            continue;
        }
        std::string error;
        if (const auto clear = platform::unprotectPassword(value, &error)) {
            globals.*key.field = *clear;
            (globals.*key.unreadable).clear();
        } else {
            (globals.*key.field).clear();
            globals.*key.unreadable = value;
            addToLog(std::string(key.name) + ": cannot read the stored password (" + error +
                     "); Config.ini keeps it as it was");
        }
    }
    if (sameText(globals.synchronizer, "Tandrel.exe"))
        globals.synchronizer = "tandrel";
    globals.reportMemoryLeaksOnShutdown =
        settings.getValue(kSection, "ReportMemoryLeaksOnShutdown", globals.reportMemoryLeaksOnShutdown);
    const int useRS = settings.getValue(kSection, "UseRS", -1);
    if (useRS == 0)
        globals.importInto = ImportInto::DVBViewer;
    else if (useRS == 1)
        globals.importInto = ImportInto::Auto;
}

void saveGlobals(Settings& settings, const Globals& globals)
{
    for (const auto& key : kIntKeys)
        settings.setValue(kSection, key.name, globals.*key.field);
    for (const auto& key : kChoiceKeys)
        settings.setValue(kSection, key.name, key.get(globals));
    for (const auto& key : kBoolKeys)
        settings.setValue(kSection, key.name, globals.*key.field);
    for (const auto& key : kTextKeys) {
        const std::string& value = globals.*key.field;
        if (!key.unreadable) {
            settings.setValue(kSection, key.name, value);
            continue;
        }
        // A password that could not be read stays as it was stored until a new one is given; one that cannot be
        // protected now keeps what the file held, never a clear or empty text in its place.
        if (value.empty() && !(globals.*key.unreadable).empty())
            settings.setValue(kSection, key.name, globals.*key.unreadable);
        else if (const auto stored = platform::protectPassword(value))
            settings.setValue(kSection, key.name, *stored);
    }
    settings.setValue(kSection, "Version", OrvexVersionText);
    for (const char* key : kLegacyKeys)
        settings.deleteKey(kSection, key);
}

} // namespace orvex
