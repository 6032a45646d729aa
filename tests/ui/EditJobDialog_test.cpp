#include "ui/EditJobDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <filesystem>

#include "UiTestSupport.h"
#include "WindowTestSupport.h"
#include "ui/HelpWindows.h"

namespace orvex::ui {
namespace {

class EditJobDialogTest : public testing::Test, protected test::WindowFixture {
protected:
    TJob ExistingJob() const
    {
        TJob job;
        job.Row = {"guide.xml", "tv_grab_fi", "--days 3", "/tmp/"};
        job.Settings.TimezoneMinutes = -60;
        job.Settings.XMLTVEngine = TXMLTVEngine::xeEasyXML;
        job.Settings.StrictXML = true;
        job.Settings.XMLTVSubtitleMoveIndex = 2;
        job.Settings.FormatFile = "Mine.xml";
        return job;
    }
};

TEST_F(EditJobDialogTest, ANewJobShowsTheDefaultsWithOkDisabledUntilTheFirstChange)
{
    EditJobDialog editor{TJob{}};
    editor.show();
    EXPECT_EQ(editor.windowTitle(), "XMLTV Job Editor");
    EXPECT_EQ(editor.XMLTVEngineButtons->checkedButton()->text(), "OXml SAX");
    EXPECT_TRUE(editor.m_strictXml->isChecked());
    EXPECT_TRUE(editor.m_usePcTimeZone->isChecked());
    EXPECT_EQ(editor.m_formatFile->text(), "Default.xml");
    EXPECT_EQ(editor.m_formatLanguageFile->text(), "English.xml");
    EXPECT_FALSE(editor.m_calculateMissingStopTimes->isChecked());
    EXPECT_TRUE(editor.m_maxDurationIs->isChecked());
    EXPECT_EQ(editor.m_maxDuration->text(), "180");
    EXPECT_EQ(editor.m_timezoneMinutes->text(), "0");
    EXPECT_EQ(editor.m_subtitleMove->currentText(), "Keep");
    EXPECT_EQ(editor.m_xmltvData->toolTip(), "No path required if stored in Orvex Data Folder");
    EXPECT_EQ(editor.m_grabber->toolTip(), "MUST start with http:// or https:// in case of a URL");
    EXPECT_EQ(editor.focusWidget(), editor.m_xmltvDataButton);
    EXPECT_FALSE(editor.m_okButton->isEnabled());
    EXPECT_FALSE(editor.m_workingDirectoryButton->isEnabled());
    EXPECT_TRUE(test::UnnamedControls(editor).isEmpty()) << test::UnnamedControls(editor).join(", ").toStdString();

    editor.m_xmltvData->setText("guide.xml");
    EXPECT_TRUE(editor.m_okButton->isEnabled());
    editor.m_xmltvData->clear();
    EXPECT_FALSE(editor.m_okButton->isEnabled());
}

// A line break pasted into a field was stored raw and came back from Config.ini as a section of its own.
TEST_F(EditJobDialogTest, PastedLineBreaksBecomeBlanksAndBlanksStay)
{
    EditJobDialog editor(ExistingJob());
    editor.show();
    const std::pair<QString, QString> cases[] = {
        {"--days 3\n[Globals]\nDVBViewerFileName=/tmp/evil", "--days 3 [Globals] DVBViewerFileName=/tmp/evil"},
        {"a\r\nb\rc\u2028d", "a b c d"},
        {"  keep  the blanks  ", "  keep  the blanks  "},
    };
    for (const auto& [pasted, shown] : cases) {
        SCOPED_TRACE(pasted.toStdString());
        editor.m_parameters->clear();
        // What a paste does with the clipboard's text, without touching the desktop's clipboard.
        editor.m_parameters->insert(pasted);
        EXPECT_EQ(editor.m_parameters->text(), shown);
        EXPECT_EQ(editor.EditedJob().Row.Parameters, shown.toStdString());
    }
    editor.m_workingDirectory->setText("/tmp/a\nb");
    EXPECT_EQ(editor.m_workingDirectory->text(), "/tmp/a b");
}

TEST_F(EditJobDialogTest, AnExistingJobNeedsAChangeBeforeOk)
{
    EditJobDialog editor(ExistingJob());
    editor.show();
    EXPECT_FALSE(editor.m_okButton->isEnabled());
    editor.m_descriptionSelect->click();
    EXPECT_TRUE(editor.m_okButton->isEnabled());
}

TEST_F(EditJobDialogTest, TheEnableRulesFollowEveryChange)
{
    struct TCase {
        const char* data;
        const char* grabber;
        int engine;
        bool calculate;
        bool maxDurationIs;
        bool ok, workingDirectory, importSettings, strict, maxIs, maxField;
    };
    const TCase cases[] = {
        {"guide.xml", "", 2, false, true, true, false, true, true, false, false},
        {"guide.xml", "tv_grab_fi", 1, true, true, true, true, true, false, true, true},
        {"guide.xml", "", 2, true, false, true, false, true, true, true, false},
        {"", "tv_grab_fi", 2, true, true, true, true, false, false, false, false},
        {"", "", 2, true, true, false, false, false, false, false, false},
    };
    for (const TCase& c : cases) {
        EditJobDialog editor{TJob{}};
        editor.show();
        editor.m_parameters->setText("x");
        editor.XMLTVEngineButtons->button(c.engine)->setChecked(true);
        editor.m_calculateMissingStopTimes->setChecked(c.calculate);
        editor.m_maxDurationIs->setChecked(c.maxDurationIs);
        editor.m_grabber->setText(c.grabber);
        editor.m_xmltvData->setText(c.data);
        const std::string at = std::string(c.data) + "|" + c.grabber + "|" + std::to_string(c.engine);
        EXPECT_EQ(editor.m_okButton->isEnabled(), c.ok) << at;
        EXPECT_EQ(editor.m_workingDirectoryButton->isEnabled(), c.workingDirectory) << at;
        for (QWidget* w : std::initializer_list<QWidget*>{
                 editor.m_xmltvEngine, editor.m_timezoneMinutes, editor.m_usePcTimeZone,
                 editor.m_calculateMissingStopTimes, editor.m_formatFile, editor.m_formatFileButton,
                 editor.m_formatLanguageFile, editor.m_formatLanguageFileButton, editor.m_titleSelect,
                 editor.m_subtitleSelect, editor.m_descriptionSelect, editor.m_subtitleMove})
            EXPECT_EQ(w->isEnabled(), c.importSettings) << at << " " << w->accessibleName().toStdString();
        EXPECT_EQ(editor.m_strictXml->isEnabled(), c.strict) << at;
        EXPECT_EQ(editor.m_maxDurationIs->isEnabled(), c.maxIs) << at;
        EXPECT_EQ(editor.m_maxDuration->isEnabled(), c.maxField) << at;
    }
}

TEST_F(EditJobDialogTest, TheCloseCheckKeepsTheWindowOpenWithItsMessageAndFocus)
{
    struct TCase {
        const char* data;
        const char* grabber;
        const char* minutes;
        const char* message; // empty: the window closes with OK
    };
    const TCase cases[] = {
        {"", "HTTP://example.org/guide.xml", "0",
         "This is a URL download.\r\nYou MUST supply a download filename for the XMLTV TV Data file.\r\nie. "
         "MyGuide.xml"},
        {"", "HTTPS://example.org/guide.xml", "0",
         "This is a URL download.\r\nYou MUST supply a download filename for the XMLTV TV Data file.\r\nie. "
         "MyGuide.xml"},
        {"", "tv_grab_fi", "0", ""},
        {"", "https:/example.org/guide.xml", "0", ""},
        {"MyGuide.xml", "http://example.org/guide.xml", "0", ""},
        {"MyGuide.xml", "https://example.org/guide.xml", "0", ""},
        {"guide.xml", "", "-60", ""},
        {"guide.xml", "", "1.5", "Illegal integer value"},
        {"guide.xml", "", "", "Illegal integer value"},
    };
    for (const TCase& c : cases) {
        MessageBox::ClearShown();
        EditJobDialog editor{TJob{}};
        editor.show();
        editor.activateWindow();
        editor.m_grabber->setText(c.grabber);
        editor.m_xmltvData->setText(c.data);
        editor.m_timezoneMinutes->setText(c.minutes);
        editor.m_okButton->click();
        const std::string at = std::string(c.grabber) + "|" + c.minutes;
        if (*c.message == 0) {
            EXPECT_EQ(editor.result(), QDialog::Accepted) << at;
            EXPECT_TRUE(MessageBox::Shown().empty()) << at;
            continue;
        }
        EXPECT_TRUE(editor.isVisible()) << at;
        ASSERT_EQ(MessageBox::Shown().size(), 1u) << at;
        EXPECT_EQ(MessageBox::LastShown().Icon, MessageBox::TIcon::Error);
        EXPECT_EQ(MessageBox::LastShown().Text.toStdString(), c.message);
        EXPECT_EQ(editor.focusWidget(), *c.data == 0 ? editor.m_xmltvData : editor.m_timezoneMinutes) << at;
    }
}

TEST_F(EditJobDialogTest, TheEditedJobKeepsHiddenStatesAndMakesPathsDataRelative)
{
    EditJobDialog editor(ExistingJob());
    editor.show();
    EXPECT_EQ(editor.XMLTVEngineButtons->checkedButton()->text(), "EasyXML SAX");
    EXPECT_FALSE(editor.m_strictXml->isEnabled());
    EXPECT_EQ(editor.m_subtitleMove->currentText(), "Move to Start of Description");

    editor.m_xmltvData->setText(QString::fromStdString(Folders().DataFolder + "sub/tv.xml"));
    editor.m_grabber->setText(QString::fromStdString(Folders().DataFolder + "grab.sh"));
    editor.m_calculateMissingStopTimes->setChecked(true);
    editor.m_maxDuration->clear();
    editor.m_okButton->click();
    ASSERT_EQ(editor.result(), QDialog::Accepted);

    const TJob job = editor.EditedJob();
    EXPECT_EQ(job.Row.XMLTVData, "sub/tv.xml");
    EXPECT_EQ(job.Row.Grabber, "grab.sh");
    EXPECT_EQ(job.Row.Parameters, "--days 3");
    EXPECT_EQ(job.Row.WorkingDirectory, "/tmp/");
    EXPECT_EQ(job.Settings.TimezoneMinutes, -60);
    EXPECT_EQ(job.Settings.MaxDuration, 180);
    EXPECT_TRUE(job.Settings.StrictXML);
    EXPECT_TRUE(job.Settings.CalculateMissingStopTimes);
    EXPECT_EQ(job.Settings.XMLTVEngine, TXMLTVEngine::xeEasyXML);
    EXPECT_EQ(job.Settings.XMLTVSubtitleMoveIndex, 2);
    EXPECT_EQ(job.Settings.FormatFile, "Mine.xml");
}

TEST_F(EditJobDialogTest, BrowseDialogsStartInTheirFoldersAndFillTheirFields)
{
    const QString data = QString::fromStdString(Folders().DataFolder);
    struct TCase {
        QPushButton* EditJobDialog::*button;
        QLineEdit* EditJobDialog::*field;
        FileDialog::TKind kind;
        QString title, folder, filter, answer, expected;
    };
    const TCase cases[] = {
        {&EditJobDialog::m_xmltvDataButton, &EditJobDialog::m_xmltvData, FileDialog::TKind::Open,
         "Select or key in TV data file", data, "TV data (*.xml *.gz *.xz);;All files (*)", data + "guides/today",
         "guides/today.xml"},
        {&EditJobDialog::m_grabberButton, &EditJobDialog::m_grabber, FileDialog::TKind::Open,
         "Select Grabber Executable", data, "Programs and scripts (tv_grab_* *.sh *.py *.pl);;All files (*)",
         "/usr/bin/tv_grab_fi", "/usr/bin/tv_grab_fi"},
        {&EditJobDialog::m_workingDirectoryButton, &EditJobDialog::m_workingDirectory, FileDialog::TKind::Folder,
         "Select Working Directory", data, "", "/var/tmp", "/var/tmp"},
        {&EditJobDialog::m_formatFileButton, &EditJobDialog::m_formatFile, FileDialog::TKind::Open,
         "Select an EPG Format file", data + "EPGFormats/", "EPG Format files (*.xml)", "/x/EPGFormats/Short.xml",
         "Short.xml"},
        {&EditJobDialog::m_formatLanguageFileButton, &EditJobDialog::m_formatLanguageFile, FileDialog::TKind::Open,
         "Select an EPG Format Language file", data + "Language/", "Language files (*.xml)", "/x/German.xml",
         "German.xml"},
    };
    for (const TCase& c : cases) {
        EditJobDialog editor(ExistingJob());
        editor.show();
        const QString before = (editor.*c.field)->text();
        FileDialog::SetNextFileName("");
        (editor.*c.button)->click();
        EXPECT_EQ((editor.*c.field)->text(), before) << c.title.toStdString();
        FileDialog::SetNextFileName(c.answer);
        (editor.*c.button)->click();
        EXPECT_EQ((editor.*c.field)->text(), c.expected);
        const FileDialog::TShown shown = FileDialog::LastShown();
        EXPECT_EQ(shown.Kind, c.kind);
        EXPECT_EQ(shown.Title, c.title);
        EXPECT_EQ(shown.Folder, c.folder);
        EXPECT_EQ(shown.Filter, c.filter);
        EXPECT_TRUE(editor.m_okButton->isEnabled());
    }
}

TEST_F(EditJobDialogTest, HelpAndFormatEditorButtons)
{
    Dir.Write("Orvex/Language/English/EditJob.rtf", "{\\rtf1 The job editor}");
    EditJobDialog editor{TJob{}};
    QString requested;
    QObject::connect(&editor, &EditJobDialog::FormatEditorRequested, [&](const QString& file) { requested = file; });
    editor.show();
    editor.m_formatEditorButton->click();
    EXPECT_EQ(requested, "Default.xml");
    editor.m_helpButton->click();
    HelpWindow* viewer = HelpWindows().Viewer(static_cast<int>(HelpTopic::EditJob));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), "Help-EditJob");
    HelpWindows().CloseAll();
}

// A German guide with the default format language: the editor points to German.xml, and the hint goes once chosen.
TEST_F(EditJobDialogTest, AGermanGuideGetsTheHintOnTheFormatLanguage)
{
    std::filesystem::create_directories(Folders().LanguageFolder);
    for (const char* name : {"English.xml", "German.xml"})
        std::filesystem::copy_file(std::string(ORVEX_SOURCE_DIR "/data/Language/") + name,
                                   Folders().LanguageFolder + name);
    std::string guide = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n";
    for (int i = 0; i < 30; ++i)
        guide += "<programme start=\"20240701" + std::string(i < 10 ? "0" : "") + std::to_string(i % 24) +
                 "0000 +0000\" channel=\"ard.de\"><title lang=\"de\">Tagesschau</title></programme>\n";
    Dir.Write("Orvex/de.xml", guide + "</tv>\n");
    Dir.Write("Orvex/en.xml", "<?xml version=\"1.0\"?><tv><programme start=\"20240701000000\" channel=\"x\">"
                              "<title lang=\"en\">News</title></programme></tv>\n");

    TJob job;
    job.Row.XMLTVData = "de.xml";
    EditJobDialog dialog(job);
    dialog.show();
    const QString hint = "Most programmes are in German; the format language German.xml matches them.";
    ASSERT_TRUE(test::WaitUntil([&] { return dialog.m_languageHint->isVisible(); }));
    EXPECT_EQ(dialog.m_languageHint->text(), hint);
    EXPECT_EQ(dialog.m_languageHint->accessibleName(), hint);

    dialog.m_formatLanguageFile->setText("German.xml");
    EXPECT_FALSE(dialog.m_languageHint->isVisible());
    dialog.m_formatLanguageFile->setText("English.xml");
    EXPECT_TRUE(dialog.m_languageHint->isVisible());

    // Another guide, one programme in English: nothing to hint.
    dialog.m_xmltvData->setText("en.xml");
    ASSERT_TRUE(test::WaitUntil([&] { return !dialog.m_languageHint->isVisible(); }));
}

} // namespace
} // namespace orvex::ui
