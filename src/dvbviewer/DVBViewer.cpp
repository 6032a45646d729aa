/*
 * Chooses the connector for the whole process and turns one into a connected automation object,
 * reporting a standard exception as nullptr. The atomic pointer does not own what it holds, so an
 * installed connector must outlive its use.
 */
#include "dvbviewer/DVBViewer.h"

#include "core/StrStrings.h"
#include "dvbviewer/DBusDVBViewer.h"

#include <atomic>

namespace orvex {

std::unique_ptr<IDVBViewer> connectRunningDVBViewer(IDVBViewerConnector& connector)
{
    try {
        auto viewer = connector.createDVBViewer();
        viewer->connect();
        return viewer;
    } catch (const std::exception&) {
        return nullptr;
    }
}

namespace {
std::atomic<IDVBViewerConnector*> installedConnector{nullptr};
}

IDVBViewerConnector& dvbViewerConnector()
{
    if (IDVBViewerConnector* installed = installedConnector.load())
        return *installed;
    static DBusDVBViewerConnector dbusConnector;
    return dbusConnector;
}

void setDVBViewerConnector(IDVBViewerConnector* connector)
{
    installedConnector = connector;
}

} // namespace orvex
