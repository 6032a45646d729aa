#include "core/Settings.h"

// UTF-8 text is kept as bytes; no wide-character build of the library is needed.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include "core/IniText.h"
#include "core/OrvexException.h"
#include "core/StrStrings.h"
#include "platform/Platform.h"

namespace orvex {

struct TSettings::TImpl {
    // UTF-8, one value per key, no multi-line values; section and key names ignore case. Values are held in their
    // escaped form (IniText.h), so the text the library writes is always one line per value.
    CSimpleIniA Ini{true, false, false};

    // A file without the marker holds raw values: each is taken as it reads and held escaped from then on.
    void EscapeRawValues()
    {
        CSimpleIniA::TNamesDepend sections;
        Ini.GetAllSections(sections);
        for (const auto& section : sections) {
            CSimpleIniA::TNamesDepend keys;
            Ini.GetAllKeys(section.pItem, keys);
            for (const auto& key : keys) {
                const char* raw = Ini.GetValue(section.pItem, key.pItem);
                if (raw)
                    Ini.SetValue(section.pItem, key.pItem, escapeIniValue(raw).c_str());
            }
        }
    }
};

TSettings::TSettings(std::string fileName) : FFileName(std::move(fileName)), FImpl(std::make_unique<TImpl>())
{
    FImpl->Ini.SetSpaces(false);
    if (!platform::FileExists(FFileName))
        return;
    std::string error;
    const auto content = platform::ReadWholeFile(FFileName, &error);
    if (!content)
        throw OrvexException("Could not read " + FFileName + ": " + error);
    const auto [text, escaped] = stripIniEscapedMarker(*content);
    // Text that is not INI at all leaves an empty store rather than stopping the program.
    if (FImpl->Ini.LoadData(text.data(), text.size()) < 0)
        FImpl->Ini.Reset();
    else if (!escaped)
        FImpl->EscapeRawValues();
}

TSettings::~TSettings() = default;

bool TSettings::SectionExists(const std::string& section) const
{
    return FImpl->Ini.GetSectionSize(section.c_str()) >= 0;
}

bool TSettings::EraseSection(const std::string& section)
{
    FImpl->Ini.Delete(section.c_str(), nullptr);
    return true;
}

void TSettings::DeleteKey(const std::string& section, const std::string& key)
{
    FImpl->Ini.Delete(section.c_str(), key.c_str());
}

bool TSettings::KeyExists(const std::string& section, const std::string& key) const
{
    return FImpl->Ini.GetValue(section.c_str(), key.c_str()) != nullptr;
}

namespace {

std::vector<std::string> InLoadOrder(CSimpleIniA::TNamesDepend names)
{
    names.sort(CSimpleIniA::Entry::LoadOrder());
    std::vector<std::string> result;
    for (const auto& name : names)
        result.emplace_back(name.pItem);
    return result;
}

} // namespace

std::vector<std::string> TSettings::Sections() const
{
    CSimpleIniA::TNamesDepend names;
    FImpl->Ini.GetAllSections(names);
    return InLoadOrder(std::move(names));
}

std::vector<std::string> TSettings::Keys(const std::string& section) const
{
    CSimpleIniA::TNamesDepend names;
    FImpl->Ini.GetAllKeys(section.c_str(), names);
    return InLoadOrder(std::move(names));
}

std::string TSettings::GetValue(const std::string& section, const std::string& key, const std::string& def) const
{
    const char* value = FImpl->Ini.GetValue(section.c_str(), key.c_str());
    return value ? unescapeIniValue(value) : def;
}

std::string TSettings::GetValue(const std::string& section, const std::string& key, const char* def) const
{
    return GetValue(section, key, std::string(def));
}

int TSettings::GetValue(const std::string& section, const std::string& key, int def) const
{
    int value = 0;
    return TryStrToInt(GetValue(section, key, std::string()), value) ? value : def;
}

std::int64_t TSettings::GetValue(const std::string& section, const std::string& key, std::int64_t def) const
{
    return GetValue(section, key, static_cast<int>(def));
}

bool TSettings::GetValue(const std::string& section, const std::string& key, bool def) const
{
    int value = 0;
    return TryStrToInt(GetValue(section, key, std::string()), value) ? value != 0 : def;
}

void TSettings::SetValue(const std::string& section, const std::string& key, const std::string& value)
{
    // Names are the program's own; one that could not be read back as itself is a fault, never written.
    if (!isValidIniSectionName(section) || !isValidIniKeyName(key))
        throw OrvexException("Cannot store the setting \"" + key + "\" of section \"" + section +
                             "\": the name cannot be written to " + FFileName);
    FImpl->Ini.SetValue(section.c_str(), key.c_str(), escapeIniValue(value).c_str());
}

void TSettings::SetValue(const std::string& section, const std::string& key, const char* value)
{
    SetValue(section, key, std::string(value));
}

void TSettings::SetValue(const std::string& section, const std::string& key, int value)
{
    SetValue(section, key, std::to_string(value));
}

void TSettings::SetValue(const std::string& section, const std::string& key, std::int64_t value)
{
    SetValue(section, key, static_cast<int>(static_cast<std::int32_t>(value)));
}

void TSettings::SetValue(const std::string& section, const std::string& key, bool value)
{
    SetValue(section, key, std::string(value ? "1" : "0"));
}

bool TSettings::Save(std::string* error) const
{
    std::string text = std::string(kIniEscapedMarker) + "\n";
    if (FImpl->Ini.Save(text, false) < 0) {
        if (error)
            *error = "cannot format the settings";
        return false;
    }
    return platform::WriteFileAtomically(FFileName, text, error);
}

} // namespace orvex
