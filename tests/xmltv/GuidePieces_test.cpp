/*
 * Checks the two searches that cut a guide's text into pieces: findGuideOpening finds where the
 * root's start tag ends, and findPieceCut finds the next programme element from a given offset.
 */
#include <gtest/gtest.h>

#include "xmltv/GuidePieces.h"

namespace orvex {
namespace {

TEST(GuidePieces, TheOpeningEndsWithTheRootStartTag)
{
    struct Case {
        std::string head;
        // The offset just past the '>' of the root's start tag, so "<tv>" gives 4; 0 marks a head
        // for which no opening may be found.
        std::size_t end;
        std::string root;
    };
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::vector<Case> cases = {
        {"<tv>", 4, "tv"},
        {declaration + "<tv generator-info-name=\"a>b\" x='>'>\n<programme>", declaration.size() + 36, "tv"},
        {"\xEF\xBB\xBF<!-- <tv> -->\n<?pi <x>?><!DOCTYPE tv SYSTEM \"x>tv.dtd\">\n<tv\n>", 64, "tv"},
        {"<x:tv xmlns:x=\"urn:x\">", 22, "x:tv"},
        // None: the head ends first, the root is empty, an internal subset, text or other markup first.
        {"<tv generator=\"x", 0, ""},
        {"<!-- <tv> ", 0, ""},
        {"<tv/>", 0, ""},
        {"<!DOCTYPE tv [<!ENTITY a \"b\">]><tv>", 0, ""},
        {"text<tv>", 0, ""},
        {"<![CDATA[x]]><tv>", 0, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        const std::optional<GuideOpening> opening = findGuideOpening(c.head);
        ASSERT_EQ(opening.has_value(), c.end > 0);
        if (opening) {
            EXPECT_EQ(opening->end, c.end);
            EXPECT_EQ(opening->rootName, c.root);
        }
    }
}

TEST(GuidePieces, PiecesAreCutBeforeProgrammeElements)
{
    const std::string bytes = "<programmes/><programme-x/>\n<programme\tstart=\"1\"><programme></programme><programme";
    // The name must end after "programme": "<programmes/>" (13 bytes), "<programme-x/>" (14) and
    // the line break are passed over, which gives 28. The last "<programme" is no cut, as the byte
    // after it is not there to decide.
    EXPECT_EQ(findPieceCut(bytes, 0), 28u);
    EXPECT_EQ(findPieceCut(bytes, 29), 49u);
    EXPECT_EQ(findPieceCut(bytes, 50), std::string::npos);
    EXPECT_EQ(findPieceCut("<programme/>", 0), 0u);
}

} // namespace
} // namespace orvex
