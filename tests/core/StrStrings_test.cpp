/*
 * Checks StrStrings, an ordered store of sections holding "name=value" lines, first in memory and
 * then through XML files, and finally the shared osdStrings() store that loadOSDLanguage fills.
 * Lookups ignore case, and the typed getters fall back to the caller's default. The
 * m_allowEmptyValues switch decides whether empty entries survive, so it has to be set before
 * adding or loading them.
 */
#include <gtest/gtest.h>

#include "core/OSDStrings.h"
#include "core/StrStrings.h"
#include "support/TempDir.h"

namespace orvex {
namespace {

TEST(StrStrings, EmptyValueRemovesOrKeepsEntryByAllowEmptyValues)
{
    StrStrings store;
    store.addStrValue("OSD", "Success!", "Erfolg");
    // While empty values are not allowed, adding one deletes the existing entry.
    store.addStrValue("OSD", "Success!", "");
    EXPECT_EQ(store.nameExists("OSD", "Success!"), -1);

    store.m_allowEmptyValues = true;
    store.addStrValue("OSD", "Success!", "");
    EXPECT_EQ(store.nameExists("OSD", "Success!"), 0);
    // The entry exists but is empty, and getValue treats that like a missing one. Only nameExists
    // tells the two apart.
    EXPECT_EQ(store.getValue("OSD", "Success!", "default"), "default");
    EXPECT_EQ(store.getValue("OSD", "Missing", "default"), "default");
}

TEST(StrStrings, LookupsIgnoreCaseAndFirstMatchWins)
{
    StrStrings store;
    // setSection takes the lines as given, so two names differing only in case can coexist;
    // lookups return the earlier one.
    store.setSection("osd", {"Name=first", "NAME=second"});
    EXPECT_EQ(store.getStrValue("OSD", "name"), "first");
    EXPECT_TRUE(store.sectionExists("Osd"));
    EXPECT_EQ(store.stringCount("unknown"), 0);
    // An index past the end gives an empty name, whereas erasing an unknown section throws.
    EXPECT_EQ(store.getSectionName(5), "");
    EXPECT_THROW(store.eraseSection("unknown"), std::exception);
}

TEST(StrStrings, TypedValues)
{
    StrStrings store;
    store.setValue("S", "B", true);
    // This number does not fit into 32 bits, so it would expose a narrower conversion.
    store.setValue("S", "I", std::int64_t{-1234567890123});
    store.addStrValue("S", "Bad", "12x");
    EXPECT_EQ(store.getStrValue("S", "B"), "1");
    EXPECT_TRUE(store.getValue("S", "B", false));
    EXPECT_EQ(store.getValue("S", "I", std::int64_t{0}), -1234567890123);
    // "12x" is rejected as a whole and not read as 12, so the default is returned.
    EXPECT_EQ(store.getValue("S", "Bad", 7), 7);
    EXPECT_TRUE(store.getValue("S", "Bad", true));
}

TEST(StrStrings, IntArrays)
{
    StrStrings store;
    // Blanks around numbers are accepted, but a non-number or an empty place between commas
    // throws. A text of blanks only counts as an empty list.
    store.addStrValue("S", "Spaced", " 3 , 4");
    store.addStrValue("S", "Broken", "3,x");
    store.addStrValue("S", "Gap", "1,,2");
    store.addStrValue("S", "Blank", "   ");
    std::vector<std::int32_t> ints;
    store.getIntValues("S", "Spaced", ints);
    EXPECT_EQ(ints, (std::vector<std::int32_t>{3, 4}));
    EXPECT_THROW(store.getIntValues("S", "Broken", ints), std::exception);
    EXPECT_THROW(store.getIntValues("S", "Gap", ints), std::exception);
    store.getIntValues("S", "Blank", ints);
    EXPECT_TRUE(ints.empty());

    store.setIntValues("S", "Words", std::vector<std::uint16_t>{1, 65535});
    EXPECT_EQ(store.getStrValue("S", "Words"), "1,65535");
    // Storing an empty list changes nothing, so the earlier "1,65535" remains.
    store.setIntValues("S", "Words", std::vector<std::uint16_t>{});
    EXPECT_EQ(store.getStrValue("S", "Words"), "1,65535");
    std::vector<std::uint8_t> bytes;
    // 257 does not fit into a byte; the low eight bits remain, 257 - 256 = 1.
    store.addStrValue("S", "Wide", "257");
    store.getIntValues("S", "Wide", bytes);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1}));
}

TEST(StrStrings, XmlRoundTripKeepsOrderAndSpecialCharacters)
{
    test::TempDir dir;
    StrStrings store;
    // Needed here and on the loading side, or the "empty" entry would be dropped.
    store.m_allowEmptyValues = true;
    store.addStrValue("B", "formula", "a=b & c<d \"q\"");
    store.addStrValue("B", "blank", " ");
    store.addStrValue("A", "empty", "");
    store.addStrValue("A", "x", "1");
    store.saveToXMLFile(dir.path() + "s.xml");
    const std::string xml = dir.read("s.xml");
    EXPECT_NE(xml.find("encoding=\"UTF-8\""), std::string::npos);
    EXPECT_NE(xml.find("<entry name=\"empty\" />"), std::string::npos);

    StrStrings loaded;
    loaded.m_allowEmptyValues = true;
    loaded.loadFromXMLFile(dir.path() + "s.xml");
    ASSERT_EQ(loaded.sectionCount(), 2);
    // B was added before A and still comes first, so sections are not sorted.
    EXPECT_EQ(loaded.getSectionName(0), "B");
    EXPECT_EQ(loaded.getStrValue("B", "formula"), "a=b & c<d \"q\"");
    EXPECT_EQ(loaded.getStrValue("B", "blank"), " ");
    EXPECT_EQ(*loaded.getSection("A"), (StrStrings::Lines{"empty=", "x=1"}));
}

TEST(StrStrings, LoadSkipsNamelessEntriesAndRejectsBrokenFiles)
{
    test::TempDir dir;
    // The entry without a name is skipped, leaving one.
    dir.write("ok.xml", "<settings><section name='osd'><entry>skipped</entry><entry name='A'>1</entry></section>"
                        "</settings>");
    dir.write("bad.xml", "<settings><section name='x'>");
    StrStrings store;
    store.loadFromXMLFile(dir.path() + "ok.xml");
    EXPECT_EQ(store.stringCount("OSD"), 1);
    EXPECT_THROW(store.loadFromXMLFile(dir.path() + "bad.xml"), std::exception);
    // The failed load has also discarded what ok.xml had brought in.
    EXPECT_EQ(store.sectionCount(), 0);
    EXPECT_THROW(store.loadFromXMLFile(dir.path() + "missing.xml"), std::exception);

    StrStrings empty;
    empty.saveToXMLFile(dir.path() + "empty.xml");
    EXPECT_NE(dir.read("empty.xml").find("<settings />"), std::string::npos);
}

} // namespace
} // namespace orvex

namespace orvex {
namespace {

TEST(OSDLanguage, LoadNeedsBothSectionsOfAnXmlFile)
{
    test::TempDir dir;
    const std::string good = dir.write(
        "good.xml", "<settings><section name='OSD'><entry name='Success!'>Erfolg!</entry>"
                    "</section><section name='osderror'><entry name='ERROR!'>FEHLER!</entry></section></settings>");
    const std::string noErrors = dir.write("partial.xml", "<settings><section name='OSD'/></settings>");
    const std::string notXml = dir.write("junk.xml", "\x01\x02 not xml <<<");
    // The failing loads must come before the good one: osdStrings() is shared, and the check below
    // relies on OSD not having been loaded yet.
    EXPECT_FALSE(loadOSDLanguage(notXml));
    EXPECT_FALSE(loadOSDLanguage(noErrors));
    EXPECT_FALSE(loadOSDLanguage(dir.path() + "missing.xml"));
    EXPECT_FALSE(osdStrings().sectionExists("OSD")) << "a failed load leaves the texts as they were";
    // The good file has both sections; "osderror" in lower case is accepted.
    EXPECT_TRUE(loadOSDLanguage(good));
    EXPECT_EQ(osdStrings().getStrValue("OSD", "success!"), "Erfolg!");
}

} // namespace
} // namespace orvex
