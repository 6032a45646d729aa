#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "import/GuideGuard.h"

namespace orvex {
namespace {

TEST(GuideGuard, JudgesAgainstTheLastDeliveredCount)
{
    struct TCase {
        std::uint64_t Paired;
        std::optional<std::uint64_t> Last;
        int Share;
        std::string Reason;
    };
    const TCase cases[] = {
        {0, std::nullopt, 50, "no paired programme; the last import delivered 0"},
        {0, 12, 50, "no paired programme; the last import delivered 12"},
        {3, 10, 50, "3 paired programmes, fewer than 50% of the 10 the last import delivered"},
        {5, 10, 50, ""},
        {49, 100, 50, "49 paired programmes, fewer than 50% of the 100 the last import delivered"},
        {1, std::nullopt, 50, ""},
        {500, 10, 50, ""},
        {99, 100, 100, "99 paired programmes, fewer than 100% of the 100 the last import delivered"},
        {0, 12, 0, ""},
        {1, 1000, 0, ""},
    };
    for (const TCase& c : cases) {
        const TGuideVerdict verdict = JudgeGuide(c.Paired, c.Last, c.Share);
        EXPECT_EQ(verdict.Refused, !c.Reason.empty()) << c.Paired << " share " << c.Share;
        EXPECT_EQ(verdict.Reason, c.Reason);
    }
}

TEST(GuideGuard, HistoryRoundTripsAndSkipsWhatItCannotRead)
{
    const std::string file = ::testing::TempDir() + "guide-guard-history.txt";
    {
        std::ofstream out(file, std::ios::binary);
        out << "12\t/data/a.xml\nnot a "
               "count\t/data/b.xml\n7\n\t/data/c.xml\n-3\t/data/d.xml\n40\t/data/with\ttab.xml\n";
    }
    TImportHistory history = TImportHistory::Load(file);
    EXPECT_EQ(history.Delivered("/data/a.xml"), 12u);
    EXPECT_EQ(history.Delivered("/data/b.xml"), std::nullopt);
    EXPECT_EQ(history.Delivered("/data/d.xml"), std::nullopt);
    EXPECT_EQ(history.Delivered("/data/with\ttab.xml"), 40u);

    history.SetDelivered("/data/a.xml", 30);
    history.SetDelivered("/data/new\nline.xml", 5);
    std::string error;
    ASSERT_TRUE(history.Save(file, &error)) << error;
    const TImportHistory read = TImportHistory::Load(file);
    EXPECT_EQ(read.Delivered("/data/a.xml"), 30u);
    EXPECT_EQ(read.Delivered("/data/with\ttab.xml"), 40u);
    EXPECT_EQ(read.Delivered("/data/new\nline.xml"), std::nullopt);
    EXPECT_EQ(TImportHistory::Load(file + ".absent").Delivered("/data/a.xml"), std::nullopt);
    std::filesystem::remove(file);
}

// A history written on another system: CR LF line ends, blanks around the fields, empty lines; a line that cannot be
// read is kept with its number so that the run can say so.
TEST(GuideGuard, HistoryWithCRLFAndBlanksReadsAndNamesWhatItCannotRead)
{
    const std::string file = ::testing::TempDir() + "guide-guard-history-crlf.txt";
    std::ofstream(file, std::ios::binary) << "12\t/data/a.xml\r\n \t30 \t /data/b c.xml \r\n\r\n\r\ngarbage\r\n"
                                             "7\t/data/last.xml";
    const TImportHistory history = TImportHistory::Load(file);
    const std::pair<const char*, std::optional<std::uint64_t>> cases[] = {
        {"/data/a.xml", 12u}, {"/data/b c.xml", 30u}, {"/data/last.xml", 7u}, {"/data/a.xml\r", std::nullopt}};
    for (const auto& [name, count] : cases)
        EXPECT_EQ(history.Delivered(name), count) << name;
    ASSERT_EQ(history.UnreadableLines().size(), 1u);
    EXPECT_EQ(history.UnreadableLines()[0].Number, 5u);
    EXPECT_EQ(history.UnreadableLines()[0].Text, "garbage");
    std::filesystem::remove(file);
}

} // namespace
} // namespace orvex
