/*
 * Checks how channel names are compared, how the criteria are validated, and how a session turns
 * two channel lists into pairs. The name rules are tested directly with a table. Session tests go
 * through runSession, which builds channels from plain names, answers the session's questions from
 * a script and notes questions and pairs by list position. The pass number in a noted question is
 * the numeric value of its MatchType, so "4:0>1" is an Any-N question about the first XMLTV and
 * the second DVBViewer channel.
 */
#include "pairing/AutoPair.h"

#include <gtest/gtest.h>

#include <deque>

namespace orvex {
namespace {

TEST(AutoPair, NameTestsTable)
{
    // x is the XMLTV name and d the DVBViewer name; the two containment types depend on which is
    // which. n counts characters for FirstN and AnyN and is 0 for the other types.
    struct Case {
        MatchType type;
        const char* x;
        const char* d;
        int n;
        bool ignoreCase, ignoreSpaces, match;
    };
    using M = MatchType;
    // With blanks dropped, "Kabel Eins" and "Kabel1" agree in 3 characters but not in 6, where
    // "KabelE" meets "Kabel1". AnyN needs a run of n characters found in both names: "xxSat.1" and
    // "Sat.1 Gold" share "Sat.1", while "Pro7" has only 4 characters and fails at 5 even against
    // itself.
    const Case cases[] = {
        {M::Exact, "Das Erste HD", "Das Erste HD", 0, true, true, true},
        {M::Exact, "ARD", "ard", 0, true, true, true},
        {M::Exact, "ARD", "ard", 0, false, true, false},
        {M::Exact, "öRF", "ÖRF", 0, true, true, false}, // only a-z fold
        {M::Exact, "Sky-Sport 1", "Sky Sport1", 0, true, true, true},
        {M::Exact, "Sky-Sport 1", "Sky Sport1", 0, true, false, false},
        {M::Exact, "ZDF", "ZDF HD", 0, true, true, false},
        {M::XMLTVInDVBViewer, "ZDF", "ZDF HD", 0, true, true, true},
        {M::DVBViewerInXMLTV, "ZDF", "ZDF HD", 0, true, true, false},
        {M::DVBViewerInXMLTV, "ZDF HD", "zdf", 0, true, true, true},
        {M::XMLTVInDVBViewer, "", "Anything", 0, true, true, true},
        {M::XMLTVInDVBViewer, "", "", 0, true, true, true},
        {M::FirstN, "Kabel Eins", "Kabel1", 3, true, true, true},
        {M::FirstN, "Kabel Eins", "Kabel1", 6, true, true, false},
        {M::FirstN, "ÖR", "ÖRF", 3, true, true, false}, // characters, not bytes
        {M::FirstN, "ÖRF eins", "ÖRF2", 3, true, true, true},
        {M::AnyN, "RTL Television", "RTL Tele", 5, true, true, true},
        {M::AnyN, "RTL Tele", "RTL Television", 5, true, true, true},
        {M::AnyN, "Pro7", "Pro7", 5, true, true, false},
        {M::AnyN, "Sat.1 Gold", "Gold Sat", 5, true, true, false},
        {M::AnyN, "xxSat.1", "Sat.1 Gold", 5, true, true, true},
    };
    for (const auto& c : cases) {
        AutoPairCriteria criteria;
        criteria.ignoreCase = c.ignoreCase;
        criteria.ignoreSpaces = c.ignoreSpaces;
        // The count is passed as an argument, so the count texts inside the criteria keep their
        // defaults here.
        EXPECT_EQ(namesMatch(c.type, c.x, c.d, criteria, c.n), c.match)
            << static_cast<int>(c.type) << " '" << c.x << "' '" << c.d << "'";
    }
}

TEST(AutoPair, CriteriaValidationAndTexts)
{
    AutoPairCriteria c;
    EXPECT_EQ(validateCriteria(c), CriteriaFault::None);
    c.firstChars = "x"; // First-N is off: not checked
    EXPECT_EQ(validateCriteria(c), CriteriaFault::None);
    c.matchFirst = true;
    // Both counts are bad now, "x" and "0". The First-N fault is the one reported, so the Any-N
    // fault shows only after firstChars is corrected.
    c.anyChars = "0";
    EXPECT_EQ(validateCriteria(c), CriteriaFault::FirstChars);
    c.firstChars = "4";
    EXPECT_EQ(validateCriteria(c), CriteriaFault::AnyChars);
    c.anyChars = "";
    EXPECT_EQ(validateCriteria(c), CriteriaFault::AnyChars);
    // Switching Any-N off makes its empty count irrelevant, as with First-N above.
    c.matchAny = false;
    EXPECT_EQ(validateCriteria(c), CriteriaFault::None);

    EXPECT_EQ(matchTypeText(MatchType::XMLTVInDVBViewer, c), "XMLTV name in DVBVierwer name");
    EXPECT_EQ(matchTypeText(MatchType::FirstN, c), "First 4 Characters");
    // Fresh criteria are needed because c.anyChars is empty by now; the 5 is the default count.
    EXPECT_EQ(matchTypeText(MatchType::AnyN, AutoPairCriteria{}), "Any 5 Characters");
}

// Runs a session on fresh channels named as given, answering questions from a script (No when it runs out).
// Pairs come back as "xmltv index>dvbviewer index", questions as "pass:xmltv index>dvbviewer index".
struct SessionRun {
    std::vector<std::string> pairs;
    std::vector<std::string> questions;
    bool stopped = false;
};

// The answers are taken by value, so each run uses up its own copy of the script.
SessionRun runSession(const AutoPairCriteria& criteria, const std::vector<std::string>& xmltvNames,
                      const std::vector<std::string>& dvbvNames, std::deque<AutoPairAnswer> answers = {})
{
    // Both vectors get their full size here and are not resized later. The pointers collected
    // below, and the positions worked out from addresses, depend on that.
    std::vector<XMLTVChannel> xs(xmltvNames.size());
    std::vector<DVBVChannel> ds(dvbvNames.size());
    std::vector<XMLTVChannel*> xp;
    std::vector<DVBVChannel*> dp;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        // Ids come from the position, not the name, so two channels both named "Arte" remain two
        // channels.
        xs[i] = {"x" + std::to_string(i), xmltvNames[i]};
        xp.push_back(&xs[i]);
    }
    for (std::size_t i = 0; i < ds.size(); ++i) {
        // The first id part counts from 1 and the others are constant, which gives each DVBViewer
        // channel a distinct id.
        ds[i].rEPGChannelID = EPGChannelID::fromChannel(static_cast<std::uint16_t>(i + 1), 1, 1, 0);
        ds[i].name = dvbvNames[i];
        dp.push_back(&ds[i]);
    }
    // Gets the position by subtracting addresses, so item must be a reference to the vector's own
    // element; a copy would give a meaningless number.
    auto index = [](const auto& v, const auto& item) { return std::to_string(&item - v.data()); };

    SessionRun run;
    // The session is given this list and the pair callback below fills it, so it is declared first
    // and outlives the session.
    ChannelPairList pairs;
    AutoPairSession session(
        criteria, pairs,
        [&](const XMLTVChannel& x, const DVBVChannel& d, MatchType type) {
            run.questions.push_back(std::to_string(static_cast<int>(type)) + ":" + index(xs, x) + ">" + index(ds, d));
            // A question beyond the script is still noted before it is answered with No, so an
            // unexpected one shows up in the comparison.
            if (answers.empty())
                return AutoPairAnswer::No;
            const auto a = answers.front();
            answers.pop_front();
            return a;
        },
        [&](XMLTVChannel& x, DVBVChannel& d) {
            // The callback adds the pair to the list itself, then notes it as text for the test.
            auto p = std::make_unique<ChannelPair>();
            p->id = x.id;
            p->rEPGChannelID = d.rEPGChannelID;
            pairs.add(std::move(p));
            run.pairs.push_back(index(xs, x) + ">" + index(ds, d));
        });
    session.run(xp, dp);
    run.stopped = session.stopped();
    return run;
}

using V = std::vector<std::string>;
constexpr auto kYes = AutoPairAnswer::Yes;
constexpr auto kStop = AutoPairAnswer::Stop;
constexpr auto kIgnore = AutoPairAnswer::Ignore;

TEST(AutoPairSession, ExactMatchesPairWithoutAQuestionAndAreNotOfferedAgain)
{
    // The pairs come in the order of the XMLTV channels: the first finds its name in second place,
    // and "ard" finds "ARD" once case is ignored.
    const auto run = runSession({}, {"Das Erste HD", "ard"}, {"ARD", "Das Erste HD"});
    EXPECT_EQ(run.pairs, (V{"0>1", "1>0"}));
    EXPECT_TRUE(run.questions.empty());

    AutoPairCriteria caseSensitive;
    caseSensitive.ignoreCase = false;
    EXPECT_TRUE(runSession(caseSensitive, {"ard"}, {"ARD"}).pairs.empty());
}

TEST(AutoPairSession, ContainedNameIsAskedAndPairedOnYes)
{
    const auto run = runSession({}, {"ZDF"}, {"ZDF HD", "ZDFneo"}, {kYes});
    // "ZDFneo" contains "ZDF" too, but the Yes for the first channel ends the search, so it is not
    // asked about.
    EXPECT_EQ(run.questions, (V{"1:0>0"}));
    EXPECT_EQ(run.pairs, (V{"0>0"}));
}

TEST(AutoPairSession, IgnoreEndsTheChannelForThisPassOnly)
{
    AutoPairCriteria c;
    c.matchAny = false;
    // Pass 1 offers d0 (Ignore: d1 not offered); pass 2 does not match; nothing else runs.
    auto run = runSession(c, {"ZDF"}, {"ZDF HD", "ZDF info"}, {kIgnore});
    EXPECT_EQ(run.questions, (V{"1:0>0"}));
    // With Any-N on, the same channels come back in pass 4.
    run = runSession({}, {"ZDF info"}, {"ZDF infokanal", "ZDF info HD"}, {kIgnore, AutoPairAnswer::No, kYes});
    // No moves on to the next DVBViewer channel in the same pass, while Ignore in pass 1 dropped
    // the second channel as well.
    EXPECT_EQ(run.questions, (V{"1:0>0", "4:0>0", "4:0>1"}));
    EXPECT_EQ(run.pairs, (V{"0>1"}));
}

TEST(AutoPairSession, StopEndsTheSessionAndKeepsEarlierPairs)
{
    const auto run = runSession({}, {"Arte", "ZDF", "Phoenix"}, {"Arte", "ZDF HD", "Phoenix HD"}, {kStop});
    EXPECT_EQ(run.pairs, (V{"0>0"}));
    // Arte pairs by its exact name without a question. The first question is about ZDF, and the
    // Stop given there keeps Phoenix from being asked about.
    EXPECT_EQ(run.questions, (V{"1:1>1"}));
    EXPECT_TRUE(run.stopped);
}

TEST(AutoPairSession, SharingCriteria)
{
    AutoPairCriteria epgSharing;
    epgSharing.searchEPGSharing = true;
    // Two XMLTV channels named Arte, one DVBViewer Arte: the second XMLTV channel is not offered it.
    EXPECT_EQ(runSession(epgSharing, {"Arte", "Arte"}, {"Arte"}).pairs, (V{"0>0"}));

    AutoPairCriteria both = epgSharing;
    both.searchTimeSharing = true;
    // Time sharing lets one DVBViewer channel serve several XMLTV channels, so the second Arte now
    // gets the same one.
    EXPECT_EQ(runSession(both, {"Arte", "Arte"}, {"Arte"}).pairs, (V{"0>0", "1>0"}));

    // An empty XMLTV name is contained in every name: with Ask 1 off and EPG sharing on it pairs with all.
    epgSharing.askX = false;
    epgSharing.exactMatch = false;
    EXPECT_EQ(runSession(epgSharing, {""}, {"A", "B", "C"}).pairs, (V{"0>0", "0>1", "0>2"}));

    // Without EPG sharing, each XMLTV channel gets one pair per pass, the first matching channel.
    AutoPairCriteria plain;
    plain.askX = false;
    // The Any-N pass cannot bring in the second channel either, since "ZDF" is shorter than its
    // five characters.
    EXPECT_EQ(runSession(plain, {"ZDF"}, {"ZDF HD", "ZDF neo"}).pairs, (V{"0>0"}));
}

TEST(AutoPairSession, FirstNPassRunsOnlyWhenOn)
{
    AutoPairCriteria c;
    // Any-N must be off here: both names contain "Kabel", five characters, and would raise a
    // question in pass 4.
    c.matchAny = false;
    EXPECT_TRUE(runSession(c, {"Kabel Eins"}, {"Kabel1"}).questions.empty());
    c.matchFirst = true;
    EXPECT_EQ(runSession(c, {"Kabel Eins"}, {"Kabel1"}, {kYes}).questions, (V{"3:0>0"}));
    // Six characters reach past the common "Kabel", so the pass runs but finds nothing to ask.
    c.firstChars = "6";
    EXPECT_TRUE(runSession(c, {"Kabel Eins"}, {"Kabel1"}).questions.empty());
}

} // namespace
} // namespace orvex
