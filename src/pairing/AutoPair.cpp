/*
 * Pairs guide channels with DVBViewer channels by comparing their names, one match kind per pass.
 * prepare brings both names to one form and match compares them. run caches the prepared DVBViewer
 * names, and compare walks them for one guide channel, asks where the criteria want it and reports
 * a pair through the callback. Passes hand no results to each other directly: they read m_pairs
 * again, so pairs made earlier narrow what later passes look at.
 */
#include "pairing/AutoPair.h"

#include "core/StrStrings.h"
#include "text/Utf8.h"

#include <algorithm>
#include <string_view>

namespace orvex {

namespace {

// Decodes UTF-8 into code points; a byte that does not start a valid sequence stands for itself.
std::u32string decode(const std::string& text)
{
    // A lone byte 0xE4 becomes U+00E4 and so equals an ä written in UTF-8.
    return text::decodeUtf8(
        text, [](unsigned char byte) { return static_cast<char32_t>(byte); }, false);
}

std::u32string prepare(const std::string& name, const AutoPairCriteria& criteria)
{
    // Decoding comes first so that the counts of First-N and Any-N mean characters, not bytes.
    // With both options on, "Das-Erste hd" becomes "DASERSTEHD".
    std::u32string s = decode(name);
    if (criteria.ignoreSpaces)
        std::erase_if(s, [](char32_t c) { return c == U' ' || c == U'-'; });
    if (criteria.ignoreCase)
        for (auto& c : s)
            if (c >= U'a' && c <= U'z')
                c = c - U'a' + U'A';
    return s;
}

bool contains(const std::u32string& outer, const std::u32string& inner)
{
    return outer.size() >= inner.size() && outer.find(inner) != std::u32string::npos;
}

bool match(MatchType type, const std::u32string& x, const std::u32string& d, int n)
{
    // A negative n would turn into a huge length here; in a session passOn lets the two counted
    // kinds run only with a number above 0.
    const auto un = static_cast<std::size_t>(n);
    switch (type) {
    case MatchType::Exact: return x == d;
    case MatchType::XMLTVInDVBViewer: return contains(d, x);
    case MatchType::DVBViewerInXMLTV: return contains(x, d);
    // With n = 3, "RTL" and "RTL2" match, while a name of two characters matches nothing.
    case MatchType::FirstN: return x.size() >= un && d.size() >= un && x.compare(0, un, d, 0, un) == 0;
    case MatchType::AnyN: {
        if (x.size() < un || d.size() < un)
            return false;
        const bool xShorter = x.size() <= d.size();
        const std::u32string& shorter = xShorter ? x : d;
        const std::u32string& longer = xShorter ? d : x;
        const std::u32string_view longerView(longer);
        // Slides a window of n characters over the shorter name. With n = 5, "KABEL1" gives
        // "KABEL" and "ABEL1", and the first is found in "KABELEINS".
        for (std::size_t i = 0; i + un <= shorter.size(); ++i)
            if (longerView.find(std::u32string_view(shorter).substr(i, un)) != std::u32string_view::npos)
                return true;
        return false;
    }
    }
    return false;
}

bool positiveNumber(const std::string& text, int& n)
{
    return tryStrToInt(text, n) && n > 0;
}

} // namespace

CriteriaFault validateCriteria(const AutoPairCriteria& criteria)
{
    int n = 0;
    // The text of a kind that is off is not looked at, so it may hold anything.
    if (criteria.matchFirst && !positiveNumber(criteria.firstChars, n))
        return CriteriaFault::FirstChars;
    if (criteria.matchAny && !positiveNumber(criteria.anyChars, n))
        return CriteriaFault::AnyChars;
    return CriteriaFault::None;
}

std::string matchTypeText(MatchType type, const AutoPairCriteria& criteria)
{
    switch (type) {
    case MatchType::Exact: return "Exact";
    case MatchType::XMLTVInDVBViewer: return "XMLTV name in DVBVierwer name";
    case MatchType::DVBViewerInXMLTV: return "DVBViewer name in XMLTV name";
    case MatchType::FirstN: return "First " + criteria.firstChars + " Characters";
    case MatchType::AnyN: return "Any " + criteria.anyChars + " Characters";
    }
    return {};
}

bool namesMatch(MatchType type, const std::string& xmltvName, const std::string& dvbvName,
                const AutoPairCriteria& criteria, int n)
{
    return match(type, prepare(xmltvName, criteria), prepare(dvbvName, criteria), n);
}

AutoPairSession::AutoPairSession(const AutoPairCriteria& criteria, const ChannelPairList& pairs, Ask ask, Pair pair)
    : m_criteria(criteria), m_pairs(pairs), m_ask(std::move(ask)), m_pair(std::move(pair))
{
    // A text that is no number leaves 0, which passOn treats as a pass switched off.
    if (!tryStrToInt(m_criteria.firstChars, m_firstN))
        m_firstN = 0;
    if (!tryStrToInt(m_criteria.anyChars, m_anyN))
        m_anyN = 0;
}

bool AutoPairSession::passOn(MatchType type) const
{
    switch (type) {
    case MatchType::Exact: return m_criteria.exactMatch;
    case MatchType::XMLTVInDVBViewer: return m_criteria.xinD;
    case MatchType::DVBViewerInXMLTV: return m_criteria.dinX;
    case MatchType::FirstN: return m_criteria.matchFirst && m_firstN > 0;
    case MatchType::AnyN: return m_criteria.matchAny && m_anyN > 0;
    }
    return false;
}

bool AutoPairSession::askOn(MatchType type) const
{
    switch (type) {
    case MatchType::Exact: return m_criteria.askE;
    case MatchType::XMLTVInDVBViewer: return m_criteria.askX;
    case MatchType::DVBViewerInXMLTV: return m_criteria.askD;
    case MatchType::FirstN: return m_criteria.askF;
    case MatchType::AnyN: return m_criteria.askA;
    }
    return true;
}

void AutoPairSession::run(const std::vector<XMLTVChannel*>& xmltvChannels,
                          const std::vector<DVBVChannel*>& dvbvChannels)
{
    m_stop = false;
    // The DVBViewer names are prepared once per session, not once per comparison.
    m_dvbvNames.clear();
    m_dvbvNames.reserve(dvbvChannels.size());
    // compare relies on entry i of the prepared names belonging to dvbvChannels[i].
    for (const DVBVChannel* d : dvbvChannels)
        m_dvbvNames.push_back(prepare(d->name, m_criteria));
    for (const auto type : {MatchType::Exact, MatchType::XMLTVInDVBViewer, MatchType::DVBViewerInXMLTV,
                            MatchType::FirstN, MatchType::AnyN})
        if (passOn(type) && !m_stop)
            runPass(type, xmltvChannels, dvbvChannels);
}

void AutoPairSession::runPass(MatchType type, const std::vector<XMLTVChannel*>& xmltvChannels,
                              const std::vector<DVBVChannel*>& dvbvChannels)
{
    for (XMLTVChannel* x : xmltvChannels) {
        // The count is read again in each pass, so without EPG sharing a channel paired by an
        // earlier pass is left out.
        if (m_criteria.searchEPGSharing || m_pairs.pairCountOfXMLTVID(x->id) == 0)
            compare(type, *x, dvbvChannels);
        if (m_stop)
            return;
    }
}

void AutoPairSession::compare(MatchType type, XMLTVChannel& x, const std::vector<DVBVChannel*>& dvbvChannels)
{
    const std::u32string xName = prepare(x.displayName, m_criteria);
    const int n = type == MatchType::FirstN ? m_firstN : m_anyN;
    for (std::size_t i = 0; i < dvbvChannels.size(); ++i) {
        DVBVChannel* d = dvbvChannels[i];
        if (!match(type, xName, m_dvbvNames[i], n))
            continue;
        // With both kinds of sharing on, names that matched exactly also contain each other; this
        // keeps a later pass from offering the pair again.
        if (m_pairs.indexOf(d->rEPGChannelID, x.id) >= 0)
            continue;
        // Counted by EPG channel id, so another list entry with the same id is taken as paired
        // too.
        if (!m_criteria.searchTimeSharing && m_pairs.pairCountOfEPGChannelID(d->rEPGChannelID) > 0)
            continue;
        const AutoPairAnswer answer = askOn(type) ? m_ask(x, *d, type) : AutoPairAnswer::Yes;
        switch (answer) {
        case AutoPairAnswer::Yes:
            m_pair(x, *d);
            if (!m_criteria.searchEPGSharing)
                return;
            break;
        // A refusal is not recorded, so a later pass that matches the same names can offer the
        // pair again.
        case AutoPairAnswer::No: break;
        // Ends only this pass for the guide channel; a later pass may come back to it.
        case AutoPairAnswer::Ignore: return;
        case AutoPairAnswer::Stop: m_stop = true; return;
        }
    }
}

} // namespace orvex
