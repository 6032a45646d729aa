#pragma once

#include "dvbviewer/DVBViewer.h"

#include <chrono>
#include <memory>
#include <string>

// DVBViewer's automation interface over the D-Bus session bus, as dbus/org.orvex.DVBViewer.xml defines it.
namespace orvex {

inline constexpr const char* kDBusDVBViewerName = "org.orvex.DVBViewer";
inline constexpr const char* kDBusDVBViewerPath = "/org/orvex/DVBViewer";
inline constexpr const char* kDBusDVBViewerInterface1 = "org.orvex.DVBViewer1";
inline constexpr const char* kDBusDVBViewerInterface2 = "org.orvex.DVBViewer2";
inline constexpr const char* kDBusDVBViewerErrorFailed = "org.orvex.DVBViewer.Error.Failed";
inline constexpr const char* kDBusDVBViewerErrorImportFailed = "org.orvex.DVBViewer.Error.ImportFailed";

// No call waits forever: ordinary calls, the bulk EPG calls, and the margin added to an OSD box's own timeout.
inline constexpr std::chrono::seconds kDBusCallTimeout{15};
inline constexpr std::chrono::seconds kDBusEPGCallTimeout{120};
inline constexpr std::chrono::seconds kDBusOSDTimeoutMargin{15};

// Whether name has an owner on the session bus; false also when there is no session bus.
bool dBusNameHasOwner(const std::string& name);

// Finds DVBViewer on the session bus: it runs when org.orvex.DVBViewer has an owner. Each automation object opens
// its own bus connection; the close event arrives on that connection's own thread.
class DBusDVBViewerConnector final : public IDVBViewerConnector {
public:
    bool isRunning() override;
    // Opens a session bus connection; throws EDVBViewerError when there is no session bus.
    std::unique_ptr<IDVBViewer> createDVBViewer() override;
};

} // namespace orvex
