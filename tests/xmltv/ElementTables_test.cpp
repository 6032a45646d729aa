#include "xmltv/ElementTables.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(ElementTables, NamesMapToTheirPositionIgnoringCase)
{
    EXPECT_EQ(rootElementIndex("programme"), ReProgramme);
    EXPECT_EQ(rootElementIndex("Programme"), ReProgramme);
    EXPECT_EQ(rootElementIndex("CHANNEL"), ReChannel);
    EXPECT_EQ(rootElementIndex("program"), -1);
    EXPECT_EQ(rootElementIndex(""), -1);

    EXPECT_EQ(programmeElementIndex("title"), 0);
    EXPECT_EQ(programmeElementIndex("Sub-Title"), PeSubTitle);
    EXPECT_EQ(programmeElementIndex("previously-shown"), 13);
    EXPECT_EQ(programmeElementIndex("display-name"), 20);
    EXPECT_EQ(programmeElementIndex("review"), 22);
    EXPECT_EQ(programmeElementIndex("actor"), -1);

    EXPECT_EQ(subElementIndex("director"), 0);
    EXPECT_EQ(subElementIndex("Actor"), SeActor);
    EXPECT_EQ(subElementIndex("value"), 12);
    EXPECT_EQ(subElementIndex("editor"), 15);
    EXPECT_EQ(subElementIndex("title"), -1);
}

TEST(ElementTables, EveryNameFindsItsOwnCode)
{
    for (std::size_t i = 0; i < std::size(kProgrammeElementNames); ++i)
        EXPECT_EQ(programmeElementIndex(kProgrammeElementNames[i]), static_cast<int>(i));
    for (std::size_t i = 0; i < std::size(kSubElementNames); ++i)
        EXPECT_EQ(subElementIndex(kSubElementNames[i]), static_cast<int>(i));
}

} // namespace
} // namespace orvex
