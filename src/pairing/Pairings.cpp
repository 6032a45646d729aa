/*
 * Turns a pair list into the text of Pairings.xml and saves it in a folder, with the former
 * content kept as a backup. The document is built in memory and written as one string. Its layout
 * has to match what loadPairings looks for: a section named Channels below the root, with one
 * entry per pair.
 */
#include "pairing/Pairings.h"

#include "core/Folders.h"
#include "platform/Platform.h"

#include <pugixml.hpp>

#include <filesystem>
#include <optional>
#include <sstream>

namespace orvex {

std::string pairingsDocument(const ChannelPairList& pairs)
{
    pugi::xml_document doc;
    auto declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    // Has to agree with the encoding passed to save below, or a reader would misread accented ids.
    declaration.append_attribute("encoding") = "UTF-8";
    auto section = doc.append_child("settings").append_child("section");
    section.append_attribute("name") = "Channels";
    for (const auto& pair : pairs) {
        auto entry = section.append_child("entry");
        entry.append_attribute("name") = pair->id.c_str();
        // A pair without a window gets neither attribute, which readTimings turns back into -1 for
        // both.
        if (pair->tsFrom >= 0) {
            entry.append_attribute("tsFrom") = pair->tsFrom;
            entry.append_attribute("tsTo") = pair->tsTo;
        }
        if (pair->tsAdjust != 0)
            entry.append_attribute("tsAdjust") = pair->tsAdjust;
        entry.text() = std::to_string(pair->rEPGChannelID.id()).c_str();
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

bool savePairings(const std::string& folder, const ChannelPairList& pairs, std::string* error)
{
    const std::string file = folder + "Pairings.xml";
    // The new file replaces the old one only once it is complete; a failed write (a full disk) leaves the old file
    // and its backup as they were. The old content then becomes the backup.
    const std::optional<std::string> previous =
        platform::fileExists(file) ? platform::readWholeFile(file) : std::optional<std::string>();
    bool written = false;
    try {
        written = platform::writeFileAtomically(file, pairingsDocument(pairs));
    } catch (const std::exception&) {
        written = false;
    }
    if (!written) {
        if (error)
            *error = kSavePairingsFailedText;
        return false;
    }
    // Reached only after the new file is in place. When no earlier content was read, an existing
    // Pairings.bak stays untouched.
    if (previous)
        platform::writeFileAtomically(folder + "Pairings.bak", *previous);
    return true;
}

} // namespace orvex
