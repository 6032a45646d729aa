/*
 * Fills the process-wide OSD string table from a language file by way of a local table, so a file
 * that fails to load leaves the earlier strings in place.
 */
#include "core/OSDStrings.h"

namespace orvex {

TStrStrings& OSDStrings()
{
    static TStrStrings strings;
    return strings;
}

bool LoadOSDLanguage(const std::string& fullFileName)
{
    TStrStrings file;
    try {
        file.LoadFromXMLFile(fullFileName);
    } catch (const std::exception&) {
        return false;
    }
    const TStrStrings::TLines* osd = file.GetSection("OSD");
    const TStrStrings::TLines* osdError = file.GetSection("OSDError");
    if (!osd || !osdError)
        return false;
    // Both sections are known to exist before the first is replaced.
    OSDStrings().SetSection("OSD", *osd);
    OSDStrings().SetSection("OSDError", *osdError);
    return true;
}

} // namespace orvex
