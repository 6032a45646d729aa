/*
 * Checks the packed channel id, the daily time window of a pair, and the lists of pairs and
 * channels. A pair joins an XMLTV id, compared with case, to a packed DVBViewer id, and the list
 * can be searched and counted by either. Several tests change a list between lookups, because
 * positions and search results must follow each add and remove. The small helpers build channels
 * that differ only in the part a test cares about.
 */
#include "pairing/ChannelLists.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvex {
namespace {

TEST(epgChannelID, PacksLittleEndianWithTunerTypePlusOne)
{
    // Three 16-bit numbers come first, low byte first, then the tuner type plus one in byte 6 and
    // zero in byte 7. Here that is 1 + 2 * 65536 + 3 * 2^32 + 1 * 2^48 = 281487861743617.
    const auto id = EPGChannelID::fromChannel(1, 2, 3, 0);
    EXPECT_EQ(id.bytes(), (std::array<std::uint8_t, 8>{1, 0, 2, 0, 3, 0, 1, 0}));
    EXPECT_EQ(id.id(), 281487861743617);
    EXPECT_EQ(id.lo(), 2u * 65536 + 1);
    EXPECT_EQ(id.hi(), 1u * 65536 + 3);
    // The text lists the numbers in reverse order and takes the one off the tuner type again.
    EXPECT_EQ(epgChannelIDText(id), " [3-2-1-0]");
    EXPECT_EQ(EPGChannelID::fromID(id.id()), id);

    // Tuner type 255 plus one wraps to 0 within its byte. Byte 7 is still zero, so the id does not
    // turn negative, and the text shows 0 - 1 = -1.
    const auto wrapped = EPGChannelID::fromChannel(0xFFFF, 0xFFFF, 0xFFFF, 255);
    EXPECT_EQ(wrapped.m_tunerType, 0);
    EXPECT_GE(wrapped.id(), 0);
    EXPECT_EQ(epgChannelIDText(wrapped), " [65535-65535-65535--1]");

    // An id read from a file keeps byte 7, so it differs from the channel's id with byte 7 zero.
    EXPECT_NE(EPGChannelID::fromID(id.id() | (std::int64_t{1} << 56)), id);
}

// A date-time on 2024-03-01 at hh:mm:ss.
double at(int hh, int mm, int ss = 0)
{
    // The whole part is the day and the fraction the time of day, so 06:00 adds 0.25. Adding 1 to
    // a result gives the same clock time on the next day.
    return 45352.0 + (hh * 3600 + mm * 60 + ss) / 86400.0;
}

TEST(isOutsideTimeWindow, DailyWindowTable)
{
    // from and to are minutes after midnight: 1320 is 22:00 and 360 is 06:00. A from of -1 means
    // no window, even when to is set.
    struct Case {
        int from, to;
        double start, stop;
        bool outside;
        const char* what;
    };
    // A programme may stop exactly at the window's end but not start there. In a window over
    // midnight only the two ends of the programme are tested against the gap, so 04:00 to 23:30
    // counts as inside 22-06. Seconds are cut off, not rounded: 17:59:59 is minute 1079, and
    // rounding it to 1080 would put the stop outside a window ending at 1079.
    const Case cases[] = {
        {1320, 360, at(23, 0), at(0, 30) + 1, false, "22-06: over midnight inside"},
        {1320, 360, at(5, 0), at(6, 0), false, "22-06: ends at the window end"},
        {1320, 360, at(22, 0), at(23, 0), false, "22-06: starts at the window start"},
        {1320, 360, at(6, 0), at(7, 0), true, "22-06: starts in the gap"},
        {1320, 360, at(21, 30), at(22, 30), true, "22-06: starts in the gap before the window"},
        {1320, 360, at(4, 0), at(23, 30), false, "22-06: neither end in the gap"},
        {1320, 360, at(23, 0), at(7, 0) + 1, true, "22-06: over midnight, ends after the window"},
        {360, 1080, at(17, 0), at(18, 0), false, "06-18: ends at the window end"},
        {360, 1080, at(17, 30), at(18, 30), true, "06-18: ends after the window"},
        {360, 1080, at(23, 0), at(1, 0) + 1, true, "06-18: over midnight"},
        {360, 1080, at(17, 59, 59), at(18, 0), false, "06-18: 17:59:59 is minute 1079"},
        {360, 1079, at(17, 0), at(17, 59, 59), false, "06-17:59: stop 17:59:59 is minute 1079"},
        {0, 0, at(0, 0), at(0, 0) + 1, false, "00-00: midnight to midnight"},
        {0, 0, at(0, 0), at(0, 30), true, "00-00: anything else"},
        {-1, 600, at(23, 0), at(1, 0) + 1, false, "no window"},
        {-1, -1, at(6, 0), at(7, 0), false, "no window, no end"},
    };
    for (const auto& c : cases) {
        ChannelPair pair;
        pair.tsFrom = c.from;
        pair.tsTo = c.to;
        EXPECT_EQ(isOutsideTimeWindow(pair, c.start, c.stop), c.outside) << c.what;
    }
}

// Only sid varies, so two of these channels have equal ids exactly when their sid is equal.
DVBVChannel dvbv(std::uint16_t sid, const std::string& name = "")
{
    DVBVChannel c;
    c.rEPGChannelID = EPGChannelID::fromChannel(sid, 1, 1, 1);
    c.name = name;
    return c;
}

XMLTVChannel xmltv(const std::string& id)
{
    return XMLTVChannel{id, ""};
}

class ChannelListsTest : public ::testing::Test {
protected:
    ChannelLists m_lists;
};

TEST_F(ChannelListsTest, PairsKeepOrderAndSharingIsCounted)
{
    const auto d1 = dvbv(1), d2 = dvbv(2), d3 = dvbv(3);
    // Two ids that differ only in case are two channels, and an empty id can be paired like any
    // other.
    const auto x1 = xmltv("chan1"), x2 = xmltv("CHAN1"), x3 = xmltv("");
    // These are ASSERTs because everything below relies on the positions: d1 with chan1, d2 with
    // chan1, d1 with CHAN1, d3 with the empty id.
    ASSERT_TRUE(addChannelPair(m_lists.m_pairs, d1, x1));
    ASSERT_TRUE(addChannelPair(m_lists.m_pairs, d2, x1));
    ASSERT_TRUE(addChannelPair(m_lists.m_pairs, d1, x2));
    ASSERT_TRUE(addChannelPair(m_lists.m_pairs, d3, x3));

    const ChannelPair* p = m_lists.m_pairs[0];
    // A from of -1 switches the time window off, so a new pair restricts nothing until a window is
    // set.
    EXPECT_EQ(p->tsFrom, -1);
    EXPECT_EQ(p->tsTo, -1);
    EXPECT_EQ(p->tsAdjust, 0);

    EXPECT_EQ(m_lists.m_pairs.indexOf(d1.rEPGChannelID, "chan1"), 0);
    EXPECT_EQ(m_lists.m_pairs.indexOf(d2.rEPGChannelID, "chan1"), 1);
    EXPECT_EQ(m_lists.m_pairs.indexOf(d1.rEPGChannelID, "CHAN1"), 2);
    // Both halves must belong to the same pair: d3 and chan1 each occur in the list, but not
    // together.
    EXPECT_EQ(m_lists.m_pairs.indexOf(d3.rEPGChannelID, "chan1"), -1);
    EXPECT_EQ(m_lists.m_pairs.indexOf(d3.rEPGChannelID, ""), 3);

    EXPECT_EQ(m_lists.m_pairs.pairCountOfXMLTVID(x1.id), 2); // EPG shared
    EXPECT_EQ(m_lists.m_pairs.pairCountOfXMLTVID(x2.id), 1);
    EXPECT_EQ(m_lists.m_pairs.pairCountOfEPGChannelID(d1.rEPGChannelID), 2); // time shared
    EXPECT_EQ(m_lists.m_pairs.pairCountOfEPGChannelID(d2.rEPGChannelID), 1);
    EXPECT_EQ(m_lists.m_pairs.pairCountOfXMLTVID(x3.id), 1);
    EXPECT_EQ(m_lists.m_pairs.pairCountOfXMLTVID("Chan1"), 0);

    removeChannelPair(m_lists.m_pairs, d1, x1);
    removeChannelPair(m_lists.m_pairs, d3, x1); // no such pair: nothing happens
    // One of the two removals hit, leaving three pairs. The pair of d2 and chan1 moves up from
    // position 1 to 0, so positions kept from before a removal are stale.
    ASSERT_EQ(m_lists.m_pairs.count(), 3);
    EXPECT_EQ(m_lists.m_pairs.indexOf(d2.rEPGChannelID, "chan1"), 0);
    EXPECT_EQ(m_lists.m_pairs.pairCountOfXMLTVID(x1.id), 1);
    EXPECT_EQ(m_lists.m_pairs.pairCountOfEPGChannelID(d1.rEPGChannelID), 1);
}

TEST_F(ChannelListsTest, NextPairOfWalksPairsOfOneIdInListOrder)
{
    // Odd numbers get "a" and even ones "b", so the list reads a, b, a, b, a at positions 0 to 4.
    for (std::uint16_t sid : std::initializer_list<std::uint16_t>{1, 2, 3, 4, 5})
        addChannelPair(m_lists.m_pairs, dvbv(sid), xmltv(sid % 2 ? "a" : "b"));

    std::vector<std::uint16_t> seen;
    // index is both input and output: the search starts at it, and a hit leaves it one past the
    // pair found. The last "a" is at position 4, hence 5 at the end.
    int index = 0;
    while (const ChannelPair* p = m_lists.m_pairs.nextPairOf("a", index))
        seen.push_back(p->rEPGChannelID.m_sid);
    EXPECT_EQ(seen, (std::vector<std::uint16_t>{1, 3, 5}));
    EXPECT_EQ(index, 5);

    index = 3;
    EXPECT_EQ(m_lists.m_pairs.nextPairOf("b", index)->rEPGChannelID.m_sid, 4);
    EXPECT_EQ(index, 4);
    // A search without a hit returns null and leaves index where it was.
    EXPECT_EQ(m_lists.m_pairs.nextPairOf("b", index), nullptr);
    EXPECT_EQ(index, 4);

    m_lists.m_pairs.remove(0); // the index follows removals
    index = 0;
    // With the first pair gone the list reads b, a, b, a. The first "a" is now sid 3 at position
    // 1, which leaves index at 2.
    EXPECT_EQ(m_lists.m_pairs.nextPairOf("a", index)->rEPGChannelID.m_sid, 3);
    EXPECT_EQ(index, 2);
}

TEST_F(ChannelListsTest, ChannelFindersReturnTheFirstMatch)
{
    m_lists.m_xmltvChannels.add(std::make_unique<XMLTVChannel>(XMLTVChannel{"x", "first"}));
    EXPECT_EQ(m_lists.m_xmltvChannels.find("x")->displayName, "first");
    // The list accepts a second channel with the same id. The lookup before this add must not make
    // the later one return the newcomer.
    m_lists.m_xmltvChannels.add(std::make_unique<XMLTVChannel>(XMLTVChannel{"x", "second"}));
    EXPECT_EQ(m_lists.m_xmltvChannels.find("x")->displayName, "first");
    EXPECT_EQ(m_lists.m_xmltvChannels.find("X"), nullptr);

    m_lists.m_dvbvChannels.add(std::make_unique<DVBVChannel>(dvbv(7, "Seven")));
    m_lists.m_dvbvChannels.add(std::make_unique<DVBVChannel>(dvbv(8, "Eight")));
    EXPECT_EQ(m_lists.m_dvbvChannels.find(dvbv(8).rEPGChannelID)->name, "Eight");
    m_lists.m_dvbvChannels.remove(0);
    EXPECT_EQ(m_lists.m_dvbvChannels.find(dvbv(7).rEPGChannelID), nullptr);
    // Eight has moved from position 1 to 0; finding it again by id shows that the lookup follows
    // the shift.
    EXPECT_EQ(m_lists.m_dvbvChannels.find(dvbv(8).rEPGChannelID)->name, "Eight");

    m_lists.clear();
    EXPECT_TRUE(m_lists.m_xmltvChannels.empty());
    EXPECT_TRUE(m_lists.m_dvbvChannels.empty());
    // The id was found before the clear, so this also checks that no earlier result survives it.
    EXPECT_EQ(m_lists.m_xmltvChannels.find("x"), nullptr);
}

} // namespace
} // namespace orvex
