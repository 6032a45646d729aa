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

constexpr const char* Section = "DVBViewer";

std::string IniFileName(const std::string& folder)
{
    return folder + "Tandrel.ini";
}

void LoadIni(const std::string& fileName, CSimpleIniA& ini)
{
    const std::string content = readFileOrThrow<EIniFileError>(fileName);
    if (ini.LoadData(content) < 0)
        throw EIniFileError("Cannot read file \"" + fileName + "\"");
}

bool ReadNumber(const CSimpleIniA& ini, const char* key, std::int64_t& value)
{
    const char* text = ini.GetValue(Section, key, nullptr);
    return text && orvex::text::TryStrToInt64(text, value);
}

} // namespace

bool ReadSettings(const std::string& folder, TTandrelSettings& settings)
{
    const std::string fileName = IniFileName(folder);
    if (!platform::FileExists(fileName))
        return false;
    CSimpleIniA ini(true);
    LoadIni(fileName, ini);
    std::int64_t value = 0;
    if (ReadNumber(ini, "DVBViewerDefaultEpgFlags", value))
        settings.DVBViewerDefaultEpgFlags = static_cast<std::uint8_t>(value & 0xFF);
    if (ReadNumber(ini, "DVBViewerExternalEpgFlags", value))
        settings.DVBViewerExternalEpgFlags = static_cast<std::uint8_t>(value & 0xFF);
    if (ReadNumber(ini, "ChannelLogMode", value) && value >= INT32_MIN && value <= INT32_MAX)
        settings.ChannelLogMode = static_cast<int>(value);
    return true;
}

void WriteSettings(const std::string& folder, const TTandrelSettings& settings)
{
    const std::string fileName = IniFileName(folder);
    CSimpleIniA ini(true);
    if (platform::FileExists(fileName))
        LoadIni(fileName, ini);
    ini.SetLongValue(Section, "DVBViewerDefaultEpgFlags", settings.DVBViewerDefaultEpgFlags);
    ini.SetLongValue(Section, "DVBViewerExternalEpgFlags", settings.DVBViewerExternalEpgFlags);
    ini.SetLongValue(Section, "ChannelLogMode", settings.ChannelLogMode);
    std::string content;
    if (ini.Save(content) < 0)
        throw EIniFileError("Cannot write file \"" + fileName + "\"");
    std::string error;
    if (!platform::WriteFileAtomically(fileName, content, &error))
        throw EIniFileError("Cannot create file \"" + fileName + "\". " + error);
}

} // namespace orvex::tandrel
