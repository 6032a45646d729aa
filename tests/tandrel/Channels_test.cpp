/*
 * Checks the channels.dat reader and writer and the values derived from one record. Records are
 * built with random filler from fixed seeds, so a byte that is dropped or moved shows up, and
 * shows up the same way in each run. The tests go from whole-file round trips to single records,
 * then to damaged lengths and files that must be refused.
 */
#include "ChannelFixture.h"

#include "support/TempDir.h"
#include "tandrel/Channels.h"

#include <gtest/gtest.h>

namespace orvex::tandrel {
namespace {

using test::MakeRecord;
using test::Record;
using test::TWantedRecord;

TEST(Channels, HeaderOnlyFileRoundTrips)
{
    orvex::test::TTempDir dir;
    const auto file = dir.Write("channels.dat", test::Header());
    TChannels channels;
    channels.LoadFromFile(file);
    EXPECT_EQ(channels.Count(), 0);
    EXPECT_EQ(channels.ID(), "B2C2");
    // The header is seven bytes: a length of 4, the four ID characters, then the bytes 1 and 5,
    // which read as "1.5".
    EXPECT_EQ(channels.Version(), "1.5");
    channels.SaveToFile(dir.Path() + "out.dat");
    EXPECT_EQ(dir.Read("out.dat"), test::Header());
}

TEST(Channels, LoadSaveKeepsEveryByte)
{
    std::mt19937 rng(7);
    std::string data = test::Header();
    for (int i = 0; i < 50; ++i)
        data += Record(MakeRecord(rng, {"Channel " + std::to_string(i), "TV", "Sat"}));
    TChannels channels;
    channels.LoadFromBuffer(data);
    ASSERT_EQ(channels.Count(), 50);
    EXPECT_EQ(channels.SaveToBuffer(), data);
    EXPECT_EQ(channels.GetChannel(49)->Name(), "Channel 49");
    // Indexes just outside 0 to 49 give a null pointer, not an exception.
    EXPECT_EQ(channels.GetChannel(50), nullptr);
    EXPECT_EQ(channels.GetChannel(-1), nullptr);
}

TEST(Channels, DerivedValues)
{
    std::mt19937 rng(1);
    // The flags 0x89 combine 0x80, 0x08 and 0x01, which show up below as sub channel, video and
    // encrypted.
    TChannel news(MakeRecord(rng, {"News One", "TV", "Sat A", 1, 2, 3, 0, 0x89}));
    EXPECT_EQ(news.SmallName(), "News One\\TV");
    EXPECT_EQ(news.FullName(), "News One\\TV\\Sat A");
    EXPECT_TRUE(news.IsEncrypted());
    EXPECT_TRUE(news.IsVideo());
    EXPECT_TRUE(news.IsSubChannel());
    EXPECT_FALSE(news.IsMainChannel());
    // The id packs its parts as 1 << 48 | 3 << 32 | 2 << 16 | 1: tuner type plus one, NID, TID,
    // SID. Tuner type 0 thus gives the 1 on top.
    EXPECT_EQ(news.EPGChannelID(), 281487861743617);
    EXPECT_EQ(news.EPGChannelID(), TEPGChannelID::FromChannel(1, 2, 3, 0).ID());

    // Tuner type 255 plus one wraps to 0 within its byte.
    TChannel wrapped(MakeRecord(rng, {"x", "", "", 1, 2, 3, 255, 0x00}));
    EXPECT_EQ(wrapped.EPGChannel().Bytes()[6], 0);
    EXPECT_FALSE(wrapped.IsVideo());
    EXPECT_TRUE(wrapped.IsMainChannel());

    wrapped.SetEpgFlags(3);
    EXPECT_EQ(wrapped.Rec().TunerData.EPGFlags, 3);
    // Pins the flags to byte 29 of the record, the place where they lie in the file.
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&wrapped.Rec())[29], 3);

    // The literal is split after \xD6 because the hex escape would otherwise swallow the digit 1.
    // The bytes are Windows-1252 and come out as UTF-8.
    TChannel ansi(MakeRecord(rng, {"\xD6"
                                   "1 \x96 Kultur \x80",
                                   "Radio", "\xC4"}));
    EXPECT_EQ(ansi.Name(), "Ö1 – Kultur €");
    EXPECT_EQ(ansi.Root(), "Ä");
}

TEST(Channels, NameExtensionsStayInsideTheirFields)
{
    std::mt19937 rng(3);
    // The name fills all 25 characters, so the rest of a longer name has to go into the spare
    // bytes of the other two fields.
    TChannelRec rec = MakeRecord(rng, {"ABCDEFGHIJKLMNOPQRSTUVWXY", "TV", "Astra 19.2"});
    rec.Root.Chars[10] = 4; // extension length right after the 10 characters
    std::memcpy(&rec.Root.Chars[11], " HD1", 4);
    EXPECT_EQ(TChannel(rec).Name(), "ABCDEFGHIJKLMNOPQRSTUVWXY HD1");
    EXPECT_EQ(TChannel(rec).Root(), "Astra 19.2");

    // A one-letter category leaves its length byte at index 1 and the text from index 2. The
    // root's extension is joined first, the category's after it.
    rec.Category.Length = 1;
    rec.Category.Chars[1] = 2;
    std::memcpy(&rec.Category.Chars[2], "xy", 2);
    EXPECT_EQ(TChannel(rec).Name(), "ABCDEFGHIJKLMNOPQRSTUVWXY HD1xy");

    // Roots of 24 or 25 characters carry no extension, whatever their spare bytes hold.
    for (std::size_t length : {24u, 25u}) {
        TChannelRec full = MakeRecord(rng, {"N", "", std::string(length, 'r')});
        full.Category.Chars[0] = 0;
        // With 24 characters the last byte could be taken for a length of 9, but no text can
        // follow it.
        if (length == 24)
            full.Root.Chars[24] = 9;
        EXPECT_EQ(TChannel(full).Name(), "N");
    }

    // Damaged lengths are cut at the field's end.
    TChannelRec damaged = MakeRecord(rng, {"N", "", "R"});
    damaged.Category.Chars[0] = 0;
    damaged.Root.Chars[1] = 200;
    // The length 200 at index 1 leaves only the indexes 2 to 24, so 23 bytes are taken.
    const std::string rest(reinterpret_cast<const char*>(&damaged.Root.Chars[2]), 23);
    EXPECT_EQ(TChannel(damaged).Name(), DecodeCodePage("N" + rest));
    // Both lengths exceed 25 and count as 25. The root is then full and has no room for an
    // extension, so only the name's own characters remain.
    damaged.ChannelName.Length = 255;
    damaged.Root.Length = 240;
    const std::string chars(reinterpret_cast<const char*>(damaged.ChannelName.Chars), 25);
    EXPECT_EQ(TChannel(damaged).Name(), DecodeCodePage(chars));
}

TEST(Channels, BrokenFilesAreRefused)
{
    std::mt19937 rng(5);
    TChannels channels;
    const std::string wrongID = test::Header("B2C3") + Record(MakeRecord(rng, {"A", "", ""}));
    try {
        channels.LoadFromBuffer(wrongID);
        FAIL();
    } catch (const EWrongFileID& e) {
        EXPECT_STREQ(e.what(), "Wrong File ID: B2C3, correct is: B2C2");
    }
    EXPECT_EQ(channels.Count(), 0);

    const std::string truncated =
        test::Header() + Record(MakeRecord(rng, {"A", "", ""})) + Record(MakeRecord(rng, {"B", "", ""})).substr(0, 100);
    EXPECT_THROW(channels.LoadFromBuffer(truncated), EReadError);
    // The complete first record stays in the list although the second, with 100 of its 132 bytes,
    // makes the load throw.
    EXPECT_EQ(channels.Count(), 1);

    // The length byte promises four characters and two follow. The literal is split so that B2 is
    // not read as part of the hex escape.
    EXPECT_THROW(channels.LoadFromBuffer("\x04"
                                         "B2"),
                 EReadError);
    EXPECT_THROW(channels.LoadFromFile("/nonexistent/channels.dat"), EReadError);
}

} // namespace
} // namespace orvex::tandrel
