/*
 * Builds the job editor's controls in code, fills them from a TJob and reads them back into a new
 * one. The constructor creates, fills and only then connects the change signals, so that filling
 * does not count as an edit. From then on a change signal goes through FieldChanged to
 * UpdateEnabled, which derives the state of OK and of the dependent controls from what the
 * controls hold. OK must pass CloseCheck before the dialog is accepted, and Edit then collects the
 * result with EditedJob. The controls are the only store of the values being edited; FChanged adds
 * just whether something was touched.
 */
#include "ui/EditJobDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/Folders.h"
#include "core/StrStrings.h"
#include "ui/Accessible.h"
#include "ui/Dialogs.h"
#include "ui/HelpWindows.h"

namespace orvex::ui {

namespace {

// The job holds std::string and the widgets QString; Q and S convert between them as UTF-8 in both
// directions.
QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string S(const QString& text)
{
    return text.toStdString();
}

// The caption "..." tells a screen reader nothing, so what supplies the accessible name, e.g.
// "Browse Format file".
QPushButton* BrowseButton(QWidget* parent, const QString& what)
{
    auto* button = new QPushButton("...", parent);
    // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter on a
    // focused browse button would open its file dialog instead of going to OK.
    button->setAutoDefault(false);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance("...") + 24);
    button->setAccessibleName("Browse " + what);
    return button;
}

// The file dialogs of Qt know no default extension; a chosen name without one gets it here.
QString WithDefaultSuffix(const QString& fileName, const QString& suffix)
{
    // An empty name stays empty, so a cancelled choice cannot turn into ".xml". With suffix "xml",
    // "guide" becomes "guide.xml" while "guide.gz" is left alone.
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + "." + suffix;
}

} // namespace

// The order of the three calls matters: Fill needs the controls, and connecting before Fill would
// set FChanged through the signals of its setText and setChecked calls.
TfrmEditJob::TfrmEditJob(const TJob& job, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle("XMLTV Job Editor");
    CreateControls();
    Fill(job);
    ConnectChanges();
}

void TfrmEditJob::CreateControls()
{
    edtXMLTVData = new QLineEdit(this);
    edtXMLTVData->setToolTip("No path required if stored in Orvex Data Folder");
    btnXMLTVData = BrowseButton(this, "XMLTV TV Data file");
    edtGrabber = new QLineEdit(this);
    edtGrabber->setToolTip("MUST start with http:// or https:// in case of a URL");
    btnGrabber = BrowseButton(this, "Grabber executable");
    edtParameters = new QLineEdit(this);
    edtParameters->setToolTip("Refer to your grabber documentation");
    edtWorkingDirectory = new QLineEdit(this);
    edtWorkingDirectory->setToolTip("Can normally be left empty");
    btnWorkingDirectory = BrowseButton(this, "Grabber Working Directory");
    btnWorkingDirectory->setEnabled(false);

    auto* files = new QGridLayout; // the file rows, the settings, then the format rows
    // Adds one row to the grid: label, field, browse button. A row without a browse button lets
    // its field span columns 1 and 2, so the right edges line up.
    const auto fileRow = [&](int row, const QString& caption, QLineEdit* field, QPushButton* browse) {
        auto* label = new QLabel(caption, this);
        LabelFor(label, field);
        files->addWidget(label, row, 0);
        files->addWidget(field, row, 1, 1, browse ? 1 : 2);
        if (browse)
            files->addWidget(browse, row, 2);
    };
    fileRow(0, "&XMLTV TV Data file :", edtXMLTVData, btnXMLTVData);
    fileRow(1, "&Grabber executable/URL:", edtGrabber, btnGrabber);
    fileRow(2, "Grabber &Parameters:", edtParameters, nullptr);
    fileRow(3, "Grabber &Working Directory:", edtWorkingDirectory, btnWorkingDirectory);
    files->setColumnMinimumWidth(1, 380);

    rgXMLTVEngine = new QGroupBox("XMLTV &File Reading Engine", this);
    NameAfterCaption(rgXMLTVEngine, rgXMLTVEngine->title());
    XMLTVEngineButtons = new QButtonGroup(this);
    auto* engines = new QVBoxLayout(rgXMLTVEngine);
    const QStringList engineNames{"Microsoft MSXML DOM (for tests only)", "EasyXML SAX", "OXml SAX"};
    // The position in engineNames becomes the button id, and Fill and EditedJob cast that id from
    // and to TXMLTVEngine. The list must therefore stay in the order of the enum's values.
    for (int i = 0; i < engineNames.size(); ++i) {
        auto* radio = new QRadioButton(engineNames[i], rgXMLTVEngine);
        NameAfterCaption(radio, engineNames[i]);
        XMLTVEngineButtons->addButton(radio, i);
        engines->addWidget(radio);
    }
    cbStrictXML = NamedCheckBox("St&rict XML", this);
    cbUsePCTimeZone = NamedCheckBox("Use UTC and PC Local  Time&zone", this);
    edtTimezoneMinutes = new QLineEdit(this);
    auto* timezoneLabel = new QLabel("Ad&just Time Zone by (minutes):", this);
    LabelFor(timezoneLabel, edtTimezoneMinutes);
    auto* timezoneRow = new QHBoxLayout;
    timezoneRow->addWidget(timezoneLabel);
    timezoneRow->addWidget(edtTimezoneMinutes);
    edtTimezoneMinutes->setMaximumWidth(80);

    auto* left = new QVBoxLayout;
    left->addWidget(rgXMLTVEngine);
    left->addWidget(cbStrictXML);
    left->addWidget(cbUsePCTimeZone);
    left->addLayout(timezoneRow);
    left->addStretch();

    gbStopTimes = new QGroupBox("Missing sto&p times", this);
    NameAfterCaption(gbStopTimes, gbStopTimes->title());
    cbCalculateMissingStopTimes = NamedCheckBox("C&alculate", gbStopTimes);
    cbMaxDurationIs = NamedCheckBox("Max d&uration is (minutes):", gbStopTimes);
    edtMaxDuration = new QLineEdit(gbStopTimes);
    // Lets in digits only, so neither a sign nor a decimal point can be typed. An empty field is
    // still possible; EditedJob deals with it.
    edtMaxDuration->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edtMaxDuration));
    edtMaxDuration->setMaximumWidth(80);
    edtMaxDuration->setAccessibleName("Max duration (minutes)");
    auto* stopTimes = new QGridLayout(gbStopTimes);
    stopTimes->addWidget(cbCalculateMissingStopTimes, 0, 0, 1, 2);
    stopTimes->addWidget(cbMaxDurationIs, 1, 0);
    stopTimes->addWidget(edtMaxDuration, 1, 1);

    gbLanguageSelect = new QGroupBox("Select by Language (lang) attribute", this);
    NameAfterCaption(gbLanguageSelect, gbLanguageSelect->title());
    cbTitleSelect = NamedCheckBox("&title", gbLanguageSelect);
    cbSubtitleSelect = NamedCheckBox("sub-title (E&vent)", gbLanguageSelect);
    cbDescriptionSelect = NamedCheckBox("&desc (Description)", gbLanguageSelect);
    auto* languages = new QVBoxLayout(gbLanguageSelect);
    languages->addWidget(cbTitleSelect);
    languages->addWidget(cbSubtitleSelect);
    languages->addWidget(cbDescriptionSelect);

    auto* right = new QVBoxLayout;
    right->addWidget(gbStopTimes);
    right->addWidget(gbLanguageSelect);
    right->addStretch();

    auto* settings = new QHBoxLayout;
    settings->addLayout(left, 1);
    settings->addLayout(right, 1);

    edtFormatFile = new QLineEdit(this);
    // Read-only stops typing, not setText: the name changes through the browse button, and that
    // still emits textChanged and counts as an edit.
    edtFormatFile->setReadOnly(true);
    btnFormatFile = BrowseButton(this, "Format file");
    edtFormatLanguageFile = new QLineEdit(this);
    edtFormatLanguageFile->setReadOnly(true);
    btnFormatLanguageFile = BrowseButton(this, "Format Language file");
    cbxSubtitleMove = new QComboBox(this);
    // The position in this list is what the job stores as XMLTVSubtitleMoveIndex (0 = "Keep", 3 =
    // "Move to End of Description"); reordering the items would change the meaning of saved jobs.
    cbxSubtitleMove->addItems({"Keep", "Delete", "Move to Start of Description", "Move to End of Description"});

    // Like fileRow, but it also records the label in FImportLabels, so that UpdateEnabled greys it
    // together with its field. The labels of the file rows are not recorded and stay enabled.
    const auto formatRow = [&](int row, const QString& caption, QWidget* field, QPushButton* browse) {
        auto* label = new QLabel(caption, this);
        LabelFor(label, field);
        FImportLabels.append(label);
        files->addWidget(label, row, 0);
        files->addWidget(field, row, 1, 1, browse ? 1 : 2);
        if (browse)
            files->addWidget(browse, row, 2);
    };
    // Row 4 lies between the file rows 0 to 3 and the format rows 5 to 7, and the settings span
    // all three columns. Sharing one grid keeps the fields above and below aligned.
    files->addLayout(settings, 4, 0, 1, 3);
    formatRow(5, "For&mat file:", edtFormatFile, btnFormatFile);
    formatRow(6, "Format &Language file:", edtFormatLanguageFile, btnFormatLanguageFile);
    formatRow(7, "Original XMLTV sub-t&itle (Event):", cbxSubtitleMove, nullptr);
    // This label was not made by formatRow, but its field depends on the XMLTV data file as well,
    // so it has to be greyed with the others.
    FImportLabels.append(timezoneLabel);

    btnFormatEditor = new QPushButton("&EPG Format Editor...", this);
    btnOK = new QPushButton("&OK", this);
    btnCancel = new QPushButton("&Cancel", this);
    btnHelp = new QPushButton("&Help", this);
    for (QPushButton* button : {btnFormatEditor, btnOK, btnCancel, btnHelp}) {
        NameAfterCaption(button, button->text());
        // With auto-default off, the focused button does not take over Enter; btnOK, made the
        // default below, keeps it.
        button->setAutoDefault(false);
    }
    btnOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnFormatEditor);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(files);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // Holds the dialog at the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnXMLTVData, &QPushButton::clicked, this, &TfrmEditJob::btnXMLTVDataClick);
    connect(btnGrabber, &QPushButton::clicked, this, &TfrmEditJob::btnGrabberClick);
    connect(btnWorkingDirectory, &QPushButton::clicked, this, &TfrmEditJob::btnWorkingDirectoryClick);
    connect(btnFormatFile, &QPushButton::clicked, this, &TfrmEditJob::btnFormatFileClick);
    connect(btnFormatLanguageFile, &QPushButton::clicked, this, &TfrmEditJob::btnFormatLanguageFileClick);
    // The dialog does not open the format editor itself; it only passes on the current format file
    // name, which may be empty.
    connect(btnFormatEditor, &QPushButton::clicked, this,
            [this] { emit FormatEditorRequested(edtFormatFile->text()); });
    connect(btnOK, &QPushButton::clicked, this, &TfrmEditJob::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, [] { HelpWindows().ShowHelpTopic(THelpTopic::EditJob); });
}

// Runs before ConnectChanges, so no signal reaches UpdateEnabled from here and the call at the end
// has to set the enabled states itself.
void TfrmEditJob::Fill(const TJob& job)
{
    edtXMLTVData->setText(Q(job.Row.XMLTVData));
    edtGrabber->setText(Q(job.Row.Grabber));
    edtParameters->setText(Q(job.Row.Parameters));
    edtWorkingDirectory->setText(Q(job.Row.WorkingDirectory));
    const TJobSettings& s = job.Settings;
    // button() returns null for an id that no radio button has. An unknown engine value then
    // leaves all of them unchecked, and EditedJob turns that into engine 0.
    if (QAbstractButton* engine = XMLTVEngineButtons->button(static_cast<int>(s.XMLTVEngine)))
        engine->setChecked(true);
    cbStrictXML->setChecked(s.StrictXML);
    cbUsePCTimeZone->setChecked(s.UsePCTimeZone);
    edtFormatFile->setText(Q(s.FormatFile));
    edtFormatLanguageFile->setText(Q(s.FormatLanguageFile));
    cbCalculateMissingStopTimes->setChecked(s.CalculateMissingStopTimes);
    cbMaxDurationIs->setChecked(s.MaxDurationIs);
    edtMaxDuration->setText(QString::number(s.MaxDuration));
    edtTimezoneMinutes->setText(QString::number(s.TimezoneMinutes));
    cbTitleSelect->setChecked(s.TitleSelect);
    cbSubtitleSelect->setChecked(s.SubtitleSelect);
    cbDescriptionSelect->setChecked(s.DescriptionSelect);
    // An index outside the four entries falls back to 0, "Keep": 3 is accepted, while 4 and -1
    // both give 0. Without the check the combo box could end up with no selection.
    cbxSubtitleMove->setCurrentIndex(
        s.XMLTVSubtitleMoveIndex >= 0 && s.XMLTVSubtitleMoveIndex < cbxSubtitleMove->count() ? s.XMLTVSubtitleMoveIndex
                                                                                             : 0);
    UpdateEnabled();
}

// The signals carry different arguments, but FieldChanged takes none and Qt drops the surplus. A
// new control whose value belongs to the job must be added here, or changing it alone will not
// enable OK.
void TfrmEditJob::ConnectChanges()
{
    for (QLineEdit* field : {edtXMLTVData, edtGrabber, edtParameters, edtWorkingDirectory, edtFormatFile,
                             edtFormatLanguageFile, edtMaxDuration, edtTimezoneMinutes})
        connect(field, &QLineEdit::textChanged, this, &TfrmEditJob::FieldChanged);
    for (QCheckBox* box : {cbStrictXML, cbUsePCTimeZone, cbCalculateMissingStopTimes, cbMaxDurationIs, cbTitleSelect,
                           cbSubtitleSelect, cbDescriptionSelect})
        connect(box, &QCheckBox::toggled, this, &TfrmEditJob::FieldChanged);
    // Switching engines emits idToggled twice, for the button going off and for the one going on.
    // The second call is harmless, because UpdateEnabled recomputes everything from the current
    // state.
    connect(XMLTVEngineButtons, &QButtonGroup::idToggled, this, &TfrmEditJob::FieldChanged);
    connect(cbxSubtitleMove, &QComboBox::currentIndexChanged, this, &TfrmEditJob::FieldChanged);
}

void TfrmEditJob::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Going on would disable OK again although the user had already made changes.
    if (event->spontaneous())
        return;
    UpdateEnabled();
    // Overrides what UpdateEnabled has just decided: even if a field was set before the dialog was
    // shown, OK waits for the next change.
    btnOK->setEnabled(false);
    btnXMLTVData->setFocus();
}

// FChanged is never reset, so typing a character and removing it again still leaves the job
// changed.
void TfrmEditJob::FieldChanged()
{
    FChanged = true;
    UpdateEnabled();
}

// Recomputes every dependent state from scratch, so it may be called at any time and in any
// number. Only the enabled state changes: a disabled control keeps its value, and EditedJob still
// reads it.
void TfrmEditJob::UpdateEnabled()
{
    const bool hasGrabber = !edtGrabber->text().isEmpty();
    const bool hasData = !edtXMLTVData->text().isEmpty();
    // A job needs at least a grabber or a data file. With a grabber alone OK is enabled, but the
    // import settings below stay grey because there is no file to import.
    btnOK->setEnabled(FChanged && (hasGrabber || hasData));
    btnWorkingDirectory->setEnabled(hasGrabber);

    for (QWidget* control : std::initializer_list<QWidget*>{rgXMLTVEngine, edtTimezoneMinutes, cbUsePCTimeZone,
                                                            cbCalculateMissingStopTimes, edtFormatFile, btnFormatFile,
                                                            edtFormatLanguageFile, btnFormatLanguageFile, cbTitleSelect,
                                                            cbSubtitleSelect, cbDescriptionSelect, cbxSubtitleMove})
        control->setEnabled(hasData);
    for (QWidget* label : FImportLabels)
        label->setEnabled(hasData);

    // These three lines read isEnabled() of controls set by the loop above, so they must follow
    // it. Strict XML is offered for the OXml engine only.
    cbStrictXML->setEnabled(rgXMLTVEngine->isEnabled() &&
                            XMLTVEngineButtons->checkedId() == static_cast<int>(TXMLTVEngine::xeOXml));
    // The conditions form a chain: data file, then "Calculate" checked, then "Max duration"
    // checked, then the minutes field. Clearing the data file disables all of them, even with both
    // boxes still checked.
    cbMaxDurationIs->setEnabled(cbCalculateMissingStopTimes->isEnabled() && cbCalculateMissingStopTimes->isChecked());
    edtMaxDuration->setEnabled(cbMaxDurationIs->isEnabled() && cbMaxDurationIs->isChecked());
}

bool TfrmEditJob::CloseCheck()
{
    // UpdateEnabled allows OK with a grabber alone, which is fine for a program but not for a
    // download, since that needs a file name to be stored under. Hence this separate check.
    if (IsDownloadURL(S(edtGrabber->text())) && edtXMLTVData->text().isEmpty()) {
        TMessageBox::Error(this, "Error",
                           "This is a URL download.\r\nYou MUST supply a download filename for the XMLTV TV Data "
                           "file.\r\nie. MyGuide.xml");
        edtXMLTVData->setFocus();
        return false;
    }
    // Only the success of the conversion counts here; EditedJob converts the text again. The
    // maximum duration is not checked, because EditedJob replaces an unusable text by its default.
    int minutes = 0;
    if (!TryStrToInt(S(edtTimezoneMinutes->text()), minutes)) {
        TMessageBox::Error(this, "Error", "Illegal integer value");
        edtTimezoneMinutes->setFocus();
        return false;
    }
    return true;
}

void TfrmEditJob::btnOKClick()
{
    if (CloseCheck())
        accept();
}

// Starts from a default TJob, not from the job the dialog was opened with: anything that is not
// assigned here comes back with its default value.
TJob TfrmEditJob::EditedJob() const
{
    TJob job;
    // The browse handlers have already done this for chosen files; repeating it here covers paths
    // typed by hand.
    job.Row.XMLTVData = MakeDataRelative(S(edtXMLTVData->text()));
    job.Row.Grabber = MakeDataRelative(S(edtGrabber->text()));
    job.Row.Parameters = S(edtParameters->text());
    job.Row.WorkingDirectory = S(edtWorkingDirectory->text());
    TJobSettings& s = job.Settings;
    // After OK the text has passed CloseCheck, so the fallback matters only to a caller that reads
    // the job without that check.
    if (!TryStrToInt(S(edtTimezoneMinutes->text()), s.TimezoneMinutes))
        s.TimezoneMinutes = 0;
    if (!TryStrToInt(S(edtMaxDuration->text()), s.MaxDuration))
        s.MaxDuration = 180;
    s.XMLTVSubtitleMoveIndex = cbxSubtitleMove->currentIndex();
    s.UsePCTimeZone = cbUsePCTimeZone->isChecked();
    s.StrictXML = cbStrictXML->isChecked();
    s.CalculateMissingStopTimes = cbCalculateMissingStopTimes->isChecked();
    s.MaxDurationIs = cbMaxDurationIs->isChecked();
    s.TitleSelect = cbTitleSelect->isChecked();
    s.SubtitleSelect = cbSubtitleSelect->isChecked();
    s.DescriptionSelect = cbDescriptionSelect->isChecked();
    // checkedId() is -1 while no radio button is checked; std::max turns that into 0, the first
    // engine, instead of casting -1 to the enum.
    s.XMLTVEngine = static_cast<TXMLTVEngine>(std::max(0, XMLTVEngineButtons->checkedId()));
    s.FormatFile = S(edtFormatFile->text());
    s.FormatLanguageFile = S(edtFormatLanguageFile->text());
    return job;
}

// The editor lives on the stack, so its values have to be copied out by EditedJob before it is
// destroyed on return.
std::optional<TJob> TfrmEditJob::Edit(const TJob& job, QWidget* parent)
{
    TfrmEditJob editor(job, parent);
    if (editor.exec() != QDialog::Accepted)
        return std::nullopt;
    return editor.EditedJob();
}

// An empty result leaves the field as it was. Choosing the name already shown is no edit either,
// because setText emits textChanged only when the text differs.
void TfrmEditJob::btnXMLTVDataClick()
{
    const QString chosen = TFileDialog::GetOpenFileName(this, "Select or key in TV data file", Q(Folders().DataFolder),
                                                        "TV data (*.xml *.gz *.xz);;All files (*)");
    if (!chosen.isEmpty())
        edtXMLTVData->setText(Q(MakeDataRelative(S(WithDefaultSuffix(chosen, "xml")))));
}

// No suffix is added here: a grabber may well be a program without an extension, such as
// tv_grab_xx.
void TfrmEditJob::btnGrabberClick()
{
    const QString chosen =
        TFileDialog::GetOpenFileName(this, "Select Grabber Executable", Q(Folders().DataFolder),
                                     "Programs and scripts (tv_grab_* *.sh *.py *.pl);;All files (*)");
    if (!chosen.isEmpty())
        edtGrabber->setText(Q(MakeDataRelative(S(chosen))));
}

void TfrmEditJob::btnWorkingDirectoryClick()
{
    const QString chosen = TFileDialog::GetExistingDirectory(this, "Select Working Directory", Q(Folders().DataFolder));
    // Stored as chosen, without MakeDataRelative, just as EditedJob takes this field over
    // unchanged.
    if (!chosen.isEmpty())
        edtWorkingDirectory->setText(chosen);
}

void TfrmEditJob::btnFormatFileClick()
{
    const QString chosen = TFileDialog::GetOpenFileName(this, "Select an EPG Format file",
                                                        Q(Folders().EPGFormatsFolder), "EPG Format files (*.xml)");
    // Keeps only the file name, as the job refers to a format by its name in the formats folder:
    // choosing "News" there yields "News.xml".
    if (!chosen.isEmpty())
        edtFormatFile->setText(QFileInfo(WithDefaultSuffix(chosen, "xml")).fileName());
}

void TfrmEditJob::btnFormatLanguageFileClick()
{
    const QString chosen = TFileDialog::GetOpenFileName(this, "Select an EPG Format Language file",
                                                        Q(Folders().LanguageFolder), "Language files (*.xml)");
    // Reduced to the bare file name in the same way as the format file, here for the language
    // folder.
    if (!chosen.isEmpty())
        edtFormatLanguageFile->setText(QFileInfo(WithDefaultSuffix(chosen, "xml")).fileName());
}

} // namespace orvex::ui
