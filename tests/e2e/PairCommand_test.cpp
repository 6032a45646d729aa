#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "e2e/OrvexRun.h"
#include "pairing/EPGChannelID.h"
#include "support/ChildProcess.h"
#include "support/TestBus.h"

namespace orvex::test {
namespace {

// Cuts the text at each separator and keeps empty fields in between.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    // getline() yields nothing for an empty field at the very end, so a closing tab gets its field
    // here: "a\tb\t" becomes three parts. A closing '\n' merely ends the last line, so "a\nb\n"
    // stays two.
    if (!text.empty() && text.back() == separator && separator == '\t')
        parts.emplace_back();
    return parts;
}

struct PairRun {
    // Empty when the program ran into the time limit; comparing it with a number then fails, so a
    // hung run cannot pass for a finished one.
    std::optional<int> exitCode;
    std::string out;
    std::string err;
};

// A guide of four channels; the viewer's list has services for some of them and others besides.
const char* const kGuide = R"(<?xml version="1.0" encoding="UTF-8"?>
<tv>
  <channel id="DasErste.de"><display-name>Das Erste</display-name></channel>
  <channel id="ZDF.de"><display-name>ZDF</display-name></channel>
  <channel id="arte.de"><display-name>arte</display-name></channel>
  <channel id="nowhere.example"><display-name>Kanal Nirgendwo</display-name></channel>
  <programme start="20300315201500 +0100" stop="20300315214500 +0100" channel="ZDF.de"><title>News</title></programme>
</tv>
)";

struct Service {
    const char* name;
    std::uint16_t sid;
};

// Each SID has to be unique, because the tests look names up by the id made from it. "Das Erste"
// and "ZDF" equal display names of the guide letter for letter, while its "arte" only has "arte
// HD" to resemble it.
const Service kServices[] = {{"Das Erste HD", 10301}, {"Das Erste", 28106}, {"ZDF HD", 11110}, {"ZDF", 28006},
                             {"arte HD", 10302},      {"Bayern 3", 28400},  {"Kanal 7", 28500}};

// The arguments 1019 and 1 repeat the tsid and onid columns that the fixture writes for each
// service. If one side changes alone, the ids computed here no longer match those the program
// prints.
std::int64_t serviceID(std::uint16_t sid)
{
    // The stand-in serves every row of a channel table as a satellite channel (tuner type 1).
    return EPGChannelID::fromChannel(sid, 1019, 1, 1).id();
}

class PairCommandTest : public testing::Test {
protected:
    PairCommandTest()
    {
        std::filesystem::create_directories(m_orvex.dvbViewerFolder());
        std::string table = "name\tprovider\tsid\ttsid\tonid\tkind\n";
        // The first row reads "Das Erste HD", "ARD", 10301, 1019, 1, "tv"; SID 28400, Bayern 3, is
        // the one radio row.
        for (const Service& service : kServices)
            table += std::string(service.name) + "\tARD\t" + std::to_string(service.sid) + "\t1019\t1\t" +
                     (service.sid == 28400 ? "radio" : "tv") + "\n";
        m_channelTable = m_orvex.root() + "channels.tsv";
        std::ofstream(m_channelTable) << table;
        m_orvex.writeData("guide.xml", kGuide);
        // ZDF is paired already; the second pair's service is not in the viewer's list now.
        m_pairings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n  <section name=\"Channels\">\n"
                     "    <entry name=\"ZDF.de\">" +
                     std::to_string(serviceID(28006)) +
                     "</entry>\n"
                     "    <entry name=\"gone.example\" tsFrom=\"60\" tsTo=\"120\">42</entry>\n"
                     "  </section>\n</settings>\n";
        m_orvex.writeData("Pairings.xml", m_pairings);
        m_orvex.writeConfig("", {"XMLTVData=guide.xml\n"});
        // Read back instead of composed here, so the later comparison covers whatever
        // writeConfig() put into the file.
        m_config = m_orvex.configIni();
    }

    // Starts the viewer over the channel table (running: true) or stops it.
    void setViewerRunning(bool running)
    {
        // Nothing happens when the viewer is already in the wanted state, so a loop may call this
        // for each of its cases.
        if (running && !m_viewer)
            m_viewer = std::make_unique<DVBViewerStandin>(
                m_orvex.dvbViewerFolder(),
                std::vector<std::string>{"--osd-answer", "now", "--channels", m_channelTable});
        if (!running && m_viewer) {
            m_viewer.reset();
            ASSERT_TRUE(waitForBusName("org.orvex.DVBViewer", false, std::chrono::seconds(10)));
        }
    }

    // Launches the program with empty standard input, waits up to 60 seconds and then reads what
    // it wrote. The two output streams go to separate files because the tests expect the table on
    // one and the messages on the other.
    PairRun Run(const std::vector<std::string>& args)
    {
        std::vector<std::string> argv{OrvexRun::program("orvex")};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> env = m_orvex.environment();
        // These pointers lead into the strings of env, so env has to stay alive and unchanged
        // until the process is spawned. The null pointer added at the end terminates the array.
        std::vector<char*> envp;
        for (auto& entry : env)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        const std::string outFile = m_orvex.root() + "stdout";
        const std::string errFile = m_orvex.root() + "stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        // The file names are the same for each call, so O_TRUNC is what keeps the output of an
        // earlier Run() in the same test out of this result.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const pid_t pid = spawnProcess(argv, envp.data(), &actions);
        posix_spawn_file_actions_destroy(&actions);
        PairRun result;
        result.exitCode = waitForProcess(pid, std::chrono::seconds(60));
        if (!result.exitCode)
            stopProcess(pid);
        result.out = slurp(outFile);
        result.err = slurp(errFile);
        return result;
    }

    std::string pairingsXml() const { return slurp(m_orvex.dataFolder() + "Pairings.xml"); }

    // Nothing but Pairings.xml may change, and that only with --apply: no LOG, Config.ini as it was.
    void expectNoOtherTrace()
    {
        // m_config is the text from the constructor, so a test that calls writeConfig() again
        // cannot use this check.
        EXPECT_EQ(m_orvex.configIni(), m_config);
        EXPECT_FALSE(std::filesystem::exists(m_orvex.dataFolder() + "Orvex.LOG"));
    }

    TestBus m_bus;
    OrvexRun m_orvex;
    // The exact text first written to Pairings.xml. The file and its backup are compared with it
    // byte for byte, so layout counts as well as the pairs.
    std::string m_pairings;

private:
    std::string m_channelTable;
    std::string m_config;
    std::unique_ptr<DVBViewerStandin> m_viewer;
};

using Row = std::map<std::string, std::string>;

// The table's rows by column name, after checking the header and that every row has its seven fields.
std::vector<Row> table(const std::string& out)
{
    std::vector<Row> rows;
    const std::vector<std::string> lines = split(out, '\n');
    // ASSERT macros need a function that returns void, so the failure is only recorded here and
    // the explicit return below protects lines.front().
    EXPECT_FALSE(lines.empty());
    if (lines.empty())
        return rows;
    const std::vector<std::string> header = split(lines.front(), '\t');
    EXPECT_EQ(lines.front(), "xmltv_id\txmltv_name\tchannel_name\tepg_channel_id\tconfidence\tsure\treason");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> fields = split(lines[i], '\t');
        EXPECT_EQ(fields.size(), header.size()) << lines[i];
        Row row;
        // Stops at the shorter of the two. A row with too few fields has been reported above and
        // simply lacks its last columns; row.at() throws for those.
        for (std::size_t f = 0; f < header.size() && f < fields.size(); ++f)
            row[header[f]] = fields[f];
        rows.push_back(row);
    }
    return rows;
}

TEST_F(PairCommandTest, PrintsOneWellFormedRowPerPairAndChangesNothing)
{
    setViewerRunning(true);
    const PairRun run = Run({"--pair"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::set<std::int64_t> services;
    std::map<std::int64_t, std::string> names;
    for (const Service& service : kServices) {
        services.insert(serviceID(service.sid));
        names[serviceID(service.sid)] = service.name;
    }
    std::set<std::string> ids;
    for (const Row& row : table(run.out)) {
        const std::string& id = row.at("xmltv_id");
        ids.insert(id);
        const std::string& sure = row.at("sure");
        EXPECT_TRUE(sure == "yes" || sure == "no") << id;
        const int confidence = std::stoi(row.at("confidence"));
        EXPECT_GE(confidence, 0) << id;
        EXPECT_LE(confidence, 100) << id;
        // A row without a proposal has to be consistent: no channel name, confidence 0 and not
        // sure.
        if (row.at("epg_channel_id").empty()) {
            EXPECT_EQ(row.at("channel_name"), "") << id;
            EXPECT_EQ(confidence, 0) << id;
            EXPECT_EQ(sure, "no") << id;
        } else {
            const std::int64_t service = std::stoll(row.at("epg_channel_id"));
            // Checked before names[service], which would quietly add an empty name for an unknown
            // id. It also keeps the stored 42 of gone.example out of the table, since no listed
            // service has that id.
            ASSERT_EQ(services.count(service), 1u) << id << " proposed an unknown service";
            EXPECT_EQ(row.at("channel_name"), names[service]) << id;
        }
    }
    // Every channel of the guide, and the paired id that no guide names, in the order of the analysis.
    EXPECT_EQ(ids, (std::set<std::string>{"DasErste.de", "ZDF.de", "arte.de", "nowhere.example", "gone.example"}));
    EXPECT_EQ(pairingsXml(), m_pairings);
    EXPECT_FALSE(std::filesystem::exists(m_orvex.dataFolder() + "Pairings.bak"));
    expectNoOtherTrace();
}

TEST_F(PairCommandTest, ApplyAddsTheSureRowsOfUnpairedChannelsAndKeepsEveryPair)
{
    setViewerRunning(true);
    const PairRun preview = Run({"--pair"});
    ASSERT_EQ(preview.exitCode, 0) << preview.err;
    // Derived from the preview rather than fixed, so the test does not depend on how the matcher
    // rates the less obvious channels.
    std::vector<std::pair<std::string, std::string>> expected; // xmltv id, epg channel id
    std::set<std::string> takenServices = {std::to_string(serviceID(28006))};
    // The insert stands last in the condition because it has a side effect: only a sure row of an
    // unpaired channel may claim a service. Of two such rows with the same service the first wins,
    // and one that proposes SID 28006 is dropped because ZDF.de holds it.
    for (const Row& row : table(preview.out))
        if (row.at("sure") == "yes" && row.at("xmltv_id") != "ZDF.de" && row.at("xmltv_id") != "gone.example" &&
            takenServices.insert(row.at("epg_channel_id")).second)
            expected.emplace_back(row.at("xmltv_id"), row.at("epg_channel_id"));

    // A guide channel named exactly as a service is a sure proposal for any matcher.
    ASSERT_NE(std::find(expected.begin(), expected.end(),
                        std::pair<std::string, std::string>("DasErste.de", std::to_string(serviceID(28106)))),
              expected.end())
        << preview.out;

    const PairRun run = Run({"--pair", "--apply"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, preview.out) << "--apply prints the same table";
    const std::string after = pairingsXml();
    // The old entries stay as they were, the stale one with its window too, and the new ones follow them.
    const std::string oldEntries = m_pairings.substr(0, m_pairings.find("  </section>"));
    EXPECT_EQ(after.substr(0, oldEntries.size()), oldEntries) << after;
    std::vector<std::pair<std::string, std::string>> added;
    // substr() throws when its start lies past the end, so min() turns a file that came out too
    // short into an empty rest and a readable failure below.
    std::istringstream in(after.substr(std::min(after.size(), oldEntries.size())));
    for (std::string line; std::getline(in, line);) {
        const auto name = line.find("name=\"");
        if (line.find("<entry") == std::string::npos || name == std::string::npos)
            continue;
        // The text searched for above is six characters long, so name + 6 is the first character
        // of the id, which runs to the next quote. The value lies between the first '>' and the
        // '<' after it.
        const auto nameEnd = line.find('"', name + 6);
        const auto text = line.find('>') + 1;
        added.emplace_back(line.substr(name + 6, nameEnd - name - 6), line.substr(text, line.find('<', text) - text));
    }
    EXPECT_EQ(added, expected) << after;
    // Standard error is compared as a whole, so an additional warning fails the test too. The noun
    // follows the count: "1 pair" but "2 pairs".
    EXPECT_EQ(run.err, "orvex --pair: added " + std::to_string(expected.size()) +
                           (expected.size() == 1 ? " pair" : " pairs") + " to " + m_orvex.dataFolder() +
                           "Pairings.xml\n");
    // The backup holds the state from before the additions.
    EXPECT_EQ(slurp(m_orvex.dataFolder() + "Pairings.bak"), m_pairings);
    expectNoOtherTrace();

    // A second run finds nothing more to add.
    const PairRun again = Run({"--pair", "--apply"});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.err, "orvex --pair: added 0 pairs; Pairings.xml is unchanged\n");
    EXPECT_EQ(pairingsXml(), after);
}

// The map entry writes in hexadecimal what the channel table has in decimal: 0x6F54 is 28500 and
// 0x3FB is 1019. The display name "Kanal Nirgendwo" differs from "Kanal 7", so a sure row for this
// pair shows that the map decides.
TEST_F(PairCommandTest, AChannelMapPairsWhateverTheNamesSayAndAMissingMapOnlyWarns)
{
    // Kanal 7 is SID 0x6F54 on TSID 0x3FB of network 1.
    m_orvex.writeData("test-map.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<channels>\n"
                                      "<channel id=\"nowhere.example\">1:0:1:6F54:3FB:1:C00000:0:0:0:</channel>\n"
                                      "</channels>\n");
    m_orvex.writeConfig("ChannelMaps=test-map.xml, missing-map.xml\n", {"XMLTVData=guide.xml\n"});
    setViewerRunning(true);
    const PairRun run = Run({"--pair", "--apply"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("missing-map.xml"), std::string::npos) << run.err;
    const std::string kanal7 = std::to_string(serviceID(28500));
    // Without this flag the test would pass the loop unnoticed if the table had no row for
    // nowhere.example.
    bool mapped = false;
    for (const Row& row : table(run.out))
        if (row.at("xmltv_id") == "nowhere.example") {
            EXPECT_EQ(row.at("epg_channel_id"), kanal7);
            EXPECT_EQ(row.at("sure"), "yes");
            mapped = true;
        }
    EXPECT_TRUE(mapped) << run.out;
    EXPECT_NE(pairingsXml().find("<entry name=\"nowhere.example\">" + kanal7 + "</entry>"), std::string::npos)
        << pairingsXml();
}

TEST_F(PairCommandTest, RefusesClearlyWhenTheAnalysisCannotRun)
{
    struct Case {
        const char* what;
        std::vector<std::string> args;
        bool viewer;
        std::string jobs; // the job section, "" for none
        // 1 where the analysis cannot run, 2 where the command line itself is wrong.
        int exitCode;
        std::string message; // a part of standard error
    };
    const std::string missing = m_orvex.dataFolder() + "missing.xml";
    m_orvex.copyFixture("broken.xml", "broken.xml");
    const std::vector<Case> cases = {
        {"no viewer", {"--pair"}, false, "XMLTVData=guide.xml\n", 1, "orvex --pair: DVBViewer is not running"},
        {"no viewer, apply", {"--pair", "--apply"}, false, "XMLTVData=guide.xml\n", 1, "DVBViewer is not running"},
        {"no jobs", {"--pair"}, true, "", 1, "orvex --pair: no job names an XMLTV file"},
        {"missing guide", {"--pair", "--apply"}, true, "XMLTVData=missing.xml\n", 1, "File not Found: " + missing},
        {"broken guide",
         {"--pair"},
         true,
         "XMLTVData=broken.xml\n",
         1,
         "orvex --pair: the channel analysis failed: File is not a legal XML file"},
        {"unknown argument", {"--pair", "--force"}, true, "XMLTVData=guide.xml\n", 2, "Usage: orvex --pair [--apply]"},
    };
    for (const Case& c : cases) {
        setViewerRunning(c.viewer);
        // No jobs means an empty list, not a list that holds one empty section.
        m_orvex.writeConfig("", c.jobs.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.jobs});
        const PairRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << "\n" << run.err;
        // A refusal prints no part of the table and leaves the pairs alone, also in the cases with
        // --apply.
        EXPECT_EQ(run.out, "") << c.what;
        EXPECT_EQ(pairingsXml(), m_pairings) << c.what;
    }
}

} // namespace
} // namespace orvex::test
