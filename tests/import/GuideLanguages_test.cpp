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

const std::vector<LanguageFile> kShipped{{"English.xml", "en"}, {"German.xml", "de"}};

GuideLanguageCounts Counts(std::initializer_list<std::pair<const char*, int>> languages)
{
    GuideLanguageCounts counts;
    for (const auto& [lang, n] : languages)
        for (int i = 0; i < n; ++i)
            counts.add(lang);
    return counts;
}

// A German guide of n programmes on channel "de.channel", every title in German, one in English.
std::string GermanGuide(int n)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n<channel id=\"de.channel\"><display-name "
                      "lang=\"de\">Das Erste</display-name></channel>\n";
    for (int i = 0; i < n; ++i) {
        const std::string hour = (i < 10 ? "0" : "") + std::to_string(i);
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
    const std::vector<Case> cases{
        {"German guide, English format", Counts({{"de", 94}, {"", 6}}), "English.xml", german},
        {"region and case", Counts({{"de-AT", 30}, {"DE", 30}, {"en", 40}}), "English.xml", german},
        {"German guide, German format", Counts({{"de", 100}}), "German.xml", ""},
        {"file name in another case", Counts({{"de", 100}}), "german.xml", ""},
        {"half is not most", Counts({{"de", 50}, {"en", 50}}), "English.xml", ""},
        {"no language file for it", Counts({{"fr", 100}}), "English.xml", ""},
        {"no lang at all", Counts({{"", 100}}), "English.xml", ""},
        {"too few to tell", Counts({{"de", 19}}), "English.xml", ""},
        {"English guide, German format", Counts({{"en", 60}, {"de", 40}}), "German.xml",
         "Most programmes are in English; the format language English.xml matches them"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatLanguageHint(c.counts, c.jobFile, kShipped), c.hint) << c.name;
    EXPECT_EQ(formatLanguageHint(Counts({{"de", 100}}), "English.xml", {}), "");
}

TEST(GuideLanguages, ShippedLanguageFilesDeclareTheirCodes)
{
    test::TTempDir dir;
    for (const char* name : {"English.xml", "German.xml"})
        std::filesystem::copy_file(std::string(ORVEX_SOURCE_DIR "/data/Language/") + name, dir.Path() + name);
    dir.Write("Broken.xml", "<settings><section");
    dir.Write("NoCode.xml", "<?xml version=\"1.0\"?><settings><section name=\"Misc\"></section></settings>");
    dir.Write("notes.txt", "not a language");
    const std::vector<LanguageFile> files = findLanguageFiles(dir.Path());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].fileName, "English.xml");
    EXPECT_EQ(files[0].code, "en");
    EXPECT_EQ(files[1].fileName, "German.xml");
    EXPECT_EQ(files[1].code, "de");
    EXPECT_TRUE(findLanguageFiles(dir.Path() + "missing/").empty());
}

TEST(GuideLanguages, SampleCountsTheFirstTitleOfTheFirstProgrammes)
{
    test::TTempDir dir;
    const std::string file = dir.Write("de.xml", GermanGuide(24));
    for (const TXMLTVEngine engine : {TXMLTVEngine::xeIE, TXMLTVEngine::xeEasyXML, TXMLTVEngine::xeOXml}) {
        TJobSettings job;
        job.XMLTVEngine = engine;
        const GuideLanguageCounts all = sampleGuideLanguages(file, job, 1000);
        EXPECT_EQ(all.programmes, 24u);
        EXPECT_EQ(all.byCode, (std::map<std::string, std::uint64_t>{{"de", 23}, {"en", 1}}));
        EXPECT_EQ(sampleGuideLanguages(file, job, 5).programmes, 5u);
    }
    TJobSettings job;
    EXPECT_EQ(sampleGuideLanguages(dir.Path() + "missing.xml", job, 100).programmes, 0u);
    const std::string cut = GermanGuide(24);
    EXPECT_EQ(sampleGuideLanguages(dir.Write("cut.xml", cut.substr(0, cut.size() / 2)), job, 100).programmes, 11u);
}

// The report of a German guide imported with the default format language points to the German one.
TEST(GuideLanguages, ReportOfAGermanGuideCarriesTheHint)
{
    test::TTempDir dir;
    const std::string file = dir.Write("de.xml", GermanGuide(24));
    TChannelPairList pairs;
    auto pair = std::make_unique<TChannelPair>();
    pair->ID = "de.channel";
    pair->rEPGChannelID = TEPGChannelID::FromID(1);
    pairs.Add(std::move(pair));
    TJobSettings job;
    EXPECT_EQ(job.FormatLanguageFile, "English.xml");
    TEPGParse parse(ORVEX_SOURCE_DIR "/data/EPGFormats/", ORVEX_SOURCE_DIR "/data/Language/");
    TImportReportCollector collector;
    collector.BeginJob(file);
    test::ImportThroughHandlers(file, job, pairs, parse, false, {}, &collector);
    EXPECT_EQ(collector.JobLanguages().programmes, 24u);
    collector.SetLanguageHint(formatLanguageHint(collector.JobLanguages(), job.FormatLanguageFile,
                                                 findLanguageFiles(ORVEX_SOURCE_DIR "/data/Language/")));
    collector.EndJob(false, {});
    const TImportReport report = collector.Finish(pairs, TDVBVChannelList());
    ASSERT_EQ(report.Jobs.size(), 1u);
    EXPECT_EQ(report.Jobs[0].LanguageHint,
              "Most programmes are in German; the format language German.xml matches them");
    EXPECT_NE(ImportReportHtml(report).find("<p class=\"note\">Most programmes are in German; the format language "
                                            "German.xml matches them.</p>"),
              std::string::npos);
}

TEST(GuideLanguages, RealGermanGuideIsTakenForGerman)
{
    std::string guide;
    for (const char* up : {"/../shared", "/../../shared"})
        if (std::filesystem::exists(std::string(ORVEX_SOURCE_DIR) + up + "/testdata/realworld/de-takealug.xml.xz"))
            guide = std::string(ORVEX_SOURCE_DIR) + up + "/testdata/realworld/de-takealug.xml.xz";
    if (guide.empty())
        GTEST_SKIP() << "the real German guide is absent";
    TJobSettings job;
    const GuideLanguageCounts counts = sampleGuideLanguages(guide, job, 2000);
    EXPECT_EQ(counts.programmes, 2000u);
    EXPECT_EQ(formatLanguageHint(counts, "English.xml", kShipped),
              "Most programmes are in German; the format language German.xml matches them");
}

} // namespace
} // namespace orvex
