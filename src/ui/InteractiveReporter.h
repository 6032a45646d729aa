#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "core/Worker.h"

namespace orvex::ui {

class TfrmTaskDialog;

// The reporter of interactive runs: callable from any worker thread, it hands every line to the progress dialog
// on the main thread through the main loop and returns at once. Lines arrive in order; counters and byte progress
// arrive as their latest value (a burst of updates becomes one), so a fast worker cannot flood the loop. Create
// and destroy it on the main thread, after the workers that use it have ended.
class TInteractiveReporter final : public QObject, public IProgressReporter {
public:
    explicit TInteractiveReporter(TfrmTaskDialog& dialog);

    void OutputLine(const std::string& text) override;
    void OutputCount(std::uint64_t count) override;
    void OutputBytes(std::uint64_t done, std::uint64_t total, const std::string& fileName) override;

    // Grab runs count finished workers themselves: the workers' counters are then ignored.
    void SetCountsShown(bool shown) { FCountsShown = shown; }

private:
    TfrmTaskDialog& FDialog;
    std::atomic<bool> FCountsShown{true};
    std::atomic<std::uint64_t> FCount{0};
    std::atomic<bool> FCountPosted{false};
    std::mutex FBytesMutex;
    std::uint64_t FBytesDone = 0;
    std::uint64_t FBytesTotal = 0;
    std::string FFileName;
    bool FBytesPosted = false;
};

} // namespace orvex::ui
