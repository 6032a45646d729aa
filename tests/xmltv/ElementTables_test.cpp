/*
 * Pins the index each element name maps to and the lookup rules: case is ignored, whole names must
 * match, and an unknown or empty name gives -1. The literal numbers make a reordered table fail
 * here, while the second test walks the tables and catches a name that finds another entry's
 * index, such as a duplicate.
 */
#include "xmltv/ElementTables.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(ElementTables, NamesMapToTheirPositionIgnoringCase)
{
    EXPECT_EQ(RootElementIndex("programme"), reProgramme);
    EXPECT_EQ(RootElementIndex("Programme"), reProgramme);
    EXPECT_EQ(RootElementIndex("CHANNEL"), reChannel);
    EXPECT_EQ(RootElementIndex("program"), -1);
    EXPECT_EQ(RootElementIndex(""), -1);

    EXPECT_EQ(ProgrammeElementIndex("title"), 0);
    EXPECT_EQ(ProgrammeElementIndex("Sub-Title"), peSubTitle);
    EXPECT_EQ(ProgrammeElementIndex("previously-shown"), 13);
    EXPECT_EQ(ProgrammeElementIndex("display-name"), 20);
    EXPECT_EQ(ProgrammeElementIndex("review"), 22);
    // "actor" belongs to the sub-elements and "title" to the programme elements, so each lookup
    // must refuse the other level's name.
    EXPECT_EQ(ProgrammeElementIndex("actor"), -1);

    EXPECT_EQ(SubElementIndex("director"), 0);
    EXPECT_EQ(SubElementIndex("Actor"), seActor);
    EXPECT_EQ(SubElementIndex("value"), 12);
    EXPECT_EQ(SubElementIndex("editor"), 15);
    EXPECT_EQ(SubElementIndex("title"), -1);
}

TEST(ElementTables, EveryNameFindsItsOwnCode)
{
    for (std::size_t i = 0; i < std::size(ProgrammeElementNames); ++i)
        EXPECT_EQ(ProgrammeElementIndex(ProgrammeElementNames[i]), static_cast<int>(i));
    for (std::size_t i = 0; i < std::size(SubElementNames); ++i)
        EXPECT_EQ(SubElementIndex(SubElementNames[i]), static_cast<int>(i));
}

} // namespace
} // namespace orvex
