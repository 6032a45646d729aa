#include "ui/DomainMessages.h"

#include <gtest/gtest.h>

#include <sstream>

#include "WindowControls.h"
#include "automation/ScheduledTask.h"
#include "automation/Synchronizer.h"
#include "core/FirstStart.h"
#include "core/Folders.h"
#include "core/RunError.h"
#include "recordingservice/RecordingServiceOptions.h"

namespace orvex::ui {
namespace {

QString d(const char* source)
{
    return test::tr("orvex::ui::DomainMessages", source);
}

// The question a first start asks when the data folder is missing, as the start words it.
std::string firstStartQuestion(const Folders& folders)
{
    struct Recorder final : IQuestion {
        std::string text;
        bool askYesNo(const std::string& asked) override
        {
            text = asked;
            return false;
        }
    } question;
    struct Silent final : IUserMessages {
        void showError(const std::string&) override {}
    } messages;
    std::ostringstream errors;
    dataFolderReady(folders, true, "", question, messages, errors);
    return question.text;
}

// Messages as the layers below write them, shown line by line in the window language with their line breaks and
// data kept; on an English desktop each comes back as it went in.
TEST(DomainMessages, MessagesFromBelowAreShownInTheWindowLanguage)
{
    const Folders missing = Folders::fromCommonAppData("/nonexistent-orvex-test/");
    const QString qFolder = QString::fromStdString(missing.m_dataFolder);
    const std::pair<std::string, QString> messages[] = {
        {runErrorMessage(RunError::IllegalXML), d("ERROR: %1").arg(d("File is not a legal XML file")) + "\r\n" +
                                                    d("Contact your XMLTV provider to correct the error")},
        {connectionTestFromAnswer("<version>DVBViewer Recording Service 2.1.4.0</version>").text,
         d("Succes!") + "\n\rDVBViewer Recording Service 2.1.4.0"},
        {synchronizerCommand("Tandrel", "/data/50%2 off/", "", "", false, false).error,
         d("Syncronizer executable not found.") + "\r\n/data/50%2 off/Tandrel"},
        {synchronizerLogMissingText(), d("Syncronizer.LOG not found.") + "\r\n" + d("Reasons could be:") + "\r\n" +
                                           d("The Syncronizer failed to save it.") + "\r\n" +
                                           d("Another instance of the Syncronizer is running")},
        {scheduledRunProblem("bin/orvex", "", ""),
         d("The %1 \"%2\" is not an absolute path.").arg(d("program path"), "bin/orvex")},
        {"Get Error: 404 failed. GetLastError = 0", d("Get Error: %1 failed. GetLastError = %2").arg("404", "0")},
        {firstStartQuestion(missing), d("The data folder %1 does not exist yet.").arg(qFolder) + "\n\n" +
                                          d("Lay it out now with the shipped EPG formats and languages?")},
        {"Something new went wrong\n", "Something new went wrong\n"},
    };
    for (const auto& [message, shown] : messages)
        EXPECT_EQ(domainMessageText(message), shown) << message;
}

// Every run error a window can report has a German form, so that a new one is not left in English under a German
// interface.
TEST(DomainMessages, EveryRunErrorIsKnown)
{
    if (d("Cancelled by user") == "Cancelled by user")
        GTEST_SKIP() << "the windows show English";
    for (int number = 1; number <= runErrorNumber(RunError::GuideRefused); ++number) {
        const QString english = QString::fromStdString(runErrorText(static_cast<RunError>(number)));
        for (const QString& line : english.split("\r\n"))
            EXPECT_NE(domainMessageText(line.toStdString()), line);
    }
}

} // namespace
} // namespace orvex::ui
