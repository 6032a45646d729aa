#include <gtest/gtest.h>

#include <filesystem>

#include "import/StagingSpool.h"
#include "support/TempDir.h"

namespace orvex {
namespace {

// An entry whose every field carries n, so that a replay shows which entry came back and whether it came back whole.
struct OwnedEntry {
    std::string title, event, description, iconUrl, reviewUrl;
    EPGEntry entry;

    explicit OwnedEntry(int n)
        : title("title " + std::to_string(n)),
          event(n % 2 ? "" : "event & <" + std::to_string(n) + ">"),
          description(std::string(static_cast<std::size_t>(n % 50) * 37, 'd') + '\0' + "\r\n"),
          iconUrl("http://icon/" + std::to_string(n)),
          reviewUrl(n % 3 ? "" : "http://review/" + std::to_string(n))
    {
        entry.strStart = "203003152" + std::to_string(10000 + n);
        entry.strStop = "203003152" + std::to_string(20000 + n);
        entry.start = 47922.5 + n;
        entry.duration = 0.03125 * n;
        entry.epgChannelID = 562954313924708LL + n;
        entry.eventID = 203152015 + n;
        entry.title = &title;
        entry.event = &event;
        entry.description = &description;
        entry.charSet = n % 2 ? 1 : 255;
        entry.content = n;
        entry.icons = 0x80000000u | static_cast<std::uint32_t>(n);
        entry.iconUrl = &iconUrl;
        entry.reviewUrl = &reviewUrl;
    }
};

std::string describe(const EPGEntry& e)
{
    return e.strStart + "|" + e.strStop + "|" + std::to_string(e.start) + "|" + std::to_string(e.duration) + "|" +
           std::to_string(e.epgChannelID) + "|" + std::to_string(e.eventID) + "|" + *e.title + "|" + *e.event + "|" +
           *e.description + "|" + std::to_string(e.charSet) + "|" + std::to_string(e.content) + "|" +
           std::to_string(e.icons) + "|" + *e.iconUrl + "|" + *e.reviewUrl;
}

// What a section holds, in order: each entry described, each chunk end as "|", each document as "D" and its bytes.
std::vector<std::string> replayed(StagingSpool& spool, std::size_t section)
{
    std::vector<std::string> records;
    spool.replay(
        section, [&](const EPGEntry& e) { records.push_back(describe(e)); }, [&] { records.emplace_back("|"); },
        [&](std::string_view document) { records.push_back("D" + std::string(document)); });
    return records;
}

std::size_t filesIn(const std::string& folder)
{
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

// Stages a section's entries, in chunks of eleven, and then a formatted chunk larger than a block of the temporary
// file, with bytes of every value; returns what replaying the section gives back.
std::vector<std::string> stageSection(StagingSpool& spool, std::size_t section, int entries)
{
    std::vector<std::string> staged;
    for (int n = 0; n < entries; ++n) {
        const OwnedEntry entry(n + static_cast<int>(section) * 1000);
        spool.addEntry(entry.entry);
        staged.push_back(describe(entry.entry));
        if (n % 11 == 10 || n + 1 == entries) {
            spool.endChunk();
            staged.emplace_back("|");
        }
    }
    std::string document(std::size_t{3} << 19, '\0');
    for (std::size_t i = 0; i < document.size(); ++i)
        document[i] = static_cast<char>(i * 7 + section);
    spool.addDocument(document, 4);
    staged.push_back("D" + document);
    return staged;
}

// The same records come back from memory and from the temporary file, section by section in any order, and the
// temporary file never shows in the folder.
TEST(StagingSpool, ReplaysEverySectionAsStagedFromMemoryAndFromDisk)
{
    for (const std::size_t memoryLimit : {std::size_t{1} << 24, std::size_t{0}, std::size_t{3000}}) {
        SCOPED_TRACE(memoryLimit);
        test::TempDir folder;
        std::vector<std::vector<std::string>> expected(3);
        {
            StagingSpool spool(folder.path(), memoryLimit);
            // Section 1 stays empty, as for a file without a delivered programme.
            const int sizes[] = {70, 0, 2500};
            for (std::size_t s = 0; s < 3; ++s) {
                EXPECT_EQ(spool.beginSection(), s);
                expected[s] = stageSection(spool, s, sizes[s]);
            }
            EXPECT_EQ(spool.onDisk(), memoryLimit < (1u << 22));
            EXPECT_EQ(filesIn(folder.path()), 0u) << "the temporary file has a name";
            for (const std::size_t s : {2u, 0u, 1u, 2u}) {
                EXPECT_EQ(replayed(spool, s), expected[s]) << "section " << s;
                EXPECT_EQ(spool.entries(s), static_cast<std::uint64_t>(sizes[s]) + 4);
            }
        }
        EXPECT_EQ(filesIn(folder.path()), 0u);
    }
}

TEST(StagingSpool, AFolderThatCannotTakeTheFileIsAStagingFailure)
{
    StagingSpool spool("/nonexistent-folder/", 0);
    const OwnedEntry entry(1);
    EXPECT_THROW(spool.addEntry(entry.entry), EStagingFailure);
}

} // namespace
} // namespace orvex
