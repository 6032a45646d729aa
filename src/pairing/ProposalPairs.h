#pragma once

#include "pairing/BestMatch.h"
#include "pairing/ChannelLists.h"

#include <vector>

namespace orvex {

// The DVBViewer channels (positions in the matched DVBViewer list) that a proposal pairs: its proposed candidates,
// or its best candidate when none is marked proposed; none when it has no candidates.
std::vector<int> proposedServices(const MatchProposal& proposal);

// Whether a proposal should be paired without the user choosing it: it is sure, its XMLTV channel has no pair yet
// and (unless time sharing is wanted) none of its proposed services is paired with another XMLTV channel.
bool pairsWithoutReview(const MatchProposal& proposal, const XMLTVChannel& xmltv,
                        const std::vector<const DVBVChannel*>& services, const ChannelPairList& pairs,
                        bool timeSharing);

// One pair that a proposal asks for.
struct ProposedPair {
    const XMLTVChannel* xmltv = nullptr;
    const DVBVChannel* dvbv = nullptr;
};

// The pairs of a list of proposed pairs that may be added, in their order, and how many were left out.
struct PairPlan {
    std::vector<ProposedPair> add;
    int existing = 0;     // the pair is there already
    int serviceTaken = 0; // without time sharing: the DVBViewer channel has another XMLTV channel already
};

// Plans the wanted pairs against the current pairs: a pair that exists is left out, and without time sharing so is
// a DVBViewer channel that another XMLTV channel has, counting the pairs planned before it. Entries without both
// channels are ignored.
PairPlan planPairs(const std::vector<ProposedPair>& wanted, const ChannelPairList& pairs, bool timeSharing);

} // namespace orvex
