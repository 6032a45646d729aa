#pragma once

#include <string>

#include "core/StrStrings.h"

namespace orvex {

// Sections "OSD" and "OSDError" of the OSD language file; filled at start-up and only read afterwards.
StrStrings& osdStrings();

// Loads LanguageFolder + fileName and copies its "OSD" and "OSDError" sections into OSDStrings().
// False when the file is missing, unreadable, not XML or lacks either section.
bool loadOSDLanguage(const std::string& fullFileName);

} // namespace orvex
