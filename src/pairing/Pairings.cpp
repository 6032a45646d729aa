#include "pairing/Pairings.h"

#include "core/Folders.h"
#include "platform/Platform.h"

#include <pugixml.hpp>

#include <filesystem>
#include <sstream>

namespace orvex {

std::string PairingsDocument(const TChannelPairList& pairs)
{
    pugi::xml_document doc;
    auto declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    auto section = doc.append_child("settings").append_child("section");
    section.append_attribute("name") = "Channels";
    for (const auto& pair : pairs) {
        auto entry = section.append_child("entry");
        entry.append_attribute("name") = pair->ID.c_str();
        if (pair->tsFrom >= 0) {
            entry.append_attribute("tsFrom") = pair->tsFrom;
            entry.append_attribute("tsTo") = pair->tsTo;
        }
        if (pair->tsAdjust != 0)
            entry.append_attribute("tsAdjust") = pair->tsAdjust;
        entry.text() = std::to_string(pair->rEPGChannelID.ID()).c_str();
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

bool SavePairings(const std::string& folder, const TChannelPairList& pairs, std::string* error)
{
    namespace fs = std::filesystem;
    const fs::path file = folder + "Pairings.xml";
    const fs::path backup = folder + "Pairings.bak";
    std::error_code ignored;
    fs::remove(backup, ignored);
    fs::rename(file, backup, ignored);

    bool written = false;
    try {
        written = platform::WriteFileAtomically(file.string(), PairingsDocument(pairs));
    } catch (const std::exception&) {
        written = false;
    }
    if (!written && error)
        *error = SavePairingsFailedText;
    return written;
}

bool SavePairings()
{
    std::string error;
    if (SavePairings(Folders().DataFolder, ChannelPairs(), &error))
        return true;
    ReportPairingError(error);
    return false;
}

} // namespace orvex
