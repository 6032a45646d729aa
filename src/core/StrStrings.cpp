#include "core/StrStrings.h"

#include <pugixml.hpp>

#include <charconv>
#include <sstream>
#include <stdexcept>

#include "platform/Platform.h"
#include "text/Trim.h"

namespace orvex {

namespace {

std::string_view NameOf(const std::string& line)
{
    return std::string_view(line).substr(0, line.find('='));
}

int FindLine(const TStrStrings::TLines& lines, const std::string& name)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (SameText(std::string(NameOf(lines[i])), name))
            return static_cast<int>(i);
    return -1;
}

template <typename T>
void JoinInto(TStrStrings& store, const std::string& section, const std::string& name, const std::vector<T>& v)
{
    if (v.empty())
        return;
    std::string text;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i > 0)
            text += ',';
        text += std::to_string(static_cast<long long>(v[i]));
    }
    store.AddStrValue(section, name, text);
}

template <typename T> void SplitInto(const std::string& value, std::vector<T>& out)
{
    out.clear();
    if (text::TrimXmlWhitespace(value).empty())
        return;
    size_t start = 0;
    while (true) {
        const size_t comma = value.find(',', start);
        const std::string piece = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::int64_t number = 0;
        bool ok;
        if constexpr (sizeof(T) == 8) {
            ok = TryStrToInt64(piece, number);
        } else {
            int small = 0;
            ok = TryStrToInt(piece, small);
            number = small;
        }
        if (!ok)
            throw std::invalid_argument("'" + std::string(text::TrimXmlWhitespace(piece)) +
                                        "' is not a valid integer value");
        out.push_back(static_cast<T>(number));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
}

} // namespace

void TStrStrings::Clear()
{
    FSections.clear();
}

void TStrStrings::CreateSection(const std::string& section)
{
    FSections.emplace_back(section, TLines{});
}

void TStrStrings::EraseSection(const std::string& section)
{
    for (auto it = FSections.begin(); it != FSections.end(); ++it) {
        if (SameText(it->first, section)) {
            FSections.erase(it);
            return;
        }
    }
    throw std::out_of_range("Section not found: " + section);
}

int TStrStrings::SectionCount() const
{
    return static_cast<int>(FSections.size());
}

int TStrStrings::StringCount(const std::string& section) const
{
    const TLines* lines = GetSection(section);
    return lines ? static_cast<int>(lines->size()) : 0;
}

int TStrStrings::NameExists(const std::string& section, const std::string& name) const
{
    const TLines* lines = GetSection(section);
    return lines ? FindLine(*lines, name) : -1;
}

bool TStrStrings::SectionExists(const std::string& section) const
{
    return GetSection(section) != nullptr;
}

TStrStrings::TLines* TStrStrings::GetSection(const std::string& section)
{
    for (auto& [name, lines] : FSections)
        if (SameText(name, section))
            return &lines;
    return nullptr;
}

const TStrStrings::TLines* TStrStrings::GetSection(const std::string& section) const
{
    return const_cast<TStrStrings*>(this)->GetSection(section);
}

std::string TStrStrings::GetSectionName(int index) const
{
    if (index < 0 || index >= SectionCount())
        return {};
    return FSections[static_cast<size_t>(index)].first;
}

void TStrStrings::SetSection(const std::string& section, const TLines& lines)
{
    TLines* target = GetSection(section);
    if (!target) {
        CreateSection(section);
        target = &FSections.back().second;
    }
    *target = lines;
}

void TStrStrings::AddStrValue(const std::string& section, const std::string& name, const std::string& value)
{
    if (section.empty() || name.empty())
        return;
    TLines* lines = GetSection(section);
    if (!lines) {
        CreateSection(section);
        lines = &FSections.back().second;
    }
    const int index = FindLine(*lines, name);
    if (value.empty() && !AllowEmptyValues) {
        if (index >= 0)
            lines->erase(lines->begin() + index);
        return;
    }
    std::string line = name + "=" + value;
    if (index >= 0)
        (*lines)[static_cast<size_t>(index)] = std::move(line);
    else
        lines->push_back(std::move(line));
}

std::string TStrStrings::GetStrValue(const std::string& section, const std::string& name) const
{
    const TLines* lines = GetSection(section);
    if (!lines)
        return {};
    const int index = FindLine(*lines, name);
    if (index < 0)
        return {};
    const std::string& line = (*lines)[static_cast<size_t>(index)];
    return line.substr(line.find('=') + 1);
}

bool TStrStrings::GetValue(const std::string& section, const std::string& name, bool def) const
{
    int value = 0;
    if (!TryStrToInt(GetStrValue(section, name), value))
        return def;
    return value != 0;
}

int TStrStrings::GetValue(const std::string& section, const std::string& name, int def) const
{
    int value = 0;
    return TryStrToInt(GetStrValue(section, name), value) ? value : def;
}

std::int64_t TStrStrings::GetValue(const std::string& section, const std::string& name, std::int64_t def) const
{
    std::int64_t value = 0;
    return TryStrToInt64(GetStrValue(section, name), value) ? value : def;
}

std::string TStrStrings::GetValue(const std::string& section, const std::string& name, const std::string& def) const
{
    std::string value = GetStrValue(section, name);
    return value.empty() ? def : value;
}

std::string TStrStrings::GetValue(const std::string& section, const std::string& name, const char* def) const
{
    return GetValue(section, name, std::string(def));
}

void TStrStrings::SetValue(const std::string& section, const std::string& name, bool value)
{
    AddStrValue(section, name, value ? "1" : "0");
}

void TStrStrings::SetValue(const std::string& section, const std::string& name, std::int64_t value)
{
    AddStrValue(section, name, std::to_string(value));
}

void TStrStrings::SetValue(const std::string& section, const std::string& name, int value)
{
    AddStrValue(section, name, std::to_string(value));
}

void TStrStrings::SetValue(const std::string& section, const std::string& name, const std::string& value)
{
    AddStrValue(section, name, value);
}

void TStrStrings::SetValue(const std::string& section, const std::string& name, const char* value)
{
    AddStrValue(section, name, value);
}

void TStrStrings::SetIntValues(const std::string& s, const std::string& n, const std::vector<std::uint8_t>& v)
{
    JoinInto(*this, s, n, v);
}
void TStrStrings::SetIntValues(const std::string& s, const std::string& n, const std::vector<std::uint16_t>& v)
{
    JoinInto(*this, s, n, v);
}
void TStrStrings::SetIntValues(const std::string& s, const std::string& n, const std::vector<std::int32_t>& v)
{
    JoinInto(*this, s, n, v);
}
void TStrStrings::SetIntValues(const std::string& s, const std::string& n, const std::vector<std::int64_t>& v)
{
    JoinInto(*this, s, n, v);
}
void TStrStrings::GetIntValues(const std::string& s, const std::string& n, std::vector<std::uint8_t>& out) const
{
    SplitInto(GetStrValue(s, n), out);
}
void TStrStrings::GetIntValues(const std::string& s, const std::string& n, std::vector<std::uint16_t>& out) const
{
    SplitInto(GetStrValue(s, n), out);
}
void TStrStrings::GetIntValues(const std::string& s, const std::string& n, std::vector<std::int32_t>& out) const
{
    SplitInto(GetStrValue(s, n), out);
}
void TStrStrings::GetIntValues(const std::string& s, const std::string& n, std::vector<std::int64_t>& out) const
{
    SplitInto(GetStrValue(s, n), out);
}

void TStrStrings::LoadFromXMLFile(const std::string& fileName)
{
    Clear();
    pugi::xml_document doc;
    // A value of blanks alone (a delimiter, say) is a value, not formatting white space.
    const pugi::xml_parse_result result =
        doc.load_file(fileName.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_auto);
    if (!result)
        throw std::runtime_error(fileName + ": " + result.description() + " at offset " +
                                 std::to_string(result.offset));
    const pugi::xml_node root = doc.document_element();
    for (pugi::xml_node section : root.children()) {
        if (section.type() != pugi::node_element)
            continue;
        const std::string sectionName = section.attribute("name").value();
        for (pugi::xml_node entry : section.children()) {
            if (entry.type() != pugi::node_element || !entry.attribute("name"))
                continue;
            AddStrValue(sectionName, entry.attribute("name").value(), entry.text().get());
        }
    }
}

void TStrStrings::SaveToXMLFile(const std::string& fileName) const
{
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("settings");
    for (const auto& [name, lines] : FSections) {
        pugi::xml_node section = root.append_child("section");
        section.append_attribute("name") = name.c_str();
        for (const std::string& line : lines) {
            const size_t eq = line.find('=');
            pugi::xml_node entry = section.append_child("entry");
            entry.append_attribute("name") = line.substr(0, eq).c_str();
            if (eq != std::string::npos && eq + 1 < line.size())
                entry.text().set(line.substr(eq + 1).c_str());
        }
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    std::string error;
    if (!platform::WriteFileAtomically(fileName, out.str(), &error))
        throw std::runtime_error("Cannot write " + fileName + ": " + error);
}

} // namespace orvex
