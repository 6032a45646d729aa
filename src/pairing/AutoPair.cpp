#include "pairing/AutoPair.h"

#include "core/StrStrings.h"
#include "text/Utf8.h"

#include <algorithm>
#include <string_view>

namespace orvex {

namespace {

// Decodes UTF-8 into code points; a byte that does not start a valid sequence stands for itself.
std::u32string Decode(const std::string& text)
{
    return text::DecodeUtf8(
        text, [](unsigned char byte) { return static_cast<char32_t>(byte); }, false);
}

std::u32string Prepare(const std::string& name, const TAutoPairCriteria& criteria)
{
    std::u32string s = Decode(name);
    if (criteria.IgnoreSpaces)
        std::erase_if(s, [](char32_t c) { return c == U' ' || c == U'-'; });
    if (criteria.IgnoreCase)
        for (auto& c : s)
            if (c >= U'a' && c <= U'z')
                c = c - U'a' + U'A';
    return s;
}

bool Contains(const std::u32string& outer, const std::u32string& inner)
{
    return outer.size() >= inner.size() && outer.find(inner) != std::u32string::npos;
}

bool Match(TMatchType type, const std::u32string& x, const std::u32string& d, int n)
{
    const auto un = static_cast<std::size_t>(n);
    switch (type) {
    case TMatchType::Exact: return x == d;
    case TMatchType::XMLTVInDVBViewer: return Contains(d, x);
    case TMatchType::DVBViewerInXMLTV: return Contains(x, d);
    case TMatchType::FirstN: return x.size() >= un && d.size() >= un && x.compare(0, un, d, 0, un) == 0;
    case TMatchType::AnyN: {
        if (x.size() < un || d.size() < un)
            return false;
        const bool xShorter = x.size() <= d.size();
        const std::u32string& shorter = xShorter ? x : d;
        const std::u32string& longer = xShorter ? d : x;
        const std::u32string_view longerView(longer);
        for (std::size_t i = 0; i + un <= shorter.size(); ++i)
            if (longerView.find(std::u32string_view(shorter).substr(i, un)) != std::u32string_view::npos)
                return true;
        return false;
    }
    }
    return false;
}

bool PositiveNumber(const std::string& text, int& n)
{
    return TryStrToInt(text, n) && n > 0;
}

} // namespace

TCriteriaFault ValidateCriteria(const TAutoPairCriteria& criteria)
{
    int n = 0;
    if (criteria.MatchFirst && !PositiveNumber(criteria.FirstChars, n))
        return TCriteriaFault::FirstChars;
    if (criteria.MatchAny && !PositiveNumber(criteria.AnyChars, n))
        return TCriteriaFault::AnyChars;
    return TCriteriaFault::None;
}

std::string MatchTypeText(TMatchType type, const TAutoPairCriteria& criteria)
{
    switch (type) {
    case TMatchType::Exact: return "Exact";
    case TMatchType::XMLTVInDVBViewer: return "XMLTV name in DVBVierwer name";
    case TMatchType::DVBViewerInXMLTV: return "DVBViewer name in XMLTV name";
    case TMatchType::FirstN: return "First " + criteria.FirstChars + " Characters";
    case TMatchType::AnyN: return "Any " + criteria.AnyChars + " Characters";
    }
    return {};
}

bool NamesMatch(TMatchType type, const std::string& xmltvName, const std::string& dvbvName,
                const TAutoPairCriteria& criteria, int n)
{
    return Match(type, Prepare(xmltvName, criteria), Prepare(dvbvName, criteria), n);
}

TAutoPairSession::TAutoPairSession(const TAutoPairCriteria& criteria, const TChannelPairList& pairs, TAsk ask,
                                   TPair pair)
    : FCriteria(criteria), FPairs(pairs), FAsk(std::move(ask)), FPair(std::move(pair))
{
    if (!TryStrToInt(FCriteria.FirstChars, FFirstN))
        FFirstN = 0;
    if (!TryStrToInt(FCriteria.AnyChars, FAnyN))
        FAnyN = 0;
}

bool TAutoPairSession::PassOn(TMatchType type) const
{
    switch (type) {
    case TMatchType::Exact: return FCriteria.ExactMatch;
    case TMatchType::XMLTVInDVBViewer: return FCriteria.XinD;
    case TMatchType::DVBViewerInXMLTV: return FCriteria.DinX;
    case TMatchType::FirstN: return FCriteria.MatchFirst && FFirstN > 0;
    case TMatchType::AnyN: return FCriteria.MatchAny && FAnyN > 0;
    }
    return false;
}

bool TAutoPairSession::AskOn(TMatchType type) const
{
    switch (type) {
    case TMatchType::Exact: return FCriteria.AskE;
    case TMatchType::XMLTVInDVBViewer: return FCriteria.AskX;
    case TMatchType::DVBViewerInXMLTV: return FCriteria.AskD;
    case TMatchType::FirstN: return FCriteria.AskF;
    case TMatchType::AnyN: return FCriteria.AskA;
    }
    return true;
}

void TAutoPairSession::Run(const std::vector<TXMLTVChannel*>& xmltvChannels,
                           const std::vector<TDVBVChannel*>& dvbvChannels)
{
    FStop = false;
    // The DVBViewer names are prepared once per session, not once per comparison.
    FDVBVNames.clear();
    FDVBVNames.reserve(dvbvChannels.size());
    for (const TDVBVChannel* d : dvbvChannels)
        FDVBVNames.push_back(Prepare(d->Name, FCriteria));
    for (const auto type : {TMatchType::Exact, TMatchType::XMLTVInDVBViewer, TMatchType::DVBViewerInXMLTV,
                            TMatchType::FirstN, TMatchType::AnyN})
        if (PassOn(type) && !FStop)
            RunPass(type, xmltvChannels, dvbvChannels);
}

void TAutoPairSession::RunPass(TMatchType type, const std::vector<TXMLTVChannel*>& xmltvChannels,
                               const std::vector<TDVBVChannel*>& dvbvChannels)
{
    for (TXMLTVChannel* x : xmltvChannels) {
        if (FCriteria.SearchEPGSharing || FPairs.PairCountOfXMLTVID(x->ID) == 0)
            Compare(type, *x, dvbvChannels);
        if (FStop)
            return;
    }
}

void TAutoPairSession::Compare(TMatchType type, TXMLTVChannel& x, const std::vector<TDVBVChannel*>& dvbvChannels)
{
    const std::u32string xName = Prepare(x.DisplayName, FCriteria);
    const int n = type == TMatchType::FirstN ? FFirstN : FAnyN;
    for (std::size_t i = 0; i < dvbvChannels.size(); ++i) {
        TDVBVChannel* d = dvbvChannels[i];
        if (!Match(type, xName, FDVBVNames[i], n))
            continue;
        if (FPairs.IndexOf(d->rEPGChannelID, x.ID) >= 0)
            continue;
        if (!FCriteria.SearchTimeSharing && FPairs.PairCountOfEPGChannelID(d->rEPGChannelID) > 0)
            continue;
        const TAutoPairAnswer answer = AskOn(type) ? FAsk(x, *d, type) : TAutoPairAnswer::Yes;
        switch (answer) {
        case TAutoPairAnswer::Yes:
            FPair(x, *d);
            if (!FCriteria.SearchEPGSharing)
                return;
            break;
        case TAutoPairAnswer::No: break;
        case TAutoPairAnswer::Ignore: return;
        case TAutoPairAnswer::Stop: FStop = true; return;
        }
    }
}

} // namespace orvex
