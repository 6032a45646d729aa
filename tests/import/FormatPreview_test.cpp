/*
 * Exercises the preview that shows how guide programmes look under a given format. Reading a guide
 * with one format decides which programmes are kept; a second format then decides which of those
 * are shown, and with which title and description. The fixture loads the English texts first, and
 * the tests build their formats from a map of places to piece IDs. Programmes can also be set
 * directly, as the last test does with the built-in sample.
 */
#include "import/FormatPreview.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "core/StrStrings.h"
#include "format/FormatFiles.h"
#include "format/ItemIDs.h"
#include "support/TempDir.h"

namespace orvex {
namespace {

const std::string kLanguageFolder = std::string(ORVEX_SOURCE_DIR) + "/data/Language/";
const std::string kGuide = std::string(ORVEX_TEST_DATA) + "/format/preview-guide.xml";

// A format with the given pieces in the given places and the editor's pattern for xmltv_ns episodes.
StrStrings format(const std::map<int, std::vector<std::uint16_t>>& places)
{
    StrStrings format;
    format.m_allowEmptyValues = true;
    for (const auto& [place, ids] : places)
        format.setIntValues("WhereToDisplay", std::to_string(place), ids);
    // Only the first entry spells out std::pair, since the list takes its element type from it.
    // These patterns shape the expected titles: season 1 and episode 12 of 20 come out as
    // "[1]/(12:20)".
    for (const auto& [name, value] : {std::pair{"edtSeasonOutput", "[#]"},
                                      {"edtEpisodeOutput", "(#)"},
                                      {"edtPartOutput", "{#}"},
                                      {"edtDelimiter", "/"},
                                      {"edtOutOfDelimiter", ":"},
                                      {"edtSomeText", "Orvex - "},
                                      {"edtOpenEpisodeSystem", "imdb"}})
        format.addStrValue("HowToDisplay", name, value);
    return format;
}

// Used as the format for reading, it makes every piece count as wanted, so a programme is kept as
// soon as it brings a new one.
StrStrings everyPieceAtTheEnd()
{
    std::vector<std::uint16_t> all;
    for (const EditorItem& item : editorItems())
        all.push_back(static_cast<std::uint16_t>(item.id));
    return format({{PlEndParagraph1, all}});
}

class FormatPreviewTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_preview.loadLanguage(kLanguageFolder, "English.xml", error)) << error;
    }

    // Keeps the order of the texts, so a comparison checks both the choice of programmes and their
    // sequence.
    static std::vector<std::string> titles(const std::vector<PreviewText>& texts)
    {
        std::vector<std::string> titles;
        for (const PreviewText& text : texts)
            titles.push_back(text.title);
        return titles;
    }

    FormatPreview m_preview;
};

TEST_F(FormatPreviewTest, ReadingKeepsTheFirstProgrammeAndThoseThatCarryAPieceNotSeenBefore)
{
    std::string error;
    ASSERT_TRUE(m_preview.readProgrammes(kGuide, everyPieceAtTheEnd(), error)) << error;
    EXPECT_EQ(error, "");
    // The repeat of the news carries nothing new; programmes without a channel or a stop are never imported.
    EXPECT_EQ(titles(m_preview.format(format({}), 10)),
              (std::vector<std::string>{"Evening News", "Cold Front", "Quiz Hour", "Late Film"}));
    EXPECT_EQ(m_preview.scannedCount(), 7u);
}

TEST_F(FormatPreviewTest, ReadingStopsOnceItHasEnoughAndNeverReachesTheRestOfTheFile)
{
    std::ifstream in(kGuide);
    std::stringstream content;
    content << in.rdbuf();
    std::string broken = content.str();
    // An unfinished tag takes the place of the closing one, so the damage sits behind all
    // programmes and only a read to the end meets it.
    broken.replace(broken.find("</tv>"), 5, "<programme start=\"broken");
    test::TempDir dir;
    const std::string file = dir.write("broken.xml", broken);

    std::string error;
    // With a limit of 2 the read ends after two programmes and leaves the error empty, because the
    // damaged end is not reached.
    ASSERT_TRUE(m_preview.readProgrammes(file, everyPieceAtTheEnd(), error, 2)) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(m_preview.scannedCount(), 2u);
    EXPECT_EQ(m_preview.programmes().size(), 2u);

    // Read to the end, the damage is reported and the programmes before it are kept.
    EXPECT_TRUE(m_preview.readProgrammes(file, everyPieceAtTheEnd(), error));
    // The call returned true and still set an error: the return value alone does not tell whether
    // the whole file was read.
    EXPECT_NE(error, "");
    EXPECT_EQ(m_preview.programmes().size(), 4u);

    EXPECT_FALSE(m_preview.readProgrammes(dir.path() + "missing.xml", everyPieceAtTheEnd(), error));
    EXPECT_NE(error, "");
}

TEST_F(FormatPreviewTest, ShowsFirstTheProgrammesThatCarryThePlacedPieces)
{
    std::string error;
    ASSERT_TRUE(m_preview.readProgrammes(kGuide, everyPieceAtTheEnd(), error)) << error;
    // Without placed pieces the first programmes of the guide are shown. Otherwise those carrying
    // the pieces are preferred but stay in guide order: with date and episode placed, "Cold Front"
    // comes before "Quiz Hour". In the last case "Late Film" displaces "Cold Front" because it has
    // a length.
    const struct {
        std::map<int, std::vector<std::uint16_t>> places;
        std::size_t shown;
        std::vector<std::string> titles;
    } cases[] = {
        {{}, 2, {"Evening News", "Cold Front"}},
        {{{PlEndOfTitle, {IdLength}}}, 1, {"Late Film Length: 95 min."}},
        {{{PlStartOfTitle, {IdEpisodeXmltvNs}}, {PlEndOfTitle, {IdDate}}},
         2,
         {"Cold Front 2021", "[1]/(12:20) Quiz Hour"}},
        {{{PlEndOfTitle, {IdSomeText, IdLength}}}, 2, {"Evening News Orvex -", "Late Film Orvex -  95 min."}},
    };
    for (const auto& c : cases) {
        StrStrings formatValue = format(c.places);
        // The switch follows the number of expected titles: the one case with a single title gets
        // "Length: 95 min.", the others go without the descriptor. A new case with one title would
        // turn it on too.
        formatValue.addStrValue("HowToDisplay", "cbUseDescriptor1036", c.titles.size() == 1 ? "1" : "0");
        EXPECT_EQ(titles(m_preview.format(formatValue, c.shown)), c.titles);
    }
}

TEST_F(FormatPreviewTest, TheSampleCarriesEveryPiece)
{
    m_preview.setProgrammes(samplePreviewProgrammes());
    // The descriptions without any placed piece are the baseline; a piece counts as carried when
    // it alone changes at least one of them.
    const std::vector<PreviewText> bare = m_preview.format(format({}), 10);
    for (const EditorItem& item : editorItems()) {
        const std::vector<PreviewText> texts =
            m_preview.format(format({{PlEndParagraph1, {static_cast<std::uint16_t>(item.id)}}}), 10);
        // The loop below indexes both lists with the same i, so a difference in size must end the
        // test here.
        ASSERT_EQ(texts.size(), bare.size());
        bool shown = false;
        for (std::size_t i = 0; i < texts.size(); ++i)
            shown = shown || texts[i].description != bare[i].description;
        EXPECT_TRUE(shown) << item.name;
    }
}

} // namespace
} // namespace orvex
