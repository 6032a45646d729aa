#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "support/TestCertificates.h"

namespace orvex::test {

// One message as tests/support/smtp_server.py recorded it: "Key: value" lines (decoded), the decoded body, and
// the raw data as received.
struct ReceivedMail {
    std::multimap<std::string, std::string> m_fields;
    std::string m_body;
    std::string m_raw;

    std::string field(const std::string& key) const
    {
        auto it = m_fields.find(key);
        return it == m_fields.end() ? std::string("<none>") : it->second;
    }
    std::vector<std::string> all(const std::string& key) const
    {
        std::vector<std::string> values;
        for (auto [it, end] = m_fields.equal_range(key); it != end; ++it)
            values.push_back(it->second);
        return values;
    }
};

// The aiosmtpd peer of the e-mail tests as a process of its own on a free loopback port.
// Arguments are those of tests/support/smtp_server.py after --outdir; Port() is 0 when it did not start.
class SMTPServer {
public:
    explicit SMTPServer(std::vector<std::string> args)
    {
        const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        args.insert(args.begin(), {python, ORVEX_SOURCE_DIR "/tests/support/smtp_server.py", "--outdir", m_dir.path()});
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        int out[2];
        if (pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string errFile = m_dir.path() + "server.err";
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);

        std::string line;
        pollfd pfd{out[0], POLLIN, 0};
        char c;
        while (m_pid > 0 && poll(&pfd, 1, 15000) > 0 && read(out[0], &c, 1) == 1 && c != '\n')
            line += c;
        close(out[0]);
        if (line.rfind("PORT ", 0) == 0)
            m_port = std::atoi(line.c_str() + 5);
    }
    ~SMTPServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    SMTPServer(const SMTPServer&) = delete;
    SMTPServer& operator=(const SMTPServer&) = delete;

    int port() const { return m_port; }
    std::string errors() const { return slurp(m_dir.path() + "server.err"); }
    // The AUTH mechanisms of the logins that reached the server, one a line.
    std::string logins() const { return slurp(m_dir.path() + "logins.txt"); }

    // The decoded content of an attachment of the mail numbered from 1, empty when there is none of that name.
    std::string attachment(int mail, const std::string& name) const
    {
        return slurp(m_dir.path() + "msg-" + std::to_string(mail) + "-" + name);
    }

    // Every message received so far, in order.
    std::vector<ReceivedMail> mails() const
    {
        std::vector<ReceivedMail> mails;
        for (int n = 1; std::filesystem::exists(m_dir.path() + "msg-" + std::to_string(n) + ".txt"); ++n) {
            const std::string base = m_dir.path() + "msg-" + std::to_string(n);
            ReceivedMail mail;
            mail.m_raw = slurp(base + ".eml");
            std::istringstream in(slurp(base + ".txt"));
            std::string line;
            while (std::getline(in, line) && !line.empty()) {
                std::size_t colon = line.find(": ");
                if (colon == std::string::npos)
                    mail.m_fields.emplace(line.substr(0, line.size() - 1), "");
                else
                    mail.m_fields.emplace(line.substr(0, colon), line.substr(colon + 2));
            }
            std::ostringstream rest;
            rest << in.rdbuf();
            mail.m_body = rest.str();
            mails.push_back(std::move(mail));
        }
        return mails;
    }

private:
    static std::string slurp(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempDir m_dir;
    pid_t m_pid = -1;
    int m_port = 0;
};

} // namespace orvex::test
