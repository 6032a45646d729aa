/*
 * Reads channel pairs from an XML file, removes pairs whose EPG channel id matches no known
 * channel, and tells whether an XMLTV id has a pair. Loading appends entry by entry to the
 * caller's list, so a stop or an exception leaves the pairs added so far in it. Log lines, the
 * stop flag and the result code go through a PairingRunLink, whose three members may each be
 * unset.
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

bool stopped(const PairingRunLink& link)
{
    return link.stopRequested && link.stopRequested();
}

void message(const PairingRunLink& link, const std::string& text)
{
    if (link.addMessage)
        link.addMessage(text);
}

void setRunError(const PairingRunLink& link, RunError code)
{
    if (link.runError)
        link.runError->set(code);
}

// The window and adjustment of an entry; any unreadable value (or tsTo missing beside tsFrom) gives none at all.
void readTimings(const pugi::xml_node& entry, ChannelPair& pair)
{
    // -1 marks a pair without a window; validatePairings tests tsFrom >= 0, so 0 is a real start.
    int from = -1;
    int to = -1;
    int adjust = 0;
    bool ok = true;
    if (const auto a = entry.attribute("tsFrom")) {
        const auto b = entry.attribute("tsTo");
        ok = b && tryStrToInt(a.value(), from) && tryStrToInt(b.value(), to);
    }
    // A bad window skips the adjustment too: tsFrom 60 with tsTo "x" and tsAdjust 30 leaves the
    // pair as it was constructed.
    if (ok) {
        if (const auto a = entry.attribute("tsAdjust"))
            ok = tryStrToInt(a.value(), adjust);
    }
    if (ok) {
        pair.tsFrom = from;
        pair.tsTo = to;
        pair.tsAdjust = adjust;
    }
}

void loadEntry(const pugi::xml_node& entry, ChannelPairList& pairs, const PairingRunLink& link)
{
    const std::string xmltvID = entry.attribute("name").value();
    const std::string text = text::xmlInnerText(entry);
    std::unique_ptr<ChannelPair> pair;
    try {
        pair = std::make_unique<ChannelPair>();
    } catch (const std::bad_alloc&) {
        setRunError(link, RunError::OutOfMemory);
        message(link, "ERROR: Out of memory");
        throw OrvexException("ERROR: Out of memory");
    }
    pair->id = xmltvID;
    std::int64_t id = 0;
    if (!tryStrToInt64(text, id)) {
        setRunError(link, RunError::ReadingFile);
        message(link, "Converting error: " + text);
        message(link, "You probably ned to redo your Pairings, sorry.");
        throw OrvexException("Converting error: " + text);
    }
    // The number packs the fields from the low end: 281487861743617 gives SID 1, TID 2, NID 3 and
    // tuner byte 1, logged as [3-2-1-0].
    pair->rEPGChannelID = EPGChannelID::fromID(id);
    message(link, text + "   " + xmltvID + "  " + epgChannelIDText(pair->rEPGChannelID));
    readTimings(entry, *pair);
    // Added last, so the list only receives pairs whose id has parsed.
    pairs.add(std::move(pair));
}

} // namespace

bool loadPairings(const std::string& fileName, ChannelPairList& pairs, const PairingRunLink& link)
{
    message(link, "Processing: " + fileName);
    if (!platform::fileExists(fileName)) {
        message(link, "Pairings.xml not found.");
        return false;
    }
    pugi::xml_document doc;
    const auto result = doc.load_file(fileName.c_str(), pugi::parse_default, pugi::encoding_auto);
    // A file that exists but cannot be opened ends here too, since pugixml reports that in the
    // same result. Parsing is finished before the first entry is read, so this throw adds no pair.
    if (!result)
        throw EPairingsXMLError(fileName + ": " + result.description() + " at offset " + std::to_string(result.offset));
    for (const auto& section : doc.document_element().children()) {
        // True here does not mean a complete list; the caller has to ask the stop flag to tell.
        if (stopped(link))
            return true;
        if (section.type() != pugi::node_element || std::strcmp(section.name(), "section") != 0 ||
            std::strcmp(section.attribute("name").value(), "Channels") != 0)
            continue;
        for (const auto& child : section.children()) {
            if (child.type() == pugi::node_element && std::strcmp(child.name(), "entry") == 0)
                loadEntry(child, pairs, link);
            if (stopped(link))
                return true;
        }
    }
    return true;
}

void validatePairings(ChannelPairList& pairs, const DVBVChannelList& channels, const PairingRunLink& link)
{
    message(link, "Validating ChannelPairing:");
    // Without channels every lookup would fail and every pair would be removed.
    if (channels.empty()) {
        message(link, "No DVBViewer Channels present?!");
        return;
    }
    // Pairs are marked and removed together at the end: removing each from the middle of the list costs a copy of
    // the rest every time.
    std::vector<bool> removed(static_cast<std::size_t>(pairs.count()), false);
    for (int i = pairs.count() - 1; i >= 0; --i) {
        const ChannelPair& pair = *pairs[i];
        std::string line = std::to_string(pair.rEPGChannelID.id()) + epgChannelIDText(pair.rEPGChannelID);
        // Leaving the loop, not the function, lets the marks made so far take effect below; pairs
        // not reached stay in the list unchecked.
        if (stopped(link))
            break;
        if (const DVBVChannel* channel = channels.find(pair.rEPGChannelID)) {
            line += " " + channel->name + "-" + pair.id + " OK";
            if (pair.tsFrom >= 0)
                line += "--Time interval (min): " + std::to_string(pair.tsFrom) + "-" + std::to_string(pair.tsTo);
            if (pair.tsAdjust != 0)
                line += "--Time adjustment: " + std::to_string(pair.tsAdjust);
        } else {
            line += " Not a valid DVBViewer TV/Radio channel, pairing removed";
            removed[static_cast<std::size_t>(i)] = true;
        }
        message(link, line);
    }
    pairs.deleteMarked(removed);
}

std::string pairingsFileName()
{
    // No separator is added, so m_dataFolder has to end with one.
    return folders().m_dataFolder + "Pairings.xml";
}

bool isChannelUnpaired(const ChannelPairList& pairs, const std::string& id)
{
    int index = 0;
    return pairs.nextPairOf(id, index) == nullptr;
}

} // namespace orvex
