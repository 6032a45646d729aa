/*
 * Checks what happens at start when the data folder is missing: an interactive user is asked
 * whether to lay it out, a silent run only writes a line to the error stream. DataFolderReady
 * receives the question, the messages and the stream as arguments, so the tests pass recording
 * versions and count what each one got. The result is then compared with the files found in a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "core/FirstStart.h"
#include "platform/Installation.h"
#include "support/TempDir.h"

namespace orvex {
namespace {

// Gives one fixed answer and records each text, so a test can also prove that nothing was asked.
class TScriptedQuestion final : public IQuestion {
public:
    explicit TScriptedQuestion(bool answer) : FAnswer(answer) {}
    bool AskYesNo(const std::string& text) override
    {
        Asked.push_back(text);
        return FAnswer;
    }
    std::vector<std::string> Asked;

private:
    bool FAnswer;
};

class TRecordedMessages final : public IUserMessages {
public:
    void ShowError(const std::string& text) override { Errors.push_back(text); }
    std::vector<std::string> Errors;
};

TEST(FirstStart, MissingDataFolderIsLaidOutOnlyWhenTheInteractiveUserSaysYes)
{
    struct TCase {
        const char* Name;
        bool Interactive;
        bool Answer;
        bool Ready;
        size_t Questions;
    };
    // The silent case has the answer yes on purpose: if the question were asked by mistake, the
    // folder would be laid out and the case would fail.
    for (const TCase& c : {TCase{"interactive yes", true, true, true, 1},
                           TCase{"interactive no", true, false, false, 1}, TCase{"silent", false, true, false, 0}}) {
        test::TTempDir dir;
        // The path is given without a slash at the end, but the message below shows "share/", so
        // the slash is added on the way.
        const TFolders folders = TFolders::FromCommonAppData(dir.Path() + "share");
        TScriptedQuestion question(c.Answer);
        TRecordedMessages messages;
        std::ostringstream errors;
        EXPECT_EQ(DataFolderReady(folders, c.Interactive, platform::ShippedFilesFolder(), question, messages, errors),
                  c.Ready)
            << c.Name;
        EXPECT_EQ(question.Asked.size(), c.Questions) << c.Name;
        EXPECT_TRUE(messages.Errors.empty()) << c.Name;
        // A refusal must leave nothing behind. These files exist exactly when the result is true,
        // and so does the data folder itself.
        EXPECT_EQ(std::filesystem::exists(folders.LanguageFolder + "English.xml"), c.Ready) << c.Name;
        EXPECT_EQ(std::filesystem::exists(folders.EPGFormatsFolder + "Default.xml"), c.Ready) << c.Name;
        EXPECT_EQ(std::filesystem::exists(folders.DataFolder), c.Ready) << c.Name;
        if (c.Interactive)
            EXPECT_EQ(errors.str(), "") << c.Name;
        else
            EXPECT_EQ(errors.str(), "Orvex: the data folder " + folders.DataFolder +
                                        " does not exist, so nothing was run. Lay it out with: "
                                        "orvex-setup-datafolder " +
                                        dir.Path() + "share/\n");
    }
}

TEST(FirstStart, AnExistingDataFolderAsksNothingAndAFailedLayoutIsShown)
{
    test::TTempDir dir;
    TScriptedQuestion question(true);
    TRecordedMessages messages;
    std::ostringstream errors;
    // Writing this file creates the Orvex folder, which is all that "existing" requires; the
    // language and format files are still absent.
    dir.Write("Orvex/Config.ini", "");
    // The source folder does not exist, so an attempted layout would have nothing to copy. The
    // true result shows that none was needed.
    EXPECT_TRUE(
        DataFolderReady(TFolders::FromCommonAppData(dir.Path()), true, "/nonexistent/", question, messages, errors));
    EXPECT_TRUE(question.Asked.empty());

    // A file stands where a folder is needed, so creating the data folder below it fails although
    // the user said yes.
    dir.Write("blocked", "a file where the parent folder should be");
    const TFolders blocked = TFolders::FromCommonAppData(dir.Path() + "blocked");
    EXPECT_FALSE(DataFolderReady(blocked, true, platform::ShippedFilesFolder(), question, messages, errors));
    // Only the second call may add an error. It names the folder before the reason, and the reason
    // is left open because its wording comes from the system.
    ASSERT_EQ(messages.Errors.size(), 1u);
    EXPECT_TRUE(messages.Errors[0].starts_with("Could not lay out the data folder " + blocked.DataFolder + ": "))
        << messages.Errors[0];
}

} // namespace
} // namespace orvex
