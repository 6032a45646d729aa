#include "platform/StopSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvex::platform {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};

// Written by the handler only; set before the handlers are installed and cleared after they are gone.
volatile sig_atomic_t gWriteFd = -1;
struct sigaction gPrevious[2];

void onStopSignal(int signal)
{
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(gWriteFd, &byte, 1);
    errno = savedErrno;
}

} // namespace

StopSignals::StopSignals()
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_readFd = ends[0];
    m_writeFd = ends[1];
    gWriteFd = m_writeFd;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &action, &gPrevious[i]);
}

StopSignals::~StopSignals()
{
    if (m_readFd < 0)
        return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &gPrevious[i], nullptr);
    gWriteFd = -1;
    close(m_readFd);
    close(m_writeFd);
}

int StopSignals::take()
{
    unsigned char byte = 0;
    if (m_readFd < 0)
        return 0;
    for (;;) {
        const ssize_t n = read(m_readFd, &byte, 1);
        if (n == 1)
            return byte;
        if (n < 0 && errno == EINTR)
            continue;
        return 0;
    }
}

std::string signalName(int signal)
{
    if (const char* abbreviation = sigabbrev_np(signal))
        return std::string("SIG") + abbreviation;
    return "signal " + std::to_string(signal);
}

} // namespace orvex::platform
