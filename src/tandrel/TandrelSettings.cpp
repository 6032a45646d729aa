/*
 * Loads and stores three numeric settings in one section of Tandrel.ini through SimpleIni. Both
 * directions build the file name by plain concatenation and parse an existing file with the same
 * loader, which turns a parse failure into EIniFileError. Reading changes only the fields whose
 * values are usable, so the caller's earlier values act as defaults.
 */
#include "tandrel/TandrelSettings.h"

#include "platform/Platform.h"
#include "tandrel/Errors.h"
#include "text/Integers.h"

// UTF-8 text is kept as bytes; no wide-character build of the library is needed. The template's members are
// instantiated here, so Tandrel needs no library build of SimpleIni.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace orvex::tandrel {

namespace {

constexpr const char* kSection = "DVBViewer";

// The folder must already end with "/", or be empty; no separator is added here.
std::string iniFileName(const std::string& folder)
{
    return folder + "Tandrel.ini";
}

void loadIni(const std::string& fileName, CSimpleIniA& ini)
{
    const std::string content = readFileOrThrow<EIniFileError>(fileName);
    if (ini.LoadData(content) < 0)
        throw EIniFileError("Cannot read file \"" + fileName + "\"");
}

bool readNumber(const CSimpleIniA& ini, const char* key, std::int64_t& value)
{
    const char* text = ini.GetValue(kSection, key, nullptr);
    // A missing key gives a null pointer, which is tested before the conversion, so absent and
    // non-numeric values both return false.
    return text && orvex::text::tryStrToInt64(text, value);
}

} // namespace

bool readSettings(const std::string& folder, TandrelSettings& settings)
{
    const std::string fileName = iniFileName(folder);
    if (!platform::fileExists(fileName))
        return false;
    CSimpleIniA ini(true);
    loadIni(fileName, ini);
    std::int64_t value = 0;
    // Only the low eight bits are kept: 259 becomes 3, and -1 becomes 255.
    if (readNumber(ini, "DVBViewerDefaultEpgFlags", value))
        settings.dvbViewerDefaultEpgFlags = static_cast<std::uint8_t>(value & 0xFF);
    if (readNumber(ini, "DVBViewerExternalEpgFlags", value))
        settings.dvbViewerExternalEpgFlags = static_cast<std::uint8_t>(value & 0xFF);
    // Checked before narrowing to int; a number outside that range leaves the setting as it was
    // instead of wrapping.
    if (readNumber(ini, "ChannelLogMode", value) && value >= INT32_MIN && value <= INT32_MAX)
        settings.channelLogMode = static_cast<int>(value);
    return true;
}

void writeSettings(const std::string& folder, const TandrelSettings& settings)
{
    const std::string fileName = iniFileName(folder);
    CSimpleIniA ini(true);
    // Loading first keeps the file's other entries; if that throws, nothing has been written yet.
    if (platform::fileExists(fileName))
        loadIni(fileName, ini);
    ini.SetLongValue(kSection, "DVBViewerDefaultEpgFlags", settings.dvbViewerDefaultEpgFlags);
    ini.SetLongValue(kSection, "DVBViewerExternalEpgFlags", settings.dvbViewerExternalEpgFlags);
    ini.SetLongValue(kSection, "ChannelLogMode", settings.channelLogMode);
    // The whole text is built in memory first, so a failure to serialize leaves the file on disk
    // untouched.
    std::string content;
    if (ini.Save(content) < 0)
        throw EIniFileError("Cannot write file \"" + fileName + "\"");
    std::string error;
    if (!platform::writeFileAtomically(fileName, content, &error))
        throw EIniFileError("Cannot create file \"" + fileName + "\". " + error);
}

} // namespace orvex::tandrel
