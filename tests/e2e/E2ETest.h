#pragma once

#include <gtest/gtest.h>

#include <sdbus-c++/sdbus-c++.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "e2e/OrvexRun.h"
#include "support/TestBus.h"

namespace orvex::test {

// A test with its own session bus and run folder. Every silent run must end the same way: exit code 0, exactly one
// end action, the LOG written and Config.ini byte for byte as it was.
class E2ETest : public ::testing::Test {
protected:
    // The two guide fixtures pair the same two channels.
    void pairTheTestChannels() { m_orvex.pairChannelsOf(std::string(ORVEX_TEST_DATA) + "/e2e/guide-a.xml"); }

    void configure(const std::string& globals, const std::vector<std::string>& jobs,
                   const std::string& dvbviewerFileName = "")
    {
        m_orvex.writeConfig(globals, jobs, dvbviewerFileName);
        m_configBefore = m_orvex.configIni();
    }

    OrvexResult runOrvex(const std::vector<std::string>& args, std::chrono::seconds timeout = std::chrono::seconds(90))
    {
        OrvexResult result = m_orvex.run(args, timeout);
        EXPECT_EQ(result.m_exitCode, 0) << "killed after its time or failed; output:\n" << result.m_output;
        EXPECT_EQ(result.count("ExecuteEndAction called"), 1u) << dump(result);
        // The third line of a run's LOG is its command line.
        EXPECT_TRUE(result.m_log.size() > 2 && result.m_log[2] == m_orvex.program("orvex") + joined(args))
            << "the LOG was not written by this run\n"
            << dump(result);
        EXPECT_EQ(m_orvex.configIni(), m_configBefore) << "a silent run changed Config.ini";
        return result;
    }

    // The DVBViewer stand-in on the test bus with the run's DVBViewer folder; OSD boxes answered at once.
    std::unique_ptr<DVBViewerStandin> startViewer(std::vector<std::string> extra = {"--osd-answer", "now"})
    {
        return std::make_unique<DVBViewerStandin>(m_orvex.dvbViewerFolder(), extra);
    }

    std::vector<StandinRecordLine> record(const std::string& kind) const
    {
        std::vector<StandinRecordLine> lines;
        for (auto& line : readStandinRecord(m_orvex.dvbViewerFolder()))
            if (line.m_kind == kind)
                lines.push_back(std::move(line));
        return lines;
    }

    std::vector<std::string> titles() const
    {
        std::vector<std::string> titles;
        for (const auto& line : record("PROGRAMME"))
            titles.push_back(line.get("title"));
        return titles;
    }

    std::vector<std::string> commands() const
    {
        std::vector<std::string> numbers;
        for (const auto& line : record("COMMAND"))
            numbers.push_back(line.get("number"));
        return numbers;
    }

    // The first lines of the OSD boxes shown, with their captions: "caption|line1|line2".
    std::vector<std::string> osdBoxes() const
    {
        std::vector<std::string> boxes;
        for (const auto& line : record("OSD"))
            boxes.push_back(line.get("caption") + "|" + line.get("line1") + "|" + line.get("line2"));
        return boxes;
    }

    static std::string dump(const OrvexResult& result)
    {
        std::string text = "LOG:\n";
        for (const auto& entry : result.m_log)
            text += "  " + entry + "\n";
        return text + "output:\n" + result.m_output;
    }

    static std::string joined(const std::vector<std::string>& args)
    {
        std::string text;
        for (const auto& a : args)
            text += " " + a;
        return text;
    }

    const std::string& configBefore() const { return m_configBefore; }

    TestBus m_bus;
    OrvexRun m_orvex;

private:
    std::string m_configBefore;
};

// Sends DVBViewer a command over the test bus, as another program would.
inline void sendViewerCommand(int command)
{
    auto connection = sdbus::createSessionBusConnection();
    auto proxy = sdbus::createProxy(*connection, "org.orvex.DVBViewer", "/org/orvex/DVBViewer");
    proxy->callMethod("SendCommand").onInterface("org.orvex.DVBViewer1").withArguments(std::int32_t{command});
}

} // namespace orvex::test
