/*
 * Stores what a worker reports under one mutex and hands out copies, so a test thread can look at
 * the results while more arrive.
 */
#include "support/ProgressCollector.h"

namespace orvex::test {

void TProgressCollector::OutputLine(const std::string& text)
{
    {
        std::lock_guard lock(FMutex);
        FLines.push_back(text);
    }
    // Called with the mutex released, so the callback may itself call Lines() or Clear() without a
    // deadlock.
    if (OnLine)
        OnLine(text);
}

void TProgressCollector::OutputCount(std::uint64_t count)
{
    std::lock_guard lock(FMutex);
    FCounts.push_back(count);
}

std::vector<std::string> TProgressCollector::Lines()
{
    std::lock_guard lock(FMutex);
    return FLines;
}

std::vector<std::uint64_t> TProgressCollector::Counts()
{
    std::lock_guard lock(FMutex);
    return FCounts;
}

void TProgressCollector::Clear()
{
    std::lock_guard lock(FMutex);
    FLines.clear();
    FCounts.clear();
}

} // namespace orvex::test
