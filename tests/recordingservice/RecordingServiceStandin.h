#pragma once

#include "support/TempDir.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace orvex::test {

// One line of the stand-in's requests.log.
struct RecordedRequest {
    std::string method;
    std::string target;
    int status = 0;
    std::string auth;
    std::string detail;
};

// The recording-service-standin program on a free loopback port with its own data folder; stopped on destruction.
class RecordingServiceStandin {
public:
    explicit RecordingServiceStandin(const std::vector<std::string>& options = {})
    {
        std::vector<std::string> args = {std::string(ORVEX_BIN_DIR) + "/recording-service-standin", "--data",
                                         m_data.path(), "--port", "0"};
        args.insert(args.end(), options.begin(), options.end());
        int out[2];
        if (pipe(out) != 0)
            throw std::runtime_error("pipe failed");
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n')
            line += c;
        close(out[0]);
        m_port = line.empty() ? 0 : std::stoi(line);
        if (m_port <= 0)
            throw std::runtime_error("recording-service-standin did not start");
    }

    ~RecordingServiceStandin()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
        }
    }

    RecordingServiceStandin(const RecordingServiceStandin&) = delete;
    RecordingServiceStandin& operator=(const RecordingServiceStandin&) = delete;

    std::string port() const { return std::to_string(m_port); }
    const TempDir& data() const { return m_data; }

    std::vector<RecordedRequest> requests() const
    {
        std::vector<RecordedRequest> requests;
        std::istringstream lines(m_data.read("requests.log"));
        std::string line;
        std::getline(lines, line); // column names
        while (std::getline(lines, line)) {
            std::vector<std::string> fields;
            std::istringstream cells(line);
            std::string cell;
            while (std::getline(cells, cell, '\t'))
                fields.push_back(cell);
            fields.resize(6);
            requests.push_back({fields[1], fields[2], std::atoi(fields[3].c_str()), fields[4], fields[5]});
        }
        return requests;
    }

    std::vector<std::string> targets() const
    {
        std::vector<std::string> targets;
        for (const auto& r : requests())
            targets.push_back(r.target);
        return targets;
    }

    // Every file of the data folder, concatenated (to look for what must never be recorded).
    std::string wholeRecord() const
    {
        std::string all = m_data.read("requests.log") + m_data.read("programmes.tsv");
        for (int chunk = 1; chunk < 10; ++chunk) {
            char name[32];
            std::snprintf(name, sizeof name, "posts/%04d.body", chunk);
            all += m_data.read(name);
        }
        return all;
    }

private:
    TempDir m_data;
    pid_t m_pid = -1;
    int m_port = 0;
};

} // namespace orvex::test
