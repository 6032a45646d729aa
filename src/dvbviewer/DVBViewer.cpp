#include "dvbviewer/DVBViewer.h"

#include "core/StrStrings.h"
#include "dvbviewer/DBusDVBViewer.h"

#include <atomic>

namespace orvex {

std::unique_ptr<IDVBViewer> ConnectRunningDVBViewer(IDVBViewerConnector& connector)
{
    try {
        auto viewer = connector.CreateDVBViewer();
        viewer->Connect();
        return viewer;
    } catch (const std::exception&) {
        return nullptr;
    }
}

namespace {
std::atomic<IDVBViewerConnector*> InstalledConnector{nullptr};
}

IDVBViewerConnector& DVBViewerConnector()
{
    if (IDVBViewerConnector* installed = InstalledConnector.load())
        return *installed;
    static TDBusDVBViewerConnector dbusConnector;
    return dbusConnector;
}

void SetDVBViewerConnector(IDVBViewerConnector* connector)
{
    InstalledConnector = connector;
}

} // namespace orvex
