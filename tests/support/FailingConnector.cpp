/*
 * Plays back the two values given at construction: the flag as an answer, the message as an
 * exception on each creation attempt.
 */
#include "support/FailingConnector.h"

#include <utility>

namespace orvex::test {

TFailingConnector::TFailingConnector(bool running, std::string message)
    : FRunning(running), FMessage(std::move(message))
{
}

bool TFailingConnector::IsRunning()
{
    return FRunning;
}

std::unique_ptr<IDVBViewer> TFailingConnector::CreateDVBViewer()
{
    throw EDVBViewerError(FMessage);
}

} // namespace orvex::test
