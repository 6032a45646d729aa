#pragma once

#include <QString>

// Saves the PNGs of the pairing window (group and list view), the timings dialog, an auto-pair question and the
// auto-pair criteria into folder. False when one could not be written.
bool SavePairingScreenshots(const QString& folder);
