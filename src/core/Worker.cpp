#include "core/Worker.h"

#include "core/EventLoop.h"
#include "core/Log.h"
#include "core/OrvexException.h"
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

void TVisualThread::Start(IEventLoop& loop, TEndHandler onTerminate)
{
    FThread = std::thread([this, &loop, onTerminate = std::move(onTerminate)] {
        platform::SetCurrentThreadPriority(FPriority);
        TWorkerOutcome outcome = RunHere();
        if (onTerminate)
            loop.Post([onTerminate, outcome = std::move(outcome)] { onTerminate(outcome); });
    });
}

TWorkerOutcome TVisualThread::RunHere()
{
    // Workers report their own failures; anything that still escapes is reported here and must not take the
    // process down.
    try {
        Execute();
    } catch (const std::exception& failure) {
        FExceptionText = failure.what();
        OutputLine("EXCEPTION MESSAGE---" + ExceptionClassName(failure) + ":" + FExceptionText);
    } catch (...) {
        FExceptionText = "unknown exception";
        OutputLine("EXCEPTION MESSAGE---" + FExceptionText);
    }
    FFinished = true;
    return Outcome();
}

void TVisualThread::Cancel(std::string reason)
{
    {
        std::lock_guard lock(FCancelSection);
        FCancelReason = std::move(reason);
    }
    FRunError.Set(TRunError::Cancelled);
    Terminate();
}

std::string TVisualThread::ResultText() const
{
    const TRunError code = FRunError.Get();
    if (code == TRunError::Cancelled) {
        std::lock_guard lock(FCancelSection);
        if (!FCancelReason.empty())
            return FCancelReason;
    }
    return RunErrorText(code);
}

TWorkerOutcome TVisualThread::Outcome() const
{
    const TRunError code = FRunError.Get();
    return TWorkerOutcome{code, code == TRunError::None ? std::string() : "ERROR: " + ResultText(),
                          FFinished ? FExceptionText : std::string()};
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
