#pragma once

#include "dvbviewer/DVBViewer.h"

#include <memory>
#include <string>

namespace orvex::test {

// A DVBViewer connector that can make no automation object: CreateDVBViewer throws EDVBViewerError(message).
// IsRunning answers running, so it stands for "no DVBViewer" (false) or "one runs but cannot be reached" (true).
class FailingConnector final : public IDVBViewerConnector {
public:
    explicit FailingConnector(bool running = false, std::string message = "no automation server");

    bool isRunning() override;
    std::unique_ptr<IDVBViewer> createDVBViewer() override;

private:
    bool m_running;
    std::string m_message;
};

} // namespace orvex::test
