#pragma once

#include "core/Worker.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace orvex::test {

// A progress reporter that keeps every line and count of a worker. Safe to read while the worker runs;
// OnLine runs on the worker's thread after each line is stored.
class TProgressCollector final : public IProgressReporter {
public:
    void OutputLine(const std::string& text) override;
    void OutputCount(std::uint64_t count) override;

    std::vector<std::string> Lines();
    std::vector<std::uint64_t> Counts();
    // Forgets the lines and counts so far.
    void Clear();

    std::function<void(const std::string&)> OnLine;

private:
    std::mutex FMutex;
    std::vector<std::string> FLines;
    std::vector<std::uint64_t> FCounts;
};

} // namespace orvex::test
