#include "support/FailingConnector.h"

#include <utility>

namespace orvex::test {

FailingConnector::FailingConnector(bool running, std::string message)
    : m_running(running), m_message(std::move(message))
{
}

bool FailingConnector::isRunning()
{
    return m_running;
}

std::unique_ptr<IDVBViewer> FailingConnector::createDVBViewer()
{
    throw EDVBViewerError(m_message);
}

} // namespace orvex::test
