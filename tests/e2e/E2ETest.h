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
class TE2ETest : public ::testing::Test {
protected:
    // The two guide fixtures pair the same two channels.
    void PairTheTestChannels() { Orvex.PairChannelsOf(std::string(ORVEX_TEST_DATA) + "/e2e/guide-a.xml"); }

    void Configure(const std::string& globals, const std::vector<std::string>& jobs,
                   const std::string& dvbviewerFileName = "")
    {
        Orvex.WriteConfig(globals, jobs, dvbviewerFileName);
        FConfigBefore = Orvex.ConfigIni();
    }

    TOrvexResult RunOrvex(const std::vector<std::string>& args, std::chrono::seconds timeout = std::chrono::seconds(90))
    {
        TOrvexResult result = Orvex.Run(args, timeout);
        EXPECT_EQ(result.ExitCode, 0) << "killed after its time or failed; output:\n" << result.Output;
        EXPECT_EQ(result.Count("ExecuteEndAction called"), 1u) << Dump(result);
        // The third line of a run's LOG is its command line.
        EXPECT_TRUE(result.Log.size() > 2 && result.Log[2] == Orvex.Program("orvex") + Joined(args))
            << "the LOG was not written by this run\n"
            << Dump(result);
        EXPECT_EQ(Orvex.ConfigIni(), FConfigBefore) << "a silent run changed Config.ini";
        return result;
    }

    // The DVBViewer stand-in on the test bus with the run's DVBViewer folder; OSD boxes answered at once.
    std::unique_ptr<TDVBViewerStandin> StartViewer(std::vector<std::string> extra = {"--osd-answer", "now"})
    {
        return std::make_unique<TDVBViewerStandin>(Orvex.DVBViewerFolder(), extra);
    }

    std::vector<TStandinRecordLine> Record(const std::string& kind) const
    {
        std::vector<TStandinRecordLine> lines;
        for (auto& line : ReadStandinRecord(Orvex.DVBViewerFolder()))
            if (line.Kind == kind)
                lines.push_back(std::move(line));
        return lines;
    }

    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (const auto& line : Record("PROGRAMME"))
            titles.push_back(line.Get("title"));
        return titles;
    }

    std::vector<std::string> Commands() const
    {
        std::vector<std::string> numbers;
        for (const auto& line : Record("COMMAND"))
            numbers.push_back(line.Get("number"));
        return numbers;
    }

    // The first lines of the OSD boxes shown, with their captions: "caption|line1|line2".
    std::vector<std::string> OSDBoxes() const
    {
        std::vector<std::string> boxes;
        for (const auto& line : Record("OSD"))
            boxes.push_back(line.Get("caption") + "|" + line.Get("line1") + "|" + line.Get("line2"));
        return boxes;
    }

    static std::string Dump(const TOrvexResult& result)
    {
        std::string text = "LOG:\n";
        for (const auto& entry : result.Log)
            text += "  " + entry + "\n";
        return text + "output:\n" + result.Output;
    }

    static std::string Joined(const std::vector<std::string>& args)
    {
        std::string text;
        for (const auto& a : args)
            text += " " + a;
        return text;
    }

    const std::string& ConfigBefore() const { return FConfigBefore; }

    TTestBus Bus;
    TOrvexRun Orvex;

private:
    std::string FConfigBefore;
};

// Sends DVBViewer a command over the test bus, as another program would.
inline void SendViewerCommand(int command)
{
    auto connection = sdbus::createSessionBusConnection();
    auto proxy = sdbus::createProxy(*connection, "org.orvex.DVBViewer", "/org/orvex/DVBViewer");
    proxy->callMethod("SendCommand").onInterface("org.orvex.DVBViewer1").withArguments(std::int32_t{command});
}

} // namespace orvex::test
