#include "core/Settings.h"

// UTF-8 text is kept as bytes; no wide-character build of the library is needed.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include "core/IniText.h"
#include "core/OrvexException.h"
#include "core/StrStrings.h"
#include "platform/Platform.h"

namespace orvex {

struct Settings::Impl {
    // UTF-8, one value per key, no multi-line values; section and key names ignore case. Values are held in their
    // escaped form (IniText.h), so the text the library writes is always one line per value.
    CSimpleIniA m_ini{true, false, false};

    // A file without the marker holds raw values: each is taken as it reads and held escaped from then on.
    void escapeRawValues()
    {
        CSimpleIniA::TNamesDepend sections;
        m_ini.GetAllSections(sections);
        for (const auto& section : sections) {
            CSimpleIniA::TNamesDepend keys;
            m_ini.GetAllKeys(section.pItem, keys);
            for (const auto& key : keys) {
                const char* raw = m_ini.GetValue(section.pItem, key.pItem);
                if (raw)
                    m_ini.SetValue(section.pItem, key.pItem, escapeIniValue(raw).c_str());
            }
        }
    }
};

Settings::Settings(std::string fileName) : m_fileName(std::move(fileName)), m_impl(std::make_unique<Impl>())
{
    m_impl->m_ini.SetSpaces(false);
    if (!platform::fileExists(m_fileName))
        return;
    std::string error;
    const auto content = platform::readWholeFile(m_fileName, &error);
    if (!content)
        throw OrvexException("Could not read " + m_fileName + ": " + error);
    const auto [text, escaped] = stripIniEscapedMarker(*content);
    // Text that is not INI at all leaves an empty store rather than stopping the program.
    if (m_impl->m_ini.LoadData(text.data(), text.size()) < 0)
        m_impl->m_ini.Reset();
    else if (!escaped)
        m_impl->escapeRawValues();
}

Settings::~Settings() = default;

bool Settings::sectionExists(const std::string& section) const
{
    return m_impl->m_ini.GetSectionSize(section.c_str()) >= 0;
}

bool Settings::eraseSection(const std::string& section)
{
    m_impl->m_ini.Delete(section.c_str(), nullptr);
    return true;
}

void Settings::deleteKey(const std::string& section, const std::string& key)
{
    m_impl->m_ini.Delete(section.c_str(), key.c_str());
}

bool Settings::keyExists(const std::string& section, const std::string& key) const
{
    return m_impl->m_ini.GetValue(section.c_str(), key.c_str()) != nullptr;
}

namespace {

std::vector<std::string> inLoadOrder(CSimpleIniA::TNamesDepend names)
{
    names.sort(CSimpleIniA::Entry::LoadOrder());
    std::vector<std::string> result;
    for (const auto& name : names)
        result.emplace_back(name.pItem);
    return result;
}

} // namespace

std::vector<std::string> Settings::sections() const
{
    CSimpleIniA::TNamesDepend names;
    m_impl->m_ini.GetAllSections(names);
    return inLoadOrder(std::move(names));
}

std::vector<std::string> Settings::keys(const std::string& section) const
{
    CSimpleIniA::TNamesDepend names;
    m_impl->m_ini.GetAllKeys(section.c_str(), names);
    return inLoadOrder(std::move(names));
}

std::string Settings::getValue(const std::string& section, const std::string& key, const std::string& def) const
{
    const char* value = m_impl->m_ini.GetValue(section.c_str(), key.c_str());
    return value ? unescapeIniValue(value) : def;
}

std::string Settings::getValue(const std::string& section, const std::string& key, const char* def) const
{
    return getValue(section, key, std::string(def));
}

int Settings::getValue(const std::string& section, const std::string& key, int def) const
{
    int value = 0;
    return tryStrToInt(getValue(section, key, std::string()), value) ? value : def;
}

std::int64_t Settings::getValue(const std::string& section, const std::string& key, std::int64_t def) const
{
    return getValue(section, key, static_cast<int>(def));
}

bool Settings::getValue(const std::string& section, const std::string& key, bool def) const
{
    int value = 0;
    return tryStrToInt(getValue(section, key, std::string()), value) ? value != 0 : def;
}

void Settings::setValue(const std::string& section, const std::string& key, const std::string& value)
{
    // Names are the program's own; one that could not be read back as itself is a fault, never written.
    if (!isValidIniSectionName(section) || !isValidIniKeyName(key))
        throw OrvexException("Cannot store the setting \"" + key + "\" of section \"" + section +
                             "\": the name cannot be written to " + m_fileName);
    m_impl->m_ini.SetValue(section.c_str(), key.c_str(), escapeIniValue(value).c_str());
}

void Settings::setValue(const std::string& section, const std::string& key, const char* value)
{
    setValue(section, key, std::string(value));
}

void Settings::setValue(const std::string& section, const std::string& key, int value)
{
    setValue(section, key, std::to_string(value));
}

void Settings::setValue(const std::string& section, const std::string& key, std::int64_t value)
{
    setValue(section, key, static_cast<int>(static_cast<std::int32_t>(value)));
}

void Settings::setValue(const std::string& section, const std::string& key, bool value)
{
    setValue(section, key, std::string(value ? "1" : "0"));
}

bool Settings::save(std::string* error) const
{
    std::string text = std::string(kIniEscapedMarker) + "\n";
    if (m_impl->m_ini.Save(text, false) < 0) {
        if (error)
            *error = "cannot format the settings";
        return false;
    }
    return platform::writeFileAtomically(m_fileName, text, error);
}

} // namespace orvex
