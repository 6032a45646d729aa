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

using test::Control;

QLineEdit* Field(const EditJobDialog& editor, const char* name)
{
    return Control<QLineEdit>(editor, name);
}
QPushButton* Push(const EditJobDialog& editor, const char* name)
{
    return Control<QPushButton>(editor, name);
}
QCheckBox* Box(const EditJobDialog& editor, const char* name)
{
    return Control<QCheckBox>(editor, name);
}
QLabel* Label(const EditJobDialog& editor, const char* name)
{
    return Control<QLabel>(editor, name);
}
QComboBox* Combo(const EditJobDialog& editor, const char* name)
{
    return Control<QComboBox>(editor, name);
}
QGroupBox* Group(const EditJobDialog& editor, const char* name)
{
    return Control<QGroupBox>(editor, name);
}
QRadioButton* Engine(const EditJobDialog& editor, int engine)
{
    return Control<QRadioButton>(editor, ("xmltvEngine" + std::to_string(engine)).c_str());
}
QString CheckedEngine(const EditJobDialog& editor)
{
    for (QRadioButton* radio : Group(editor, "xmltvEngine")->findChildren<QRadioButton*>())
        if (radio->isChecked())
            return radio->text();
    return {};
}
QString Tr(const char* source)
{
    return test::Tr("orvex::ui::EditJobDialog", source);
}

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
    EXPECT_EQ(editor.windowTitle(), Tr("XMLTV Job Editor"));
    EXPECT_EQ(CheckedEngine(editor), "OXml SAX");
    EXPECT_TRUE(Box(editor, "strictXml")->isChecked());
    EXPECT_TRUE(Box(editor, "usePcTimeZone")->isChecked());
    EXPECT_EQ(Field(editor, "formatFile")->text(), "Default.xml");
    EXPECT_EQ(Field(editor, "formatLanguageFile")->text(), "English.xml");
    EXPECT_FALSE(Box(editor, "calculateMissingStopTimes")->isChecked());
    EXPECT_TRUE(Box(editor, "maxDurationIs")->isChecked());
    EXPECT_EQ(Field(editor, "maxDuration")->text(), "180");
    EXPECT_EQ(Field(editor, "timezoneMinutes")->text(), "0");
    EXPECT_EQ(Combo(editor, "subtitleMove")->currentText(), Tr("Keep"));
    EXPECT_EQ(Field(editor, "xmltvData")->toolTip(), Tr("No path required if stored in Orvex Data Folder"));
    EXPECT_EQ(Field(editor, "grabber")->toolTip(), Tr("MUST start with http:// or https:// in case of a URL"));
    EXPECT_EQ(editor.focusWidget(), Push(editor, "xmltvDataButton"));
    EXPECT_FALSE(Push(editor, "okButton")->isEnabled());
    EXPECT_FALSE(Push(editor, "workingDirectoryButton")->isEnabled());
    EXPECT_TRUE(test::UnnamedControls(editor).isEmpty()) << test::UnnamedControls(editor).join(", ").toStdString();

    Field(editor, "xmltvData")->setText("guide.xml");
    EXPECT_TRUE(Push(editor, "okButton")->isEnabled());
    Field(editor, "xmltvData")->clear();
    EXPECT_FALSE(Push(editor, "okButton")->isEnabled());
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
        Field(editor, "parameters")->clear();
        // What a paste does with the clipboard's text, without touching the desktop's clipboard.
        Field(editor, "parameters")->insert(pasted);
        EXPECT_EQ(Field(editor, "parameters")->text(), shown);
        EXPECT_EQ(editor.EditedJob().Row.Parameters, shown.toStdString());
    }
    Field(editor, "workingDirectory")->setText("/tmp/a\nb");
    EXPECT_EQ(Field(editor, "workingDirectory")->text(), "/tmp/a b");
}

TEST_F(EditJobDialogTest, AnExistingJobNeedsAChangeBeforeOk)
{
    EditJobDialog editor(ExistingJob());
    editor.show();
    EXPECT_FALSE(Push(editor, "okButton")->isEnabled());
    Box(editor, "descriptionSelect")->click();
    EXPECT_TRUE(Push(editor, "okButton")->isEnabled());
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
        Field(editor, "parameters")->setText("x");
        Engine(editor, c.engine)->setChecked(true);
        Box(editor, "calculateMissingStopTimes")->setChecked(c.calculate);
        Box(editor, "maxDurationIs")->setChecked(c.maxDurationIs);
        Field(editor, "grabber")->setText(c.grabber);
        Field(editor, "xmltvData")->setText(c.data);
        const std::string at = std::string(c.data) + "|" + c.grabber + "|" + std::to_string(c.engine);
        EXPECT_EQ(Push(editor, "okButton")->isEnabled(), c.ok) << at;
        EXPECT_EQ(Push(editor, "workingDirectoryButton")->isEnabled(), c.workingDirectory) << at;
        for (QWidget* w : std::initializer_list<QWidget*>{
                 Group(editor, "xmltvEngine"), Field(editor, "timezoneMinutes"), Box(editor, "usePcTimeZone"),
                 Box(editor, "calculateMissingStopTimes"), Field(editor, "formatFile"),
                 Push(editor, "formatFileButton"), Field(editor, "formatLanguageFile"),
                 Push(editor, "formatLanguageFileButton"), Box(editor, "titleSelect"), Box(editor, "subtitleSelect"),
                 Box(editor, "descriptionSelect"), Combo(editor, "subtitleMove")})
            EXPECT_EQ(w->isEnabled(), c.importSettings) << at << " " << w->accessibleName().toStdString();
        EXPECT_EQ(Box(editor, "strictXml")->isEnabled(), c.strict) << at;
        EXPECT_EQ(Box(editor, "maxDurationIs")->isEnabled(), c.maxIs) << at;
        EXPECT_EQ(Field(editor, "maxDuration")->isEnabled(), c.maxField) << at;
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
        Field(editor, "grabber")->setText(c.grabber);
        Field(editor, "xmltvData")->setText(c.data);
        Field(editor, "timezoneMinutes")->setText(c.minutes);
        Push(editor, "okButton")->click();
        const std::string at = std::string(c.grabber) + "|" + c.minutes;
        if (*c.message == 0) {
            EXPECT_EQ(editor.result(), QDialog::Accepted) << at;
            EXPECT_TRUE(MessageBox::Shown().empty()) << at;
            continue;
        }
        EXPECT_TRUE(editor.isVisible()) << at;
        ASSERT_EQ(MessageBox::Shown().size(), 1u) << at;
        EXPECT_EQ(MessageBox::LastShown().Icon, MessageBox::TIcon::Error);
        EXPECT_EQ(MessageBox::LastShown().Text, Tr(c.message));
        EXPECT_EQ(editor.focusWidget(), *c.data == 0 ? Field(editor, "xmltvData") : Field(editor, "timezoneMinutes"))
            << at;
    }
}

TEST_F(EditJobDialogTest, TheEditedJobKeepsHiddenStatesAndMakesPathsDataRelative)
{
    EditJobDialog editor(ExistingJob());
    editor.show();
    EXPECT_EQ(CheckedEngine(editor), "EasyXML SAX");
    EXPECT_FALSE(Box(editor, "strictXml")->isEnabled());
    EXPECT_EQ(Combo(editor, "subtitleMove")->currentText(), Tr("Move to Start of Description"));

    Field(editor, "xmltvData")->setText(QString::fromStdString(Folders().DataFolder + "sub/tv.xml"));
    Field(editor, "grabber")->setText(QString::fromStdString(Folders().DataFolder + "grab.sh"));
    Box(editor, "calculateMissingStopTimes")->setChecked(true);
    Field(editor, "maxDuration")->clear();
    Push(editor, "okButton")->click();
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
        const char* button;
        const char* field;
        FileDialog::TKind kind;
        const char* title;
        QString folder;
        const char* filter;
        QString answer, expected;
    };
    const TCase cases[] = {
        {"xmltvDataButton", "xmltvData", FileDialog::TKind::Open, "Select or key in TV data file", data,
         "TV data (*.xml *.gz *.xz);;All files (*)", data + "guides/today", "guides/today.xml"},
        {"grabberButton", "grabber", FileDialog::TKind::Open, "Select Grabber Executable", data,
         "Programs and scripts (tv_grab_* *.sh *.py *.pl);;All files (*)", "/usr/bin/tv_grab_fi",
         "/usr/bin/tv_grab_fi"},
        {"workingDirectoryButton", "workingDirectory", FileDialog::TKind::Folder, "Select Working Directory", data, "",
         "/var/tmp", "/var/tmp"},
        {"formatFileButton", "formatFile", FileDialog::TKind::Open, "Select an EPG Format file", data + "EPGFormats/",
         "EPG Format files (*.xml)", "/x/EPGFormats/Short.xml", "Short.xml"},
        {"formatLanguageFileButton", "formatLanguageFile", FileDialog::TKind::Open,
         "Select an EPG Format Language file", data + "Language/", "Language files (*.xml)", "/x/German.xml",
         "German.xml"},
    };
    for (const TCase& c : cases) {
        EditJobDialog editor(ExistingJob());
        editor.show();
        const QString before = Field(editor, c.field)->text();
        FileDialog::SetNextFileName("");
        Push(editor, c.button)->click();
        EXPECT_EQ(Field(editor, c.field)->text(), before) << c.title;
        FileDialog::SetNextFileName(c.answer);
        Push(editor, c.button)->click();
        EXPECT_EQ(Field(editor, c.field)->text(), c.expected);
        const FileDialog::TShown shown = FileDialog::LastShown();
        EXPECT_EQ(shown.Kind, c.kind);
        EXPECT_EQ(shown.Title, Tr(c.title));
        EXPECT_EQ(shown.Folder, c.folder);
        EXPECT_EQ(shown.Filter, Tr(c.filter));
        EXPECT_TRUE(Push(editor, "okButton")->isEnabled());
    }
}

TEST_F(EditJobDialogTest, HelpAndFormatEditorButtons)
{
    Dir.Write("Orvex/Language/English/EditJob.rtf", "{\\rtf1 The job editor}");
    EditJobDialog editor{TJob{}};
    QString requested;
    QObject::connect(&editor, &EditJobDialog::FormatEditorRequested, [&](const QString& file) { requested = file; });
    editor.show();
    Push(editor, "formatEditorButton")->click();
    EXPECT_EQ(requested, "Default.xml");
    Push(editor, "helpButton")->click();
    HelpWindow* viewer = HelpWindows().Viewer(static_cast<int>(HelpTopic::EditJob));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), test::Tr("orvex::ui::HelpWindow", "Help-%1").arg("EditJob"));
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
    QSignalSpy sampled(&dialog, &EditJobDialog::guideLanguagesSampled);
    dialog.show();
    const QString hint =
        Tr("Most programmes are in %1; the format language %2 matches them.").arg("German", "German.xml");
    ASSERT_TRUE(test::WaitUntil([&] { return sampled.count() == 1; }));
    EXPECT_TRUE(Label(dialog, "languageHint")->isVisible());
    EXPECT_EQ(Label(dialog, "languageHint")->text(), hint);
    EXPECT_EQ(Label(dialog, "languageHint")->accessibleName(), hint);

    Field(dialog, "formatLanguageFile")->setText("German.xml");
    EXPECT_FALSE(Label(dialog, "languageHint")->isVisible());
    Field(dialog, "formatLanguageFile")->setText("English.xml");
    EXPECT_TRUE(Label(dialog, "languageHint")->isVisible());

    // Another guide, one programme in English: nothing to hint.
    Field(dialog, "xmltvData")->setText("en.xml");
    ASSERT_TRUE(test::WaitUntil([&] { return sampled.count() == 2; }));
    EXPECT_FALSE(Label(dialog, "languageHint")->isVisible());
}

} // namespace
} // namespace orvex::ui
