/*
 * Checks the way from a stamp through its zone to a day-count value and back to a canonical
 * 14-digit text. Parsing rewrites the text and sets the value together, so the tests compare both
 * after a call. Conversions made through LocalTimes are held against the plain ones, which must
 * agree exactly. The remaining tests cover zone offsets, shifts by minutes and the order of
 * canonical texts. Expected local times follow the Berlin rules, one hour ahead of UTC in winter
 * and two in summer.
 */
#include "xmltv/XMLTVTime.h"

#include <gtest/gtest.h>

#include <cmath>

#include "xmltv/StringHelpers.h"

namespace orvex {
namespace {

// Tests run with TZ=Europe/Berlin.
struct StampCase {
    const char* stamp;
    // With false the zone is neither applied nor checked, so "GMT" parses here but fails with
    // true.
    bool toLocal;
    const char* canonical; // nullptr: the stamp fails
};

TEST(XMLTVTime, ParseStampsInBerlin)
{
    // Worked case: 12:00 at -0330 is 15:30 UTC, and January in Berlin adds one hour, giving 16:30.
    // A stamp without a zone counts as UTC. Seconds may be absent and are cut to 00, so 12:34:59
    // becomes 12:34:00.
    const StampCase cases[] = {
        {"20160115120000 +0000", true, "20160115130000"},
        {"20160115120000 +0000", false, "20160115120000"},
        {"20160715120000 BST", true, "20160715130000"},
        {"20160715120000 bst", true, "20160715130000"},
        {"20160115120000", true, "20160115130000"},
        {"20160115120000 Z", true, "20160115130000"},
        {"20160115120000 z", true, "20160115130000"},
        {"20160115120000 +0100", true, "20160115120000"},
        {"20160715120000 +0200", true, "20160715120000"},
        {"20160115120000 -0330", true, "20160115163000"},
        {"20160115120000 -0030", true, "20160115133000"},
        {"20160115120000+0100", true, "20160115120000"},
        {"  20160115120000 +0100  ", true, "20160115120000"},
        {"20160115120000 GMT", true, nullptr},
        {"20160115120000 EST", true, nullptr},
        {"20160115120000 +01:00", true, nullptr},
        {"20160115120000 +5", true, nullptr},
        {"20160115120000 +2400", true, nullptr},
        {"20160115120000 +0160", true, nullptr},
        {"20160115120000 GMT", false, "20160115120000"},
        {"20160115120000 EST", false, "20160115120000"},
        {"20160115120000 +01:00", false, "20160115120000"},
        {"201601151230", false, "20160115123000"},
        {"201601151230", true, "20160115133000"},
        {"2016011512", false, nullptr},
        {"", false, nullptr},
        {"20160115123459 +0000", false, "20160115123400"},
        {"20160231120000", false, nullptr},
        {"20160431120000", false, nullptr},
        {"20161301120000", false, nullptr},
        {"20160115240000", false, nullptr},
        {"20160115126000", false, nullptr},
        {"2016011512x000", false, nullptr},
        {"20160229120000", false, "20160229120000"},
        {"20150229120000", false, nullptr},
        // Across the change to summer time: 01:30 UTC on 27 March 2016 is 03:30 CEST.
        {"20160327013000 +0000", true, "20160327033000"},
        {"20160327003000 +0000", true, "20160327013000"},
        {"20161231233000 -0100", true, "20170101013000"},
        // Zones that would move the time out of the years 1 to 9999.
        {"00010101000000 +0111", true, nullptr},
        {"99991231230000 -0200", true, nullptr},
        {"00010101000000 +0111", false, "00010101000000"},
    };
    // One object serves all cases, so later stamps meet whatever earlier ones left in it.
    LocalTimes localTimes;
    for (const auto& c : cases) {
        std::string text = c.stamp;
        DateTime value = -1;
        const bool ok = parseXMLTVTime(text, value, c.toLocal);
        std::string remembered = c.stamp;
        // Starts at the same -1 as value, so the two can also be compared after a failed parse.
        DateTime rememberedValue = -1;
        EXPECT_EQ(parseXMLTVTime(remembered, rememberedValue, c.toLocal, &localTimes), ok) << c.stamp;
        EXPECT_EQ(remembered, text) << c.stamp;
        EXPECT_EQ(rememberedValue, value) << c.stamp;
        if (!c.canonical) {
            EXPECT_FALSE(ok) << c.stamp;
            EXPECT_EQ(text, c.stamp) << "a failed stamp keeps its text";
            continue;
        }
        ASSERT_TRUE(ok) << c.stamp << " toLocal=" << c.toLocal;
        EXPECT_EQ(text, c.canonical) << c.stamp << " toLocal=" << c.toLocal;
        // Formatting the value must give the same text that parsing wrote, so text and value
        // describe one time.
        EXPECT_EQ(formatXMLTVTime(value), c.canonical);
    }
}

TEST(XMLTVTime, ValueCountsDaysSince1899)
{
    std::string text = "18991230000000";
    DateTime value = -1;
    ASSERT_TRUE(parseXMLTVTime(text, value, false));
    EXPECT_DOUBLE_EQ(value, 0.0);
    text = "20160515163800";
    ASSERT_TRUE(parseXMLTVTime(text, value, false));
    // 42505 whole days lead to 15 May 2016 and 998 of 1440 minutes make the fraction. That
    // fraction has no exact binary form, hence the tolerance, which is below a tenth of a
    // millisecond.
    EXPECT_NEAR(value, 42505 + (16 * 60 + 38) / 1440.0, 1e-9);
    EXPECT_EQ(text, "20160515163800");
}

TEST(XMLTVTime, ZoneOffsets)
{
    // Offsets are minutes east of UTC, and the sign covers the minutes too: "-0330" is -(3 * 60 +
    // 30) = -210. Blanks are dropped before reading, and text after the four digits is ignored.
    const std::pair<const char*, int> good[] = {
        {"", 0},          {" ", 0},        {"Z", 0},       {"z", 0},       {"BST", 60},     {"+0100", 60},
        {" + 01 00", 60}, {"-0330", -210}, {"-0030", -30}, {"+0545", 345}, {"+0000xyz", 0},
    };
    for (const auto& [zone, minutes] : good)
        EXPECT_EQ(xmltvZoneOffset(zone), minutes) << zone;
    // Here a bad zone throws, whereas parseXMLTVTime returns false for a stamp that carries one.
    // "+0160" fails because minutes end at 59, "+2400" because hours end at 23, and "+01" for want
    // of digits.
    for (const char* bad : {"GMT", "EST", "+01:00", "+5", "+2400", "+0160", "+01", "CEST"})
        EXPECT_THROW(xmltvZoneOffset(bad), EConvertError) << bad;
}

TEST(XMLTVTime, UTCToLocalUsesTheRuleAtTheInstant)
{
    DateTime winter = 0, summer = 0;
    ASSERT_TRUE(tryEncodeDateTime(2016, 1, 15, 12, 0, 0, winter));
    ASSERT_TRUE(tryEncodeDateTime(2016, 7, 15, 12, 0, 0, summer));
    EXPECT_EQ(formatXMLTVTime(utcToLocal(winter)), "20160115130000");
    EXPECT_EQ(formatXMLTVTime(utcToLocal(summer)), "20160715140000");
}

// Instants across both changes of 2016, each asked twice and through many slot collisions, and an instant whose
// value differs from a remembered one below the millisecond.
TEST(XMLTVTime, RememberedLocalTimesAreThoseOfTheConversion)
{
    LocalTimes localTimes;
    for (const int month : {3, 10}) {
        DateTime first = 0;
        ASSERT_TRUE(tryEncodeDateTime(2016, month, 26, 0, 0, 0, first));
        // The second round asks for the same instants again, so answers must hold whether they are
        // remembered or worked out anew.
        for (int round = 0; round < 2; ++round)
            for (int step = 0; step < 3 * 24 * 60; step += 7) {
                const DateTime utc = first + step / 1440.0;
                EXPECT_EQ(localTimes.toLocal(utc), utcToLocal(utc)) << month << " " << step;
            }
    }
    DateTime t = 0;
    // 01:00 UTC on this day is the very instant at which Berlin changes to summer time.
    ASSERT_TRUE(tryEncodeDateTime(2016, 3, 27, 1, 0, 0, t));
    // The next double above t, less than a microsecond later. Since the comparison is exact, a
    // lookup that rounded its key could hand back the result for t here.
    const DateTime nearby = std::nextafter(t, 1e9);
    EXPECT_EQ(localTimes.toLocal(t), utcToLocal(t));
    EXPECT_EQ(localTimes.toLocal(nearby), utcToLocal(nearby));
}

TEST(XMLTVTime, ShiftByMinutes)
{
    std::string text = " 20161231233000 +0100";
    DateTime value = 0;
    ASSERT_TRUE(tryEncodeDateTime(2016, 12, 31, 23, 30, 0, value));
    // A shift of 0 leaves the text untouched, even its leading blank and zone. Any other shift in
    // this test yields canonical text, as the next call shows.
    shiftXMLTVTime(text, value, 0);
    EXPECT_EQ(text, " 20161231233000 +0100");

    shiftXMLTVTime(text, value, 60);
    EXPECT_EQ(text, "20170101003000");
    // 00:30 on 1 January less 90 minutes is 23:00 on 31 December, so day, month and year all step
    // back.
    shiftXMLTVTime(text, value, -90);
    EXPECT_EQ(text, "20161231230000");
    // Many small shifts must not drift below a minute boundary.
    for (int i = 0; i < 1000; ++i)
        shiftXMLTVTime(text, value, 1);
    // The 1000 minutes forward led to 15:40 on 1 January, so the way back crosses the year
    // boundary again.
    for (int i = 0; i < 1000; ++i)
        shiftXMLTVTime(text, value, -1);
    EXPECT_EQ(text, "20161231230000");
}

TEST(XMLTVTime, CanonicalTextsSortInTimeOrder)
{
    // Neighbours differ by a minute, a day or nearly a year, and one pair passes from day 09 to
    // 10. Text order equals time order because the fields have fixed widths, are padded with zeros
    // and run from year to minute.
    const char* stamps[] = {"20160101000000", "20160101000100", "20160109235900", "20160110000000", "20161231235900"};
    for (std::size_t i = 1; i < std::size(stamps); ++i) {
        std::string a = stamps[i - 1], b = stamps[i];
        DateTime va, vb;
        // Parsing moves a and b to Berlin time, so the texts compared below are the rewritten
        // ones, each an hour later.
        ASSERT_TRUE(parseXMLTVTime(a, va, true));
        ASSERT_TRUE(parseXMLTVTime(b, vb, true));
        EXPECT_LT(a, b);
        EXPECT_LT(va, vb);
    }
}

// The canonical text of any stamp that parses is a stamp again, also for years before 1000.
TEST(XMLTVTime, CanonicalTextOfAnEarlyYearParsesAgain)
{
    // Reads as year 7, 4 February, 01:26:11. The six digits after that stand where a zone would
    // and are not read, because toLocal is false.
    std::string text = "00070204012611111111";
    DateTime value = 0, again = 0;
    ASSERT_TRUE(parseXMLTVTime(text, value, false));
    EXPECT_EQ(text, "00070204012600");
    // This works only because the year is written with four digits; without the leading zeros the
    // fields would shift.
    ASSERT_TRUE(parseXMLTVTime(text, again, false));
    EXPECT_EQ(again, value);
}

} // namespace
} // namespace orvex
