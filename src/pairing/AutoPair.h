#pragma once

#include "pairing/ChannelLists.h"

#include <functional>
#include <string>
#include <vector>

namespace orvex {

// The auto-pair criteria; the defaults are those of a new criteria dialog. FirstChars and AnyChars are the texts
// of the two number boxes.
struct AutoPairCriteria {
    bool exactMatch = true;
    bool xinD = true; // XMLTV name contained in DVBViewer name
    bool dinX = true; // DVBViewer name contained in XMLTV name
    bool matchFirst = false;
    std::string firstChars = "3";
    bool matchAny = true;
    std::string anyChars = "5";
    bool askE = false;
    bool askX = true;
    bool askD = true;
    bool askF = true;
    bool askA = true;
    bool searchEPGSharing = false;
    bool searchTimeSharing = false;
    bool ignoreSpaces = true; // blanks and hyphen-minus
    bool ignoreCase = true;   // ASCII letters only
};

// The match kinds in the order the passes run.
enum class MatchType { Exact = 0, XMLTVInDVBViewer = 1, DVBViewerInXMLTV = 2, FirstN = 3, AnyN = 4 };

enum class AutoPairAnswer { Yes, No, Stop, Ignore };

inline constexpr const char* kNotALegalNumberText = "Not a legal number";
inline constexpr const char* kAutoPairFinishedText = "Auto Pair Session Finished.";

// Which number box is wrong on "Go!": the First-N box when First-N is on and its number is not an integer above
// 0, else the Any-N box under the same rule, else none.
enum class CriteriaFault { None, FirstChars, AnyChars };
CriteriaFault validateCriteria(const AutoPairCriteria& criteria);

// The text the question shows for a match kind ("Exact", ..., "First " + FirstChars + " Characters").
std::string matchTypeText(MatchType type, const AutoPairCriteria& criteria);

// Whether the two display names match in the given kind, after the criteria's name preparation. n is the
// character count of First-N and Any-N. Names are UTF-8 and compared by characters.
bool namesMatch(MatchType type, const std::string& xmltvName, const std::string& dvbvName,
                const AutoPairCriteria& criteria, int n);

// One auto-pair session over the channels as the window shows them. "Paired" is read from pairs, which the pair
// callback must update. The criteria must have passed ValidateCriteria.
class AutoPairSession {
public:
    using Ask = std::function<AutoPairAnswer(const XMLTVChannel&, const DVBVChannel&, MatchType)>;
    using Pair = std::function<void(XMLTVChannel&, DVBVChannel&)>;

    AutoPairSession(const AutoPairCriteria& criteria, const ChannelPairList& pairs, Ask ask, Pair pair);

    // Runs the enabled passes in order until one ends with Stop.
    void run(const std::vector<XMLTVChannel*>& xmltvChannels, const std::vector<DVBVChannel*>& dvbvChannels);
    bool stopped() const { return m_stop; }

private:
    bool passOn(MatchType type) const;
    bool askOn(MatchType type) const;
    void runPass(MatchType type, const std::vector<XMLTVChannel*>& xmltvChannels,
                 const std::vector<DVBVChannel*>& dvbvChannels);
    void compare(MatchType type, XMLTVChannel& x, const std::vector<DVBVChannel*>& dvbvChannels);

    AutoPairCriteria m_criteria;
    const ChannelPairList& m_pairs;
    Ask m_ask;
    Pair m_pair;
    std::vector<std::u32string> m_dvbvNames; // prepared names of the session's DVBViewer channels, in order
    int m_firstN = 0;
    int m_anyN = 0;
    bool m_stop = false;
};

} // namespace orvex
