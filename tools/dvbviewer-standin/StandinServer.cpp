#include "StandinServer.h"

#include "StandinChannels.h"
#include "StandinEPG.h"
#include "TsvChannelList.h"

#include "platform/DBusByteArray.h"
#include "platform/Platform.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <tuple>

namespace standin {

namespace {

constexpr const char* kName = "org.orvex.DVBViewer";
constexpr const char* kPath = "/org/orvex/DVBViewer";
constexpr const char* kInterface1 = "org.orvex.DVBViewer1";
constexpr const char* kInterface2 = "org.orvex.DVBViewer2";
constexpr const char* kErrorFailed = "org.orvex.DVBViewer.Error.Failed";
constexpr const char* kErrorImportFailed = "org.orvex.DVBViewer.Error.ImportFailed";

std::string CommandEffect(std::int32_t command)
{
    switch (command) {
    case 9288: return "delete-epg";
    case 12326: return "close";
    case 12324: return "standby";
    case 12323: return "hibernate";
    case 16382: return "minimize";
    default: return "ignored";
    }
}

std::string Number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.10f", value);
    return text;
}

} // namespace

TStandinServer::TStandinServer(TOptions options)
    : FOptions(std::move(options)), FProgramFolder(orvex::platform::ExecutableFolder())
{
}

TStandinServer::~TStandinServer()
{
    if (FSignalFd >= 0)
        close(FSignalFd);
}

void TStandinServer::RegisterInterfaces()
{
    FObject->registerMethod("SendCommand")
        .onInterface(kInterface1)
        .withInputParamNames("command")
        .implementedAs([this](std::int32_t command) { SendCommand(command); });
    FObject->registerMethod("GetVersion")
        .onInterface(kInterface1)
        .withOutputParamNames("version")
        .implementedAs([this] { return FOptions.Version; });
    FObject->registerMethod("GetProgramFolder")
        .onInterface(kInterface1)
        .withOutputParamNames("folder")
        .implementedAs([this] { return FProgramFolder; });
    FObject->registerMethod("GetDataFolder")
        .onInterface(kInterface1)
        .withOutputParamNames("folder")
        .implementedAs([this] { return FOptions.DataFolder; });
    FObject->registerMethod("OSDMessageBox")
        .onInterface(kInterface1)
        .withInputParamNames("caption", "line1", "line2", "timeoutSeconds", "buttonCaption")
        .withOutputParamNames("result")
        .implementedAs([this](sdbus::Result<std::uint16_t>&& result, const std::string& caption,
                              const std::string& line1, const std::string& line2, std::int32_t timeoutSeconds,
                              const std::string& buttonCaption) {
            OSDMessageBox(std::move(result), caption, line1, line2, timeoutSeconds, buttonCaption);
        });
    FObject->registerMethod("EPGAddItems")
        .onInterface(kInterface1)
        .withInputParamNames("items")
        .implementedAs([this](const std::vector<TItem>& items) { EPGAddItems(items); });
    FObject->registerMethod(kInterface1, "GetChannelList", "", {}, "aav", {"rows"}, [this](sdbus::MethodCall call) {
        auto reply = call.createReply();
        if (!FOptions.ChannelsFile.empty()) {
            reply << FListedChannels;
        } else {
            try {
                AppendChannelRows(FOptions.DataFolder, reply);
            } catch (const sdbus::Error&) {
                throw;
            } catch (const std::exception& e) {
                throw sdbus::Error(kErrorFailed, std::string("channels.dat: ") + e.what());
            }
        }
        reply.send();
    });
    FObject->registerMethod("IsFavorite")
        .onInterface(kInterface1)
        .withInputParamNames("key")
        .withOutputParamNames("favorite")
        .implementedAs([this](const std::string& key) { return IsFavoriteKey(FOptions.DataFolder, key); });
    FObject->registerSignal("Closing").onInterface(kInterface1);
    if (!FOptions.Old)
        FObject->registerMethod(kInterface2, "ImportEPG", "ay", {"xmlUtf16le"}, "", {}, [this](sdbus::MethodCall call) {
            ImportEPG(orvex::platform::ReadByteArray(call));
            call.createReply().send();
        });
    FObject->finishRegistration();
}

void TStandinServer::SendCommand(std::int32_t command)
{
    FRecord->Write("COMMAND", {{"number", std::to_string(command)}, {"effect", CommandEffect(command)}});
    if (command == 9288)
        FRecord->Write("EPG-CLEARED");
    if (command == 12326) {
        FObject->emitSignal("Closing").onInterface(kInterface1);
        FRecord->Write("CLOSING");
        // The reply to this call still goes out: the loop ends after the current request.
        FQuit = true;
    }
    FRecord->Flush();
}

void TStandinServer::OSDMessageBox(sdbus::Result<std::uint16_t>&& result, const std::string& caption,
                                   const std::string& line1, const std::string& line2, std::int32_t timeoutSeconds,
                                   const std::string& buttonCaption)
{
    TPendingBox box{std::chrono::steady_clock::now() + std::chrono::seconds(std::max(timeoutSeconds, 0)),
                    std::move(result),
                    {{"caption", caption},
                     {"line1", line1},
                     {"line2", line2},
                     {"timeout", std::to_string(timeoutSeconds)},
                     {"button", buttonCaption}}};
    switch (FOptions.OSDAnswer) {
    case TOSDAnswer::AtOnce: EndBox(box, 0); break;
    case TOSDAnswer::ButtonPressed: EndBox(box, 1); break;
    case TOSDAnswer::AfterTimeout: FBoxes.push_back(std::move(box)); break;
    }
}

void TStandinServer::EndBox(TPendingBox& box, std::uint16_t result)
{
    box.Fields.emplace_back("result", std::to_string(result));
    FRecord->Write("OSD", box.Fields);
    FRecord->Flush();
    box.Result.returnResults(result);
}

void TStandinServer::EndDueBoxes(bool all)
{
    const auto now = std::chrono::steady_clock::now();
    for (auto it = FBoxes.begin(); it != FBoxes.end();) {
        if (all || it->Due <= now) {
            try {
                EndBox(*it, 0);
            } catch (const sdbus::Error&) {
                // The caller has gone; the box ends all the same.
            }
            it = FBoxes.erase(it);
        } else {
            ++it;
        }
    }
}

void TStandinServer::EPGAddItems(const std::vector<TItem>& items)
{
    FRecord->Write("ITEMS", {{"count", std::to_string(items.size())}});
    for (const TItem& item : items) {
        const std::tuple<std::int64_t, std::string, std::string, std::string, std::int32_t, std::int32_t, std::int32_t,
                         double, double>& fields = item;
        const auto& [channel, event, title, description, eventID, charset, content, duration, time] = fields;
        FRecord->Write("PROGRAMME", {{"via", "items"},
                                     {"channel", std::to_string(channel)},
                                     {"start", DateTimeText(time)},
                                     {"stop", DateTimeText(time + duration)},
                                     {"eventid", std::to_string(eventID)},
                                     {"title", title},
                                     {"event", event},
                                     {"description", description},
                                     {"charset", std::to_string(charset)},
                                     {"content", std::to_string(content)},
                                     {"time", Number(time)},
                                     {"duration", Number(duration)}});
    }
    FRecord->Flush();
}

void TStandinServer::ImportEPG(std::basic_string_view<std::uint8_t> bytes)
{
    std::string text, error;
    TEPGDocument document;
    if (!DecodeUtf16LE(bytes, text, error) || !ParseEPGDocument(text, document, error)) {
        FRecord->Write("IMPORT-FAILED", {{"reason", error}});
        FRecord->Flush();
        throw sdbus::Error(kErrorImportFailed, error);
    }
    if (FOptions.KeepDocuments) {
        std::ofstream out(FOptions.DataFolder + "import-" + std::to_string(++FDocumentCount) + ".xml",
                          std::ios::binary);
        out << text;
    }
    FRecord->Write("IMPORT", {{"bytes", std::to_string(bytes.size())},
                              {"generator", document.Generator},
                              {"version", document.Version},
                              {"programmes", std::to_string(document.Programmes.size())}});
    for (TFields& fields : document.Programmes) {
        fields.insert(fields.begin(), {"via", "xml"});
        FRecord->Write("PROGRAMME", fields);
    }
    FRecord->Flush();
}

int TStandinServer::PollTimeout(int busTimeout) const
{
    int timeout = busTimeout;
    const auto now = std::chrono::steady_clock::now();
    for (const TPendingBox& box : FBoxes) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(box.Due - now).count();
        const int ms = static_cast<int>(std::max<long long>(left, 0));
        timeout = timeout < 0 ? ms : std::min(timeout, ms);
    }
    return timeout;
}

int TStandinServer::Run()
{
    if (!FOptions.ChannelsFile.empty()) {
        std::string error;
        if (!loadTsvChannelRows(FOptions.ChannelsFile, {FOptions.ChannelsRoot, FOptions.ChannelsCategory},
                                FListedChannels, error)) {
            std::fprintf(stderr, "dvbviewer-standin: %s\n", error.c_str());
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(FOptions.DataFolder, ec);
    try {
        FRecord = std::make_unique<TRecordFile>(FOptions.DataFolder + "standin-record.txt");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dvbviewer-standin: %s\n", e.what());
        return 1;
    }

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    FSignalFd = signalfd(-1, &signals, SFD_CLOEXEC);
    signal(SIGPIPE, SIG_IGN);

    try {
        FConnection = sdbus::createSessionBusConnection();
        FObject = sdbus::createObject(*FConnection, kPath);
        RegisterInterfaces();
    } catch (const sdbus::Error& e) {
        std::fprintf(stderr, "dvbviewer-standin: cannot serve on the session bus: %s\n", e.what());
        return 1;
    }
    // The name comes last, so whoever sees it owned finds the object ready and the START line written.
    FRecord->Write("START", {{"pid", std::to_string(getpid())},
                             {"version", FOptions.Version},
                             {"interfaces",
                              FOptions.Old ? std::string(kInterface1) : std::string(kInterface1) + "," + kInterface2},
                             {"osd", OSDAnswerName(FOptions.OSDAnswer)}});
    FRecord->Flush();
    try {
        FConnection->requestName(kName);
    } catch (const sdbus::Error& e) {
        FRecord->Write("STOP", {{"reason", "name-taken"}});
        std::fprintf(stderr, "dvbviewer-standin: cannot own %s: %s\n", kName, e.what());
        return 1;
    }

    int exitCode = 0;
    try {
        while (!FQuit) {
            while (!FQuit && FConnection->processPendingRequest()) {}
            EndDueBoxes(false);
            if (FQuit)
                break;
            const auto pollData = FConnection->getEventLoopPollData();
            pollfd fds[2] = {{pollData.fd, pollData.events, 0}, {FSignalFd, POLLIN, 0}};
            if (poll(fds, 2, PollTimeout(pollData.getPollTimeout())) < 0 && errno != EINTR)
                throw sdbus::Error(kErrorFailed, "poll failed");
            if (fds[1].revents & POLLIN) {
                signalfd_siginfo info{};
                const bool got = read(FSignalFd, &info, sizeof info) == static_cast<ssize_t>(sizeof info);
                FRecord->Write("STOP", {{"reason", got && info.ssi_signo == SIGINT ? "INT" : "TERM"}});
                break;
            }
        }
        EndDueBoxes(true);
    } catch (const sdbus::Error& e) {
        FRecord->Write("STOP", {{"reason", "bus-lost"}});
        std::fprintf(stderr, "dvbviewer-standin: %s\n", e.what());
        FBoxes.clear();
        exitCode = 1;
    }
    FRecord->Flush();
    FObject.reset();
    FConnection.reset();
    return exitCode;
}

} // namespace standin
