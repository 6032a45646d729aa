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

extern char** environ;

namespace orvex::test {

// One message as tests/support/smtp_server.py recorded it: "Key: value" lines (decoded), the decoded body, and
// the raw data as received.
struct TReceivedMail {
    std::multimap<std::string, std::string> Fields;
    std::string Body;
    std::string Raw;

    std::string Field(const std::string& key) const
    {
        auto it = Fields.find(key);
        return it == Fields.end() ? std::string("<none>") : it->second;
    }
    std::vector<std::string> All(const std::string& key) const
    {
        std::vector<std::string> values;
        for (auto [it, end] = Fields.equal_range(key); it != end; ++it)
            values.push_back(it->second);
        return values;
    }
};

// The aiosmtpd peer of the e-mail tests as a process of its own on a free loopback port.
// Arguments are those of tests/support/smtp_server.py after --outdir; Port() is 0 when it did not start.
class TSMTPServer {
public:
    explicit TSMTPServer(std::vector<std::string> args)
    {
        const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        args.insert(args.begin(), {python, ORVEX_SOURCE_DIR "/tests/support/smtp_server.py", "--outdir", FDir.Path()});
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
        const std::string errFile = FDir.Path() + "server.err";
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (posix_spawnp(&FPid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            FPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);

        std::string line;
        pollfd pfd{out[0], POLLIN, 0};
        char c;
        while (FPid > 0 && poll(&pfd, 1, 15000) > 0 && read(out[0], &c, 1) == 1 && c != '\n')
            line += c;
        close(out[0]);
        if (line.rfind("PORT ", 0) == 0)
            FPort = std::atoi(line.c_str() + 5);
    }
    ~TSMTPServer()
    {
        if (FPid > 0) {
            kill(FPid, SIGTERM);
            waitpid(FPid, nullptr, 0);
        }
    }
    TSMTPServer(const TSMTPServer&) = delete;
    TSMTPServer& operator=(const TSMTPServer&) = delete;

    int Port() const { return FPort; }
    std::string Errors() const { return Slurp(FDir.Path() + "server.err"); }
    // The AUTH mechanisms of the logins that reached the server, one a line.
    std::string Logins() const { return Slurp(FDir.Path() + "logins.txt"); }

    // The decoded content of an attachment of the mail numbered from 1, empty when there is none of that name.
    std::string Attachment(int mail, const std::string& name) const
    {
        return Slurp(FDir.Path() + "msg-" + std::to_string(mail) + "-" + name);
    }

    // Every message received so far, in order.
    std::vector<TReceivedMail> Mails() const
    {
        std::vector<TReceivedMail> mails;
        for (int n = 1; std::filesystem::exists(FDir.Path() + "msg-" + std::to_string(n) + ".txt"); ++n) {
            const std::string base = FDir.Path() + "msg-" + std::to_string(n);
            TReceivedMail mail;
            mail.Raw = Slurp(base + ".eml");
            std::istringstream in(Slurp(base + ".txt"));
            std::string line;
            while (std::getline(in, line) && !line.empty()) {
                std::size_t colon = line.find(": ");
                if (colon == std::string::npos)
                    mail.Fields.emplace(line.substr(0, line.size() - 1), "");
                else
                    mail.Fields.emplace(line.substr(0, colon), line.substr(colon + 2));
            }
            std::ostringstream rest;
            rest << in.rdbuf();
            mail.Body = rest.str();
            mails.push_back(std::move(mail));
        }
        return mails;
    }

private:
    static std::string Slurp(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TTempDir FDir;
    pid_t FPid = -1;
    int FPort = 0;
};

} // namespace orvex::test
