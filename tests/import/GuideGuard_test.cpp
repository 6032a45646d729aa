/*
 * Checks the guard that refuses a guide with suspiciously few programmes, and the history file it
 * relies on. The judgement takes the counts of the staged guide, the count of the last import and
 * a minimum share in percent, and gives a refusal with its reason. The history keeps one count per
 * guide file together with its kind, because counts taken before the daily windows must be
 * compared with a number taken the same way. Its tests write files by hand, load them, change and
 * save them, and load them again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

#include "import/GuideGuard.h"

namespace orvex {
namespace {

// No entry gives nullopt, which keeps an unreadable or absent line apart from a stored count of 0.
std::optional<std::uint64_t> count(const ImportHistory& history, const std::string& file)
{
    const std::optional<LastImport> last = history.last(file);
    return last ? std::optional<std::uint64_t>(last->count) : std::nullopt;
}

TEST(GuideGuard, JudgesAgainstTheLastDeliveredCount)
{
    struct Case {
        std::uint64_t paired;
        std::optional<std::uint64_t> last;
        int share;
        std::string reason;
        // Counted before the daily windows; 0: as many as Paired.
        std::uint64_t beforeWindows = 0;
        CountKind kind = CountKind::Delivered;
        std::uint64_t withoutStart = 0;
        std::uint64_t withoutStop = 0;
    };
    // The share is a lower limit that may be met exactly: at 50% of 10, 3 is refused and 5 passes.
    // A guide with nothing to deliver is refused even without a history, while a single programme
    // then passes. A share of 0 turns off both checks, also for an empty guide.
    const Case cases[] = {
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
        // A delivered count is judged against what will be delivered, whatever the windows took away.
        {1, 3, 50, "1 paired programmes, fewer than 50% of the 3 the last import delivered", 3},
        // A count from an older version is judged on its own measure, before the windows.
        {1, 3, 50, "", 3, CountKind::BeforeWindows},
        {2, 10, 50, "4 paired programmes, fewer than 50% of the 10 the last import delivered", 4,
         CountKind::BeforeWindows},
        // Paired programmes that all fall away are told apart from a guide without any.
        {0, 3, 50,
         "none of the paired programmes can be delivered: 3 outside the daily windows; the last import "
         "delivered 3",
         3, CountKind::BeforeWindows},
        {0, std::nullopt, 50,
         "none of the paired programmes can be delivered: 2 without a usable stop time; the last "
         "import delivered 0",
         0, CountKind::Delivered, 0, 2},
        {0, 7, 50,
         "none of the paired programmes can be delivered: 1 without a valid start time, 2 without a usable "
         "stop time, 4 outside the daily windows; the last import delivered 7",
         4, CountKind::Delivered, 1, 2},
        {0, 7, 0, "", 4, CountKind::Delivered, 1, 2},
    };
    for (const Case& c : cases) {
        // A beforeWindows of 0 is replaced by the paired count, so most cases need not state it.
        // The number outside the windows is the difference of the first two counts: 4 before and 0
        // after gives "4 outside the daily windows".
        const StagedCounts staged{c.paired, c.beforeWindows == 0 ? c.paired : c.beforeWindows, c.withoutStart,
                                  c.withoutStop};
        const std::optional<LastImport> last =
            c.last ? std::optional<LastImport>(LastImport{*c.last, c.kind}) : std::nullopt;
        const GuideVerdict verdict = judgeGuide(staged, last, c.share);
        // The reason doubles as the expected verdict: an accepted guide must come with an empty
        // one.
        EXPECT_EQ(verdict.refused, !c.reason.empty()) << c.paired << " share " << c.share;
        EXPECT_EQ(verdict.reason, c.reason);
    }
}

TEST(GuideGuard, HistoryRoundTripsAndSkipsWhatItCannotRead)
{
    const std::string file = ::testing::TempDir() + "guide-guard-history.txt";
    {
        std::ofstream out(file, std::ios::binary);
        // Only the first tab of a line separates count and path, so the last path keeps its own
        // tab. Text or a negative number in place of the count makes the line unusable without
        // harming the lines after it.
        out << "12\t/data/a.xml\nnot a "
               "count\t/data/b.xml\n7\n\t/data/c.xml\n-3\t/data/d.xml\n40\t/data/with\ttab.xml\n";
    }
    ImportHistory history = ImportHistory::load(file);
    EXPECT_EQ(count(history, "/data/a.xml"), 12u);
    EXPECT_EQ(count(history, "/data/b.xml"), std::nullopt);
    EXPECT_EQ(count(history, "/data/d.xml"), std::nullopt);
    EXPECT_EQ(count(history, "/data/with\ttab.xml"), 40u);

    history.setDelivered("/data/a.xml", 30);
    // The format has one entry per line, so a path with a line break cannot be stored. Saving
    // still succeeds, and the entry is gone after the next load.
    history.setDelivered("/data/new\nline.xml", 5);
    std::string error;
    ASSERT_TRUE(history.save(file, &error)) << error;
    const ImportHistory read = ImportHistory::load(file);
    EXPECT_EQ(count(read, "/data/a.xml"), 30u);
    EXPECT_EQ(count(read, "/data/with\ttab.xml"), 40u);
    EXPECT_EQ(count(read, "/data/new\nline.xml"), std::nullopt);
    // A file that does not exist loads as an empty history.
    EXPECT_EQ(count(ImportHistory::load(file + ".absent"), "/data/a.xml"), std::nullopt);
    std::filesystem::remove(file);
}

// A history written on another system: CR LF line ends, blanks around the fields, empty lines; a line that cannot be
// read is kept with its number so that the run can say so.
TEST(GuideGuard, HistoryWithCRLFAndBlanksReadsAndNamesWhatItCannotRead)
{
    const std::string file = ::testing::TempDir() + "guide-guard-history-crlf.txt";
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before load reads it. The last line has no line end and must still count.
    std::ofstream(file, std::ios::binary) << "12\t/data/a.xml\r\n \t30 \t /data/b c.xml \r\n\r\n\r\ngarbage\r\n"
                                             "7\t/data/last.xml";
    const ImportHistory history = ImportHistory::load(file);
    // The last name checks that the carriage return was removed from the path and not stored as
    // part of it.
    const std::pair<const char*, std::optional<std::uint64_t>> cases[] = {
        {"/data/a.xml", 12u}, {"/data/b c.xml", 30u}, {"/data/last.xml", 7u}, {"/data/a.xml\r", std::nullopt}};
    for (const auto& [name, countValue] : cases)
        EXPECT_EQ(count(history, name), countValue) << name;
    ASSERT_EQ(history.unreadableLines().size(), 1u);
    // Line numbers start at 1 and include the empty lines: two entries and two empty lines come
    // before "garbage". Empty lines themselves are not reported.
    EXPECT_EQ(history.unreadableLines()[0].number, 5u);
    EXPECT_EQ(history.unreadableLines()[0].text, "garbage");
    std::filesystem::remove(file);
}

// A history left by an older version holds counts taken before the daily windows: they keep that kind until an import
// of the same file replaces them, also through a save in the current form.
TEST(GuideGuard, HistoryKeepsTheKindOfEachCountThroughAnUpgrade)
{
    const std::string file = ::testing::TempDir() + "guide-guard-history-kinds.txt";
    // Without a header line, counts are taken as made before the daily windows.
    std::ofstream(file, std::ios::binary) << "12\t/data/a.xml\n7\t/data/b.xml\n";
    ImportHistory history = ImportHistory::load(file);
    // Only this file changes its kind; the entry for b.xml keeps its count of 7 and its old kind.
    history.setDelivered("/data/a.xml", 5);
    std::string error;
    ASSERT_TRUE(history.save(file, &error)) << error;
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The entries are saved grouped by kind, each group under its own header, the delivered counts
    // first.
    EXPECT_EQ(text, std::string(kDeliveredCountsHeader) + "\n5\t/data/a.xml\n" + kBeforeWindowsCountsHeader +
                        "\n7\t/data/b.xml\n");

    // A header applies to the lines after it until the next one and may appear again: c.xml
    // becomes a delivered count although it follows the group taken before the windows. The blank
    // before the header and the CR LF after it must not hide it.
    std::ofstream(file, std::ios::binary | std::ios::app)
        << "\r\n " << kDeliveredCountsHeader << "\r\n3\t/data/c.xml\r\n";
    const ImportHistory read = ImportHistory::load(file);
    EXPECT_TRUE(read.unreadableLines().empty());
    const std::tuple<const char*, std::uint64_t, CountKind> cases[] = {{"/data/a.xml", 5u, CountKind::Delivered},
                                                                       {"/data/b.xml", 7u, CountKind::BeforeWindows},
                                                                       {"/data/c.xml", 3u, CountKind::Delivered}};
    for (const auto& [name, count, kind] : cases) {
        // Asks the history directly, since the binding named count hides the helper of that name
        // here and the kind is needed as well.
        const std::optional<LastImport> last = read.last(name);
        ASSERT_TRUE(last.has_value()) << name;
        EXPECT_EQ(last->count, count) << name;
        EXPECT_EQ(last->kind, kind) << name;
    }
    std::filesystem::remove(file);
}

} // namespace
} // namespace orvex
