#pragma once

#include "core/RunError.h"
#include "pairing/ChannelLists.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace orvex {

// What the pairing steps of a run (import or channel analysis) need from their worker.
struct PairingRunLink {
    std::function<void(const std::string&)> addMessage; // one log line of the run
    std::function<bool()> stopRequested;                // the worker's stop flag; empty means never
    RunErrorCode* runError = nullptr;                   // the worker's result code; none for a check outside a run
};

// Pairings.xml is not well-formed XML; the message is the parser's.
class EPairingsXMLError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads fileName into pairs (appending), logging "Processing: " + fileName and one line per entry. Returns false
// only when the file does not exist ("Pairings.xml not found."); returns true at once on a stop request.
// Throws EPairingsXMLError for a malformed file, and OrvexException after setting the result code to ReadingFile
// for an entry text that is not a 64-bit integer (pairs appended before stay).
bool loadPairings(const std::string& fileName, ChannelPairList& pairs, const PairingRunLink& link);

// Removes, walking from the last pair to the first, every pair whose EPG channel id is not in channels, logging
// one line per pair; removes nothing when channels is empty.
void validatePairings(ChannelPairList& pairs, const DVBVChannelList& channels, const PairingRunLink& link);

// The data folder's Pairings.xml.
std::string pairingsFileName();

// True when no pair of pairs has this XMLTV id.
bool isChannelUnpaired(const ChannelPairList& pairs, const std::string& id);

} // namespace orvex
