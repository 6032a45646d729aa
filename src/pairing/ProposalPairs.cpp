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
    if (services.empty() && !proposal.candidates.empty())
        services.push_back(proposal.candidates.front().dvbvIndex);
    return services;
}

bool pairsWithoutReview(const MatchProposal& proposal, const TXMLTVChannel& xmltv,
                        const std::vector<const TDVBVChannel*>& services, const TChannelPairList& pairs,
                        bool timeSharing)
{
    if (!proposal.sure || services.empty() || pairs.PairCountOfXMLTVID(xmltv.ID) > 0)
        return false;
    return timeSharing || std::none_of(services.begin(), services.end(), [&pairs](const TDVBVChannel* service) {
               return !service || pairs.PairCountOfEPGChannelID(service->rEPGChannelID) > 0;
           });
}

PairPlan planPairs(const std::vector<ProposedPair>& wanted, const TChannelPairList& pairs, bool timeSharing)
{
    PairPlan plan;
    std::set<std::pair<std::int64_t, std::string>> planned;
    std::set<std::int64_t> plannedServices;
    for (const ProposedPair& pair : wanted) {
        if (!pair.xmltv || !pair.dvbv)
            continue;
        const std::int64_t service = pair.dvbv->rEPGChannelID.ID();
        if (pairs.IndexOf(pair.dvbv->rEPGChannelID, pair.xmltv->ID) >= 0 ||
            planned.count({service, pair.xmltv->ID}) > 0) {
            ++plan.existing;
            continue;
        }
        if (!timeSharing &&
            (pairs.PairCountOfEPGChannelID(pair.dvbv->rEPGChannelID) > 0 || plannedServices.count(service) > 0)) {
            ++plan.serviceTaken;
            continue;
        }
        planned.insert({service, pair.xmltv->ID});
        plannedServices.insert(service);
        plan.add.push_back(pair);
    }
    return plan;
}

} // namespace orvex
