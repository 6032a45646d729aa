/*
 * Loads stored pairings from an XML file into a pairs list and, as a separate step, removes the
 * pairs whose DVBViewer channel is not in the channel list. Progress texts, stop requests and the
 * run error all go through the link, whose members may be unset. A stop request ends the work
 * quietly and keeps what was done so far, whereas an entry that cannot be converted ends the load
 * with an exception.
 */
#include "pairing/PairingRun.h"

#include "core/Folders.h"
#include "core/OrvexException.h"
#include "core/RunError.h"
#include "core/StrStrings.h"
#include "platform/Platform.h"
#include "text/XmlText.h"

#include <pugixml.hpp>

#include <cstring>

namespace orvex {

namespace {

bool Stopped(const TPairingRunLink& link)
{
    // An unset callback counts as no request to stop.
    return link.StopRequested && link.StopRequested();
}

void Message(const TPairingRunLink& link, const std::string& text)
{
    if (link.AddMessage)
        link.AddMessage(text);
}

void SetRunError(const TPairingRunLink& link, TRunError code)
{
    if (link.RunError)
        link.RunError->Set(code);
}

// The window and adjustment of an entry; any unreadable value (or tsTo missing beside tsFrom) gives none at all.
void ReadTimings(const pugi::xml_node& entry, TChannelPair& pair)
{
    // The values are collected in locals and copied only when all of them are readable, so a
    // failure leaves the pair's defaults. With tsFrom="600" but no tsTo, a valid tsAdjust="60" is
    // dropped as well.
    int from = -1;
    int to = -1;
    int adjust = 0;
    bool ok = true;
    if (const auto a = entry.attribute("tsFrom")) {
        const auto b = entry.attribute("tsTo");
        ok = b && TryStrToInt(a.value(), from) && TryStrToInt(b.value(), to);
    }
    if (ok) {
        if (const auto a = entry.attribute("tsAdjust"))
            ok = TryStrToInt(a.value(), adjust);
    }
    if (ok) {
        pair.tsFrom = from;
        pair.tsTo = to;
        pair.tsAdjust = adjust;
    }
}

void LoadEntry(const pugi::xml_node& entry, TChannelPairList& pairs, const TPairingRunLink& link)
{
    // pugixml returns an empty string for a missing attribute, so an entry without a name yields
    // an empty XMLTV id.
    const std::string xmltvID = entry.attribute("name").value();
    const std::string text = text::XmlInnerText(entry);
    std::unique_ptr<TChannelPair> pair;
    try {
        pair = std::make_unique<TChannelPair>();
    } catch (const std::bad_alloc&) {
        SetRunError(link, TRunError::OutOfMemory);
        Message(link, "ERROR: Out of memory");
        throw OrvexException("ERROR: Out of memory");
    }
    pair->ID = xmltvID;
    std::int64_t id = 0;
    // One unreadable id ends the whole load. Entries read before it are already in pairs and stay
    // there.
    if (!TryStrToInt64(text, id)) {
        SetRunError(link, TRunError::ReadingFile);
        Message(link, "Converting error: " + text);
        Message(link, "You probably ned to redo your Pairings, sorry.");
        throw OrvexException("Converting error: " + text);
    }
    // The number packs the channel fields: 281487861743617 gives SID 1, TID 2, NID 3 and tuner
    // byte 1, shown as " [3-2-1-0]".
    pair->rEPGChannelID = TEPGChannelID::FromID(id);
    Message(link, text + "   " + xmltvID + "  " + EPGChannelIDText(pair->rEPGChannelID));
    // Unreadable timings do not reject the entry; the pair is still added, without window or
    // adjustment.
    ReadTimings(entry, *pair);
    pairs.Add(std::move(pair));
}

} // namespace

bool LoadPairings(const std::string& fileName, TChannelPairList& pairs, const TPairingRunLink& link)
{
    Message(link, "Processing: " + fileName);
    // A file that does not exist is an ordinary result, false, unlike one that cannot be parsed,
    // which throws.
    if (!platform::FileExists(fileName)) {
        Message(link, "Pairings.xml not found.");
        return false;
    }
    pugi::xml_document doc;
    const auto result = doc.load_file(fileName.c_str(), pugi::parse_default, pugi::encoding_auto);
    // Nothing has been added to pairs yet when this throws.
    if (!result)
        throw EPairingsXMLError(fileName + ": " + result.description() + " at offset " + std::to_string(result.offset));
    // The root element's name is not checked; only its sections named "Channels" are read, and
    // there may be several.
    for (const auto& section : doc.document_element().children()) {
        if (Stopped(link))
            return true;
        if (section.type() != pugi::node_element || std::strcmp(section.name(), "section") != 0 ||
            std::strcmp(section.attribute("name").value(), "Channels") != 0)
            continue;
        for (const auto& child : section.children()) {
            if (child.type() == pugi::node_element && std::strcmp(child.name(), "entry") == 0)
                LoadEntry(child, pairs, link);
            // Tested after each child, so a stop takes effect between entries. The result is still
            // true: it tells that the file was found and parsed, not that all of it was read.
            if (Stopped(link))
                return true;
        }
    }
    return true;
}

void ValidatePairings(TChannelPairList& pairs, const TDVBVChannelList& channels, const TPairingRunLink& link)
{
    Message(link, "Validating ChannelPairing:");
    // With no channels to compare against, every pair would look invalid and be removed, so the
    // list is left as it is.
    if (channels.Empty()) {
        Message(link, "No DVBViewer Channels present?!");
        return;
    }
    // Pairs are marked and removed together at the end: removing each from the middle of the list costs a copy of
    // the rest every time.
    std::vector<bool> removed(static_cast<std::size_t>(pairs.Count()), false);
    // Nothing is deleted inside the loop, so positions stay valid. The messages come out in
    // reverse list order.
    for (int i = pairs.Count() - 1; i >= 0; --i) {
        const TChannelPair& pair = *pairs[i];
        std::string line = std::to_string(pair.rEPGChannelID.ID()) + EPGChannelIDText(pair.rEPGChannelID);
        // This leaves the loop but not the function: pairs already marked are still removed below,
        // and pairs not yet examined stay.
        if (Stopped(link))
            break;
        if (const TDVBVChannel* channel = channels.Find(pair.rEPGChannelID)) {
            line += " " + channel->Name + "-" + pair.ID + " OK";
            if (pair.tsFrom >= 0)
                line += "--Time interval (min): " + std::to_string(pair.tsFrom) + "-" + std::to_string(pair.tsTo);
            if (pair.tsAdjust != 0)
                line += "--Time adjustment: " + std::to_string(pair.tsAdjust);
        } else {
            line += " Not a valid DVBViewer TV/Radio channel, pairing removed";
            removed[static_cast<std::size_t>(i)] = true;
        }
        Message(link, line);
    }
    // Pointers to the removed pairs are invalid from here on; the other pairs keep their addresses
    // and order.
    pairs.DeleteMarked(removed);
}

std::string PairingsFileName()
{
    // No separator is inserted, so DataFolder has to end with one.
    return Folders().DataFolder + "Pairings.xml";
}

bool IsChannelUnpaired(const TChannelPairList& pairs, const std::string& id)
{
    // NextPairOf needs a start position it can advance; 0 covers the whole list, and the advanced
    // value is not used.
    int index = 0;
    return pairs.NextPairOf(id, index) == nullptr;
}

} // namespace orvex
