#pragma once

#include <QString>

// Saves the PNGs of the pairing window (group and list view), the timings dialog, an auto-pair question, the
// auto-pair criteria and the best-match review over a real channel list into folder. False when one could not be
// written.
bool savePairingScreenshots(const QString& folder);
