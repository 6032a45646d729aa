/*
 * Checks what happens at start when the data folder is missing. Scripted answers and recorded
 * messages stand in for the user, and a string stream takes the error output. An interactive start
 * asks once and lays the folder out from the shipped files after a yes, while a silent start asks
 * nothing and explains itself in the error stream. An existing folder is accepted without a
 * question.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "core/FirstStart.h"
#include "platform/Installation.h"
#include "support/TempDir.h"

namespace orvex {
namespace {

// Gives the same answer to each question and keeps the texts, so a test can tell a refusal from a
// question that was not asked.
class ScriptedQuestion final : public IQuestion {
public:
    explicit ScriptedQuestion(bool answer) : m_answer(answer) {}
    bool askYesNo(const std::string& text) override
    {
        asked.push_back(text);
        return m_answer;
    }
    std::vector<std::string> asked;

private:
    bool m_answer;
};

class RecordedMessages final : public IUserMessages {
public:
    void showError(const std::string& text) override { errors.push_back(text); }
    std::vector<std::string> errors;
};

TEST(FirstStart, MissingDataFolderIsLaidOutOnlyWhenTheInteractiveUserSaysYes)
{
    struct Case {
        const char* name;
        bool interactive;
        bool answer;
        bool ready;
        size_t questions;
    };
    // The silent row has a yes ready on purpose: it must still end as not ready with no question
    // asked, which shows that the answer was not used.
    for (const Case& c : {Case{"interactive yes", true, true, true, 1}, Case{"interactive no", true, false, false, 1},
                          Case{"silent", false, true, false, 0}}) {
        test::TempDir dir;
        const Folders folders = Folders::fromCommonAppData(dir.path() + "share");
        ScriptedQuestion question(c.answer);
        RecordedMessages messages;
        std::ostringstream errors;
        EXPECT_EQ(dataFolderReady(folders, c.interactive, platform::shippedFilesFolder(), question, messages, errors),
                  c.ready)
            << c.name;
        EXPECT_EQ(question.asked.size(), c.questions) << c.name;
        EXPECT_TRUE(messages.errors.empty()) << c.name;
        EXPECT_EQ(std::filesystem::exists(folders.m_languageFolder + "English.xml"), c.ready) << c.name;
        EXPECT_EQ(std::filesystem::exists(folders.m_epgFormatsFolder + "Default.xml"), c.ready) << c.name;
        // After a no or a silent start the data folder itself must be absent too, because a
        // half-made one would pass as existing at the next start.
        EXPECT_EQ(std::filesystem::exists(folders.m_dataFolder), c.ready) << c.name;
        if (c.interactive)
            EXPECT_EQ(errors.str(), "") << c.name;
        else
            EXPECT_EQ(errors.str(), "Orvex: the data folder " + folders.m_dataFolder +
                                        " does not exist, so nothing was run. Lay it out with: "
                                        "orvex-setup-datafolder " +
                                        dir.path() + "share/\n");
    }
}

TEST(FirstStart, AnExistingDataFolderAsksNothingAndAFailedLayoutIsShown)
{
    test::TempDir dir;
    ScriptedQuestion question(true);
    RecordedMessages messages;
    std::ostringstream errors;
    // Writing this file also creates the Orvex folder. The file is empty, so an existing folder is
    // enough, whatever it holds.
    dir.write("Orvex/Config.ini", "");
    // The shipped files folder does not exist here, so an attempt to lay anything out would fail.
    // The call succeeds because it stops at the existing folder.
    EXPECT_TRUE(
        dataFolderReady(Folders::fromCommonAppData(dir.path()), true, "/nonexistent/", question, messages, errors));
    EXPECT_TRUE(question.asked.empty());

    // The parent of the data folder is a plain file, so the layout fails although the user says
    // yes.
    dir.write("blocked", "a file where the parent folder should be");
    const Folders blocked = Folders::fromCommonAppData(dir.path() + "blocked");
    EXPECT_FALSE(dataFolderReady(blocked, true, platform::shippedFilesFolder(), question, messages, errors));
    // The recorder is shared with the first call, so a count of one also shows that the first call
    // reported no error.
    ASSERT_EQ(messages.errors.size(), 1u);
    // Only the start is compared, since the reason after the colon may differ between systems.
    EXPECT_TRUE(messages.errors[0].starts_with("Could not lay out the data folder " + blocked.m_dataFolder + ": "))
        << messages.errors[0];
}

} // namespace
} // namespace orvex
