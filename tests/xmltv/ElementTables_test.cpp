/*
 * Checks the functions that turn XMLTV element names into their position in a name table, with -1
 * for an unknown name. The first test pins chosen names to fixed numbers and constants; the second
 * walks through the whole of each table, so a name added later is covered without a new line here.
 */
#include "xmltv/ElementTables.h"

#include <gtest/gtest.h>

#include <string>

namespace orvex {
namespace {

TEST(ElementTables, NamesMapToTheirPositionIgnoringCase)
{
    EXPECT_EQ(rootElementIndex("programme"), ReProgramme);
    EXPECT_EQ(rootElementIndex("Programme"), ReProgramme);
    EXPECT_EQ(rootElementIndex("CHANNEL"), ReChannel);
    // A beginning of a known name, here of "programme", must not count as a match.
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

// Every name in any case finds its own code; the same name with an inner letter changed (same length, first and
// last letters) finds none.
template <std::size_t N> void expectEveryNameFound(const std::string_view (&table)[N], int (*lookUp)(std::string_view))
{
    for (std::size_t i = 0; i < N; ++i) {
        std::string name(table[i]);
        EXPECT_EQ(lookUp(name), static_cast<int>(i)) << name;
        // Only a to z are raised, so the hyphen in "sub-title" stays as it is.
        for (char& c : name)
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        EXPECT_EQ(lookUp(name), static_cast<int>(i)) << name;
        // In a name of two letters, position 1 is the last letter, which must stay. "TITLE"
        // becomes "T#TLE" and must give -1.
        if (name.size() > 2) {
            name[1] = '#';
            EXPECT_EQ(lookUp(name), -1) << name;
        }
    }
}

TEST(ElementTables, EveryNameFindsItsOwnCode)
{
    expectEveryNameFound(kRootElementNames, rootElementIndex);
    expectEveryNameFound(kProgrammeElementNames, programmeElementIndex);
    expectEveryNameFound(kSubElementNames, subElementIndex);
}

} // namespace
} // namespace orvex
