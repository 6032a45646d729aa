/*
 * Tests automatic pairing of XMLTV and DVBViewer channels by name, from single comparisons up to
 * whole sessions. NamesMatch is checked with a table, ValidateCriteria with one criteria object
 * changed step by step. The session tests go through RunSession, which builds channels from names,
 * plays the user from a list of answers and records questions and pairs as index strings. A
 * session works in passes by match type, and the number before the colon in a question is that
 * type.
 */
#include "pairing/AutoPair.h"

#include <gtest/gtest.h>

#include <deque>

namespace orvex {
namespace {

TEST(AutoPair, NameTestsTable)
{
    struct TCase {
        TMatchType type;
        const char* x;
        const char* d;
        // Length for FirstN and AnyN; the rows of the other types leave it 0.
        int n;
        bool ignoreCase, ignoreSpaces, match;
    };
    using M = TMatchType;
    // Spaces and hyphens are dropped when ignoreSpaces is set. FirstN with 6 compares kabele with
    // kabel1 and fails; with 3 it compares kab. ÖR is two characters but three bytes in UTF-8, the
    // same three that begin ÖRF, so counting bytes would match. AnyN wants a shared run of n
    // characters at any position: Sat.1 is five of them with the dot, while Pro7 is too short for
    // 5 even against itself.
    const TCase cases[] = {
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
        TAutoPairCriteria criteria;
        criteria.IgnoreCase = c.ignoreCase;
        criteria.IgnoreSpaces = c.ignoreSpaces;
        EXPECT_EQ(NamesMatch(c.type, c.x, c.d, criteria, c.n), c.match)
            << static_cast<int>(c.type) << " '" << c.x << "' '" << c.d << "'";
    }
}

TEST(AutoPair, CriteriaValidationAndTexts)
{
    TAutoPairCriteria c;
    EXPECT_EQ(ValidateCriteria(c), TCriteriaFault::None);
    c.FirstChars = "x"; // First-N is off: not checked
    EXPECT_EQ(ValidateCriteria(c), TCriteriaFault::None);
    c.MatchFirst = true;
    // Both counts are now invalid at once; the First-N fault is reported first, and the Any-N
    // fault shows after FirstChars has become valid.
    c.AnyChars = "0";
    EXPECT_EQ(ValidateCriteria(c), TCriteriaFault::FirstChars);
    c.FirstChars = "4";
    EXPECT_EQ(ValidateCriteria(c), TCriteriaFault::AnyChars);
    c.AnyChars = "";
    EXPECT_EQ(ValidateCriteria(c), TCriteriaFault::AnyChars);
    c.MatchAny = false;
    EXPECT_EQ(ValidateCriteria(c), TCriteriaFault::None);

    EXPECT_EQ(MatchTypeText(TMatchType::XMLTVInDVBViewer, c), "XMLTV name in DVBVierwer name");
    // The number in the text is taken from the criteria: FirstChars is 4 by now, and fresh
    // criteria give 5 for Any-N.
    EXPECT_EQ(MatchTypeText(TMatchType::FirstN, c), "First 4 Characters");
    EXPECT_EQ(MatchTypeText(TMatchType::AnyN, TAutoPairCriteria{}), "Any 5 Characters");
}

// Runs a session on fresh channels named as given, answering questions from a script (No when it runs out).
// Pairs come back as "xmltv index>dvbviewer index", questions as "pass:xmltv index>dvbviewer index".
struct TSessionRun {
    std::vector<std::string> Pairs;
    std::vector<std::string> Questions;
    bool Stopped = false;
};

TSessionRun RunSession(const TAutoPairCriteria& criteria, const std::vector<std::string>& xmltvNames,
                       const std::vector<std::string>& dvbvNames, std::deque<TAutoPairAnswer> answers = {})
{
    // Sized once and not resized after, because the pointers handed to the session and the index
    // arithmetic below need the elements to stay where they are.
    std::vector<TXMLTVChannel> xs(xmltvNames.size());
    std::vector<TDVBVChannel> ds(dvbvNames.size());
    std::vector<TXMLTVChannel*> xp;
    std::vector<TDVBVChannel*> dp;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        xs[i] = {"x" + std::to_string(i), xmltvNames[i]};
        xp.push_back(&xs[i]);
    }
    for (std::size_t i = 0; i < ds.size(); ++i) {
        // The running number makes the ids distinct, so channels with equal names still count as
        // different ones.
        ds[i].rEPGChannelID = TEPGChannelID::FromChannel(static_cast<std::uint16_t>(i + 1), 1, 1, 0);
        ds[i].Name = dvbvNames[i];
        dp.push_back(&ds[i]);
    }
    auto index = [](const auto& v, const auto& item) { return std::to_string(&item - v.data()); };

    TSessionRun run;
    TChannelPairList pairs;
    TAutoPairSession session(
        criteria, pairs,
        [&](const TXMLTVChannel& x, const TDVBVChannel& d, TMatchType type) {
            // Recorded before the script is consulted, so a question that gets the fallback No is
            // still listed.
            run.Questions.push_back(std::to_string(static_cast<int>(type)) + ":" + index(xs, x) + ">" + index(ds, d));
            if (answers.empty())
                return TAutoPairAnswer::No;
            const auto a = answers.front();
            answers.pop_front();
            return a;
        },
        [&](TXMLTVChannel& x, TDVBVChannel& d) {
            auto p = std::make_unique<TChannelPair>();
            p->ID = x.ID;
            p->rEPGChannelID = d.rEPGChannelID;
            // The pair goes into the list the session was given as well as into the record that
            // the tests compare.
            pairs.Add(std::move(p));
            run.Pairs.push_back(index(xs, x) + ">" + index(ds, d));
        });
    session.Run(xp, dp);
    run.Stopped = session.Stopped();
    return run;
}

using V = std::vector<std::string>;
constexpr auto Yes = TAutoPairAnswer::Yes;
constexpr auto Stop = TAutoPairAnswer::Stop;
constexpr auto Ignore = TAutoPairAnswer::Ignore;

TEST(AutoPairSession, ExactMatchesPairWithoutAQuestionAndAreNotOfferedAgain)
{
    const auto run = RunSession({}, {"Das Erste HD", "ard"}, {"ARD", "Das Erste HD"});
    EXPECT_EQ(run.Pairs, (V{"0>1", "1>0"}));
    EXPECT_TRUE(run.Questions.empty());

    TAutoPairCriteria caseSensitive;
    caseSensitive.IgnoreCase = false;
    EXPECT_TRUE(RunSession(caseSensitive, {"ard"}, {"ARD"}).Pairs.empty());
}

TEST(AutoPairSession, ContainedNameIsAskedAndPairedOnYes)
{
    const auto run = RunSession({}, {"ZDF"}, {"ZDF HD", "ZDFneo"}, {Yes});
    // ZDFneo contains ZDF too, but after the Yes the channel is paired and no second question
    // follows.
    EXPECT_EQ(run.Questions, (V{"1:0>0"}));
    EXPECT_EQ(run.Pairs, (V{"0>0"}));
}

TEST(AutoPairSession, IgnoreEndsTheChannelForThisPassOnly)
{
    TAutoPairCriteria c;
    c.MatchAny = false;
    // Pass 1 offers d0 (Ignore: d1 not offered); pass 2 does not match; nothing else runs.
    auto run = RunSession(c, {"ZDF"}, {"ZDF HD", "ZDF info"}, {Ignore});
    EXPECT_EQ(run.Questions, (V{"1:0>0"}));
    // With Any-N on, the same channels come back in pass 4.
    run = RunSession({}, {"ZDF info"}, {"ZDF infokanal", "ZDF info HD"}, {Ignore, TAutoPairAnswer::No, Yes});
    EXPECT_EQ(run.Questions, (V{"1:0>0", "4:0>0", "4:0>1"}));
    EXPECT_EQ(run.Pairs, (V{"0>1"}));
}

TEST(AutoPairSession, StopEndsTheSessionAndKeepsEarlierPairs)
{
    // Arte pairs exactly and without a question; the Stop on ZDF then keeps Phoenix from being
    // asked, although Phoenix HD contains it.
    const auto run = RunSession({}, {"Arte", "ZDF", "Phoenix"}, {"Arte", "ZDF HD", "Phoenix HD"}, {Stop});
    EXPECT_EQ(run.Pairs, (V{"0>0"}));
    EXPECT_EQ(run.Questions, (V{"1:1>1"}));
    EXPECT_TRUE(run.Stopped);
}

TEST(AutoPairSession, SharingCriteria)
{
    TAutoPairCriteria epgSharing;
    epgSharing.SearchEPGSharing = true;
    // Two XMLTV channels named Arte, one DVBViewer Arte: the second XMLTV channel is not offered it.
    EXPECT_EQ(RunSession(epgSharing, {"Arte", "Arte"}, {"Arte"}).Pairs, (V{"0>0"}));

    TAutoPairCriteria both = epgSharing;
    // Time sharing lets one DVBViewer channel take several XMLTV channels, so the second Arte gets
    // it as well.
    both.SearchTimeSharing = true;
    EXPECT_EQ(RunSession(both, {"Arte", "Arte"}, {"Arte"}).Pairs, (V{"0>0", "1>0"}));

    // An empty XMLTV name is contained in every name: with Ask 1 off and EPG sharing on it pairs with all.
    epgSharing.AskX = false;
    epgSharing.ExactMatch = false;
    EXPECT_EQ(RunSession(epgSharing, {""}, {"A", "B", "C"}).Pairs, (V{"0>0", "0>1", "0>2"}));

    // Without EPG sharing, each XMLTV channel gets one pair per pass, the first matching channel.
    TAutoPairCriteria plain;
    plain.AskX = false;
    EXPECT_EQ(RunSession(plain, {"ZDF"}, {"ZDF HD", "ZDF neo"}).Pairs, (V{"0>0"}));
}

TEST(AutoPairSession, FirstNPassRunsOnlyWhenOn)
{
    TAutoPairCriteria c;
    // Switched off because Kabel is a shared run of five characters, enough for the default Any-N
    // pass to ask about this pair.
    c.MatchAny = false;
    EXPECT_TRUE(RunSession(c, {"Kabel Eins"}, {"Kabel1"}).Questions.empty());
    c.MatchFirst = true;
    EXPECT_EQ(RunSession(c, {"Kabel Eins"}, {"Kabel1"}, {Yes}).Questions, (V{"3:0>0"}));
    c.FirstChars = "6";
    EXPECT_TRUE(RunSession(c, {"Kabel Eins"}, {"Kabel1"}).Questions.empty());
}

} // namespace
} // namespace orvex
