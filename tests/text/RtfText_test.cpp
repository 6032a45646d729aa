#include "text/RtfText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace orvex::text {
namespace {

TEST(RtfText, ConvertsTheShippedDocumentation)
{
    std::ifstream file(std::string(ORVEX_SOURCE_DIR) + "/data/Tandrel.rtf", std::ios::binary);
    ASSERT_TRUE(file);
    std::ostringstream rtf;
    rtf << file.rdbuf();
    const std::string html = rtfToHtml(rtf.str());
    EXPECT_NE(html.find("Tandrel v 1"), std::string::npos);
    EXPECT_NE(html.find("Syncronizer.LOG"), std::string::npos);
    EXPECT_NE(html.find("\xE2\x80\xA2"), std::string::npos);
    EXPECT_EQ(html.find("Segoe"), std::string::npos);
    EXPECT_EQ(html.find('\\'), std::string::npos);
}

TEST(RtfText, TextEscapesAndSkippedGroups)
{
    struct Case {
        const char* rtf;
        const char* contains;
        const char* absent;
    };
    const Case cases[] = {
        {"{\\rtf1 a<b & c\\par d}", "a&lt;b &amp; c</span></p><p>", "<b "},
        {"{\\rtf1 {\\*\\generator Writer;}text}", "text", "Writer"},
        {"{\\rtf1 {\\colortbl;\\red255;}x\\'3c\\u8364?y}",
         "x&lt;\xE2\x82\xAC"
         "y",
         "red"},
        {"{\\rtf1 \\b bold\\b0  plain \\i it\\i0}", "font-weight:bold;\">bold</span>", "\\"},
        {"{\\rtf1 unclosed {\\b group", "group", "\\"},
        {"\\", "", "\\"},
    };
    for (const auto& c : cases) {
        const std::string html = rtfToHtml(c.rtf);
        EXPECT_NE(html.find(c.contains), std::string::npos) << c.rtf << " -> " << html;
        EXPECT_EQ(html.find(c.absent), std::string::npos) << c.rtf << " -> " << html;
    }
}

} // namespace
} // namespace orvex::text
