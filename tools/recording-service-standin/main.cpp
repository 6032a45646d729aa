// A stand-in for the DVBViewer Recording Service's HTTP interface, for tests and demos on one machine.
#include "BufferedServer.h"
#include "EpgUpload.h"
#include "StandinOptions.h"
#include "StandinRecord.h"
#include "text/Base64.h"

#include <httplib.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <iostream>
#include <map>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace standin {

namespace {

std::mutex stopLock;
std::condition_variable stopSignal;
std::atomic<bool> stopping{false};

// Waits ms milliseconds, or less when the stand-in is being stopped.
void pause(long ms)
{
    std::unique_lock<std::mutex> lock(stopLock);
    stopSignal.wait_for(lock, std::chrono::milliseconds(ms), [] { return stopping.load(); });
}

std::string versionText(std::uint32_t v)
{
    return std::to_string(v >> 24) + "." + std::to_string((v >> 16) & 255) + "." + std::to_string((v >> 8) & 255) +
           "." + std::to_string(v & 255);
}

const char* xmlHead = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n";

class Service {
public:
    Service(const Options& options, Record& record) : m_options(options), m_record(record)
    {
        if (m_options.user)
            m_expectedAuthorization = "Basic " + orvex::text::base64Encode(*m_options.user + ":" + m_options.password);
    }

    // Answers a request; body is the request's body, read by the caller (an upload is parsed inside it).
    void handle(const httplib::Request& req, httplib::Response& res, std::string& body)
    {
        const Rule* status = match(m_options.status, req);
        const Rule* delay = match(m_options.delay, req);
        const Rule* garbage = match(m_options.garbage, req);
        std::string detail;
        if (delay) {
            pause(delay->value);
            detail = "delay=" + std::to_string(delay->value);
        }

        std::string auth = "none";
        if (m_options.user) {
            if (req.get_header_value("Authorization") != m_expectedAuthorization) {
                res.status = 401;
                res.set_header("WWW-Authenticate", "Basic realm=\"DVBViewer Recording Service\"");
                res.set_content("<html><body>401 Unauthorized</body></html>", "text/html");
                m_record.request(req.method, req.target, res.status, "refused", detail);
                return;
            }
            auth = "ok";
        }

        if (status && status->value >= 400) {
            res.status = static_cast<int>(status->value);
            res.set_content("<html><body>" + std::to_string(res.status) + "</body></html>", "text/html");
            m_record.request(req.method, req.target, res.status, auth, join(detail, "chosen status"));
            return;
        }

        detail = join(detail, serve(req, res, body));
        if (status) {
            res.status = static_cast<int>(status->value);
            if (res.status >= 300 && res.status < 400)
                res.set_header("Location", "/");
            detail = join(detail, "chosen status");
        }
        if (garbage) {
            sendGarbage(res, static_cast<std::size_t>(garbage->value));
            detail = join(detail, "garbage=" + std::to_string(garbage->value));
        }
        m_record.request(req.method, req.target, res.status, auth, detail);
    }

private:
    static std::string join(const std::string& a, const std::string& b)
    {
        return a.empty() ? b : b.empty() ? a : a + " " + b;
    }

    const Rule* match(const std::vector<Rule>& rules, const httplib::Request& req)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const Rule* hit = nullptr;
        for (const Rule& rule : rules) {
            if (!keyMatches(rule.key, originPath(req.path), req.target))
                continue;
            const int seen = ++m_seen[&rule];
            if (!hit && (rule.occurrence == 0 || rule.occurrence == seen))
                hit = &rule;
        }
        return hit;
    }

    // The path of a request; a proxy's absolute-form target ("http://host:port/path") loses scheme and host.
    static std::string originPath(const std::string& path)
    {
        if (path.rfind("http://", 0) != 0)
            return path;
        const auto slash = path.find('/', 7);
        return slash == std::string::npos ? "/" : path.substr(slash);
    }

    // Answers the request as the Recording Service would; returns the record's detail text.
    std::string serve(const httplib::Request& req, httplib::Response& res, std::string& body)
    {
        res.status = 200;
        const std::string path = originPath(req.path);
        if (req.method == "POST") {
            if (path != "/cgi-bin/EPGimport") {
                res.status = 404;
                return {};
            }
            return upload(req, res, body);
        }
        if (path == "/") {
            if (req.has_param("epg_clear")) {
                const std::size_t cleared = m_record.clear();
                res.set_content("<html><body>EPG cleared</body></html>", "text/html");
                return "cleared=" + std::to_string(cleared);
            }
            res.set_content("<html><head><title>DVBViewer Recording Service</title></head>"
                            "<body>DVBViewer Recording Service (stand-in)</body></html>",
                            "text/html");
            return {};
        }
        if (path == "/api/version.html") {
            res.set_content(std::string(xmlHead) + "<version iver=\"" + std::to_string(m_options.versionNumber) +
                                "\">DVBViewer Recording Service " + versionText(m_options.versionNumber) +
                                " (stand-in)</version>",
                            "text/xml");
            return {};
        }
        if (path == "/api/status.html" || path == "/api/status2.html") {
            std::string page = std::string(xmlHead) +
                               "<status><timercount>0</timercount><reccount>0</reccount><nexttimer>-1</nexttimer>"
                               "<nextrec>-1</nextrec><streamclientcount>0</streamclientcount>"
                               "<rtspclientcount>0</rtspclientcount><unicastclientcount>0</unicastclientcount>"
                               "<lastuiaccess>-1</lastuiaccess><standbyblock>0</standbyblock>"
                               "<epgudate>0</epgudate>";
            if (path == "/api/status2.html")
                page += "<epgcount>" + std::to_string(m_record.count()) + "</epgcount>";
            res.set_content(page + "</status>", "text/xml");
            return {};
        }
        if (path == "/api/dvbcommand.html") {
            if (req.has_param("target")) {
                const std::string target = req.get_param_value("target");
                const std::string cmd = req.get_param_value("cmd");
                res.set_content(std::string(xmlHead) + "<dvbcommand>ok</dvbcommand>", "text/xml");
                return "client=" + target + " cmd=" + cmd;
            }
            std::string page = std::string(xmlHead) + "<targets>";
            for (const std::string& client : m_options.clients)
                page += "<target>" + client + "</target>";
            res.set_content(page + "</targets>", "text/xml");
            return {};
        }
        if (path == "/tasks.html") {
            const std::string task = req.get_param_value("task");
            res.set_content("<html><body>Task " + task + " started</body></html>", "text/html");
            return "task=" + task + " aktion=" + req.get_param_value("aktion");
        }
        res.status = 404;
        res.set_content("<html><body>404 Not Found</body></html>", "text/html");
        return {};
    }

    std::string upload(const httplib::Request& req, httplib::Response& res, std::string& body)
    {
        Upload upload;
        parseEPGUpload(req.get_header_value(kPostedContentType), body, m_options.keepPosts, upload);
        const std::string sizes =
            "bytes=" + std::to_string(body.size()) + " http=" + req.version + " boundary=" + upload.boundary;
        if (!upload.ok) {
            res.status = 400;
            res.set_content("<html><body>EPG import failed</body></html>", "text/html");
            return sizes + " error=" + upload.error;
        }
        const int chunk = m_record.store(upload.fields, body);
        res.set_content("<html><body>EPG imported</body></html>", "text/html");
        return "chunk=" + std::to_string(chunk) + " programmes=" + std::to_string(upload.programmeCount()) + " " +
               sizes;
    }

    static void sendGarbage(httplib::Response& res, std::size_t bytes)
    {
        res.body.clear();
        res.headers.erase("Content-Type");
        res.set_content_provider(bytes, "application/octet-stream",
                                 [state = std::uint64_t(0x9E3779B97F4A7C15ULL)](std::size_t offset, std::size_t length,
                                                                                httplib::DataSink& sink) mutable {
                                     (void)offset;
                                     std::string piece(std::min<std::size_t>(length, 65536), '\0');
                                     for (char& c : piece) {
                                         state ^= state << 13;
                                         state ^= state >> 7;
                                         state ^= state << 17;
                                         c = static_cast<char>(state);
                                     }
                                     return sink.write(piece.data(), piece.size());
                                 });
    }

public:
    // The library's multipart parser refuses the service's layout (no line break before the closing boundary), so
    // uploads are read raw: their Content-Type is moved to this header before the body is read.
    static constexpr const char* kPostedContentType = "X-Standin-Posted-Content-Type";

private:
    const Options& m_options;
    Record& m_record;
    std::string m_expectedAuthorization;
    std::mutex m_lock;
    std::map<const Rule*, int> m_seen;
};

// The body size a request announces, as far as it is worth reserving at once: a false Content-Length costs no more
// than this.
std::size_t announcedBodySize(const httplib::Request& req)
{
    constexpr std::size_t kMostReserved = 64 << 20;
    const std::string length = req.get_header_value("Content-Length");
    std::size_t size = 0;
    const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), size);
    (void)end;
    return error == std::errc() ? std::min(size, kMostReserved) : 0;
}

} // namespace

int run(int argc, char** argv)
{
    std::string error;
    const auto options = parseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "recording-service-standin: " << error << "\n" << helpText();
        return 2;
    }
    if (options->help) {
        std::cout << helpText();
        return 0;
    }

    // Every upload brings megabytes: memory freed after one is kept for the next instead of going back to the
    // system and being faulted in again page by page.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    Record record(options->dataFolder, options->keepPosts);
    if (!record.open()) {
        std::cerr << "recording-service-standin: cannot write the record in " << options->dataFolder << "\n";
        return 1;
    }
    Service service(*options, record);
    BufferedServer server;
    // The library writes an answer's head and body apart; with Nagle's algorithm the body of an answer on a kept
    // connection then waits for the client's delayed acknowledgement, some 40 ms per request.
    server.set_tcp_nodelay(true);
    server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
        // The request object is the server's own, not a constant; only its header map is changed.
        auto& headers = const_cast<httplib::Request&>(req).headers;
        const auto type = headers.find("Content-Type");
        if (req.method == "POST" && type != headers.end()) {
            const std::string value = type->second;
            headers.erase(type);
            headers.emplace(Service::kPostedContentType, value);
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.Get(".*", [&service](const httplib::Request& req, httplib::Response& res) {
        std::string noBody;
        service.handle(req, res, noBody);
    });
    // A posted body is read here rather than by the library, which would grow it piece by piece from nothing.
    server.Post(".*", [&service](const httplib::Request& req, httplib::Response& res,
                                 const httplib::ContentReader& readContent) {
        std::string body;
        body.reserve(announcedBodySize(req));
        if (!readContent([&body](const char* data, std::size_t size) {
                body.append(data, size);
                return true;
            }))
            return; // the library has set the failure's status; nothing is recorded, as for any unread request
        service.handle(req, res, body);
    });

    int port = options->port;
    if (port == 0)
        port = server.bind_to_any_port(options->address);
    else if (!server.bind_to_port(options->address, port))
        port = -1;
    if (port <= 0) {
        std::cerr << "recording-service-standin: cannot listen on " << options->address << ":" << options->port << "\n";
        return 1;
    }
    std::cout << port << std::endl;

    std::atomic<bool> listenEnded{false};
    std::thread stopper([&server, &listenEnded, signals] {
        int signal = 0;
        sigwait(&signals, &signal);
        {
            std::lock_guard<std::mutex> lock(stopLock);
            stopping = true;
        }
        stopSignal.notify_all();
        // cpp-httplib drops a stop that comes before the server listens, so a quick SIGTERM would be lost.
        while (!server.is_running() && !listenEnded)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server.stop();
    });
    const bool listened = server.listen_after_bind();
    listenEnded = true;
    // Read before the stopper is woken below, which sets it too: a listen that failed on its own still fails.
    const bool stoppedBySignal = stopping;
    if (!stoppedBySignal) {
        // SIGTERM is blocked in every thread and taken by the stopper's sigwait: this wakes it, it kills nothing.
        pthread_kill(stopper.native_handle(), SIGTERM); // NOLINT(bugprone-bad-signal-to-kill-thread)
    }
    stopper.join();
    return listened || stoppedBySignal ? 0 : 1;
}

} // namespace standin

int main(int argc, char** argv)
{
    return standin::run(argc, argv);
}
