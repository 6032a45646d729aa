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
class ProgressCollector final : public IProgressReporter {
public:
    void outputLine(const std::string& text) override;
    void outputCount(std::uint64_t count) override;

    std::vector<std::string> lines();
    std::vector<std::uint64_t> counts();
    // Forgets the lines and counts so far.
    void clear();

    std::function<void(const std::string&)> m_onLine;

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::vector<std::uint64_t> m_counts;
};

} // namespace orvex::test
