#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "core/Worker.h"

namespace orvex::ui {

class ProgressDialog;

// The reporter of interactive runs: callable from any worker thread, it hands every line to the progress dialog
// on the main thread through the main loop and returns at once. Lines arrive in order; counters and byte progress
// arrive as their latest value (a burst of updates becomes one), so a fast worker cannot flood the loop. Create
// and destroy it on the main thread, after the workers that use it have ended.
class InteractiveReporter final : public QObject, public IProgressReporter {
public:
    explicit InteractiveReporter(ProgressDialog& dialog);

    void outputLine(const std::string& text) override;
    void outputCount(std::uint64_t count) override;
    void outputBytes(std::uint64_t done, std::uint64_t total, const std::string& fileName) override;

    // Grab runs count finished workers themselves: the workers' counters are then ignored.
    void setCountsShown(bool shown) { m_countsShown = shown; }

private:
    ProgressDialog& m_dialog;
    std::atomic<bool> m_countsShown{true};
    std::atomic<std::uint64_t> m_count{0};
    std::atomic<bool> m_countPosted{false};
    std::mutex m_bytesMutex;
    std::uint64_t m_bytesDone = 0;
    std::uint64_t m_bytesTotal = 0;
    std::string m_fileName;
    bool m_bytesPosted = false;
};

} // namespace orvex::ui
