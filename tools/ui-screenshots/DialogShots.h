#pragma once

#include <QString>

// Saves the PNGs of the job editor, task builder, help viewer, about box and an import's error box into folder;
// dataFolder holds the shipped files (Language/English/Main.rtf). False when one could not be written.
bool saveDialogScreenshots(const QString& folder, const QString& dataFolder);
