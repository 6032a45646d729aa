#include "import/ImportEPGThread.h"

#include "core/Folders.h"
#include "core/Globals.h"
#include "core/RunError.h"
#include "core/RunState.h"
#include "dvbviewer/DBusDVBViewer.h"
#include "dvbviewer/DVBViewerStandinFixture.h"
#include "pairing/ChannelLists.h"
#include "support/Compress.h"
#include "support/ProgressCollector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace orvex::test {
namespace {

constexpr TEPGChannelID kEins = TEPGChannelID::FromChannel(101, 1000, 1, 1);

// An import run into the DVBViewer stand-in, its XML chunks kept instead of handed over, over one guide file.
class CompressedImportTest : public ::testing::Test {
protected:
    CompressedImportTest()
    {
        Globals() = TGlobals{};
        Globals().ImportMethod = TImportMethod::AsXMLText;
        RunState() = TRunState{};
        Folders() = TFolders::FromCommonAppData(Dir.Path());
        std::filesystem::create_directories(Folders().DataFolder);
        for (const char* folder : {"Language", "EPGFormats"})
            std::filesystem::copy(std::string(ORVEX_SOURCE_DIR) + "/data/" + folder, Folders().DataFolder + folder,
                                  std::filesystem::copy_options::recursive);
        Dir.Write("Orvex/Pairings.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n"
                                        "  <section name=\"Channels\">\n    <entry name=\"icon.first\">" +
                                            std::to_string(kEins.ID()) + "</entry>\n  </section>\n</settings>\n");
        WriteChannelsDat(Dir.Path() + "dvbviewer/channels.dat", {{.Name = "Eins", .SID = 101, .TID = 1000, .NID = 1}});
        Standin = std::make_unique<TDVBViewerStandin>(Dir.Path() + "dvbviewer/");
    }

    // Runs the import of file with engine to its end; the delivered documents go to Documents, the log to Lines.
    TWorkerOutcome Import(const std::string& file, TXMLTVEngine engine)
    {
        Documents.clear();
        TChannelLists lists;
        TProgressCollector progress;
        TImportEPGThread worker(progress, 3, lists, false, Connector);
        worker.SetXMLHandOver([this](std::string& document) { Documents += document; });
        TJobSettings job;
        job.XMLTVEngine = engine;
        worker.AddFileNameAndJobNo(file, 0, job);
        const TWorkerOutcome outcome = worker.RunHere();
        Lines = progress.Lines();
        return outcome;
    }

    TTempDir Dir;
    TTestBus Bus;
    std::unique_ptr<TDVBViewerStandin> Standin;
    TDBusDVBViewerConnector Connector;
    std::string Documents;
    std::vector<std::string> Lines;
};

// Every engine imports the gzip and the xz form of a guide as the plain one; a cut-off or damaged compressed file
// ends the import with the reader error and the text that names the byte, however much of it was read, and leaves
// DVBViewer's EPG as it was: nothing deleted, nothing imported.
TEST_F(CompressedImportTest, CompressedGuideImportsAsThePlainOneAndABrokenOneEndsAsAReaderError)
{
    std::ifstream in(std::string(ORVEX_TEST_DATA) + "/analysis/guide-a.xml", std::ios::binary);
    const std::string guide{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string gz = Gzip(guide), xz = Xz(guide);
    for (TXMLTVEngine engine : {TXMLTVEngine::xeIE, TXMLTVEngine::xeEasyXML, TXMLTVEngine::xeOXml}) {
        SCOPED_TRACE(static_cast<int>(engine));
        ASSERT_EQ(Import(Dir.Write("guide.xml", guide), engine).Code, TRunError::None);
        const std::string plain = Documents;
        ASSERT_NE(plain.find("Morgen"), std::string::npos);
        for (const std::string& content : {gz, xz}) {
            EXPECT_EQ(Import(Dir.Write("guide.xml", content), engine).Code, TRunError::None);
            EXPECT_EQ(Documents, plain);
        }

        // A flipped byte in the middle of the compressed data.
        const auto damaged = [](std::string data) {
            data[data.size() / 2] = static_cast<char>(data[data.size() / 2] ^ 0x55);
            return data;
        };
        const std::pair<std::string, std::string> broken[] = {
            {gz.substr(0, gz.size() - 2), "gzip data ends early at byte " + std::to_string(gz.size() - 2)},
            {xz.substr(0, xz.size() - 2), "xz data ends early at byte " + std::to_string(xz.size() - 2)},
            {damaged(gz), "gzip data is damaged at byte "},
            {damaged(xz), "xz data is damaged at byte "}};
        for (const auto& [content, message] : broken) {
            SCOPED_TRACE(message);
            const std::size_t commands = Standin->Record("COMMAND").size();
            EXPECT_EQ(Import(Dir.Write("guide.xml", content), engine).Code, TRunError::IllegalXML);
            EXPECT_EQ(Documents, "");
            EXPECT_EQ(Standin->Record("COMMAND").size(), commands) << "the old EPG was deleted";
            EXPECT_TRUE(std::any_of(Lines.begin(), Lines.end(), [&](const std::string& line) {
                return line.find("-- Fatal Error on line: ") != std::string::npos &&
                       line.find(message) != std::string::npos;
            }));
        }
    }
}

// A guide that unpacks past MaxUnpackedMB is a reader error: refused before anything is deleted. A description
// longer than the longest text run is cut, imported, and the cut is counted in the LOG.
TEST_F(CompressedImportTest, UnpackingLimitRefusesTheGuideAndALongTextRunIsCutAndCounted)
{
    std::ifstream in(std::string(ORVEX_TEST_DATA) + "/analysis/guide-a.xml", std::ios::binary);
    std::string guide{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t tv = guide.rfind("</tv>");
    ASSERT_NE(tv, std::string::npos);
    guide.insert(tv, std::string(3u << 20, ' '));
    Globals().MaxUnpackedMB = 2;
    for (TXMLTVEngine engine : {TXMLTVEngine::xeIE, TXMLTVEngine::xeEasyXML, TXMLTVEngine::xeOXml}) {
        SCOPED_TRACE(static_cast<int>(engine));
        const std::size_t commands = Standin->Record("COMMAND").size();
        EXPECT_EQ(Import(Dir.Write("guide.xml", Gzip(guide)), engine).Code, TRunError::IllegalXML);
        EXPECT_EQ(Documents, "");
        EXPECT_EQ(Standin->Record("COMMAND").size(), commands) << "the old EPG was deleted";
        EXPECT_TRUE(std::any_of(Lines.begin(), Lines.end(), [](const std::string& line) {
            return line.find("unpacked data exceeds 2 MiB") != std::string::npos;
        }));
    }

    Globals().MaxUnpackedMB = 8192;
    std::string longText = guide.substr(0, tv);
    const std::size_t desc = longText.find("</title>");
    ASSERT_NE(desc, std::string::npos);
    longText.insert(desc, std::string((1u << 20) + 10, 'x'));
    longText += "</tv>\n";
    for (TXMLTVEngine engine : {TXMLTVEngine::xeIE, TXMLTVEngine::xeEasyXML, TXMLTVEngine::xeOXml}) {
        SCOPED_TRACE(static_cast<int>(engine));
        const std::string file = Dir.Write("guide.xml", Gzip(longText));
        EXPECT_EQ(Import(file, engine).Code, TRunError::None);
        EXPECT_NE(Documents.find(std::string(1000, 'x')), std::string::npos);
        EXPECT_TRUE(std::any_of(Lines.begin(), Lines.end(), [&](const std::string& line) {
            return line.find(": 1 text runs longer than 1 MiB were cut to that length") != std::string::npos;
        }));
    }
}

} // namespace
} // namespace orvex::test
