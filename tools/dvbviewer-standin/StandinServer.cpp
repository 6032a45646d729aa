/*
 * Serves two D-Bus interfaces on one object and records what callers ask of it. run() loads the
 * optional channel list, opens the record, blocks the signals, registers the handlers and then
 * takes the bus name. From there one thread alternates between draining bus requests, ending due
 * OSD boxes and sleeping in poll(). Handlers run inside that loop and share the record, the
 * waiting boxes and the quit flag without locks, so a slow handler delays everything else.
 */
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

// The text goes into the record and triggers nothing. sendCommand() itself acts on 9288 and 12326;
// standby, hibernate and minimize are merely noted.
std::string commandEffect(std::int32_t command)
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

// Fixed notation with ten decimals keeps day fractions exact to far less than a second: one second
// is about 0.0000115741 of a day.
std::string number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.10f", value);
    return text;
}

} // namespace

StandinServer::StandinServer(Options options)
    : m_options(std::move(options)), m_programFolder(orvex::platform::executableFolder())
{
}

StandinServer::~StandinServer()
{
    // The descriptor is still -1 when run() returned before creating it or was not called.
    if (m_signalFd >= 0)
        close(m_signalFd);
}

// The handlers capture this, so the bus object must not outlive the server. run() calls this
// before it requests the name.
void StandinServer::registerInterfaces()
{
    m_object->registerMethod("SendCommand")
        .onInterface(kInterface1)
        .withInputParamNames("command")
        .implementedAs([this](std::int32_t command) { sendCommand(command); });
    m_object->registerMethod("GetVersion")
        .onInterface(kInterface1)
        .withOutputParamNames("version")
        .implementedAs([this] { return m_options.version; });
    m_object->registerMethod("GetProgramFolder")
        .onInterface(kInterface1)
        .withOutputParamNames("folder")
        .implementedAs([this] { return m_programFolder; });
    m_object->registerMethod("GetDataFolder")
        .onInterface(kInterface1)
        .withOutputParamNames("folder")
        .implementedAs([this] { return m_options.dataFolder; });
    // Taking an sdbus::Result makes this method asynchronous: the handler may return with no
    // answer sent, and the caller waits until endBox() calls returnResults(). Other requests are
    // served meanwhile.
    m_object->registerMethod("OSDMessageBox")
        .onInterface(kInterface1)
        .withInputParamNames("caption", "line1", "line2", "timeoutSeconds", "buttonCaption")
        .withOutputParamNames("result")
        .implementedAs([this](sdbus::Result<std::uint16_t>&& result, const std::string& caption,
                              const std::string& line1, const std::string& line2, std::int32_t timeoutSeconds,
                              const std::string& buttonCaption) {
            osdMessageBox(std::move(result), caption, line1, line2, timeoutSeconds, buttonCaption);
        });
    m_object->registerMethod("EPGAddItems")
        .onInterface(kInterface1)
        .withInputParamNames("items")
        .implementedAs([this](const std::vector<Item>& items) { epgAddItems(items); });
    // Registered with an explicit signature, so the rows can be written straight into the reply
    // message. If reading fails halfway, the exception leaves before send() and the caller gets an
    // error instead of a partial list.
    m_object->registerMethod(kInterface1, "GetChannelList", "", {}, "aav", {"rows"}, [this](sdbus::MethodCall call) {
        auto reply = call.createReply();
        if (!m_options.channelsFile.empty()) {
            reply << m_listedChannels;
        } else {
            try {
                // sdbus::Error derives from std::exception, so its handler has to come first;
                // otherwise its own error name would be replaced by kErrorFailed.
                appendChannelRows(m_options.dataFolder, reply);
            } catch (const sdbus::Error&) {
                throw;
            } catch (const std::exception& e) {
                throw sdbus::Error(kErrorFailed, std::string("channels.dat: ") + e.what());
            }
        }
        reply.send();
    });
    m_object->registerMethod("IsFavorite")
        .onInterface(kInterface1)
        .withInputParamNames("key")
        .withOutputParamNames("favorite")
        .implementedAs([this](const std::string& key) { return isFavoriteKey(m_options.dataFolder, key); });
    m_object->registerSignal("Closing").onInterface(kInterface1);
    if (!m_options.old)
        m_object->registerMethod(kInterface2, "ImportEPG", "ay", {"xmlUtf16le"}, "", {},
                                 [this](sdbus::MethodCall call) {
                                     // The import finishes before the reply is created, so an
                                     // error thrown by importEPG() reaches the caller as the
                                     // answer to this call.
                                     importEPG(orvex::platform::readByteArray(call));
                                     call.createReply().send();
                                 });
    m_object->finishRegistration();
}

// Command 9288 leaves two lines, COMMAND with effect=delete-epg and EPG-CLEARED. Command 12326
// leaves COMMAND with effect=close and CLOSING. The flush at the end runs before the handler
// returns, and so before the caller has its reply.
void StandinServer::sendCommand(std::int32_t command)
{
    m_record->write("COMMAND", {{"number", std::to_string(command)}, {"effect", commandEffect(command)}});
    if (command == 9288)
        m_record->write("EPG-CLEARED");
    if (command == 12326) {
        m_object->emitSignal("Closing").onInterface(kInterface1);
        m_record->write("CLOSING");
        // The reply to this call still goes out: the loop ends after the current request.
        m_quit = true;
    }
    m_record->flush();
}

void StandinServer::osdMessageBox(sdbus::Result<std::uint16_t>&& result, const std::string& caption,
                                  const std::string& line1, const std::string& line2, std::int32_t timeoutSeconds,
                                  const std::string& buttonCaption)
{
    // A negative timeout counts as zero for the due time, but the record keeps the number as sent:
    // -5 is due at once and recorded as timeout=-5.
    PendingBox box{std::chrono::steady_clock::now() + std::chrono::seconds(std::max(timeoutSeconds, 0)),
                   std::move(result),
                   {{"caption", caption},
                    {"line1", line1},
                    {"line2", line2},
                    {"timeout", std::to_string(timeoutSeconds)},
                    {"button", buttonCaption}}};
    switch (m_options.osdAnswer) {
    case OSDAnswer::AtOnce: endBox(box, 0); break;
    case OSDAnswer::ButtonPressed: endBox(box, 1); break;
    // The box now owns the open reply. It stays in m_boxes until endDueBoxes() answers it or the
    // loss of the bus drops it.
    case OSDAnswer::AfterTimeout: m_boxes.push_back(std::move(box)); break;
    }
}

// Call this once per box, since it appends the result to the box's fields and uses up its reply.
// The line is flushed first, so a caller holding its answer can already find it in the record.
void StandinServer::endBox(PendingBox& box, std::uint16_t result)
{
    box.fields.emplace_back("result", std::to_string(result));
    m_record->write("OSD", box.fields);
    m_record->flush();
    box.result.returnResults(result);
}

// With all set, boxes that are not yet due end too, with the same result 0 as after a timeout;
// run() uses this on its way out.
void StandinServer::endDueBoxes(bool all)
{
    const auto now = std::chrono::steady_clock::now();
    for (auto it = m_boxes.begin(); it != m_boxes.end();) {
        if (all || it->due <= now) {
            try {
                endBox(*it, 0);
            } catch (const sdbus::Error&) {
                // The caller has gone; the box ends all the same.
            }
            // Erased whether or not the reply went through, so a box whose caller has left is not
            // tried again on the next pass.
            it = m_boxes.erase(it);
        } else {
            ++it;
        }
    }
}

// Times and durations are in days, so their sum is the stop time: time 45658.5 with duration
// 0.0625 (90 minutes) gives start 20250101120000 and stop 20250101133000. An empty list leaves
// just the ITEMS line with count=0.
void StandinServer::epgAddItems(const std::vector<Item>& items)
{
    m_record->write("ITEMS", {{"count", std::to_string(items.size())}});
    for (const Item& item : items) {
        // Views the item through its std::tuple base, without a copy, so that the structured
        // binding unpacks it by position. The names below must keep the order of Item, which is
        // also the order on the bus.
        const std::tuple<std::int64_t, std::string, std::string, std::string, std::int32_t, std::int32_t, std::int32_t,
                         double, double>& fields = item;
        const auto& [channel, event, title, description, eventID, charset, content, duration, time] = fields;
        m_record->write("PROGRAMME", {{"via", "items"},
                                      {"channel", std::to_string(channel)},
                                      {"start", dateTimeText(time)},
                                      {"stop", dateTimeText(time + duration)},
                                      {"eventid", std::to_string(eventID)},
                                      {"title", title},
                                      {"event", event},
                                      {"description", description},
                                      {"charset", std::to_string(charset)},
                                      {"content", std::to_string(content)},
                                      {"time", number(time)},
                                      {"duration", number(duration)}});
    }
    m_record->flush();
}

void StandinServer::importEPG(std::basic_string_view<std::uint8_t> bytes)
{
    std::string error;
    std::size_t length = 0;
    EPGDocument document;
    // Parsing runs only after a successful decode, and whichever step fails supplies the error
    // text. The parser and the saved copy both take length, not m_text.size(), as the end of the
    // text.
    if (!decodeUtf16LE(bytes, m_text, length, error) ||
        !parseEPGDocument(m_text.data(), length, m_options.keepDocuments, document, error)) {
        // Nothing else has been recorded for this document yet, so a failed import leaves this one
        // line and no PROGRAMME lines.
        m_record->write("IMPORT-FAILED", {{"reason", error}});
        m_record->flush();
        throw sdbus::Error(kErrorImportFailed, error);
    }
    if (m_options.keepDocuments) {
        // Numbers start at 1 in each process, and an existing file of the same name is replaced.
        // Documents that fail to parse get no number.
        std::ofstream out(m_options.dataFolder + "import-" + std::to_string(++m_documentCount) + ".xml",
                          std::ios::binary);
        out.write(m_text.data(), static_cast<std::streamsize>(length));
    }
    m_record->write("IMPORT", {{"bytes", std::to_string(bytes.size())},
                               {"generator", std::string(document.generator)},
                               {"version", std::string(document.version)},
                               {"programmes", std::to_string(document.programmeCount())}});
    // The values of all programmes lie in one flat array. With n field names, programme k (from 0)
    // occupies k*n to k*n + n - 1, so the array size must be a multiple of n.
    for (std::size_t at = 0; at < document.fields.size(); at += kProgrammeFields.size()) {
        m_record->begin("PROGRAMME");
        m_record->field("via", "xml");
        for (std::size_t field = 0; field < kProgrammeFields.size(); ++field)
            m_record->field(kProgrammeFields[field], document.fields[at + field]);
        m_record->end();
    }
    m_record->flush();
}

// Gives poll() the shortest wait among the bus and the boxes. A negative value means no limit, so
// the first box replaces it: a bus timeout of -1 with boxes due in 2500 and 800 ms gives 800. An
// overdue box gives 0.
int StandinServer::pollTimeout(int busTimeout) const
{
    int timeout = busTimeout;
    const auto now = std::chrono::steady_clock::now();
    for (const PendingBox& box : m_boxes) {
        // Rounded up, so that 0.4 ms left waits 1 ms; rounded down it would be 0 and the loop
        // would spin until the box is due.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(box.due - now).count();
        const int ms = static_cast<int>(std::max<long long>(left, 0));
        timeout = timeout < 0 ? ms : std::min(timeout, ms);
    }
    return timeout;
}

int StandinServer::run()
{
    // Loaded before the record and the bus are touched, so a bad list ends the run without a START
    // line.
    if (!m_options.channelsFile.empty()) {
        std::string error;
        if (!loadTsvChannelRows(m_options.channelsFile, {m_options.channelsRoot, m_options.channelsCategory},
                                m_listedChannels, error)) {
            std::fprintf(stderr, "dvbviewer-standin: %s\n", error.c_str());
            return 1;
        }
    }
    std::error_code ec;
    // The error code is not examined here: if the folder is missing or unusable, opening the
    // record file fails and reports it.
    std::filesystem::create_directories(m_options.dataFolder, ec);
    try {
        m_record = std::make_unique<RecordFile>(m_options.dataFolder + "standin-record.txt");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dvbviewer-standin: %s\n", e.what());
        return 1;
    }

    // signalfd delivers only blocked signals; unblocked, SIGTERM and SIGINT would end the process
    // by default before a STOP line is written. Blocking them before the bus connection exists
    // also covers the time of startup: a signal stays pending until the loop reads it.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    m_signalFd = signalfd(-1, &signals, SFD_CLOEXEC);
    // Writing to a closed socket or pipe then returns an error instead of killing the process.
    signal(SIGPIPE, SIG_IGN);

    try {
        m_connection = sdbus::createSessionBusConnection();
        m_object = sdbus::createObject(*m_connection, kPath);
        registerInterfaces();
    } catch (const sdbus::Error& e) {
        std::fprintf(stderr, "dvbviewer-standin: cannot serve on the session bus: %s\n", e.what());
        return 1;
    }
    // The name comes last, so whoever sees it owned finds the object ready and the START line written.
    m_record->write("START", {{"pid", std::to_string(getpid())},
                              {"version", m_options.version},
                              {"interfaces",
                               m_options.old ? std::string(kInterface1) : std::string(kInterface1) + "," + kInterface2},
                              {"osd", osdAnswerName(m_options.osdAnswer)}});
    m_record->flush();
    try {
        m_connection->requestName(kName);
    } catch (const sdbus::Error& e) {
        m_record->write("STOP", {{"reason", "name-taken"}});
        std::fprintf(stderr, "dvbviewer-standin: cannot own %s: %s\n", kName, e.what());
        return 1;
    }

    int exitCode = 0;
    try {
        while (!m_quit) {
            // The library may hold messages it has already read from the socket, which poll()
            // would not report. The queue is therefore emptied before sleeping, unless a close
            // command stops it.
            while (!m_quit && m_connection->processPendingRequest()) {}
            endDueBoxes(false);
            if (m_quit)
                break;
            // Asked for on each pass, because the events and the timeout the bus needs change with
            // its state.
            const auto pollData = m_connection->getEventLoopPollData();
            pollfd fds[2] = {{pollData.fd, pollData.events, 0}, {m_signalFd, POLLIN, 0}};
            // After EINTR both revents are still the zeros set above, so the pass falls through to
            // the next one. Any other failure is thrown as sdbus::Error and handled like a lost
            // bus.
            if (poll(fds, 2, pollTimeout(pollData.getPollTimeout())) < 0 && errno != EINTR)
                throw sdbus::Error(kErrorFailed, "poll failed");
            // The bus descriptor needs no check of its own, as the next pass starts with
            // processPendingRequest().
            if (fds[1].revents & POLLIN) {
                signalfd_siginfo info{};
                const bool got = read(m_signalFd, &info, sizeof info) == static_cast<ssize_t>(sizeof info);
                // A read that does not return a full record is noted as TERM.
                m_record->write("STOP", {{"reason", got && info.ssi_signo == SIGINT ? "INT" : "TERM"}});
                break;
            }
        }
        // Reached after a close command or a signal while the connection still works, so callers
        // with open boxes get an answer. After a close command there is no STOP line; CLOSING
        // marks that end.
        endDueBoxes(true);
    } catch (const sdbus::Error& e) {
        m_record->write("STOP", {{"reason", "bus-lost"}});
        std::fprintf(stderr, "dvbviewer-standin: %s\n", e.what());
        // These boxes are dropped with neither a reply nor an OSD line.
        m_boxes.clear();
        exitCode = 1;
    }
    m_record->flush();
    // The object was created on the connection, so it goes first.
    m_object.reset();
    m_connection.reset();
    return exitCode;
}

} // namespace standin
