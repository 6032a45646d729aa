/*
 * Runs the .xml files of one folder through three XMLTV engines and checks that the resulting
 * programmes agree. Each file is read once beforehand to collect the channel ids its programmes
 * use, and every id gets a pair, so that no programme is left out for want of one. The same pairs
 * then go into one import per engine, which hands back the written documents as one string. One
 * test holds the engines against each other over the whole folder; the other looks for fixed texts
 * in four known files. Both are skipped when the folder does not exist.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "ImportHarness.h"
#include "format/EPGParse.h"
#include "pairing/ChannelLists.h"
#include "xmltv/SaxDocument.h"

namespace orvex {
namespace {

// The XMLTV project's own test files (outside the repository): every engine must make the same programmes of them.
const std::string kFolder = ORVEX_XMLTV_PROJECT_DATA;

// Pairs every channel that a programme of file names, each with a DVBViewer channel of its own.
void pairEveryChannel(const std::string& file, ChannelPairList& pairs)
{
    JobSettings job;
    // The scan uses one fixed engine whatever engine is tested later, so all compared imports
    // start from the same pairs.
    job.xmltvEngine = XMLTVEngine::EasyXML;
    auto reader = createXMLTVReader(job);
    reader->m_fileName = file;
    // The set drops repeated ids and sorts the rest, so the numbers given out below do not depend
    // on the order of the programmes.
    std::set<std::string> ids;
    // Must be set before parseXML, which reports the elements through it. A programme with an
    // empty channel attribute gets no pair.
    reader->m_onParseStartElement = [&](AbstractSaxXMLDocument&, std::string_view name, const SaxAttributes& a) {
        if (name == "programme" && !a.values("channel").empty())
            ids.emplace(a.values("channel"));
    };
    reader->parseXML();
    // Each id gets its own number: "a" and "b" become 1 and 2, so no two XMLTV channels share a
    // DVBViewer channel.
    std::int64_t next = 1;
    for (const std::string& id : ids) {
        auto pair = std::make_unique<ChannelPair>();
        pair->id = id;
        pair->rEPGChannelID = EPGChannelID::fromID(next++);
        pairs.add(std::move(pair));
    }
}

std::string import(const std::string& file, const ChannelPairList& pairs, XMLTVEngine engine, bool useZone,
                   ImportCounters* counters = nullptr)
{
    JobSettings job;
    job.xmltvEngine = engine;
    job.usePCTimeZone = useZone;
    job.calculateMissingStopTimes = true;
    EPGParse parse(ORVEX_SOURCE_DIR "/data/EPGFormats/", ORVEX_SOURCE_DIR "/data/Language/");
    test::ImportOutcome outcome = test::importThroughHandlers(file, job, pairs, parse, true);
    // The counters are optional; the test of fixed texts asks only for the documents.
    if (counters)
        *counters = outcome.counters;
    return outcome.documents;
}

TEST(XMLTVProjectFiles, EveryEngineImportsTheSameProgrammes)
{
    // The folder lies outside the repository, so its absence skips the test instead of failing it.
    if (!std::filesystem::is_directory(kFolder))
        GTEST_SKIP() << "no XMLTV project test files at " << kFolder;
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kFolder)) {
        // The comparison respects case: a file ending in ".XML" is passed over.
        if (entry.path().extension() != ".xml")
            continue;
        const std::string file = entry.path().string();
        SCOPED_TRACE(file);
        ++files;
        ChannelPairList pairs;
        pairEveryChannel(file, pairs);
        for (const bool useZone : {false, true}) {
            SCOPED_TRACE(useZone ? "UsePCTimeZone on" : "UsePCTimeZone off");
            ImportCounters dom, easy, oxml;
            // The IE result is the reference that the other two engines are compared with.
            const std::string fromDOM = import(file, pairs, XMLTVEngine::IE, useZone, &dom);
            const std::string fromEasyXML = import(file, pairs, XMLTVEngine::EasyXML, useZone, &easy);
            const std::string fromOXml = import(file, pairs, XMLTVEngine::OXml, useZone, &oxml);
            EXPECT_EQ(fromEasyXML, fromDOM);
            EXPECT_EQ(fromOXml, fromDOM);
            // The tallies are compared as well, so a different count fails even where the
            // documents are equal.
            EXPECT_EQ(easy.stPairedCount, dom.stPairedCount);
            EXPECT_EQ(oxml.stPairedCount, dom.stPairedCount);
            EXPECT_EQ(easy.stDepth3NodeCount, dom.stDepth3NodeCount);
            EXPECT_EQ(oxml.stDepth3NodeCount, dom.stDepth3NodeCount);
        }
    }
    // Without this, a folder that exists but holds no .xml file would pass with nothing compared.
    EXPECT_GT(files, 0u);
}

// The files whose content says what must come out: extension elements, credits with images, references, white space.
TEST(XMLTVProjectFiles, NestedElementsAndWhiteSpaceLeaveTheTextsAsWritten)
{
    if (!std::filesystem::is_directory(kFolder))
        GTEST_SKIP() << "no XMLTV project test files at " << kFolder;
    // Each engine is held against fixed texts here, because a mistake common to all three would go
    // unnoticed when they are only compared with each other.
    for (const XMLTVEngine engine : {XMLTVEngine::IE, XMLTVEngine::EasyXML, XMLTVEngine::OXml}) {
        SCOPED_TRACE(static_cast<int>(engine));
        ChannelPairList pairs;
        pairEveryChannel(kFolder + "/test.xml", pairs);
        const std::string test = import(kFolder + "/test.xml", pairs, engine, false);
        EXPECT_NE(test.find("Actors: a, b, c (blah), d, e (blah)."), std::string::npos) << test;
        // The image name inside a credit must not run into the actor's name or appear anywhere
        // else in the output.
        EXPECT_EQ(test.find("xxx.jpg"), std::string::npos) << test;

        ChannelPairList ampPairs;
        pairEveryChannel(kFolder + "/amp.xml", ampPairs);
        const std::string amp = import(kFolder + "/amp.xml", ampPairs, engine, false);
        EXPECT_NE(amp.find("<title>Ampersand Land</title>"), std::string::npos) << amp;
        // References must be decoded once and encoded once. The piece "&amp;amp;" stands for the
        // literal text "&amp;"; decoding twice would leave a bare "&" there, written as "&amp;".
        EXPECT_NE(amp.find("&amp; hello &amp;&amp; there &amp;amp; everyone &lt;"), std::string::npos) << amp;

        ChannelPairList extensionPairs;
        pairEveryChannel(kFolder + "/x-whatever.xml", extensionPairs);
        const std::string extension = import(kFolder + "/x-whatever.xml", extensionPairs, engine, false);
        // The lone &#10; with the blanks after it is a line break inside the description text,
        // kept with its indentation. The pairs &#13;&#10; separate the parts of the description,
        // such as genre and actors.
        EXPECT_NE(extension.find("<description>Bobby tours with a comedy troupe who specialize in&#10;       "
                                 "propane-related mirth.&#13;&#10;Genre: animation&#13;&#10;Actors: Mike Judge, "
                                 "Lane Smith.&#13;&#10;Repeat"),
                  std::string::npos)
            << extension;
        EXPECT_NE(extension.find("<title>The Phil Silvers Show</title>"), std::string::npos) << extension;

        ChannelPairList spacePairs;
        pairEveryChannel(kFolder + "/whitespace.xml", spacePairs);
        const std::string space = import(kFolder + "/whitespace.xml", spacePairs, engine, false);
        // Here npos is the wanted result: a single title with a blank next to its tag, anywhere in
        // the document, fails the test.
        EXPECT_EQ(space.find("<title> "), std::string::npos) << space;
        EXPECT_EQ(space.find(" </title>"), std::string::npos) << space;
    }
}

} // namespace
} // namespace orvex
