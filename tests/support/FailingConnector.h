#pragma once

#include "dvbviewer/DVBViewer.h"

#include <memory>
#include <string>

namespace orvex::test {

// A DVBViewer connector that can make no automation object: CreateDVBViewer throws EDVBViewerError(message).
// IsRunning answers running, so it stands for "no DVBViewer" (false) or "one runs but cannot be reached" (true).
class TFailingConnector final : public IDVBViewerConnector {
public:
    explicit TFailingConnector(bool running = false, std::string message = "no automation server");

    bool IsRunning() override;
    std::unique_ptr<IDVBViewer> CreateDVBViewer() override;

private:
    bool FRunning;
    std::string FMessage;
};

} // namespace orvex::test
