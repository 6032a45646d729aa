#pragma once

#include <QString>

// Renders Tandrel's window over its shipped documentation and its options dialog into folder, in the language of
// the desktop; false when a picture could not be written. Installs Tandrel's translation in place of Orvex's.
bool saveTandrelScreenshots(const QString& folder, const QString& dataFolder);
