/*
 * Checks how the format editor's preview picks programmes from a guide and renders them.
 * ReadProgrammes scans a file and keeps a small set that between them carry the different pieces;
 * Format then renders up to a given number of those with the format under edit. The fixture loads
 * the English texts first, because rendered pieces such as "Length: 95 min." depend on them. Most
 * expectations compare titles only, the last test the descriptions.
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

const std::string LanguageFolder = std::string(ORVEX_SOURCE_DIR) + "/data/Language/";
const std::string Guide = std::string(ORVEX_TEST_DATA) + "/format/preview-guide.xml";

// A format with the given pieces in the given places and the editor's pattern for xmltv_ns episodes.
TStrStrings Format(const std::map<int, std::vector<std::uint16_t>>& places)
{
    TStrStrings format;
    format.AllowEmptyValues = true;
    for (const auto& [place, ids] : places)
        format.SetIntValues("WhereToDisplay", std::to_string(place), ids);
    // Only the first entry spells out std::pair; the list takes its element type from it and the
    // braces after it are converted. The # is where the number goes: season 1, episode 12 of 20
    // gives "[1]/(12:20)".
    for (const auto& [name, value] : {std::pair{"edtSeasonOutput", "[#]"},
                                      {"edtEpisodeOutput", "(#)"},
                                      {"edtPartOutput", "{#}"},
                                      {"edtDelimiter", "/"},
                                      {"edtOutOfDelimiter", ":"},
                                      {"edtSomeText", "Orvex - "},
                                      {"edtOpenEpisodeSystem", "imdb"}})
        format.AddStrValue("HowToDisplay", name, value);
    return format;
}

// Puts the ID of each editor item into one place, so the format handed to ReadProgrammes leaves no
// piece out.
TStrStrings EveryPieceAtTheEnd()
{
    std::vector<std::uint16_t> all;
    for (const TEditorItem& item : EditorItems())
        all.push_back(static_cast<std::uint16_t>(item.ID));
    return Format({{plEndParagraph1, all}});
}

class FormatPreviewTest : public testing::Test {
protected:
    // ASSERT_TRUE needs a function returning void, which rules out the constructor. If it fails
    // here, googletest skips the test body.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(Preview.LoadLanguage(LanguageFolder, "English.xml", error)) << error;
    }

    static std::vector<std::string> Titles(const std::vector<TPreviewText>& texts)
    {
        std::vector<std::string> titles;
        for (const TPreviewText& text : texts)
            titles.push_back(text.Title);
        return titles;
    }

    TFormatPreview Preview;
};

TEST_F(FormatPreviewTest, ReadingKeepsTheFirstProgrammeAndThoseThatCarryAPieceNotSeenBefore)
{
    std::string error;
    ASSERT_TRUE(Preview.ReadProgrammes(Guide, EveryPieceAtTheEnd(), error)) << error;
    EXPECT_EQ(error, "");
    // The repeat of the news carries nothing new; programmes without a channel or a stop are never imported.
    EXPECT_EQ(Titles(Preview.Format(Format({}), 10)),
              (std::vector<std::string>{"Evening News", "Cold Front", "Quiz Hour", "Late Film"}));
    // The scanned count includes the programmes that were passed over: 7 read, 4 kept.
    EXPECT_EQ(Preview.ScannedCount(), 7u);
}

TEST_F(FormatPreviewTest, ReadingStopsOnceItHasEnoughAndNeverReachesTheRestOfTheFile)
{
    std::ifstream in(Guide);
    std::stringstream content;
    content << in.rdbuf();
    std::string broken = content.str();
    // Overwrites the five characters of the closing tag with a start tag that never ends, so the
    // damage lies behind all programmes.
    broken.replace(broken.find("</tv>"), 5, "<programme start=\"broken");
    test::TTempDir dir;
    const std::string file = dir.Write("broken.xml", broken);

    std::string error;
    // With a limit of 2 the reader stops after the second programme and never meets the damage,
    // hence the empty error.
    ASSERT_TRUE(Preview.ReadProgrammes(file, EveryPieceAtTheEnd(), error, 2)) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(Preview.ScannedCount(), 2u);
    EXPECT_EQ(Preview.Programmes().size(), 2u);

    // Read to the end, the damage is reported and the programmes before it are kept.
    EXPECT_TRUE(Preview.ReadProgrammes(file, EveryPieceAtTheEnd(), error));
    // Damage in the file still returns true, with the reason in error; the missing file below
    // returns false. Callers have to look at both.
    EXPECT_NE(error, "");
    EXPECT_EQ(Preview.Programmes().size(), 4u);

    EXPECT_FALSE(Preview.ReadProgrammes(dir.Path() + "missing.xml", EveryPieceAtTheEnd(), error));
    EXPECT_NE(error, "");
}

// Each case gives the placed pieces, how many programmes to show and the titles expected.
// Programmes carrying a placed piece win over earlier ones that lack it, but the chosen ones
// appear in guide order: with a length placed and two shown, Late Film is picked, yet Evening News
// stands before it.
TEST_F(FormatPreviewTest, ShowsFirstTheProgrammesThatCarryThePlacedPieces)
{
    std::string error;
    ASSERT_TRUE(Preview.ReadProgrammes(Guide, EveryPieceAtTheEnd(), error)) << error;
    const struct {
        std::map<int, std::vector<std::uint16_t>> Places;
        std::size_t Shown;
        std::vector<std::string> Titles;
    } cases[] = {
        {{}, 2, {"Evening News", "Cold Front"}},
        {{{plEndOfTitle, {idLength}}}, 1, {"Late Film Length: 95 min."}},
        {{{plStartOfTitle, {idEpisodeXmltvNs}}, {plEndOfTitle, {idDate}}},
         2,
         {"Cold Front 2021", "[1]/(12:20) Quiz Hour"}},
        {{{plEndOfTitle, {idSomeText, idLength}}}, 2, {"Evening News Orvex -", "Late Film Orvex -  95 min."}},
    };
    for (const auto& c : cases) {
        TStrStrings format = Format(c.Places);
        // Switches the word "Length:" on for the single-title case only. Without it the last case
        // reads "Orvex -  95 min.", with two blanks: one ends the free text, the other separates
        // the pieces.
        format.AddStrValue("HowToDisplay", "cbUseDescriptor1036", c.Titles.size() == 1 ? "1" : "0");
        EXPECT_EQ(Titles(Preview.Format(format, c.Shown)), c.Titles);
    }
}

// Places one piece at a time and compares with the same programmes rendered without any. A piece
// passes if it changes the description of at least one sample programme, so a new editor item
// needs a sample that carries it.
TEST_F(FormatPreviewTest, TheSampleCarriesEveryPiece)
{
    Preview.SetProgrammes(SamplePreviewProgrammes());
    const std::vector<TPreviewText> bare = Preview.Format(Format({}), 10);
    for (const TEditorItem& item : EditorItems()) {
        const std::vector<TPreviewText> texts =
            Preview.Format(Format({{plEndParagraph1, {static_cast<std::uint16_t>(item.ID)}}}), 10);
        // Both lists are indexed in step below, so a difference in length has to end the test
        // here.
        ASSERT_EQ(texts.size(), bare.size());
        bool shown = false;
        for (std::size_t i = 0; i < texts.size(); ++i)
            shown = shown || texts[i].Description != bare[i].Description;
        EXPECT_TRUE(shown) << item.Name;
    }
}

} // namespace
} // namespace orvex
