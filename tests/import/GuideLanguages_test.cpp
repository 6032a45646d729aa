/*
 * Checks how a guide's main language is found from the lang attributes of its titles and turned
 * into a hint naming a better matching format language file. GuideLanguageCounts carries the
 * result to formatLanguageHint, either from the sampler, which reads a guide file up to a limit,
 * or from the report collector, which counts during an import. The hint weighs it against the
 * job's file and a list of language files. The guides are built in memory and written to a
 * temporary folder, apart from one real guide that is used when present.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ImportHarness.h"
#include "format/EPGParse.h"
#include "import/GuideLanguages.h"
#include "import/ImportReport.h"
#include "import/ImportReportHtml.h"
#include "pairing/ChannelLists.h"
#include "support/TempDir.h"

namespace orvex {
namespace {

// Fixed list for the tests of the hint's rules and of the real guide, so that these don't depend
// on what findLanguageFiles finds.
const std::vector<LanguageFile> kShipped{{"English.xml", "en"}, {"German.xml", "de"}};

GuideLanguageCounts counts(std::initializer_list<std::pair<const char*, int>> languages)
{
    // Adds each code n times, one call per programme: {"de", 94} and {"", 6} make 100 programmes,
    // 6 of them without a language.
    GuideLanguageCounts counts;
    for (const auto& [lang, n] : languages)
        for (int i = 0; i < n; ++i)
            counts.add(lang);
    return counts;
}

// A German guide of n programmes on channel "de.channel", every title in German, one in English.
std::string germanGuide(int n)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n<channel id=\"de.channel\"><display-name "
                      "lang=\"de\">Das Erste</display-name></channel>\n";
    for (int i = 0; i < n; ++i) {
        // The hour is taken from i, so n must not exceed 24.
        const std::string hour = (i < 10 ? "0" : "") + std::to_string(i);
        // The second title is English in all programmes: a count that took in more than the first
        // title would find far more than one "en".
        xml += "<programme start=\"20240701" + hour + "0000 +0000\" stop=\"20240701" + hour +
               "3000 +0000\" channel=\"de.channel\"><title lang=\"" + (i == 0 ? "en" : "de") +
               "\">Tagesschau</title><title lang=\"en\">News</title></programme>\n";
    }
    return xml + "</tv>\n";
}

TEST(GuideLanguages, HintNamesTheShippedFileOfTheGuidesLanguage)
{
    const std::string german = "Most programmes are in German; the format language German.xml matches them";
    struct Case {
        const char* name;
        GuideLanguageCounts counts;
        const char* jobFile;
        std::string hint;
    };
    // The rows fix the rules: a code is compared without its region and case (de-AT 30 and DE 30
    // make 60 of 100), the language needs more than half (50 of 100 gives nothing), and 19
    // programmes are too few. File names match whatever their case.
    const std::vector<Case> cases{
        {"German guide, English format", counts({{"de", 94}, {"", 6}}), "English.xml", german},
        {"region and case", counts({{"de-AT", 30}, {"DE", 30}, {"en", 40}}), "English.xml", german},
        {"German guide, German format", counts({{"de", 100}}), "German.xml", ""},
        {"file name in another case", counts({{"de", 100}}), "german.xml", ""},
        {"half is not most", counts({{"de", 50}, {"en", 50}}), "English.xml", ""},
        {"no language file for it", counts({{"fr", 100}}), "English.xml", ""},
        {"no lang at all", counts({{"", 100}}), "English.xml", ""},
        {"too few to tell", counts({{"de", 19}}), "English.xml", ""},
        {"English guide, German format", counts({{"en", 60}, {"de", 40}}), "German.xml",
         "Most programmes are in English; the format language English.xml matches them"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatLanguageHint(c.counts, c.jobFile, kShipped), c.hint) << c.name;
    // Without language files there is nothing to recommend, however clear the guide is.
    EXPECT_EQ(formatLanguageHint(counts({{"de", 100}}), "English.xml", {}), "");
}

TEST(GuideLanguages, ShippedLanguageFilesDeclareTheirCodes)
{
    test::TempDir dir;
    for (const char* name : {"English.xml", "German.xml"})
        std::filesystem::copy_file(std::string(ORVEX_SOURCE_DIR "/data/Language/") + name, dir.path() + name);
    // Neither a file that breaks off nor a well-formed one without a language code may show up in
    // the result or stop the search for the others.
    dir.write("Broken.xml", "<settings><section");
    dir.write("NoCode.xml", "<?xml version=\"1.0\"?><settings><section name=\"Misc\"></section></settings>");
    dir.write("notes.txt", "not a language");
    const std::vector<LanguageFile> files = findLanguageFiles(dir.path());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].fileName, "English.xml");
    EXPECT_EQ(files[0].code, "en");
    EXPECT_EQ(files[1].fileName, "German.xml");
    EXPECT_EQ(files[1].code, "de");
    EXPECT_TRUE(findLanguageFiles(dir.path() + "missing/").empty());
}

TEST(GuideLanguages, SampleCountsTheFirstTitleOfTheFirstProgrammes)
{
    test::TempDir dir;
    const std::string file = dir.write("de.xml", germanGuide(24));
    for (const XMLTVEngine engine : {XMLTVEngine::IE, XMLTVEngine::EasyXML, XMLTVEngine::OXml}) {
        JobSettings job;
        job.xmltvEngine = engine;
        // The limit of 1000 lies above the 24 programmes, so all are counted; the limit of 5
        // further down ends the sample early. The engines must agree.
        const GuideLanguageCounts all = sampleGuideLanguages(file, job, 1000);
        EXPECT_EQ(all.m_programmes, 24u);
        EXPECT_EQ(all.m_byCode, (std::map<std::string, std::uint64_t>{{"de", 23}, {"en", 1}}));
        EXPECT_EQ(sampleGuideLanguages(file, job, 5).m_programmes, 5u);
    }
    JobSettings job;
    EXPECT_EQ(sampleGuideLanguages(dir.path() + "missing.xml", job, 100).m_programmes, 0u);
    // The whole guide has 4118 bytes, 128 before the first programme and 166 for each programme.
    // Half of it, 2059 bytes, holds 11 programmes and ends in the first title's tag of the
    // twelfth, so what was read before the break still counts.
    const std::string cut = germanGuide(24);
    EXPECT_EQ(sampleGuideLanguages(dir.write("cut.xml", cut.substr(0, cut.size() / 2)), job, 100).m_programmes, 11u);
}

// The report of a German guide imported with the default format language points to the German one.
TEST(GuideLanguages, ReportOfAGermanGuideCarriesTheHint)
{
    test::TempDir dir;
    const std::string file = dir.write("de.xml", germanGuide(24));
    ChannelPairList pairs;
    auto pair = std::make_unique<ChannelPair>();
    pair->id = "de.channel";
    pair->rEPGChannelID = EPGChannelID::fromID(1);
    pairs.add(std::move(pair));
    JobSettings job;
    EXPECT_EQ(job.formatLanguageFile, "English.xml");
    EPGParse parse(ORVEX_SOURCE_DIR "/data/EPGFormats/", ORVEX_SOURCE_DIR "/data/Language/");
    ImportReportCollector collector;
    collector.beginJob(file);
    test::importThroughHandlers(file, job, pairs, parse, false, {}, &collector);
    EXPECT_EQ(collector.jobLanguages().m_programmes, 24u);
    // The hint belongs to the running job, so it is set after the import has filled jobLanguages
    // and before endJob closes the job.
    collector.setLanguageHint(formatLanguageHint(collector.jobLanguages(), job.formatLanguageFile,
                                                 findLanguageFiles(ORVEX_SOURCE_DIR "/data/Language/")));
    collector.endJob(false, {});
    const ImportReport report = collector.finish(pairs, DVBVChannelList());
    ASSERT_EQ(report.jobs.size(), 1u);
    EXPECT_EQ(report.jobs[0].languageHint,
              "Most programmes are in German; the format language German.xml matches them");
    EXPECT_NE(importReportHtml(report).find("<p class=\"note\">Most programmes are in German; the format language "
                                            "German.xml matches them.</p>"),
              std::string::npos);
}

TEST(GuideLanguages, RealGermanGuideIsTakenForGerman)
{
    std::string guide;
    // Both places are tried without stopping at the first hit, so the second wins if the guide is
    // in both.
    for (const char* up : {"/../shared", "/../../shared"})
        if (std::filesystem::exists(std::string(ORVEX_SOURCE_DIR) + up + "/testdata/realworld/de-takealug.xml.xz"))
            guide = std::string(ORVEX_SOURCE_DIR) + up + "/testdata/realworld/de-takealug.xml.xz";
    if (guide.empty())
        GTEST_SKIP() << "the real German guide is absent";
    JobSettings job;
    const GuideLanguageCounts counts = sampleGuideLanguages(guide, job, 2000);
    EXPECT_EQ(counts.m_programmes, 2000u);
    EXPECT_EQ(formatLanguageHint(counts, "English.xml", kShipped),
              "Most programmes are in German; the format language German.xml matches them");
}

} // namespace
} // namespace orvex
