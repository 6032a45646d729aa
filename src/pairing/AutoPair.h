#pragma once

#include "pairing/ChannelLists.h"

#include <functional>
#include <string>
#include <vector>

namespace orvex {

// The auto-pair criteria; the defaults are those of a new criteria dialog. FirstChars and AnyChars are the texts
// of the two number boxes.
struct TAutoPairCriteria {
    bool ExactMatch = true;
    bool XinD = true; // XMLTV name contained in DVBViewer name
    bool DinX = true; // DVBViewer name contained in XMLTV name
    bool MatchFirst = false;
    std::string FirstChars = "3";
    bool MatchAny = true;
    std::string AnyChars = "5";
    bool AskE = false;
    bool AskX = true;
    bool AskD = true;
    bool AskF = true;
    bool AskA = true;
    bool SearchEPGSharing = false;
    bool SearchTimeSharing = false;
    bool IgnoreSpaces = true; // blanks and hyphen-minus
    bool IgnoreCase = true;   // ASCII letters only
};

// The match kinds in the order the passes run.
enum class TMatchType { Exact = 0, XMLTVInDVBViewer = 1, DVBViewerInXMLTV = 2, FirstN = 3, AnyN = 4 };

enum class TAutoPairAnswer { Yes, No, Stop, Ignore };

inline constexpr const char* NotALegalNumberText = "Not a legal number";
inline constexpr const char* AutoPairFinishedText = "Auto Pair Session Finished.";

// Which number box is wrong on "Go!": the First-N box when First-N is on and its number is not an integer above
// 0, else the Any-N box under the same rule, else none.
enum class TCriteriaFault { None, FirstChars, AnyChars };
TCriteriaFault ValidateCriteria(const TAutoPairCriteria& criteria);

// The text the question shows for a match kind ("Exact", ..., "First " + FirstChars + " Characters").
std::string MatchTypeText(TMatchType type, const TAutoPairCriteria& criteria);

// Whether the two display names match in the given kind, after the criteria's name preparation. n is the
// character count of First-N and Any-N. Names are UTF-8 and compared by characters.
bool NamesMatch(TMatchType type, const std::string& xmltvName, const std::string& dvbvName,
                const TAutoPairCriteria& criteria, int n);

// One auto-pair session over the channels as the window shows them. "Paired" is read from pairs, which the pair
// callback must update. The criteria must have passed ValidateCriteria.
class TAutoPairSession {
public:
    using TAsk = std::function<TAutoPairAnswer(const TXMLTVChannel&, const TDVBVChannel&, TMatchType)>;
    using TPair = std::function<void(TXMLTVChannel&, TDVBVChannel&)>;

    TAutoPairSession(const TAutoPairCriteria& criteria, const TChannelPairList& pairs, TAsk ask, TPair pair);

    // Runs the enabled passes in order until one ends with Stop.
    void Run(const std::vector<TXMLTVChannel*>& xmltvChannels, const std::vector<TDVBVChannel*>& dvbvChannels);
    bool Stopped() const { return FStop; }

private:
    bool PassOn(TMatchType type) const;
    bool AskOn(TMatchType type) const;
    void RunPass(TMatchType type, const std::vector<TXMLTVChannel*>& xmltvChannels,
                 const std::vector<TDVBVChannel*>& dvbvChannels);
    void Compare(TMatchType type, TXMLTVChannel& x, const std::vector<TDVBVChannel*>& dvbvChannels);

    TAutoPairCriteria FCriteria;
    const TChannelPairList& FPairs;
    TAsk FAsk;
    TPair FPair;
    std::vector<std::u32string> FDVBVNames; // prepared names of the session's DVBViewer channels, in order
    int FFirstN = 0;
    int FAnyN = 0;
    bool FStop = false;
};

} // namespace orvex
