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
struct TRecordedRequest {
    std::string Method;
    std::string Target;
    int Status = 0;
    std::string Auth;
    std::string Detail;
};

// The recording-service-standin program on a free loopback port with its own data folder; stopped on destruction.
class TRecordingServiceStandin {
public:
    explicit TRecordingServiceStandin(const std::vector<std::string>& options = {})
    {
        std::vector<std::string> args = {ORVEX_BIN_DIR "/recording-service-standin", "--data", FData.Path(), "--port",
                                         "0"};
        args.insert(args.end(), options.begin(), options.end());
        int out[2];
        if (pipe(out) != 0)
            throw std::runtime_error("pipe failed");
        FPid = fork();
        if (FPid == 0) {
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
        FPort = line.empty() ? 0 : std::stoi(line);
        if (FPort <= 0)
            throw std::runtime_error("recording-service-standin did not start");
    }

    ~TRecordingServiceStandin()
    {
        if (FPid > 0) {
            kill(FPid, SIGTERM);
            int status = 0;
            waitpid(FPid, &status, 0);
        }
    }

    TRecordingServiceStandin(const TRecordingServiceStandin&) = delete;
    TRecordingServiceStandin& operator=(const TRecordingServiceStandin&) = delete;

    std::string Port() const { return std::to_string(FPort); }
    const TTempDir& Data() const { return FData; }

    std::vector<TRecordedRequest> Requests() const
    {
        std::vector<TRecordedRequest> requests;
        std::istringstream lines(FData.Read("requests.log"));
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

    std::vector<std::string> Targets() const
    {
        std::vector<std::string> targets;
        for (const auto& r : Requests())
            targets.push_back(r.Target);
        return targets;
    }

    // Every file of the data folder, concatenated (to look for what must never be recorded).
    std::string WholeRecord() const
    {
        std::string all = FData.Read("requests.log") + FData.Read("programmes.tsv");
        for (int chunk = 1; chunk < 10; ++chunk) {
            char name[32];
            std::snprintf(name, sizeof name, "posts/%04d.body", chunk);
            all += FData.Read(name);
        }
        return all;
    }

private:
    TTempDir FData;
    pid_t FPid = -1;
    int FPort = 0;
};

} // namespace orvex::test
