/*
 * Prints match proposals as rows of tab-separated text. writeProposalTable looks up the channels
 * behind the indexes of a proposal, takes the services from proposedServices and sends ids, names
 * and reasons through proposalTableField, so that no tab or line break in them shifts a column or
 * splits a row.
 */
#include "pairing/ProposalTable.h"

#include "pairing/ProposalPairs.h"

#include <algorithm>

namespace orvex {

std::string proposalTableField(const std::string& text)
{
    std::string field = text;
    std::replace_if(
        field.begin(), field.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return field;
}

void writeProposalTable(std::ostream& out, const std::vector<MatchProposal>& proposals,
                        const XMLTVChannelList& xmltvChannels, const DVBVChannelList& dvbvChannels)
{
    out << kProposalTableHeader << '\n';
    for (const MatchProposal& proposal : proposals) {
        const XMLTVChannel* xmltv = xmltvChannels.items(proposal.xmltvIndex);
        if (!xmltv)
            continue;
        const std::string start = proposalTableField(xmltv->id) + '\t' + proposalTableField(xmltv->displayName) + '\t';
        const char* sure = proposal.sure ? "yes" : "no";
        bool written = false;
        for (const int service : proposedServices(proposal)) {
            const DVBVChannel* dvbv = dvbvChannels.items(service);
            // The service came from this same proposal; its candidate is searched again for
            // confidence and reason, and the first one wins if two share an index.
            const auto candidate = std::find_if(proposal.candidates.begin(), proposal.candidates.end(),
                                                [service](const MatchCandidate& c) { return c.dvbvIndex == service; });
            if (!dvbv || candidate == proposal.candidates.end())
                continue;
            out << start << proposalTableField(dvbv->name) << '\t' << dvbv->rEPGChannelID.id() << '\t'
                << candidate->confidence << '\t' << sure << '\t' << proposalTableField(candidate->reason) << '\n';
            written = true;
        }
        // Also reached when none of the services could be resolved. start already ends with a tab,
        // so the row still has seven columns.
        if (!written)
            out << start << "\t\t0\tno\t\n";
    }
}

} // namespace orvex
