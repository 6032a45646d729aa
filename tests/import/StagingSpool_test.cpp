#include <gtest/gtest.h>

#include <filesystem>

#include "import/StagingSpool.h"
#include "support/TempDir.h"

namespace orvex {
namespace {

// An entry whose every field carries n, so that a replay shows which entry came back and whether it came back whole.
struct TOwnedEntry {
    std::string Title, Event, Description, IconUrl, ReviewUrl;
    TEPGEntry Entry;

    explicit TOwnedEntry(int n)
        : Title("title " + std::to_string(n)),
          Event(n % 2 ? "" : "event & <" + std::to_string(n) + ">"),
          Description(std::string(static_cast<std::size_t>(n % 50) * 37, 'd') + '\0' + "\r\n"),
          IconUrl("http://icon/" + std::to_string(n)),
          ReviewUrl(n % 3 ? "" : "http://review/" + std::to_string(n))
    {
        Entry.strStart = "203003152" + std::to_string(10000 + n);
        Entry.strStop = "203003152" + std::to_string(20000 + n);
        Entry.Start = 47922.5 + n;
        Entry.Duration = 0.03125 * n;
        Entry.EPGChannelID = 562954313924708LL + n;
        Entry.EventID = 203152015 + n;
        Entry.Title = &Title;
        Entry.Event = &Event;
        Entry.Description = &Description;
        Entry.CharSet = n % 2 ? 1 : 255;
        Entry.Content = n;
        Entry.Icons = 0x80000000u | static_cast<std::uint32_t>(n);
        Entry.IconUrl = &IconUrl;
        Entry.ReviewUrl = &ReviewUrl;
    }
};

std::string Describe(const TEPGEntry& e)
{
    return e.strStart + "|" + e.strStop + "|" + std::to_string(e.Start) + "|" + std::to_string(e.Duration) + "|" +
           std::to_string(e.EPGChannelID) + "|" + std::to_string(e.EventID) + "|" + *e.Title + "|" + *e.Event + "|" +
           *e.Description + "|" + std::to_string(e.CharSet) + "|" + std::to_string(e.Content) + "|" +
           std::to_string(e.Icons) + "|" + *e.IconUrl + "|" + *e.ReviewUrl;
}

// What a section holds, in order: each entry described, each chunk end as "|", each document as "D" and its bytes.
std::vector<std::string> Replayed(TStagingSpool& spool, std::size_t section)
{
    std::vector<std::string> records;
    spool.Replay(
        section, [&](const TEPGEntry& e) { records.push_back(Describe(e)); }, [&] { records.emplace_back("|"); },
        [&](std::string_view document) { records.push_back("D" + std::string(document)); });
    return records;
}

std::size_t FilesIn(const std::string& folder)
{
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

// The same records come back from memory and from the temporary file, section by section in any order, and the
// temporary file never shows in the folder.
TEST(StagingSpool, ReplaysEverySectionAsStagedFromMemoryAndFromDisk)
{
    for (const std::size_t memoryLimit : {std::size_t{1} << 24, std::size_t{0}, std::size_t{3000}}) {
        SCOPED_TRACE(memoryLimit);
        test::TTempDir folder;
        std::vector<std::vector<std::string>> expected(3);
        {
            TStagingSpool spool(folder.Path(), memoryLimit);
            // Section 1 stays empty, as for a file without a delivered programme.
            const int sizes[] = {70, 0, 2500};
            for (std::size_t s = 0; s < 3; ++s) {
                EXPECT_EQ(spool.BeginSection(), s);
                for (int n = 0; n < sizes[s]; ++n) {
                    const TOwnedEntry entry(n + static_cast<int>(s) * 1000);
                    spool.AddEntry(entry.Entry);
                    expected[s].push_back(Describe(entry.Entry));
                    if (n % 11 == 10 || n + 1 == sizes[s]) {
                        spool.EndChunk();
                        expected[s].emplace_back("|");
                    }
                }
                // A formatted chunk larger than a block of the temporary file, with bytes of every value.
                std::string document(std::size_t{3} << 19, '\0');
                for (std::size_t i = 0; i < document.size(); ++i)
                    document[i] = static_cast<char>(i * 7 + s);
                spool.AddDocument(document, 4);
                expected[s].push_back("D" + document);
            }
            EXPECT_EQ(spool.OnDisk(), memoryLimit < (1u << 22));
            EXPECT_EQ(FilesIn(folder.Path()), 0u) << "the temporary file has a name";
            for (const std::size_t s : {2u, 0u, 1u, 2u}) {
                EXPECT_EQ(Replayed(spool, s), expected[s]) << "section " << s;
                EXPECT_EQ(spool.Entries(s), static_cast<std::uint64_t>(sizes[s]) + 4);
            }
        }
        EXPECT_EQ(FilesIn(folder.Path()), 0u);
    }
}

TEST(StagingSpool, AFolderThatCannotTakeTheFileIsAStagingFailure)
{
    TStagingSpool spool("/nonexistent-folder/", 0);
    const TOwnedEntry entry(1);
    EXPECT_THROW(spool.AddEntry(entry.Entry), EStagingFailure);
}

} // namespace
} // namespace orvex
