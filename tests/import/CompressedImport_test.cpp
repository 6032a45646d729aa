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

constexpr EPGChannelID kEins = EPGChannelID::fromChannel(101, 1000, 1, 1);

// An import run into the DVBViewer stand-in, its XML chunks kept instead of handed over, over one guide file.
class CompressedImportTest : public ::testing::Test {
protected:
    CompressedImportTest()
    {
        globals() = Globals{};
        globals().importMethod = ImportMethod::AsXMLText;
        runState() = RunState{};
        folders() = Folders::fromCommonAppData(m_dir.path());
        std::filesystem::create_directories(folders().m_dataFolder);
        for (const char* folder : {"Language", "EPGFormats"})
            std::filesystem::copy(std::string(ORVEX_SOURCE_DIR) + "/data/" + folder, folders().m_dataFolder + folder,
                                  std::filesystem::copy_options::recursive);
        m_dir.write("Orvex/Pairings.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n"
                                          "  <section name=\"Channels\">\n    <entry name=\"icon.first\">" +
                                              std::to_string(kEins.id()) + "</entry>\n  </section>\n</settings>\n");
        writeChannelsDat(m_dir.path() + "dvbviewer/channels.dat",
                         {{.name = "Eins", .sid = 101, .tid = 1000, .nid = 1}});
        m_standin = std::make_unique<DVBViewerStandin>(m_dir.path() + "dvbviewer/");
    }

    // Runs the import of file with engine to its end; the delivered documents go to Documents, the log to Lines.
    WorkerOutcome import(const std::string& file, XMLTVEngine engine)
    {
        m_documents.clear();
        ChannelLists lists;
        ProgressCollector progress;
        ImportEPGThread worker(progress, 3, lists, false, m_connector);
        worker.setXMLHandOver([this](std::string& document) { m_documents += document; });
        JobSettings job;
        job.xmltvEngine = engine;
        worker.addFileNameAndJobNo(file, 0, job);
        WorkerOutcome outcome = worker.runHere();
        m_lines = progress.lines();
        return outcome;
    }

    TempDir m_dir;
    TestBus m_bus;
    std::unique_ptr<DVBViewerStandin> m_standin;
    DBusDVBViewerConnector m_connector;
    std::string m_documents;
    std::vector<std::string> m_lines;
};

// Every engine imports the gzip and the xz form of a guide as the plain one; a cut-off or damaged compressed file
// ends the import with the reader error and the text that names the byte, however much of it was read, and leaves
// DVBViewer's EPG as it was: nothing deleted, nothing imported.
TEST_F(CompressedImportTest, CompressedGuideImportsAsThePlainOneAndABrokenOneEndsAsAReaderError)
{
    std::ifstream in(std::string(ORVEX_TEST_DATA) + "/analysis/guide-a.xml", std::ios::binary);
    const std::string guide{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string gz = gzip(guide), xzValue = xz(guide);
    for (XMLTVEngine engine : {XMLTVEngine::IE, XMLTVEngine::EasyXML, XMLTVEngine::OXml}) {
        SCOPED_TRACE(static_cast<int>(engine));
        ASSERT_EQ(import(m_dir.write("guide.xml", guide), engine).m_code, RunError::None);
        const std::string plain = m_documents;
        ASSERT_NE(plain.find("Morgen"), std::string::npos);
        for (const std::string& content : {gz, xzValue}) {
            EXPECT_EQ(import(m_dir.write("guide.xml", content), engine).m_code, RunError::None);
            EXPECT_EQ(m_documents, plain);
        }

        // A flipped byte in the middle of the compressed data.
        const auto damaged = [](std::string data) {
            data[data.size() / 2] = static_cast<char>(data[data.size() / 2] ^ 0x55);
            return data;
        };
        const std::pair<std::string, std::string> broken[] = {
            {gz.substr(0, gz.size() - 2), "gzip data ends early at byte " + std::to_string(gz.size() - 2)},
            {xzValue.substr(0, xzValue.size() - 2), "xz data ends early at byte " + std::to_string(xzValue.size() - 2)},
            {damaged(gz), "gzip data is damaged at byte "},
            {damaged(xzValue), "xz data is damaged at byte "}};
        for (const auto& [content, expectedMessage] : broken) {
            // clang 14 cannot capture a structured binding in the lambda below.
            const std::string& message = expectedMessage;
            SCOPED_TRACE(message);
            const std::size_t commands = m_standin->record("COMMAND").size();
            EXPECT_EQ(import(m_dir.write("guide.xml", content), engine).m_code, RunError::IllegalXML);
            EXPECT_EQ(m_documents, "");
            EXPECT_EQ(m_standin->record("COMMAND").size(), commands) << "the old EPG was deleted";
            EXPECT_TRUE(std::any_of(m_lines.begin(), m_lines.end(), [&](const std::string& line) {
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
    globals().maxUnpackedMB = 2;
    for (XMLTVEngine engine : {XMLTVEngine::IE, XMLTVEngine::EasyXML, XMLTVEngine::OXml}) {
        SCOPED_TRACE(static_cast<int>(engine));
        const std::size_t commands = m_standin->record("COMMAND").size();
        EXPECT_EQ(import(m_dir.write("guide.xml", gzip(guide)), engine).m_code, RunError::IllegalXML);
        EXPECT_EQ(m_documents, "");
        EXPECT_EQ(m_standin->record("COMMAND").size(), commands) << "the old EPG was deleted";
        EXPECT_TRUE(std::any_of(m_lines.begin(), m_lines.end(), [](const std::string& line) {
            return line.find("unpacked data exceeds 2 MiB") != std::string::npos;
        }));
    }

    globals().maxUnpackedMB = 8192;
    std::string longText = guide.substr(0, tv);
    const std::size_t desc = longText.find("</title>");
    ASSERT_NE(desc, std::string::npos);
    longText.insert(desc, std::string((1u << 20) + 10, 'x'));
    longText += "</tv>\n";
    for (XMLTVEngine engine : {XMLTVEngine::IE, XMLTVEngine::EasyXML, XMLTVEngine::OXml}) {
        SCOPED_TRACE(static_cast<int>(engine));
        const std::string file = m_dir.write("guide.xml", gzip(longText));
        EXPECT_EQ(import(file, engine).m_code, RunError::None);
        EXPECT_NE(m_documents.find(std::string(1000, 'x')), std::string::npos);
        EXPECT_TRUE(std::any_of(m_lines.begin(), m_lines.end(), [&](const std::string& line) {
            return line.find(": 1 text runs longer than 1 MiB were cut to that length") != std::string::npos;
        }));
    }
}

} // namespace
} // namespace orvex::test
