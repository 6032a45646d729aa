#include "core/Worker.h"

#include "core/EventLoop.h"
#include "core/Log.h"
#include "platform/Platform.h"

namespace orvex {

void TLogReporter::OutputLine(const std::string& text)
{
    AddToLog(text);
}

TVisualThread::TVisualThread(IProgressReporter& reporter, int priority) : FReporter(reporter), FPriority(priority) {}

TVisualThread::~TVisualThread()
{
    if (FThread.joinable())
        FThread.join();
}

void TVisualThread::Start(IEventLoop& loop, std::function<void()> onTerminate)
{
    FThread = std::thread([this, &loop, onTerminate = std::move(onTerminate)] {
        platform::SetCurrentThreadPriority(FPriority);
        RunHere();
        if (onTerminate)
            loop.Post(onTerminate);
    });
}

void TVisualThread::RunHere()
{
    try {
        Execute();
    } catch (...) {
        // Workers report their own failures; anything that still escapes must not take the process down.
    }
    FFinished = true;
}

void TVisualThread::WaitFor()
{
    if (FThread.joinable() && FThread.get_id() != std::this_thread::get_id())
        FThread.join();
}

void TVisualThread::OutputLine(const std::string& text)
{
    FReporter.OutputLine(text);
}

void TVisualThread::OutputCount(std::uint64_t count)
{
    FReporter.OutputCount(count);
}

} // namespace orvex
