/*
 * Tests TStrStrings, a store of named sections holding Name=Value lines, in memory and as an XML
 * file, and the on-screen texts loaded into such a store. Values are held as text, and the typed
 * getters parse them on the way out, giving the caller's default for what cannot be parsed. The
 * integer list getter throws instead. LoadOSDLanguage fills the store shared through OSDStrings(),
 * whereas the other tests use stores of their own.
 */
#include <gtest/gtest.h>

#include "core/OSDStrings.h"
#include "core/StrStrings.h"
#include "support/TempDir.h"

namespace orvex {
namespace {

// While AllowEmptyValues is false, adding an empty value deletes the entry; when it is true, the
// entry is kept, here at index 0. GetValue returns the default for a kept empty entry as well, so
// NameExists is what tells empty from missing.
TEST(StrStrings, EmptyValueRemovesOrKeepsEntryByAllowEmptyValues)
{
    TStrStrings store;
    store.AddStrValue("OSD", "Success!", "Erfolg");
    store.AddStrValue("OSD", "Success!", "");
    EXPECT_EQ(store.NameExists("OSD", "Success!"), -1);

    store.AllowEmptyValues = true;
    store.AddStrValue("OSD", "Success!", "");
    EXPECT_EQ(store.NameExists("OSD", "Success!"), 0);
    EXPECT_EQ(store.GetValue("OSD", "Success!", "default"), "default");
    EXPECT_EQ(store.GetValue("OSD", "Missing", "default"), "default");
}

TEST(StrStrings, LookupsIgnoreCaseAndFirstMatchWins)
{
    TStrStrings store;
    store.SetSection("osd", {"Name=first", "NAME=second"});
    EXPECT_EQ(store.GetStrValue("OSD", "name"), "first");
    EXPECT_TRUE(store.SectionExists("Osd"));
    // Unknown names and an index out of range give 0 or an empty string, but erasing an unknown
    // section throws.
    EXPECT_EQ(store.StringCount("unknown"), 0);
    EXPECT_EQ(store.GetSectionName(5), "");
    EXPECT_THROW(store.EraseSection("unknown"), std::exception);
}

TEST(StrStrings, TypedValues)
{
    TStrStrings store;
    store.SetValue("S", "B", true);
    store.SetValue("S", "I", std::int64_t{-1234567890123});
    store.AddStrValue("S", "Bad", "12x");
    EXPECT_EQ(store.GetStrValue("S", "B"), "1");
    EXPECT_TRUE(store.GetValue("S", "B", false));
    EXPECT_EQ(store.GetValue("S", "I", std::int64_t{0}), -1234567890123);
    // The whole text must be a number: 12x is not read as 12, so the default comes back.
    EXPECT_EQ(store.GetValue("S", "Bad", 7), 7);
    EXPECT_TRUE(store.GetValue("S", "Bad", true));
}

TEST(StrStrings, IntArrays)
{
    TStrStrings store;
    store.AddStrValue("S", "Spaced", " 3 , 4");
    store.AddStrValue("S", "Broken", "3,x");
    store.AddStrValue("S", "Gap", "1,,2");
    store.AddStrValue("S", "Blank", "   ");
    std::vector<std::int32_t> ints;
    store.GetIntValues("S", "Spaced", ints);
    EXPECT_EQ(ints, (std::vector<std::int32_t>{3, 4}));
    EXPECT_THROW(store.GetIntValues("S", "Broken", ints), std::exception);
    EXPECT_THROW(store.GetIntValues("S", "Gap", ints), std::exception);
    // Blank text is a valid empty list and clears the output, unlike the gap in 1,,2, which
    // throws.
    store.GetIntValues("S", "Blank", ints);
    EXPECT_TRUE(ints.empty());

    store.SetIntValues("S", "Words", std::vector<std::uint16_t>{1, 65535});
    EXPECT_EQ(store.GetStrValue("S", "Words"), "1,65535");
    // An empty list writes nothing, so the earlier 1,65535 remains.
    store.SetIntValues("S", "Words", std::vector<std::uint16_t>{});
    EXPECT_EQ(store.GetStrValue("S", "Words"), "1,65535");
    std::vector<std::uint8_t> bytes;
    store.AddStrValue("S", "Wide", "257");
    // 257 does not fit into eight bits and wraps to 257 - 256 = 1 without an error.
    store.GetIntValues("S", "Wide", bytes);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1}));
}

TEST(StrStrings, XmlRoundTripKeepsOrderAndSpecialCharacters)
{
    test::TTempDir dir;
    TStrStrings store;
    store.AllowEmptyValues = true;
    store.AddStrValue("B", "formula", "a=b & c<d \"q\"");
    store.AddStrValue("B", "blank", " ");
    store.AddStrValue("A", "empty", "");
    store.AddStrValue("A", "x", "1");
    store.SaveToXMLFile(dir.Path() + "s.xml");
    const std::string xml = dir.Read("s.xml");
    EXPECT_NE(xml.find("encoding=\"UTF-8\""), std::string::npos);
    EXPECT_NE(xml.find("<entry name=\"empty\" />"), std::string::npos);

    TStrStrings loaded;
    // Set before loading so that the entry with the empty value is kept.
    loaded.AllowEmptyValues = true;
    loaded.LoadFromXMLFile(dir.Path() + "s.xml");
    ASSERT_EQ(loaded.SectionCount(), 2);
    EXPECT_EQ(loaded.GetSectionName(0), "B");
    // The value itself has an equals sign, so the name ends at the first one and the rest belongs
    // to the value.
    EXPECT_EQ(loaded.GetStrValue("B", "formula"), "a=b & c<d \"q\"");
    EXPECT_EQ(loaded.GetStrValue("B", "blank"), " ");
    EXPECT_EQ(*loaded.GetSection("A"), (TStrStrings::TLines{"empty=", "x=1"}));
}

TEST(StrStrings, LoadSkipsNamelessEntriesAndRejectsBrokenFiles)
{
    test::TTempDir dir;
    dir.Write("ok.xml", "<settings><section name='osd'><entry>skipped</entry><entry name='A'>1</entry></section>"
                        "</settings>");
    dir.Write("bad.xml", "<settings><section name='x'>");
    TStrStrings store;
    store.LoadFromXMLFile(dir.Path() + "ok.xml");
    EXPECT_EQ(store.StringCount("OSD"), 1);
    EXPECT_THROW(store.LoadFromXMLFile(dir.Path() + "bad.xml"), std::exception);
    // A failed load leaves no sections, not even the one read from ok.xml.
    EXPECT_EQ(store.SectionCount(), 0);
    EXPECT_THROW(store.LoadFromXMLFile(dir.Path() + "missing.xml"), std::exception);

    TStrStrings empty;
    empty.SaveToXMLFile(dir.Path() + "empty.xml");
    EXPECT_NE(dir.Read("empty.xml").find("<settings />"), std::string::npos);
}

} // namespace
} // namespace orvex

namespace orvex {
namespace {

TEST(OSDLanguage, LoadNeedsBothSectionsOfAnXmlFile)
{
    test::TTempDir dir;
    const std::string good = dir.Write(
        "good.xml", "<settings><section name='OSD'><entry name='Success!'>Erfolg!</entry>"
                    "</section><section name='osderror'><entry name='ERROR!'>FEHLER!</entry></section></settings>");
    const std::string noErrors = dir.Write("partial.xml", "<settings><section name='OSD'/></settings>");
    const std::string notXml = dir.Write("junk.xml", "\x01\x02 not xml <<<");
    // The three failing loads come before the good one because OSDStrings() is shared: once a load
    // had succeeded, the check that the OSD section is absent could no longer hold.
    EXPECT_FALSE(LoadOSDLanguage(notXml));
    EXPECT_FALSE(LoadOSDLanguage(noErrors));
    EXPECT_FALSE(LoadOSDLanguage(dir.Path() + "missing.xml"));
    EXPECT_FALSE(OSDStrings().SectionExists("OSD")) << "a failed load leaves the texts as they were";
    EXPECT_TRUE(LoadOSDLanguage(good));
    EXPECT_EQ(OSDStrings().GetStrValue("OSD", "success!"), "Erfolg!");
}

} // namespace
} // namespace orvex
