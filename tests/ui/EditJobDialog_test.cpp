/*
 * Tests the job editor by setting its controls and clicking its buttons, then checking which
 * controls are enabled, which messages appear and what editedJob() returns. Short lookup functions
 * fetch the controls by object name, and several tests run a table of cases with a new dialog for
 * each row. Messages and file dialogs are replaced by recorded ones: a test sets the answer before
 * the click and reads afterwards what was shown. The last test also waits for a signal, because
 * the languages of a guide are sampled apart from the calls that set the file name.
 */
#include "ui/EditJobDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <filesystem>

#include "UiTestSupport.h"
#include "WindowControls.h"
#include "WindowTestSupport.h"
#include "ui/HelpWindows.h"

namespace orvex::ui {
namespace {

using test::control;

// This and the functions after it fix the control's type, so that the tests need to give only the
// object name.
QLineEdit* field(const EditJobDialog& editor, const char* name)
{
    return control<QLineEdit>(editor, name);
}
QPushButton* push(const EditJobDialog& editor, const char* name)
{
    return control<QPushButton>(editor, name);
}
QCheckBox* box(const EditJobDialog& editor, const char* name)
{
    return control<QCheckBox>(editor, name);
}
QLabel* label(const EditJobDialog& editor, const char* name)
{
    return control<QLabel>(editor, name);
}
QComboBox* combo(const EditJobDialog& editor, const char* name)
{
    return control<QComboBox>(editor, name);
}
QGroupBox* group(const EditJobDialog& editor, const char* name)
{
    return control<QGroupBox>(editor, name);
}
QRadioButton* engine(const EditJobDialog& editor, int engine)
{
    // The radio buttons are named after their group box with the engine's number appended, such as
    // xmltvEngine2. The temporary string lives until the call has returned, so passing its c_str()
    // is fine.
    return control<QRadioButton>(editor, ("xmltvEngine" + std::to_string(engine)).c_str());
}
// Returns the text of the checked button, or an empty string if no engine is chosen.
QString checkedEngine(const EditJobDialog& editor)
{
    for (QRadioButton* radio : group(editor, "xmltvEngine")->findChildren<QRadioButton*>())
        if (radio->isChecked())
            return radio->text();
    return {};
}
QString tr(const char* source)
{
    // Looks the text up in the dialog's own context, so expectations also hold in a translated
    // window.
    return test::tr("orvex::ui::EditJobDialog", source);
}

class EditJobDialogTest : public testing::Test, protected test::WindowFixture {
protected:
    // A job whose settings differ from those a new one shows. Strict XML is on together with
    // EasyXML, a pair for which the dialog disables the box, so a test can check that the hidden
    // value survives. The row's values are data file, grabber, parameters and working directory,
    // in this order.
    Job existingJob() const
    {
        Job job;
        job.row = {"guide.xml", "tv_grab_fi", "--days 3", "/tmp/"};
        job.settings.timezoneMinutes = -60;
        job.settings.xmltvEngine = XMLTVEngine::EasyXML;
        job.settings.strictXML = true;
        job.settings.xmltvSubtitleMoveIndex = 2;
        job.settings.formatFile = "Mine.xml";
        return job;
    }
};

TEST_F(EditJobDialogTest, ANewJobShowsTheDefaultsWithOkDisabledUntilTheFirstChange)
{
    EditJobDialog editor{Job{}};
    editor.show();
    EXPECT_EQ(editor.windowTitle(), tr("XMLTV Job Editor"));
    EXPECT_EQ(checkedEngine(editor), "OXml SAX");
    EXPECT_TRUE(box(editor, "strictXml")->isChecked());
    EXPECT_TRUE(box(editor, "usePcTimeZone")->isChecked());
    EXPECT_EQ(field(editor, "formatFile")->text(), "Default.xml");
    EXPECT_EQ(field(editor, "formatLanguageFile")->text(), "English.xml");
    EXPECT_FALSE(box(editor, "calculateMissingStopTimes")->isChecked());
    EXPECT_TRUE(box(editor, "maxDurationIs")->isChecked());
    EXPECT_EQ(field(editor, "maxDuration")->text(), "180");
    EXPECT_EQ(field(editor, "timezoneMinutes")->text(), "0");
    EXPECT_EQ(combo(editor, "subtitleMove")->currentText(), tr("Keep"));
    EXPECT_EQ(field(editor, "xmltvData")->toolTip(), tr("No path required if stored in Orvex Data Folder"));
    EXPECT_EQ(field(editor, "grabber")->toolTip(), tr("MUST start with http:// or https:// in case of a URL"));
    EXPECT_EQ(editor.focusWidget(), push(editor, "xmltvDataButton"));
    // OK is disabled here for two reasons: nothing was changed yet, and the job names neither a
    // data file nor a grabber.
    EXPECT_FALSE(push(editor, "okButton")->isEnabled());
    EXPECT_FALSE(push(editor, "workingDirectoryButton")->isEnabled());
    EXPECT_TRUE(test::unnamedControls(editor).isEmpty()) << test::unnamedControls(editor).join(", ").toStdString();

    field(editor, "xmltvData")->setText("guide.xml");
    EXPECT_TRUE(push(editor, "okButton")->isEnabled());
    // The dialog has been changed by now, so what disables OK again is the missing data file. A
    // job needs at least this or a grabber.
    field(editor, "xmltvData")->clear();
    EXPECT_FALSE(push(editor, "okButton")->isEnabled());
}

// A line break pasted into a field was stored raw and came back from Config.ini as a section of its own.
TEST_F(EditJobDialogTest, PastedLineBreaksBecomeBlanksAndBlanksStay)
{
    EditJobDialog editor(existingJob());
    editor.show();
    // Each row holds the pasted text and what the field must show. In the second one \r\n counts
    // as a single break and gives one blank, while a lone \r and the Unicode line separator give
    // one each. The third shows that blanks at the ends and double blanks are not trimmed.
    const std::pair<QString, QString> cases[] = {
        {"--days 3\n[Globals]\nDVBViewerFileName=/tmp/evil", "--days 3 [Globals] DVBViewerFileName=/tmp/evil"},
        {"a\r\nb\rc\u2028d", "a b c d"},
        {"  keep  the blanks  ", "  keep  the blanks  "},
    };
    for (const auto& [pasted, shown] : cases) {
        SCOPED_TRACE(pasted.toStdString());
        // insert() adds at the cursor, so the text of the job or of the row before has to go
        // first.
        field(editor, "parameters")->clear();
        // What a paste does with the clipboard's text, without touching the desktop's clipboard.
        field(editor, "parameters")->insert(pasted);
        EXPECT_EQ(field(editor, "parameters")->text(), shown);
        // The job must get the cleaned text too, not only the field on screen.
        EXPECT_EQ(editor.editedJob().row.parameters, shown.toStdString());
    }
    // The same rule holds for another field and for text set by code instead of inserted.
    field(editor, "workingDirectory")->setText("/tmp/a\nb");
    EXPECT_EQ(field(editor, "workingDirectory")->text(), "/tmp/a b");
}

TEST_F(EditJobDialogTest, AnExistingJobNeedsAChangeBeforeOk)
{
    EditJobDialog editor(existingJob());
    editor.show();
    EXPECT_FALSE(push(editor, "okButton")->isEnabled());
    // Any change is enough, here a single check box. The job already has a data file, so OK waited
    // for nothing else.
    box(editor, "descriptionSelect")->click();
    EXPECT_TRUE(push(editor, "okButton")->isEnabled());
}

TEST_F(EditJobDialogTest, TheEnableRulesFollowEveryChange)
{
    // The inputs come first, then the expected states. OK needs a data file or a grabber, and the
    // working directory needs a grabber. The import settings need a data file, and strict XML
    // needs engine 2 as well. The duration box needs a data file and calculate, and its field also
    // needs the box ticked.
    struct Case {
        const char* data;
        const char* grabber;
        int engine;
        bool calculate;
        bool maxDurationIs;
        bool ok, workingDirectory, importSettings, strict, maxIs, maxField;
    };
    // The second row has everything but engine 2, so only strict is off. The third leaves the
    // duration box unticked, which disables just its field. The fourth has a grabber but no data
    // file, so the import settings go off while OK stays on.
    const Case cases[] = {
        {"guide.xml", "", 2, false, true, true, false, true, true, false, false},
        {"guide.xml", "tv_grab_fi", 1, true, true, true, true, true, false, true, true},
        {"guide.xml", "", 2, true, false, true, false, true, true, true, false},
        {"", "tv_grab_fi", 2, true, true, true, true, false, false, false, false},
        {"", "", 2, true, true, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        EditJobDialog editor{Job{}};
        editor.show();
        // Counts as the first change, so that OK depends only on the data file and the grabber
        // from here on.
        field(editor, "parameters")->setText("x");
        engine(editor, c.engine)->setChecked(true);
        // Setting a box by code works even while it is disabled, as it is in a dialog without a
        // data file. The file name comes last, so the rules must also take in options that were
        // set before it.
        box(editor, "calculateMissingStopTimes")->setChecked(c.calculate);
        box(editor, "maxDurationIs")->setChecked(c.maxDurationIs);
        field(editor, "grabber")->setText(c.grabber);
        field(editor, "xmltvData")->setText(c.data);
        const std::string at = std::string(c.data) + "|" + c.grabber + "|" + std::to_string(c.engine);
        EXPECT_EQ(push(editor, "okButton")->isEnabled(), c.ok) << at;
        EXPECT_EQ(push(editor, "workingDirectoryButton")->isEnabled(), c.workingDirectory) << at;
        // These controls share one rule, the presence of a data file. The list is typed as
        // QWidget* because its members are of different classes, and the accessible name in the
        // failure text tells which one was wrong.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 group(editor, "xmltvEngine"), field(editor, "timezoneMinutes"), box(editor, "usePcTimeZone"),
                 box(editor, "calculateMissingStopTimes"), field(editor, "formatFile"),
                 push(editor, "formatFileButton"), field(editor, "formatLanguageFile"),
                 push(editor, "formatLanguageFileButton"), box(editor, "titleSelect"), box(editor, "subtitleSelect"),
                 box(editor, "descriptionSelect"), combo(editor, "subtitleMove")})
            EXPECT_EQ(w->isEnabled(), c.importSettings) << at << " " << w->accessibleName().toStdString();
        EXPECT_EQ(box(editor, "strictXml")->isEnabled(), c.strict) << at;
        EXPECT_EQ(box(editor, "maxDurationIs")->isEnabled(), c.maxIs) << at;
        EXPECT_EQ(field(editor, "maxDuration")->isEnabled(), c.maxField) << at;
    }
}

TEST_F(EditJobDialogTest, TheCloseCheckKeepsTheWindowOpenWithItsMessageAndFocus)
{
    struct Case {
        const char* data;
        const char* grabber;
        const char* minutes;
        const char* message; // empty: the window closes with OK
    };
    const Case cases[] = {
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
    for (const Case& c : cases) {
        // The recorded messages outlive the dialog, so they are cleared for each row. Otherwise
        // the checks for none or exactly one would count those of earlier rows.
        MessageBox::clearShown();
        EditJobDialog editor{Job{}};
        editor.show();
        editor.activateWindow();
        field(editor, "grabber")->setText(c.grabber);
        field(editor, "xmltvData")->setText(c.data);
        field(editor, "timezoneMinutes")->setText(c.minutes);
        push(editor, "okButton")->click();
        const std::string at = std::string(c.grabber) + "|" + c.minutes;
        // An empty message marks a row where the dialog has to close with OK and show nothing.
        if (*c.message == 0) {
            EXPECT_EQ(editor.result(), QDialog::Accepted) << at;
            EXPECT_TRUE(MessageBox::shown().empty()) << at;
            continue;
        }
        EXPECT_TRUE(editor.isVisible()) << at;
        ASSERT_EQ(MessageBox::shown().size(), 1u) << at;
        EXPECT_EQ(MessageBox::lastShown().icon, MessageBox::Icon::Error);
        EXPECT_EQ(MessageBox::lastShown().text, tr(c.message));
        // The focus goes to the field that needs correcting. Among the rows with a message, an
        // empty data file means the URL case, and the others fail on the minutes.
        EXPECT_EQ(editor.focusWidget(), *c.data == 0 ? field(editor, "xmltvData") : field(editor, "timezoneMinutes"))
            << at;
    }
}

TEST_F(EditJobDialogTest, TheEditedJobKeepsHiddenStatesAndMakesPathsDataRelative)
{
    EditJobDialog editor(existingJob());
    editor.show();
    EXPECT_EQ(checkedEngine(editor), "EasyXML SAX");
    // The box is disabled for this engine although the job has strict XML on. The value must still
    // come back as true below.
    EXPECT_FALSE(box(editor, "strictXml")->isEnabled());
    EXPECT_EQ(combo(editor, "subtitleMove")->currentText(), tr("Move to Start of Description"));

    // Both paths lie under the data folder and lose that prefix when the job is read back, so the
    // first becomes sub/tv.xml.
    field(editor, "xmltvData")->setText(QString::fromStdString(folders().m_dataFolder + "sub/tv.xml"));
    field(editor, "grabber")->setText(QString::fromStdString(folders().m_dataFolder + "grab.sh"));
    box(editor, "calculateMissingStopTimes")->setChecked(true);
    // An emptied duration does not stop the dialog from closing. The job gets 180, the same number
    // a new job shows.
    field(editor, "maxDuration")->clear();
    push(editor, "okButton")->click();
    ASSERT_EQ(editor.result(), QDialog::Accepted);

    // Read after the dialog was accepted. Values that were not touched, such as the parameters and
    // the -60 minutes, must come back as they went in.
    const Job job = editor.editedJob();
    EXPECT_EQ(job.row.xmltvData, "sub/tv.xml");
    EXPECT_EQ(job.row.grabber, "grab.sh");
    EXPECT_EQ(job.row.parameters, "--days 3");
    EXPECT_EQ(job.row.workingDirectory, "/tmp/");
    EXPECT_EQ(job.settings.timezoneMinutes, -60);
    EXPECT_EQ(job.settings.maxDuration, 180);
    EXPECT_TRUE(job.settings.strictXML);
    EXPECT_TRUE(job.settings.calculateMissingStopTimes);
    EXPECT_EQ(job.settings.xmltvEngine, XMLTVEngine::EasyXML);
    EXPECT_EQ(job.settings.xmltvSubtitleMoveIndex, 2);
    EXPECT_EQ(job.settings.formatFile, "Mine.xml");
}

TEST_F(EditJobDialogTest, BrowseDialogsStartInTheirFoldersAndFillTheirFields)
{
    const QString data = QString::fromStdString(folders().m_dataFolder);
    // One row per button: the field it fills, the dialog it should open, the path picked there and
    // the text the field should show afterwards.
    struct Case {
        const char* button;
        const char* field;
        FileDialog::Kind kind;
        const char* title;
        QString folder;
        const char* filter;
        QString answer, expected;
    };
    // The data file lies under the data folder, so it becomes relative, and having no extension it
    // gets .xml. The grabber lies outside and keeps its full path. The format and language files
    // are cut down to the bare name, even when picked from another folder.
    const Case cases[] = {
        {"xmltvDataButton", "xmltvData", FileDialog::Kind::Open, "Select or key in TV data file", data,
         "TV data (*.xml *.gz *.xz);;All files (*)", data + "guides/today", "guides/today.xml"},
        {"grabberButton", "grabber", FileDialog::Kind::Open, "Select Grabber Executable", data,
         "Programs and scripts (tv_grab_* *.sh *.py *.pl);;All files (*)", "/usr/bin/tv_grab_fi",
         "/usr/bin/tv_grab_fi"},
        {"workingDirectoryButton", "workingDirectory", FileDialog::Kind::Folder, "Select Working Directory", data, "",
         "/var/tmp", "/var/tmp"},
        {"formatFileButton", "formatFile", FileDialog::Kind::Open, "Select an EPG Format file", data + "EPGFormats/",
         "EPG Format files (*.xml)", "/x/EPGFormats/Short.xml", "Short.xml"},
        {"formatLanguageFileButton", "formatLanguageFile", FileDialog::Kind::Open, "Select an EPG Format Language file",
         data + "Language/", "Language files (*.xml)", "/x/German.xml", "German.xml"},
    };
    for (const Case& c : cases) {
        // The existing job has a grabber. In an empty one the button for the working directory
        // would be disabled and its click would do nothing.
        EditJobDialog editor(existingJob());
        editor.show();
        const QString before = field(editor, c.field)->text();
        // An empty name stands for a cancelled dialog, which must leave the field as it was.
        FileDialog::setNextFileName("");
        push(editor, c.button)->click();
        EXPECT_EQ(field(editor, c.field)->text(), before) << c.title;
        FileDialog::setNextFileName(c.answer);
        push(editor, c.button)->click();
        EXPECT_EQ(field(editor, c.field)->text(), c.expected);
        // Describes the second dialog, the one that was answered with a path.
        const FileDialog::Shown shown = FileDialog::lastShown();
        EXPECT_EQ(shown.kind, c.kind);
        EXPECT_EQ(shown.title, tr(c.title));
        EXPECT_EQ(shown.folder, c.folder);
        EXPECT_EQ(shown.filter, tr(c.filter));
        // Filling a field from a dialog counts as a change, just like typing.
        EXPECT_TRUE(push(editor, "okButton")->isEnabled());
    }
}

TEST_F(EditJobDialogTest, HelpAndFormatEditorButtons)
{
    // The help text has to exist under the language's folder before the button is clicked.
    dir.write("Orvex/Language/English/EditJob.rtf", "{\\rtf1 The job editor}");
    EditJobDialog editor{Job{}};
    QString requested;
    // Connected before the click, because the dialog only asks for the format editor by this
    // signal. The file it passes on is the one in the format field, which is the default here.
    QObject::connect(&editor, &EditJobDialog::formatEditorRequested, [&](const QString& file) { requested = file; });
    editor.show();
    push(editor, "formatEditorButton")->click();
    EXPECT_EQ(requested, "Default.xml");
    push(editor, "helpButton")->click();
    // The viewer is looked up by its topic. The assertion ends the test if the click opened none,
    // before the pointer is used.
    HelpWindow* viewer = helpWindows().viewer(static_cast<int>(HelpTopic::EditJob));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), test::tr("orvex::ui::HelpWindow", "Help-%1").arg("EditJob"));
    // The help windows belong to a shared object and not to this dialog, so they are closed here
    // and do not stay open for later tests.
    helpWindows().closeAll();
}

// A German guide with the default format language: the editor points to German.xml, and the hint goes once chosen.
TEST_F(EditJobDialogTest, AGermanGuideGetsTheHintOnTheFormatLanguage)
{
    // This fixture copies no language files by itself, unlike the one for the format editor, so
    // the two that the hint can choose between are put in place here.
    std::filesystem::create_directories(folders().m_languageFolder);
    for (const char* name : {"English.xml", "German.xml"})
        std::filesystem::copy_file(std::string(ORVEX_SOURCE_DIR "/data/Language/") + name,
                                   folders().m_languageFolder + name);
    // Thirty programmes, each with a German title, give a clear majority. The second guide has a
    // single English one.
    std::string guide = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n";
    for (int i = 0; i < 30; ++i)
        guide += "<programme start=\"20240701" + std::string(i < 10 ? "0" : "") + std::to_string(i % 24) +
                 "0000 +0000\" channel=\"ard.de\"><title lang=\"de\">Tagesschau</title></programme>\n";
    dir.write("Orvex/de.xml", guide + "</tv>\n");
    dir.write("Orvex/en.xml", "<?xml version=\"1.0\"?><tv><programme start=\"20240701000000\" channel=\"x\">"
                              "<title lang=\"en\">News</title></programme></tv>\n");

    // The format language stays at its default, English.xml, which does not match the guide.
    Job job;
    job.row.xmltvData = "de.xml";
    EditJobDialog dialog(job);
    // Set up before the dialog is shown, so that the first sample cannot be missed.
    QSignalSpy sampled(&dialog, &EditJobDialog::guideLanguagesSampled);
    dialog.show();
    // The first placeholder takes the language's name and the second the file that fits it.
    const QString hint =
        tr("Most programmes are in %1; the format language %2 matches them.").arg("German", "German.xml");
    // The result arrives by signal, so the test waits for it before it looks at the label.
    ASSERT_TRUE(test::waitUntil([&] { return sampled.count() == 1; }));
    EXPECT_TRUE(label(dialog, "languageHint")->isVisible());
    EXPECT_EQ(label(dialog, "languageHint")->text(), hint);
    // The same sentence is set as the accessible name, so a screen reader gets the hint too.
    EXPECT_EQ(label(dialog, "languageHint")->accessibleName(), hint);

    field(dialog, "formatLanguageFile")->setText("German.xml");
    // Hiding and showing follow the field at once, with no wait for a new sample.
    EXPECT_FALSE(label(dialog, "languageHint")->isVisible());
    field(dialog, "formatLanguageFile")->setText("English.xml");
    EXPECT_TRUE(label(dialog, "languageHint")->isVisible());

    // Another guide, one programme in English: nothing to hint.
    field(dialog, "xmltvData")->setText("en.xml");
    // The count must reach exactly 2: one sample for each guide and none for the two changes of
    // the language field.
    ASSERT_TRUE(test::waitUntil([&] { return sampled.count() == 2; }));
    EXPECT_FALSE(label(dialog, "languageHint")->isVisible());
}

} // namespace
} // namespace orvex::ui
