/*
 * Drives the job editor dialog through its own widgets and checks which controls it enables, when
 * it agrees to close and what job it hands back. Each test builds a TfrmEditJob from a TJob,
 * either a blank one or the filled one from ExistingJob, then sets texts or clicks buttons and
 * reads the widgets again. Clicking OK first runs a closing check; once that passes, EditedJob
 * turns the fields back into a TJob. TMessageBox and TFileDialog record what was shown, and a file
 * answer has to be queued before the click that asks for it.
 */
#include "ui/EditJobDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "ui/HelpWindows.h"

namespace orvex::ui {
namespace {

class EditJobDialogTest : public testing::Test, protected test::TWindowFixture {
protected:
    // Has both a data file and a grabber, so the working directory and format file buttons are
    // enabled and can be clicked. Several settings differ from what a blank job shows, for example
    // -60 minutes instead of 0 and Mine.xml instead of Default.xml, so a value that fell back to
    // its default would be noticed.
    TJob ExistingJob() const
    {
        TJob job;
        // The order is data file, grabber, parameters, working directory.
        job.Row = {"guide.xml", "tv_grab_fi", "--days 3", "/tmp/"};
        job.Settings.TimezoneMinutes = -60;
        job.Settings.XMLTVEngine = TXMLTVEngine::xeEasyXML;
        // The EasyXML engine disables the strict box, so this value survives only if the dialog
        // carries it along while the user cannot edit it.
        job.Settings.StrictXML = true;
        job.Settings.XMLTVSubtitleMoveIndex = 2;
        job.Settings.FormatFile = "Mine.xml";
        return job;
    }
};

TEST_F(EditJobDialogTest, ANewJobShowsTheDefaultsWithOkDisabledUntilTheFirstChange)
{
    TfrmEditJob editor{TJob{}};
    editor.show();
    EXPECT_EQ(editor.windowTitle(), "XMLTV Job Editor");
    EXPECT_EQ(editor.XMLTVEngineButtons->checkedButton()->text(), "OXml SAX");
    EXPECT_TRUE(editor.cbStrictXML->isChecked());
    EXPECT_TRUE(editor.cbUsePCTimeZone->isChecked());
    EXPECT_EQ(editor.edtFormatFile->text(), "Default.xml");
    EXPECT_EQ(editor.edtFormatLanguageFile->text(), "English.xml");
    EXPECT_FALSE(editor.cbCalculateMissingStopTimes->isChecked());
    EXPECT_TRUE(editor.cbMaxDurationIs->isChecked());
    EXPECT_EQ(editor.edtMaxDuration->text(), "180");
    EXPECT_EQ(editor.edtTimezoneMinutes->text(), "0");
    EXPECT_EQ(editor.cbxSubtitleMove->currentText(), "Keep");
    EXPECT_EQ(editor.edtXMLTVData->toolTip(), "No path required if stored in Orvex Data Folder");
    EXPECT_EQ(editor.edtGrabber->toolTip(), "MUST start with http:// or https:// in case of a URL");
    EXPECT_EQ(editor.focusWidget(), editor.btnXMLTVData);
    EXPECT_FALSE(editor.btnOK->isEnabled());
    EXPECT_FALSE(editor.btnWorkingDirectory->isEnabled());
    EXPECT_TRUE(test::UnnamedControls(editor).isEmpty()) << test::UnnamedControls(editor).join(", ").toStdString();

    // OK needs content as well as a change: a data file name enables it, and clearing the name
    // disables it again because neither a data file nor a grabber is left.
    editor.edtXMLTVData->setText("guide.xml");
    EXPECT_TRUE(editor.btnOK->isEnabled());
    editor.edtXMLTVData->clear();
    EXPECT_FALSE(editor.btnOK->isEnabled());
}

TEST_F(EditJobDialogTest, AnExistingJobNeedsAChangeBeforeOk)
{
    // Both names are already filled in, so only the lack of a change holds OK back, and one click
    // on a check box releases it.
    TfrmEditJob editor(ExistingJob());
    editor.show();
    EXPECT_FALSE(editor.btnOK->isEnabled());
    editor.cbDescriptionSelect->click();
    EXPECT_TRUE(editor.btnOK->isEnabled());
}

TEST_F(EditJobDialogTest, TheEnableRulesFollowEveryChange)
{
    // The first five fields are the inputs to set, the others the enabled states expected from
    // them.
    struct TCase {
        const char* data;
        const char* grabber;
        int engine;
        bool calculate;
        bool maxDurationIs;
        bool ok, workingDirectory, importSettings, strict, maxIs, maxField;
    };
    // OK needs a data file or a grabber, the working directory needs a grabber, and the import
    // settings need a data file. The strict box is also off for engine 1. The duration field needs
    // a data file, calculation and its own check box together: in the third row that box is
    // unchecked, so the box is enabled but the field is not.
    const TCase cases[] = {
        {"guide.xml", "", 2, false, true, true, false, true, true, false, false},
        {"guide.xml", "tv_grab_fi", 1, true, true, true, true, true, false, true, true},
        {"guide.xml", "", 2, true, false, true, false, true, true, true, false},
        {"", "tv_grab_fi", 2, true, true, true, true, false, false, false, false},
        {"", "", 2, true, true, false, false, false, false, false, false},
    };
    for (const TCase& c : cases) {
        TfrmEditJob editor{TJob{}};
        editor.show();
        // No rule below looks at the parameters, so this marks the job as changed in each row. A
        // disabled OK in the last row must then come from the two empty names.
        editor.edtParameters->setText("x");
        editor.XMLTVEngineButtons->button(c.engine)->setChecked(true);
        editor.cbCalculateMissingStopTimes->setChecked(c.calculate);
        editor.cbMaxDurationIs->setChecked(c.maxDurationIs);
        editor.edtGrabber->setText(c.grabber);
        // The data file comes last, so the dialog has to work out the states of the boxes set
        // above again when it arrives, not just when a box itself is toggled.
        editor.edtXMLTVData->setText(c.data);
        const std::string at = std::string(c.data) + "|" + c.grabber + "|" + std::to_string(c.engine);
        EXPECT_EQ(editor.btnOK->isEnabled(), c.ok) << at;
        EXPECT_EQ(editor.btnWorkingDirectory->isEnabled(), c.workingDirectory) << at;
        // These controls share one rule and so one expected value; the accessible name in the
        // message tells which of them broke it. The list type is spelled out because the elements
        // are pointers to different widget classes.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 editor.rgXMLTVEngine, editor.edtTimezoneMinutes, editor.cbUsePCTimeZone,
                 editor.cbCalculateMissingStopTimes, editor.edtFormatFile, editor.btnFormatFile,
                 editor.edtFormatLanguageFile, editor.btnFormatLanguageFile, editor.cbTitleSelect,
                 editor.cbSubtitleSelect, editor.cbDescriptionSelect, editor.cbxSubtitleMove})
            EXPECT_EQ(w->isEnabled(), c.importSettings) << at << " " << w->accessibleName().toStdString();
        EXPECT_EQ(editor.cbStrictXML->isEnabled(), c.strict) << at;
        EXPECT_EQ(editor.cbMaxDurationIs->isEnabled(), c.maxIs) << at;
        EXPECT_EQ(editor.edtMaxDuration->isEnabled(), c.maxField) << at;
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
        // The record of shown boxes outlasts the editor of one row, so without this the check for
        // exactly one box would also count those of earlier rows.
        TMessageBox::ClearShown();
        TfrmEditJob editor{TJob{}};
        editor.show();
        editor.activateWindow();
        editor.edtGrabber->setText(c.grabber);
        editor.edtXMLTVData->setText(c.data);
        editor.edtTimezoneMinutes->setText(c.minutes);
        editor.btnOK->click();
        const std::string at = std::string(c.grabber) + "|" + c.minutes;
        if (*c.message == 0) {
            EXPECT_EQ(editor.result(), QDialog::Accepted) << at;
            EXPECT_TRUE(TMessageBox::Shown().empty()) << at;
            continue;
        }
        EXPECT_TRUE(editor.isVisible()) << at;
        ASSERT_EQ(TMessageBox::Shown().size(), 1u) << at;
        EXPECT_EQ(TMessageBox::LastShown().Icon, TMessageBox::TIcon::Error);
        EXPECT_EQ(TMessageBox::LastShown().Text.toStdString(), c.message);
        // Among the refused rows, those without a data file fail on the URL and those with one
        // fail on the minutes, so the data column alone decides which field must have the focus.
        EXPECT_EQ(editor.focusWidget(), *c.data == 0 ? editor.edtXMLTVData : editor.edtTimezoneMinutes) << at;
    }
}

TEST_F(EditJobDialogTest, TheEditedJobKeepsHiddenStatesAndMakesPathsDataRelative)
{
    TfrmEditJob editor(ExistingJob());
    editor.show();
    EXPECT_EQ(editor.XMLTVEngineButtons->checkedButton()->text(), "EasyXML SAX");
    EXPECT_FALSE(editor.cbStrictXML->isEnabled());
    EXPECT_EQ(editor.cbxSubtitleMove->currentText(), "Move to Start of Description");

    // Both paths lie below the data folder and are stored without that prefix, whereas the working
    // directory /tmp/ stays absolute.
    editor.edtXMLTVData->setText(QString::fromStdString(Folders().DataFolder + "sub/tv.xml"));
    editor.edtGrabber->setText(QString::fromStdString(Folders().DataFolder + "grab.sh"));
    editor.cbCalculateMissingStopTimes->setChecked(true);
    // Unlike empty minutes, an empty duration does not stop OK; the job comes back with 180, the
    // value a blank job shows.
    editor.edtMaxDuration->clear();
    editor.btnOK->click();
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
    // Each row gets a fresh editor, so the button and field are held as member pointers and bound
    // to that editor inside the loop.
    struct TCase {
        QPushButton* TfrmEditJob::*button;
        QLineEdit* TfrmEditJob::*field;
        TFileDialog::TKind kind;
        QString title, folder, filter, answer, expected;
    };
    // The data file loses the data folder prefix and gains .xml when the answer has no extension,
    // so guides/today below that folder becomes guides/today.xml. The grabber lies outside and
    // keeps its full path. Format and language files keep just their name: /x/German.xml becomes
    // German.xml.
    const TCase cases[] = {
        {&TfrmEditJob::btnXMLTVData, &TfrmEditJob::edtXMLTVData, TFileDialog::TKind::Open,
         "Select or key in TV data file", data, "TV data (*.xml *.gz *.xz);;All files (*)", data + "guides/today",
         "guides/today.xml"},
        {&TfrmEditJob::btnGrabber, &TfrmEditJob::edtGrabber, TFileDialog::TKind::Open, "Select Grabber Executable",
         data, "Programs and scripts (tv_grab_* *.sh *.py *.pl);;All files (*)", "/usr/bin/tv_grab_fi",
         "/usr/bin/tv_grab_fi"},
        {&TfrmEditJob::btnWorkingDirectory, &TfrmEditJob::edtWorkingDirectory, TFileDialog::TKind::Folder,
         "Select Working Directory", data, "", "/var/tmp", "/var/tmp"},
        {&TfrmEditJob::btnFormatFile, &TfrmEditJob::edtFormatFile, TFileDialog::TKind::Open,
         "Select an EPG Format file", data + "EPGFormats/", "EPG Format files (*.xml)", "/x/EPGFormats/Short.xml",
         "Short.xml"},
        {&TfrmEditJob::btnFormatLanguageFile, &TfrmEditJob::edtFormatLanguageFile, TFileDialog::TKind::Open,
         "Select an EPG Format Language file", data + "Language/", "Language files (*.xml)", "/x/German.xml",
         "German.xml"},
    };
    for (const TCase& c : cases) {
        // A blank job would not do here: its working directory button is disabled, and click()
        // does nothing on a disabled button.
        TfrmEditJob editor(ExistingJob());
        editor.show();
        const QString before = (editor.*c.field)->text();
        // An empty answer plays the cancelled dialog, which must leave the field as it was.
        TFileDialog::SetNextFileName("");
        (editor.*c.button)->click();
        EXPECT_EQ((editor.*c.field)->text(), before) << c.title.toStdString();
        TFileDialog::SetNextFileName(c.answer);
        (editor.*c.button)->click();
        EXPECT_EQ((editor.*c.field)->text(), c.expected);
        const TFileDialog::TShown shown = TFileDialog::LastShown();
        EXPECT_EQ(shown.Kind, c.kind);
        EXPECT_EQ(shown.Title, c.title);
        EXPECT_EQ(shown.Folder, c.folder);
        EXPECT_EQ(shown.Filter, c.filter);
        EXPECT_TRUE(editor.btnOK->isEnabled());
    }
}

TEST_F(EditJobDialogTest, HelpAndFormatEditorButtons)
{
    Dir.Write("Orvex/Language/English/EditJob.rtf", "{\\rtf1 The job editor}");
    TfrmEditJob editor{TJob{}};
    QString requested;
    // The signal carries the format file name from the field, here the default of a blank job.
    QObject::connect(&editor, &TfrmEditJob::FormatEditorRequested, [&](const QString& file) { requested = file; });
    editor.show();
    editor.btnFormatEditor->click();
    EXPECT_EQ(requested, "Default.xml");
    editor.btnHelp->click();
    TfrmHelp* viewer = HelpWindows().Viewer(static_cast<int>(THelpTopic::EditJob));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), "Help-EditJob");
    // The viewer is held by HelpWindows and not by the editor, so it would otherwise stay open
    // after this test.
    HelpWindows().CloseAll();
}

} // namespace
} // namespace orvex::ui
