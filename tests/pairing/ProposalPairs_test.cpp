/*
 * Checks the steps from a match proposal to channel pairs: which services a proposal stands for,
 * whether it may be paired without asking, which wanted pairs are really added, and how proposals
 * are written as a table. The tests share a small set of channels with one existing pair, and that
 * pair is what makes a channel or service count as taken. Nothing here changes the set except the
 * table test, which adds a channel of its own.
 */
#include "pairing/ProposalPairs.h"

#include <gtest/gtest.h>

#include <sstream>

#include "pairing/ProposalTable.h"

namespace orvex {
namespace {

// Three XMLTV channels and four services; "zdf" is paired with service 2.
class ProposalPairsTest : public testing::Test {
protected:
    // Service names count from 1 but list positions from 0, so the paired m_dvbv[2] is the one
    // named "Service 3".
    ProposalPairsTest()
    {
        for (const char* id : {"ard", "zdf", "arte"})
            m_xmltv.add(std::make_unique<XMLTVChannel>(XMLTVChannel{id, std::string("Name of ") + id}));
        for (std::uint16_t sid = 1; sid <= 4; ++sid) {
            auto channel = std::make_unique<DVBVChannel>();
            channel->rEPGChannelID = EPGChannelID::fromChannel(sid, 2, 3, 0);
            channel->name = "Service " + std::to_string(sid);
            m_dvbv.add(std::move(channel));
        }
        addChannelPair(m_pairs, *m_dvbv[2], *m_xmltv[1]);
    }

    // index is a position in m_dvbv, and proposed is the mark that proposedServices looks for.
    static MatchCandidate candidate(int index, int confidence, bool proposed, const char* reason = "same name")
    {
        return MatchCandidate{index, confidence, reason, proposed};
    }

    XMLTVChannelList m_xmltv;
    DVBVChannelList m_dvbv;
    ChannelPairList m_pairs;
};

TEST_F(ProposalPairsTest, ProposedServicesAreTheMarkedCandidatesElseTheBest)
{
    MatchProposal proposal;
    EXPECT_TRUE(proposedServices(proposal).empty());
    // Without a mark, only the first candidate counts, here index 3 with 60. Once some are marked,
    // all marked ones are taken and the rest is ignored, so the next list gives 0 and 1.
    proposal.candidates = {candidate(3, 60, false), candidate(1, 50, false)};
    EXPECT_EQ(proposedServices(proposal), std::vector<int>{3});
    proposal.candidates = {candidate(0, 95, true), candidate(1, 94, true), candidate(3, 40, false)};
    EXPECT_EQ(proposedServices(proposal), (std::vector<int>{0, 1}));
}

TEST_F(ProposalPairsTest, OnlySureProposalsOfFreeChannelsPairWithoutReview)
{
    struct Case {
        const char* what;
        int xmltvIndex;
        bool sure;
        std::vector<int> services;
        bool timeSharing;
        bool expected;
    };
    // Service 2 belongs to zdf. One taken service is enough to hold back the whole proposal, and
    // the last two rows differ only in the time sharing flag that lifts this.
    const Case cases[] = {
        {"sure, both free", 0, true, {0}, false, true},
        {"not sure", 0, false, {0}, false, false},
        {"nothing proposed", 0, true, {}, false, false},
        {"the XMLTV channel has a pair", 1, true, {0}, false, false},
        {"one service has another XMLTV channel", 0, true, {0, 2}, false, false},
        {"the same with time sharing", 0, true, {0, 2}, true, true},
    };
    for (const Case& c : cases) {
        // The candidates stay empty, so the answer has to come from the sure flag, the pairs and
        // the services passed in.
        MatchProposal proposal;
        proposal.xmltvIndex = c.xmltvIndex;
        proposal.sure = c.sure;
        std::vector<const DVBVChannel*> services;
        for (const int index : c.services)
            services.push_back(m_dvbv[index]);
        EXPECT_EQ(pairsWithoutReview(proposal, *m_xmltv[c.xmltvIndex], services, m_pairs, c.timeSharing), c.expected)
            << c.what;
    }
}

TEST_F(ProposalPairsTest, PlanLeavesOutExistingPairsAndTakenServices)
{
    const std::vector<ProposedPair> wanted = {
        {m_xmltv[0], m_dvbv[0]}, // new
        {m_xmltv[0], m_dvbv[1]}, // new: a second service for the same channel
        {m_xmltv[1], m_dvbv[2]}, // exists
        {m_xmltv[2], m_dvbv[2]}, // service paired with zdf
        {m_xmltv[2], m_dvbv[0]}, // service planned for ard just before
        {m_xmltv[0], m_dvbv[0]}, // asked twice
        {nullptr, m_dvbv[3]},    // ignored
        {m_xmltv[2], m_dvbv[3]}, // new
    };
    // The eight wishes split into 3 added, 2 existing, 2 taken and 1 ignored. A wish is checked
    // against the pairs planned before it as well, so the order of the list decides that ard, not
    // arte, gets Service 1.
    const PairPlan plan = planPairs(wanted, m_pairs, false);
    std::vector<std::string> added;
    for (const ProposedPair& pair : plan.add)
        added.push_back(pair.xmltv->id + ">" + pair.dvbv->name);
    EXPECT_EQ(added, (std::vector<std::string>{"ard>Service 1", "ard>Service 2", "arte>Service 4"}));
    // The second one is the repeated wish for ard: a pair planned earlier in the same call counts
    // as existing.
    EXPECT_EQ(plan.existing, 2);
    EXPECT_EQ(plan.serviceTaken, 2);

    const PairPlan shared = planPairs(wanted, m_pairs, true);
    // With time sharing, the two pairs refused before are added too, 3 + 2 = 5, while repeats are
    // still left out.
    EXPECT_EQ(shared.add.size(), 5u);
    EXPECT_EQ(shared.existing, 2);
    EXPECT_EQ(shared.serviceTaken, 0);
    EXPECT_EQ(m_pairs.count(), 1) << "planning changes no pair";
}

TEST_F(ProposalPairsTest, TableHasOneLinePerPairedServiceAndOneForNothing)
{
    // The tab and the line break would split the row, so the table must turn them into blanks.
    m_xmltv.add(std::make_unique<XMLTVChannel>(XMLTVChannel{"odd\tid", "Line\nbreak"}));
    std::vector<MatchProposal> proposals(4);
    // Two marked candidates give two rows with the same channel; the third, unmarked one gives
    // none.
    proposals[0] = {
        0, {candidate(0, 97, true, "same name without HD"), candidate(1, 96, true), candidate(3, 20, false)}, true};
    // No candidate is marked, so only the first one is listed.
    proposals[1] = {1, {candidate(2, 55, false, "map"), candidate(3, 54, false)}, false};
    proposals[2] = {2, {}, false};
    proposals[3] = {3, {candidate(3, 30, false, "tab\there")}, false};
    proposals.push_back({99, {candidate(0, 10, false)}, false}); // outside the list: skipped
    std::ostringstream out;
    writeProposalTable(out, proposals, m_xmltv, m_dvbv);
    // The ids are taken from the channels, so the expected text does not depend on how the parts
    // are packed into a number.
    const std::string id1 = std::to_string(m_dvbv[0]->rEPGChannelID.id());
    const std::string id2 = std::to_string(m_dvbv[1]->rEPGChannelID.id());
    const std::string id3 = std::to_string(m_dvbv[2]->rEPGChannelID.id());
    const std::string id4 = std::to_string(m_dvbv[3]->rEPGChannelID.id());
    // The header and 2 + 1 + 1 + 1 rows. arte has no candidate and still gets a row, with empty
    // service columns and confidence 0.
    EXPECT_EQ(out.str(), "xmltv_id\txmltv_name\tchannel_name\tepg_channel_id\tconfidence\tsure\treason\n"
                         "ard\tName of ard\tService 1\t" +
                             id1 +
                             "\t97\tyes\tsame name without HD\n"
                             "ard\tName of ard\tService 2\t" +
                             id2 +
                             "\t96\tyes\tsame name\n"
                             "zdf\tName of zdf\tService 3\t" +
                             id3 +
                             "\t55\tno\tmap\n"
                             "arte\tName of arte\t\t\t0\tno\t\n"
                             "odd id\tLine break\tService 4\t" +
                             id4 + "\t30\tno\ttab here\n");
}

} // namespace
} // namespace orvex
