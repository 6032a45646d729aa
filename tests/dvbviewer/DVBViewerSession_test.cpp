#include "DVBViewerStandinFixture.h"

#include "dvbviewer/DBusDVBViewer.h"
#include "dvbviewer/DVBViewerSession.h"
#include "support/FailingConnector.h"

#include <deque>

namespace orvex::test {
namespace {

// Records what the session asks of its host; starting a program is real unless FakeStart is set.
class RecordingHost final : public IDVBViewerSessionHost {
public:
    bool startProgram(const std::string& fileName, const std::string& parameters) override
    {
        started.push_back(fileName + " " + parameters);
        // A set fakeStart is returned as the result and no program is started; true then means a
        // start that succeeds although nothing will appear on the bus.
        return fakeStart ? *fakeStart : real.startProgram(fileName, parameters);
    }
    void wait(std::chrono::milliseconds time) override
    {
        // Counted even when the sleep is skipped, so a test can check the number of polls without
        // spending the time.
        ++waits;
        if (!fakeStart)
            std::this_thread::sleep_for(time);
    }
    bool askOkCancel(const std::string& text) override
    {
        boxes.push_back(text);
        // Runs before the answer is taken, so a test can change things while the box is still
        // open.
        if (onBox)
            onBox();
        // An empty queue answers as cancel, which ends a loop that asks again after each OK.
        const bool answer = answers.empty() ? false : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return answer;
    }

    DVBViewerSessionHost real;
    std::optional<bool> fakeStart;
    std::vector<std::string> started;
    int waits = 0;
    std::vector<std::string> boxes;
    std::deque<bool> answers;
    std::function<void()> onBox;
};

class DVBViewerSessionTest : public DVBViewerStandinTest {
protected:
    std::vector<std::string> logTexts() const
    {
        std::vector<std::string> texts;
        // For "D T text" the inner find gives 1 and the outer one 3, so the text starts at 4.
        for (const std::string& line : logLines())
            texts.push_back(line.substr(line.find(' ', line.find(' ') + 1) + 1)); // after date and time
        return texts;
    }

    DBusDVBViewerConnector m_connector;
    RecordingHost m_host;
    // Built from the two members above, so it has to stay below them: members are built in the
    // order of declaration and destroyed in reverse.
    DVBViewerSession m_session{m_connector, m_host};
};

using Lines = std::vector<std::string>;

TEST_F(DVBViewerSessionTest, LaunchStartsTheConfiguredProgramWithItsParameters)
{
    globals().dvbViewerFileName = DVBViewerStandin::programFile();
    // Single quotes, double quotes and a blank inside a value: "5.0 beta" has to reach the program
    // as one argument, which the START row shows.
    globals().dvbViewerParameters = "--data '" + dataFolder() + "' --version \"5.0 beta\"";
    EXPECT_FALSE(m_session.isDVBViewerRunning());
    ASSERT_TRUE(m_session.launchDVBViewer(true));
    EXPECT_TRUE(m_session.isDVBViewerRunning());
    EXPECT_GE(m_host.waits, 1);
    const auto start = readStandinRecord(dataFolder()).at(0);
    EXPECT_EQ(start.m_kind, "START");
    EXPECT_EQ(start.get("version"), "5.0 beta");

    // Already running: nothing more is started.
    EXPECT_TRUE(m_session.launchDVBViewer(true));
    EXPECT_EQ(m_host.started.size(), 1u);
    // The session started this process, so m_standin does not own it and the fixture will not end
    // it. The test closes it by command and waits until its name has left the bus.
    EXPECT_TRUE(m_session.sendDVBViewerCommand(kCmdCloseDVBViewer));
    EXPECT_TRUE(waitForBusName(kDBusDVBViewerName, false, std::chrono::seconds(10)));
}

TEST_F(DVBViewerSessionTest, LaunchWithoutParametersPassesNone)
{
    globals().dvbViewerFileName = "/bin/true";
    globals().dvbViewerParameters = "--data x";
    m_host.fakeStart = true;
    EXPECT_FALSE(m_session.launchDVBViewer(false));
    // The trailing blank comes from the recorder, which joins the file name and the empty
    // parameters with one.
    EXPECT_EQ(m_host.started, Lines{"/bin/true "});
}

TEST_F(DVBViewerSessionTest, LaunchFailsAtOnceWhenTheProgramDoesNotStart)
{
    globals().dvbViewerFileName = m_dir.path() + "missing/DVBViewer";
    EXPECT_FALSE(m_session.launchDVBViewer(false));
    // A start that fails must return without polling for a bus name that cannot come.
    EXPECT_EQ(m_host.waits, 0);
}

TEST_F(DVBViewerSessionTest, LaunchGivesUpAfterThreeHundredChecks)
{
    globals().dvbViewerFileName = "/bin/true";
    m_host.fakeStart = true;
    EXPECT_FALSE(m_session.launchDVBViewer(false));
    EXPECT_EQ(m_host.waits, 300);
}

TEST_F(DVBViewerSessionTest, WrongInstanceIsToldByItsFolder)
{
    // Filled beforehand to show that the call empties the folder when no instance runs, instead of
    // leaving the caller's old text in it.
    std::string folder = "stale";
    EXPECT_FALSE(m_session.isWrongDVBViewerRunning(folder));
    EXPECT_EQ(folder, "");

    startStandin();
    const std::string binFolder = std::string(ORVEX_BIN_DIR) + "/";
    struct Case {
        std::string fileName;
        bool wrong;
    };
    // The folder in upper case, since the comparison must ignore case. The cast to unsigned char
    // is needed because toupper is undefined for negative values other than EOF.
    const std::string upper = [&] {
        std::string s = binFolder;
        for (char& c : s)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }();
    // The folder alone decides: another program name in the same folder is right, while an empty
    // file name has an empty folder and counts as wrong.
    for (const Case& c : {Case{binFolder + "dvbviewer-standin", false}, Case{upper + "DVBViewer.exe", false},
                          Case{"/opt/dvbviewer/DVBViewer.exe", true}, Case{"", true}}) {
        SCOPED_TRACE(c.fileName);
        globals().dvbViewerFileName = c.fileName;
        EXPECT_EQ(m_session.isWrongDVBViewerRunning(folder), c.wrong);
        EXPECT_EQ(folder, binFolder);
    }
}

TEST_F(DVBViewerSessionTest, CommandsNeedARunningInstance)
{
    EXPECT_FALSE(m_session.sendDVBViewerCommand(kCmdDeleteEPG));
    startStandin();
    EXPECT_TRUE(m_session.sendDVBViewerCommand(kCmdDeleteEPG));
    EXPECT_EQ(m_standin->record("COMMAND").at(0).get("number"), "9288");

    FailingConnector unreachable(true, "unreachable"); // DVBViewer runs but cannot be reached
    EXPECT_FALSE(DVBViewerSession(unreachable, m_host).sendDVBViewerCommand(kCmdDeleteEPG));
    std::string folder;
    // False here means that no wrong instance could be established; it does not prove that the
    // right one is running.
    EXPECT_FALSE(DVBViewerSession(unreachable, m_host).isWrongDVBViewerRunning(folder));
}

TEST_F(DVBViewerSessionTest, OSDMessagesAreLoggedAndTranslated)
{
    // Entries are found without regard to case: this one matches "import epg finished" below.
    osdStrings().addStrValue("OSD", "Import EPG Finished", "EPG-Import beendet");
    osdStrings().addStrValue("OSD", "Details", "Einzelheiten");
    osdStrings().addStrValue("OSDError", "ERROR!", "FEHLER!");
    osdStrings().addStrValue("OSDError", "Import failed", "Import gescheitert");
    globals().progressMessagesTimeout = 7;
    globals().errorMessagesTimeout = 9;
    startStandin();

    m_session.showOSDMessage("import epg finished", "Details");
    m_session.showOSDMessage("Not in the language file", "");
    m_session.showOSDError("Import failed", "Unknown detail");

    // The log takes the text as it was passed in, before translation, and an empty detail adds no
    // entry: the three calls give 2 + 1 + 2 lines.
    EXPECT_EQ(logTexts(), (Lines{"OSD Message: import epg finished", "OSD Message: Details",
                                 "OSD Message: Not in the language file", "OSD ErrorMessage: Import failed",
                                 "OSD ErrorMessage: Unknown detail"}));
    const auto boxes = m_standin->record("OSD");
    ASSERT_EQ(boxes.size(), 3u);
    const auto fields = [](const StandinRecordLine& l) {
        return Lines{l.get("caption"), l.get("line1"), l.get("line2"), l.get("timeout"), l.get("button")};
    };
    EXPECT_EQ(fields(boxes[0]), (Lines{"Orvex", "EPG-Import beendet", "Einzelheiten", "7", "OK"}));
    // A text without an entry in the language file is shown empty, not in its own wording. The
    // unknown detail in the third box goes the same way.
    EXPECT_EQ(fields(boxes[1]), (Lines{"Orvex", "", "", "7", "OK"}));
    EXPECT_EQ(fields(boxes[2]), (Lines{"Orvex: FEHLER!", "Import gescheitert", "", "9", "OK"}));
}

TEST_F(DVBViewerSessionTest, OSDMessagesOnlyLogWhenOffOrNotRunningAndLogFailures)
{
    m_session.showOSDMessage("Import EPG Finished", "");
    EXPECT_EQ(logTexts(), Lines{"OSD Message: Import EPG Finished"});

    startStandin();
    globals().progressMessagesTimeout = 0;
    m_session.showOSDMessage("Quiet", "");
    EXPECT_TRUE(m_standin->record("OSD").empty());

    FailingConnector unreachable(true, "unreachable"); // DVBViewer runs but cannot be reached
    DVBViewerSession(unreachable, m_host).showOSDError("Broken", "");
    // "Failed!" follows a box that was tried and could not be shown; the messages with no instance
    // running or with a timeout of 0 do not get it.
    EXPECT_EQ(logTexts(),
              (Lines{"OSD Message: Import EPG Finished", "OSD Message: Quiet", "OSD ErrorMessage: Broken", "Failed!"}));
}

TEST_F(DVBViewerSessionTest, AskCloseLoopsUntilDVBViewerIsGoneOrCancelled)
{
    EXPECT_TRUE(m_session.askCloseDVBViewer());
    EXPECT_TRUE(m_host.boxes.empty());

    startStandin();
    // OK while DVBViewer still runs makes the session ask again, cancel ends the loop with false:
    // two answers, two boxes.
    m_host.answers = {true, false};
    EXPECT_FALSE(m_session.askCloseDVBViewer());
    EXPECT_EQ(m_host.boxes, (Lines{"Please close running DVBViewer.", "Please close running DVBViewer."}));

    // The user closes DVBViewer while the box is up, then presses OK.
    m_host.boxes.clear();
    m_host.answers = {true};
    m_host.onBox = [&] {
        m_session.sendDVBViewerCommand(kCmdCloseDVBViewer);
        m_standin->process().waitForExit(std::chrono::seconds(10));
        // The name must be off the bus before the box returns. Otherwise the session would ask
        // again, find no answer queued and return false.
        waitForBusName(kDBusDVBViewerName, false, std::chrono::seconds(10));
    };
    EXPECT_TRUE(m_session.askCloseDVBViewer());
    EXPECT_EQ(m_host.boxes.size(), 1u);
}

TEST(DVBViewerSessionHelpers, FolderOfAFileName)
{
    EXPECT_EQ(extractFilePath("/opt/DVBViewer/DVBViewer.exe"), "/opt/DVBViewer/");
    EXPECT_EQ(extractFilePath("DVBViewer.exe"), "");
    EXPECT_TRUE(sameFileName("/opt/DVBViewer/", "/OPT/dvbviewer/"));
    EXPECT_FALSE(sameFileName("/opt/DVBViewer/", "/opt/DVBViewer"));
}

TEST(DVBViewerSessionHelpers, RealHostAnswersCancelWithoutABox)
{
    DVBViewerSessionHost host;
    EXPECT_FALSE(host.askOkCancel("Please close running DVBViewer."));
    host.setOkCancelBox([](const std::string&) { return true; });
    EXPECT_TRUE(host.askOkCancel("Please close running DVBViewer."));
    EXPECT_FALSE(host.startProgram("/nonexistent/program", ""));
    // The program exists, but the open quote means that the parameters cannot be split, and that
    // alone refuses the start.
    EXPECT_FALSE(host.startProgram("/bin/true", "'unterminated"));
}

} // namespace
} // namespace orvex::test
