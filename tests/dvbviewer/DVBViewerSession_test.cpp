#include "DVBViewerStandinFixture.h"

#include "dvbviewer/DBusDVBViewer.h"
#include "dvbviewer/DVBViewerSession.h"
#include "support/FailingConnector.h"

#include <deque>

namespace orvex::test {
namespace {

// Records what the session asks of its host; starting a program is real unless FakeStart is set.
class TRecordingHost final : public IDVBViewerSessionHost {
public:
    bool StartProgram(const std::string& fileName, const std::string& parameters) override
    {
        Started.push_back(fileName + " " + parameters);
        return FakeStart ? *FakeStart : Real.StartProgram(fileName, parameters);
    }
    void Wait(std::chrono::milliseconds time) override
    {
        ++Waits;
        if (!FakeStart)
            std::this_thread::sleep_for(time);
    }
    bool AskOkCancel(const std::string& text) override
    {
        Boxes.push_back(text);
        if (OnBox)
            OnBox();
        const bool answer = Answers.empty() ? false : Answers.front();
        if (!Answers.empty())
            Answers.pop_front();
        return answer;
    }

    TDVBViewerSessionHost Real;
    std::optional<bool> FakeStart;
    std::vector<std::string> Started;
    int Waits = 0;
    std::vector<std::string> Boxes;
    std::deque<bool> Answers;
    std::function<void()> OnBox;
};

class DVBViewerSessionTest : public TDVBViewerStandinTest {
protected:
    std::vector<std::string> LogTexts() const
    {
        std::vector<std::string> texts;
        for (const std::string& line : LogLines())
            texts.push_back(line.substr(line.find(' ', line.find(' ') + 1) + 1)); // after date and time
        return texts;
    }

    TDBusDVBViewerConnector Connector;
    TRecordingHost Host;
    TDVBViewerSession Session{Connector, Host};
};

using Lines = std::vector<std::string>;

TEST_F(DVBViewerSessionTest, LaunchStartsTheConfiguredProgramWithItsParameters)
{
    Globals().DVBViewerFileName = TDVBViewerStandin::ProgramFile();
    Globals().DVBViewerParameters = "--data '" + DataFolder() + "' --version \"5.0 beta\"";
    EXPECT_FALSE(Session.IsDVBViewerRunning());
    ASSERT_TRUE(Session.LaunchDVBViewer(true));
    EXPECT_TRUE(Session.IsDVBViewerRunning());
    EXPECT_GE(Host.Waits, 1);
    const auto start = ReadStandinRecord(DataFolder()).at(0);
    EXPECT_EQ(start.Kind, "START");
    EXPECT_EQ(start.Get("version"), "5.0 beta");

    // Already running: nothing more is started.
    EXPECT_TRUE(Session.LaunchDVBViewer(true));
    EXPECT_EQ(Host.Started.size(), 1u);
    EXPECT_TRUE(Session.SendDVBViewerCommand(cmdCloseDVBViewer));
    EXPECT_TRUE(WaitForBusName(DBusDVBViewerName, false, std::chrono::seconds(10)));
}

TEST_F(DVBViewerSessionTest, LaunchWithoutParametersPassesNone)
{
    Globals().DVBViewerFileName = "/bin/true";
    Globals().DVBViewerParameters = "--data x";
    Host.FakeStart = true;
    EXPECT_FALSE(Session.LaunchDVBViewer(false));
    EXPECT_EQ(Host.Started, Lines{"/bin/true "});
}

TEST_F(DVBViewerSessionTest, LaunchFailsAtOnceWhenTheProgramDoesNotStart)
{
    Globals().DVBViewerFileName = Dir.Path() + "missing/DVBViewer";
    EXPECT_FALSE(Session.LaunchDVBViewer(false));
    EXPECT_EQ(Host.Waits, 0);
}

TEST_F(DVBViewerSessionTest, LaunchGivesUpAfterThreeHundredChecks)
{
    Globals().DVBViewerFileName = "/bin/true";
    Host.FakeStart = true;
    EXPECT_FALSE(Session.LaunchDVBViewer(false));
    EXPECT_EQ(Host.Waits, 300);
}

TEST_F(DVBViewerSessionTest, WrongInstanceIsToldByItsFolder)
{
    std::string folder = "stale";
    EXPECT_FALSE(Session.IsWrongDVBViewerRunning(folder));
    EXPECT_EQ(folder, "");

    StartStandin();
    const std::string binFolder = std::string(ORVEX_BIN_DIR) + "/";
    struct TCase {
        std::string FileName;
        bool Wrong;
    };
    const std::string upper = [&] {
        std::string s = binFolder;
        for (char& c : s)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }();
    for (const TCase& c : {TCase{binFolder + "dvbviewer-standin", false}, TCase{upper + "DVBViewer.exe", false},
                           TCase{"/opt/dvbviewer/DVBViewer.exe", true}, TCase{"", true}}) {
        SCOPED_TRACE(c.FileName);
        Globals().DVBViewerFileName = c.FileName;
        EXPECT_EQ(Session.IsWrongDVBViewerRunning(folder), c.Wrong);
        EXPECT_EQ(folder, binFolder);
    }
}

TEST_F(DVBViewerSessionTest, CommandsNeedARunningInstance)
{
    EXPECT_FALSE(Session.SendDVBViewerCommand(cmdDeleteEPG));
    StartStandin();
    EXPECT_TRUE(Session.SendDVBViewerCommand(cmdDeleteEPG));
    EXPECT_EQ(Standin->Record("COMMAND").at(0).Get("number"), "9288");

    TFailingConnector unreachable(true, "unreachable"); // DVBViewer runs but cannot be reached
    EXPECT_FALSE(TDVBViewerSession(unreachable, Host).SendDVBViewerCommand(cmdDeleteEPG));
    std::string folder;
    EXPECT_FALSE(TDVBViewerSession(unreachable, Host).IsWrongDVBViewerRunning(folder));
}

TEST_F(DVBViewerSessionTest, OSDMessagesAreLoggedAndTranslated)
{
    OSDStrings().AddStrValue("OSD", "Import EPG Finished", "EPG-Import beendet");
    OSDStrings().AddStrValue("OSD", "Details", "Einzelheiten");
    OSDStrings().AddStrValue("OSDError", "ERROR!", "FEHLER!");
    OSDStrings().AddStrValue("OSDError", "Import failed", "Import gescheitert");
    Globals().ProgressMessagesTimeout = 7;
    Globals().ErrorMessagesTimeout = 9;
    StartStandin();

    Session.ShowOSDMessage("import epg finished", "Details");
    Session.ShowOSDMessage("Not in the language file", "");
    Session.ShowOSDError("Import failed", "Unknown detail");

    EXPECT_EQ(LogTexts(), (Lines{"OSD Message: import epg finished", "OSD Message: Details",
                                 "OSD Message: Not in the language file", "OSD ErrorMessage: Import failed",
                                 "OSD ErrorMessage: Unknown detail"}));
    const auto boxes = Standin->Record("OSD");
    ASSERT_EQ(boxes.size(), 3u);
    const auto fields = [](const TStandinRecordLine& l) {
        return Lines{l.Get("caption"), l.Get("line1"), l.Get("line2"), l.Get("timeout"), l.Get("button")};
    };
    EXPECT_EQ(fields(boxes[0]), (Lines{"Orvex", "EPG-Import beendet", "Einzelheiten", "7", "OK"}));
    EXPECT_EQ(fields(boxes[1]), (Lines{"Orvex", "", "", "7", "OK"}));
    EXPECT_EQ(fields(boxes[2]), (Lines{"Orvex: FEHLER!", "Import gescheitert", "", "9", "OK"}));
}

TEST_F(DVBViewerSessionTest, OSDMessagesOnlyLogWhenOffOrNotRunningAndLogFailures)
{
    Session.ShowOSDMessage("Import EPG Finished", "");
    EXPECT_EQ(LogTexts(), Lines{"OSD Message: Import EPG Finished"});

    StartStandin();
    Globals().ProgressMessagesTimeout = 0;
    Session.ShowOSDMessage("Quiet", "");
    EXPECT_TRUE(Standin->Record("OSD").empty());

    TFailingConnector unreachable(true, "unreachable"); // DVBViewer runs but cannot be reached
    TDVBViewerSession(unreachable, Host).ShowOSDError("Broken", "");
    EXPECT_EQ(LogTexts(),
              (Lines{"OSD Message: Import EPG Finished", "OSD Message: Quiet", "OSD ErrorMessage: Broken", "Failed!"}));
}

TEST_F(DVBViewerSessionTest, AskCloseLoopsUntilDVBViewerIsGoneOrCancelled)
{
    EXPECT_TRUE(Session.AskCloseDVBViewer());
    EXPECT_TRUE(Host.Boxes.empty());

    StartStandin();
    Host.Answers = {true, false};
    EXPECT_FALSE(Session.AskCloseDVBViewer());
    EXPECT_EQ(Host.Boxes, (Lines{"Please close running DVBViewer.", "Please close running DVBViewer."}));

    // The user closes DVBViewer while the box is up, then presses OK.
    Host.Boxes.clear();
    Host.Answers = {true};
    Host.OnBox = [&] {
        Session.SendDVBViewerCommand(cmdCloseDVBViewer);
        Standin->Process().WaitForExit(std::chrono::seconds(10));
        WaitForBusName(DBusDVBViewerName, false, std::chrono::seconds(10));
    };
    EXPECT_TRUE(Session.AskCloseDVBViewer());
    EXPECT_EQ(Host.Boxes.size(), 1u);
}

TEST(DVBViewerSessionHelpers, FolderOfAFileName)
{
    EXPECT_EQ(ExtractFilePath("/opt/DVBViewer/DVBViewer.exe"), "/opt/DVBViewer/");
    EXPECT_EQ(ExtractFilePath("DVBViewer.exe"), "");
    EXPECT_TRUE(SameFileName("/opt/DVBViewer/", "/OPT/dvbviewer/"));
    EXPECT_FALSE(SameFileName("/opt/DVBViewer/", "/opt/DVBViewer"));
}

TEST(DVBViewerSessionHelpers, RealHostAnswersCancelWithoutABox)
{
    TDVBViewerSessionHost host;
    EXPECT_FALSE(host.AskOkCancel("Please close running DVBViewer."));
    host.SetOkCancelBox([](const std::string&) { return true; });
    EXPECT_TRUE(host.AskOkCancel("Please close running DVBViewer."));
    EXPECT_FALSE(host.StartProgram("/nonexistent/program", ""));
    EXPECT_FALSE(host.StartProgram("/bin/true", "'unterminated"));
}

} // namespace
} // namespace orvex::test
