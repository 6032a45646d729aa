#include "pairing/ChannelLists.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvex {
namespace {

TEST(EPGChannelID, PacksLittleEndianWithTunerTypePlusOne)
{
    const auto id = TEPGChannelID::FromChannel(1, 2, 3, 0);
    EXPECT_EQ(id.Bytes(), (std::array<std::uint8_t, 8>{1, 0, 2, 0, 3, 0, 1, 0}));
    EXPECT_EQ(id.ID(), 281487861743617);
    EXPECT_EQ(id.Lo(), 2u * 65536 + 1);
    EXPECT_EQ(id.Hi(), 1u * 65536 + 3);
    EXPECT_EQ(EPGChannelIDText(id), " [3-2-1-0]");
    EXPECT_EQ(TEPGChannelID::FromID(id.ID()), id);

    const auto wrapped = TEPGChannelID::FromChannel(0xFFFF, 0xFFFF, 0xFFFF, 255);
    EXPECT_EQ(wrapped.TunerType, 0);
    EXPECT_GE(wrapped.ID(), 0);
    EXPECT_EQ(EPGChannelIDText(wrapped), " [65535-65535-65535--1]");

    // An id read from a file keeps byte 7, so it differs from the channel's id with byte 7 zero.
    EXPECT_NE(TEPGChannelID::FromID(id.ID() | (std::int64_t{1} << 56)), id);
}

// A date-time on 2024-03-01 at hh:mm:ss.
double At(int hh, int mm, int ss = 0)
{
    return 45352.0 + (hh * 3600 + mm * 60 + ss) / 86400.0;
}

TEST(IsOutsideTimeWindow, DailyWindowTable)
{
    struct TCase {
        int from, to;
        double start, stop;
        bool outside;
        const char* what;
    };
    const TCase cases[] = {
        {1320, 360, At(23, 0), At(0, 30) + 1, false, "22-06: over midnight inside"},
        {1320, 360, At(5, 0), At(6, 0), false, "22-06: ends at the window end"},
        {1320, 360, At(22, 0), At(23, 0), false, "22-06: starts at the window start"},
        {1320, 360, At(6, 0), At(7, 0), true, "22-06: starts in the gap"},
        {1320, 360, At(21, 30), At(22, 30), true, "22-06: starts in the gap before the window"},
        {1320, 360, At(4, 0), At(23, 30), false, "22-06: neither end in the gap"},
        {1320, 360, At(23, 0), At(7, 0) + 1, true, "22-06: over midnight, ends after the window"},
        {360, 1080, At(17, 0), At(18, 0), false, "06-18: ends at the window end"},
        {360, 1080, At(17, 30), At(18, 30), true, "06-18: ends after the window"},
        {360, 1080, At(23, 0), At(1, 0) + 1, true, "06-18: over midnight"},
        {360, 1080, At(17, 59, 59), At(18, 0), false, "06-18: 17:59:59 is minute 1079"},
        {360, 1079, At(17, 0), At(17, 59, 59), false, "06-17:59: stop 17:59:59 is minute 1079"},
        {0, 0, At(0, 0), At(0, 0) + 1, false, "00-00: midnight to midnight"},
        {0, 0, At(0, 0), At(0, 30), true, "00-00: anything else"},
        {-1, 600, At(23, 0), At(1, 0) + 1, false, "no window"},
        {-1, -1, At(6, 0), At(7, 0), false, "no window, no end"},
    };
    for (const auto& c : cases) {
        TChannelPair pair;
        pair.tsFrom = c.from;
        pair.tsTo = c.to;
        EXPECT_EQ(IsOutsideTimeWindow(pair, c.start, c.stop), c.outside) << c.what;
    }
}

TDVBVChannel Dvbv(std::uint16_t sid, const std::string& name = "")
{
    TDVBVChannel c;
    c.rEPGChannelID = TEPGChannelID::FromChannel(sid, 1, 1, 1);
    c.Name = name;
    return c;
}

TXMLTVChannel Xmltv(const std::string& id)
{
    return TXMLTVChannel{id, ""};
}

class ChannelListsTest : public ::testing::Test {
protected:
    TChannelLists Lists;
};

TEST_F(ChannelListsTest, PairsKeepOrderAndSharingIsCounted)
{
    const auto d1 = Dvbv(1), d2 = Dvbv(2), d3 = Dvbv(3);
    const auto x1 = Xmltv("chan1"), x2 = Xmltv("CHAN1"), x3 = Xmltv("");
    ASSERT_TRUE(AddChannelPair(Lists.Pairs, d1, x1));
    ASSERT_TRUE(AddChannelPair(Lists.Pairs, d2, x1));
    ASSERT_TRUE(AddChannelPair(Lists.Pairs, d1, x2));
    ASSERT_TRUE(AddChannelPair(Lists.Pairs, d3, x3));

    const TChannelPair* p = Lists.Pairs[0];
    EXPECT_EQ(p->tsFrom, -1);
    EXPECT_EQ(p->tsTo, -1);
    EXPECT_EQ(p->tsAdjust, 0);

    EXPECT_EQ(Lists.Pairs.IndexOf(d1.rEPGChannelID, "chan1"), 0);
    EXPECT_EQ(Lists.Pairs.IndexOf(d2.rEPGChannelID, "chan1"), 1);
    EXPECT_EQ(Lists.Pairs.IndexOf(d1.rEPGChannelID, "CHAN1"), 2);
    EXPECT_EQ(Lists.Pairs.IndexOf(d3.rEPGChannelID, "chan1"), -1);
    EXPECT_EQ(Lists.Pairs.IndexOf(d3.rEPGChannelID, ""), 3);

    EXPECT_EQ(Lists.Pairs.PairCountOfXMLTVID(x1.ID), 2); // EPG shared
    EXPECT_EQ(Lists.Pairs.PairCountOfXMLTVID(x2.ID), 1);
    EXPECT_EQ(Lists.Pairs.PairCountOfEPGChannelID(d1.rEPGChannelID), 2); // time shared
    EXPECT_EQ(Lists.Pairs.PairCountOfEPGChannelID(d2.rEPGChannelID), 1);
    EXPECT_EQ(Lists.Pairs.PairCountOfXMLTVID(x3.ID), 1);
    EXPECT_EQ(Lists.Pairs.PairCountOfXMLTVID("Chan1"), 0);

    RemoveChannelPair(Lists.Pairs, d1, x1);
    RemoveChannelPair(Lists.Pairs, d3, x1); // no such pair: nothing happens
    ASSERT_EQ(Lists.Pairs.Count(), 3);
    EXPECT_EQ(Lists.Pairs.IndexOf(d2.rEPGChannelID, "chan1"), 0);
    EXPECT_EQ(Lists.Pairs.PairCountOfXMLTVID(x1.ID), 1);
    EXPECT_EQ(Lists.Pairs.PairCountOfEPGChannelID(d1.rEPGChannelID), 1);
}

TEST_F(ChannelListsTest, NextPairOfWalksPairsOfOneIdInListOrder)
{
    for (std::uint16_t sid : std::initializer_list<std::uint16_t>{1, 2, 3, 4, 5})
        AddChannelPair(Lists.Pairs, Dvbv(sid), Xmltv(sid % 2 ? "a" : "b"));

    std::vector<std::uint16_t> seen;
    int index = 0;
    while (const TChannelPair* p = Lists.Pairs.NextPairOf("a", index))
        seen.push_back(p->rEPGChannelID.SID);
    EXPECT_EQ(seen, (std::vector<std::uint16_t>{1, 3, 5}));
    EXPECT_EQ(index, 5);

    index = 3;
    EXPECT_EQ(Lists.Pairs.NextPairOf("b", index)->rEPGChannelID.SID, 4);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(Lists.Pairs.NextPairOf("b", index), nullptr);
    EXPECT_EQ(index, 4);

    Lists.Pairs.Delete(0); // the index follows removals
    index = 0;
    EXPECT_EQ(Lists.Pairs.NextPairOf("a", index)->rEPGChannelID.SID, 3);
    EXPECT_EQ(index, 2);
}

TEST_F(ChannelListsTest, ChannelFindersReturnTheFirstMatch)
{
    Lists.XMLTVChannels.Add(std::make_unique<TXMLTVChannel>(TXMLTVChannel{"x", "first"}));
    EXPECT_EQ(Lists.XMLTVChannels.Find("x")->DisplayName, "first");
    Lists.XMLTVChannels.Add(std::make_unique<TXMLTVChannel>(TXMLTVChannel{"x", "second"}));
    EXPECT_EQ(Lists.XMLTVChannels.Find("x")->DisplayName, "first");
    EXPECT_EQ(Lists.XMLTVChannels.Find("X"), nullptr);

    Lists.DVBVChannels.Add(std::make_unique<TDVBVChannel>(Dvbv(7, "Seven")));
    Lists.DVBVChannels.Add(std::make_unique<TDVBVChannel>(Dvbv(8, "Eight")));
    EXPECT_EQ(Lists.DVBVChannels.Find(Dvbv(8).rEPGChannelID)->Name, "Eight");
    Lists.DVBVChannels.Delete(0);
    EXPECT_EQ(Lists.DVBVChannels.Find(Dvbv(7).rEPGChannelID), nullptr);
    EXPECT_EQ(Lists.DVBVChannels.Find(Dvbv(8).rEPGChannelID)->Name, "Eight");

    Lists.Clear();
    EXPECT_TRUE(Lists.XMLTVChannels.Empty());
    EXPECT_TRUE(Lists.DVBVChannels.Empty());
    EXPECT_EQ(Lists.XMLTVChannels.Find("x"), nullptr);
}

} // namespace
} // namespace orvex
