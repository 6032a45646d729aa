/*
 * Holds the process-wide on-screen texts and fills them from a language file. Loading goes through
 * a local object, so a file that fails to load or lacks a section leaves the current texts
 * untouched.
 */
#include "core/OSDStrings.h"

namespace orvex {

StrStrings& osdStrings()
{
    static StrStrings strings;
    return strings;
}

bool loadOSDLanguage(const std::string& fullFileName)
{
    StrStrings file;
    try {
        file.loadFromXMLFile(fullFileName);
    } catch (const std::exception&) {
        return false;
    }
    const StrStrings::Lines* osd = file.getSection("OSD");
    const StrStrings::Lines* osdError = file.getSection("OSDError");
    if (!osd || !osdError)
        return false;
    osdStrings().setSection("OSD", *osd);
    osdStrings().setSection("OSDError", *osdError);
    return true;
}

} // namespace orvex
