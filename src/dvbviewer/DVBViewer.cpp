/*
 * Holds the parts of the DVBViewer interface that do not depend on D-Bus: converting channel
 * cells, bounds-checked table access and the choice of connector. ConnectRunningDVBViewer works
 * with whichever connector it is given, and DVBViewerConnector supplies the installed one or else
 * the D-Bus one.
 */
#include "dvbviewer/DVBViewer.h"

#include "core/StrStrings.h"
#include "dvbviewer/DBusDVBViewer.h"

#include <atomic>

namespace orvex {

std::int64_t TChannelCell::AsInteger() const
{
    if (const auto* number = std::get_if<std::int64_t>(&FValue))
        return *number;
    std::int64_t value = 0;
    // A text cell "12" gives 12, while "12a" or an empty text throws.
    if (!TryStrToInt64(std::get<std::string>(FValue), value))
        throw EDVBViewerError("Channel list: \"" + std::get<std::string>(FValue) + "\" is not a number");
    return value;
}

std::string TChannelCell::AsText() const
{
    if (const auto* number = std::get_if<std::int64_t>(&FValue))
        return std::to_string(*number);
    return std::get<std::string>(FValue);
}

const TChannelCell& TChannelTable::Cell(int row, int column) const
{
    // The row is tested first, because the column test already indexes Rows with it. Rows may
    // differ in length, so the column limit is taken from this row.
    if (row < 0 || row >= RowCount() || column < 0 ||
        column >= static_cast<int>(Rows[static_cast<std::size_t>(row)].size()))
        throw EDVBViewerError("Channel list: no column " + std::to_string(column) + " in row " + std::to_string(row));
    return Rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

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
    // Loaded once, so the pointer tested is the pointer used even if another thread installs a new
    // one meanwhile.
    if (IDVBViewerConnector* installed = InstalledConnector.load())
        return *installed;
    // Built on the first call that finds nothing installed, then kept until the process ends.
    static TDBusDVBViewerConnector dbusConnector;
    return dbusConnector;
}

void SetDVBViewerConnector(IDVBViewerConnector* connector)
{
    // Only the pointer is stored, so the connector must stay alive while it is installed or still
    // in use.
    InstalledConnector = connector;
}

} // namespace orvex
