/*
 * Works out which channel pairs a match proposal asks for, without changing the pair list itself.
 * proposedServices gives list positions, pairsWithoutReview judges the channels found there, and
 * planPairs filters the wanted pairs. The last two only read the current pairs, so adding what the
 * plan holds is left to the caller.
 */
#include "pairing/ProposalPairs.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace orvex {

std::vector<int> proposedServices(const MatchProposal& proposal)
{
    std::vector<int> services;
    for (const MatchCandidate& candidate : proposal.candidates)
        if (candidate.proposed)
            services.push_back(candidate.dvbvIndex);
    // front() stands for the best candidate, so the candidates have to arrive sorted with the best
    // first.
    if (services.empty() && !proposal.candidates.empty())
        services.push_back(proposal.candidates.front().dvbvIndex);
    return services;
}

bool pairsWithoutReview(const MatchProposal& proposal, const XMLTVChannel& xmltv,
                        const std::vector<const DVBVChannel*>& services, const ChannelPairList& pairs, bool timeSharing)
{
    if (!proposal.sure || services.empty() || pairs.pairCountOfXMLTVID(xmltv.id) > 0)
        return false;
    // A null service counts as taken, so without time sharing one channel that was not found
    // leaves the proposal to the user.
    return timeSharing || std::none_of(services.begin(), services.end(), [&pairs](const DVBVChannel* service) {
               return !service || pairs.pairCountOfEPGChannelID(service->rEPGChannelID) > 0;
           });
}

PairPlan planPairs(const std::vector<ProposedPair>& wanted, const ChannelPairList& pairs, bool timeSharing)
{
    PairPlan plan;
    std::set<std::pair<std::int64_t, std::string>> planned;
    std::set<std::int64_t> plannedServices;
    for (const ProposedPair& pair : wanted) {
        if (!pair.xmltv || !pair.dvbv)
            continue;
        const std::int64_t service = pair.dvbv->rEPGChannelID.id();
        if (pairs.indexOf(pair.dvbv->rEPGChannelID, pair.xmltv->id) >= 0 ||
            planned.count({service, pair.xmltv->id}) > 0) {
            ++plan.existing;
            continue;
        }
        // Tested after the existing pair, so a repeated wish is not counted as taken: A-1, B-1,
        // A-1 against an empty list adds A-1 and gives serviceTaken 1, existing 1.
        if (!timeSharing &&
            (pairs.pairCountOfEPGChannelID(pair.dvbv->rEPGChannelID) > 0 || plannedServices.count(service) > 0)) {
            ++plan.serviceTaken;
            continue;
        }
        planned.insert({service, pair.xmltv->id});
        plannedServices.insert(service);
        plan.add.push_back(pair);
    }
    return plan;
}

} // namespace orvex
