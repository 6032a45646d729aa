/*
 * Pins down the binary form of channels.dat and the values read out of its records. The tests
 * build files from a seven-byte header and records of random bytes with fixed seeds, load them
 * through Channels or wrap one record in a Channel, and compare names, ids and flags, or the saved
 * bytes with those that went in. Broken files have to end in a typed exception, damaged lengths in
 * a cut.
 */
#include "ChannelFixture.h"

#include "support/TempDir.h"
#include "tandrel/Channels.h"

#include <gtest/gtest.h>

namespace orvex::tandrel {
namespace {

using test::makeRecord;
using test::record;

TEST(Channels, HeaderOnlyFileRoundTrips)
{
    orvex::test::TempDir dir;
    const auto file = dir.write("channels.dat", test::header());
    Channels channels;
    channels.loadFromFile(file);
    EXPECT_EQ(channels.count(), 0);
    EXPECT_EQ(channels.id(), "B2C2");
    EXPECT_EQ(channels.version(), "1.5");
    channels.saveToFile(dir.path() + "out.dat");
    EXPECT_EQ(dir.read("out.dat"), test::header());
}

TEST(Channels, LoadSaveKeepsEveryByte)
{
    std::mt19937 rng(7);
    std::string data = test::header();
    for (int i = 0; i < 50; ++i)
        data += record(makeRecord(rng, {"Channel " + std::to_string(i), "TV", "Sat"}));
    Channels channels;
    channels.loadFromBuffer(data);
    ASSERT_EQ(channels.count(), 50);
    EXPECT_EQ(channels.saveToBuffer(), data);
    EXPECT_EQ(channels.getChannel(49)->name(), "Channel 49");
    EXPECT_EQ(channels.getChannel(50), nullptr);
    EXPECT_EQ(channels.getChannel(-1), nullptr);
}

TEST(Channels, DerivedValues)
{
    std::mt19937 rng(1);
    // Flags 0x89 are 0x80, 0x08 and 0x01 together, which must read as sub channel, video and
    // encrypted.
    Channel news(makeRecord(rng, {"News One", "TV", "Sat A", 1, 2, 3, 0, 0x89}));
    EXPECT_EQ(news.smallName(), "News One\\TV");
    EXPECT_EQ(news.fullName(), "News One\\TV\\Sat A");
    EXPECT_TRUE(news.isEncrypted());
    EXPECT_TRUE(news.isVideo());
    EXPECT_TRUE(news.isSubChannel());
    EXPECT_FALSE(news.isMainChannel());
    // From the lowest bits up: sid 1, tid 2 from bit 16, nid 3 from bit 32, and the tuner type
    // plus one from bit 48, so 2^48 + 3 * 2^32 + 2 * 2^16 + 1.
    EXPECT_EQ(news.epgChannelID(), 281487861743617);
    EXPECT_EQ(news.epgChannelID(), EPGChannelID::fromChannel(1, 2, 3, 0).id());

    Channel wrapped(makeRecord(rng, {"x", "", "", 1, 2, 3, 255, 0x00}));
    // The id holds the tuner type plus one in a single byte, so 255 wraps to 0.
    EXPECT_EQ(wrapped.epgChannel().bytes()[6], 0);
    EXPECT_FALSE(wrapped.isVideo());
    EXPECT_TRUE(wrapped.isMainChannel());

    wrapped.setEpgFlags(3);
    EXPECT_EQ(wrapped.rec().tunerData.epgFlags, 3);
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&wrapped.rec())[29], 3);

    // The literal is split because \xD61 would be read as one hex escape.
    Channel ansi(makeRecord(rng, {"\xD6"
                                  "1 \x96 Kultur \x80",
                                  "Radio", "\xC4"}));
    EXPECT_EQ(ansi.name(), "Ö1 – Kultur €");
    EXPECT_EQ(ansi.root(), "Ä");
}

TEST(Channels, NameExtensionsStayInsideTheirFields)
{
    std::mt19937 rng(3);
    // The name fills all 25 characters, so the rest of it has to come from the spare bytes of root
    // and category.
    ChannelRec rec = makeRecord(rng, {"ABCDEFGHIJKLMNOPQRSTUVWXY", "TV", "Astra 19.2"});
    rec.root.chars[10] = 4; // extension length right after the 10 characters
    std::memcpy(&rec.root.chars[11], " HD1", 4);
    EXPECT_EQ(Channel(rec).name(), "ABCDEFGHIJKLMNOPQRSTUVWXY HD1");
    EXPECT_EQ(Channel(rec).root(), "Astra 19.2");

    // With one character of category, the extension length is at index 1 and its text starts at
    // index 2. It follows the root's part.
    rec.category.length = 1;
    rec.category.chars[1] = 2;
    std::memcpy(&rec.category.chars[2], "xy", 2);
    EXPECT_EQ(Channel(rec).name(), "ABCDEFGHIJKLMNOPQRSTUVWXY HD1xy");

    // Roots of 24 or 25 characters carry no extension, whatever their spare bytes hold.
    for (std::size_t length : {24u, 25u}) {
        // At 24 characters one spare byte is left, enough for a length but not for text; at 25
        // there is not even that.
        ChannelRec full = makeRecord(rng, {"N", "", std::string(length, 'r')});
        full.category.chars[0] = 0;
        if (length == 24)
            full.root.chars[24] = 9;
        EXPECT_EQ(Channel(full).name(), "N");
    }

    // Damaged lengths are cut at the field's end.
    ChannelRec damaged = makeRecord(rng, {"N", "", "R"});
    damaged.category.chars[0] = 0;
    // One character and the length byte leave 23 of the 25 bytes, so 200 is cut to 23.
    damaged.root.chars[1] = 200;
    const std::string rest(reinterpret_cast<const char*>(&damaged.root.chars[2]), 23);
    EXPECT_EQ(Channel(damaged).name(), decodeCodePage("N" + rest));
    // 255 is cut to the field's 25 characters, and a root length of 240 leaves no spare bytes for
    // an extension.
    damaged.channelName.length = 255;
    damaged.root.length = 240;
    const std::string chars(reinterpret_cast<const char*>(damaged.channelName.chars), 25);
    EXPECT_EQ(Channel(damaged).name(), decodeCodePage(chars));
}

TEST(Channels, BrokenFilesAreRefused)
{
    std::mt19937 rng(5);
    Channels channels;
    const std::string wrongID = test::header("B2C3") + record(makeRecord(rng, {"A", "", ""}));
    try {
        channels.loadFromBuffer(wrongID);
        FAIL();
    } catch (const EWrongFileID& e) {
        EXPECT_STREQ(e.what(), "Wrong File ID: B2C3, correct is: B2C2");
    }
    EXPECT_EQ(channels.count(), 0);

    const std::string truncated =
        test::header() + record(makeRecord(rng, {"A", "", ""})) + record(makeRecord(rng, {"B", "", ""})).substr(0, 100);
    EXPECT_THROW(channels.loadFromBuffer(truncated), EReadError);
    // The complete record in front of the broken one stays loaded.
    EXPECT_EQ(channels.count(), 1);

    EXPECT_THROW(channels.loadFromBuffer("\x04"
                                         "B2"),
                 EReadError);
    EXPECT_THROW(channels.loadFromFile("/nonexistent/channels.dat"), EReadError);
}

} // namespace
} // namespace orvex::tandrel
