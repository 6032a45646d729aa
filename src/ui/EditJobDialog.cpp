/*
 * Edits one job in a modal dialog and hands back a new Job built from the controls. Edits run
 * through fieldChanged, which marks the dialog as changed and works out again which controls are
 * enabled. A new data file also starts a background sampling of the guide's languages, whose
 * result feeds the hint below the format language. OK passes through closeCheck before the dialog
 * is accepted, and edit() reads the controls only after that.
 */
#include "ui/EditJobDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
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
#include "ui/Background.h"
#include "ui/Dialogs.h"
#include "ui/HelpWindows.h"
#include "ui/QtText.h"
#include "widgets/Accessible.h"
#include "widgets/ObjectNames.h"
#include "widgets/SingleLineFields.h"

namespace orvex::ui {

namespace {

QPushButton* browseButton(QWidget* parent, const QString& what)
{
    auto* button = new QPushButton("...", parent);
    // Without this, Enter would press the browse button that has the focus instead of the default
    // button.
    button->setAutoDefault(false);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance("...") + 24);
    // The caption "..." tells a screen reader nothing, so the button is named after its purpose,
    // as in "Browse Format file".
    button->setAccessibleName(QCoreApplication::translate("Orvex", "Browse ") + what);
    return button;
}

// The file dialogs of Qt know no default extension; a chosen name without one gets it here.
QString withDefaultSuffix(const QString& fileName, const QString& suffix)
{
    // suffix() is the text after the last dot: "guide" becomes "guide.xml", while "guide.xml.gz"
    // and "my.guide" stay as they are. An empty name stays empty instead of turning into ".xml".
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + "." + suffix;
}

} // namespace

EditJobDialog::EditJobDialog(const Job& job, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(tr("XMLTV Job Editor"));
    createControls();
    makeFieldsSingleLine(this);
    fill(job);
    // Comes after fill(), as setting the texts would otherwise mark the dialog as changed before
    // the user has touched it, and would start one sampling more than the one fill() starts
    // itself.
    connectChanges();
}

void EditJobDialog::createControls()
{
    m_xmltvData = new QLineEdit(this);
    m_xmltvData->setToolTip(tr("No path required if stored in Orvex Data Folder"));
    m_xmltvDataButton = browseButton(this, tr("XMLTV TV Data file"));
    m_grabber = new QLineEdit(this);
    m_grabber->setToolTip(tr("MUST start with http:// or https:// in case of a URL"));
    m_grabberButton = browseButton(this, tr("Grabber executable"));
    m_parameters = new QLineEdit(this);
    m_parameters->setToolTip(tr("Refer to your grabber documentation"));
    m_workingDirectory = new QLineEdit(this);
    m_workingDirectory->setToolTip(tr("Can normally be left empty"));
    m_workingDirectoryButton = browseButton(this, tr("Grabber Working Directory"));
    m_workingDirectoryButton->setEnabled(false);

    auto* files = new QGridLayout; // the file rows, the settings, then the format rows
    // A row without a browse button lets its field span columns 1 and 2, so it ends level with the
    // buttons of the other rows.
    const auto fileRow = [&](int row, const QString& caption, QLineEdit* field, QPushButton* browse) {
        auto* label = new QLabel(caption, this);
        labelFor(label, field);
        files->addWidget(label, row, 0);
        files->addWidget(field, row, 1, 1, browse ? 1 : 2);
        if (browse)
            files->addWidget(browse, row, 2);
    };
    fileRow(0, tr("&XMLTV TV Data file :"), m_xmltvData, m_xmltvDataButton);
    fileRow(1, tr("&Grabber executable/URL:"), m_grabber, m_grabberButton);
    fileRow(2, tr("Grabber &Parameters:"), m_parameters, nullptr);
    fileRow(3, tr("Grabber &Working Directory:"), m_workingDirectory, m_workingDirectoryButton);
    files->setColumnMinimumWidth(1, 380);

    m_xmltvEngine = new QGroupBox(tr("XMLTV &File Reading Engine"), this);
    nameAfterCaption(m_xmltvEngine, m_xmltvEngine->title());
    m_xmltvEngineButtons = new QButtonGroup(this);
    auto* engines = new QVBoxLayout(m_xmltvEngine);
    const QStringList engineNames{tr("Microsoft MSXML DOM (for tests only)"), "EasyXML SAX", "OXml SAX"};
    // The button id is used as the XMLTVEngine value: fill, updateEnabled, editedJob and
    // sampleGuideLanguages cast between the two. The order of the names must therefore follow the
    // enumeration.
    for (int i = 0; i < engineNames.size(); ++i) {
        auto* radio = new QRadioButton(engineNames[i], m_xmltvEngine);
        nameAfterCaption(radio, engineNames[i]);
        radio->setObjectName(QString("xmltvEngine%1").arg(i));
        m_xmltvEngineButtons->addButton(radio, i);
        engines->addWidget(radio);
    }
    m_strictXml = namedCheckBox(tr("St&rict XML"), this);
    m_usePcTimeZone = namedCheckBox(tr("Use UTC and PC Local  Time&zone"), this);
    // Has no validator, unlike the max duration, so any text can be typed; closeCheck tests it
    // when OK is pressed.
    m_timezoneMinutes = new QLineEdit(this);
    auto* timezoneLabel = new QLabel(tr("Ad&just Time Zone by (minutes):"), this);
    labelFor(timezoneLabel, m_timezoneMinutes);
    auto* timezoneRow = new QHBoxLayout;
    timezoneRow->addWidget(timezoneLabel);
    timezoneRow->addWidget(m_timezoneMinutes);
    m_timezoneMinutes->setMaximumWidth(80);

    auto* left = new QVBoxLayout;
    left->addWidget(m_xmltvEngine);
    left->addWidget(m_strictXml);
    left->addWidget(m_usePcTimeZone);
    left->addLayout(timezoneRow);
    left->addStretch();

    m_stopTimesGroup = new QGroupBox(tr("Missing sto&p times"), this);
    nameAfterCaption(m_stopTimesGroup, m_stopTimesGroup->title());
    m_calculateMissingStopTimes = namedCheckBox(tr("C&alculate"), m_stopTimesGroup);
    m_maxDurationIs = namedCheckBox(tr("Max d&uration is (minutes):"), m_stopTimesGroup);
    m_maxDuration = new QLineEdit(m_stopTimesGroup);
    // Lets the user type digits only, so no sign, but sets no limit on the size of the number. The
    // field owns the validator.
    m_maxDuration->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), m_maxDuration));
    m_maxDuration->setMaximumWidth(80);
    m_maxDuration->setAccessibleName(tr("Max duration (minutes)"));
    auto* stopTimes = new QGridLayout(m_stopTimesGroup);
    stopTimes->addWidget(m_calculateMissingStopTimes, 0, 0, 1, 2);
    stopTimes->addWidget(m_maxDurationIs, 1, 0);
    stopTimes->addWidget(m_maxDuration, 1, 1);

    m_languageSelectGroup = new QGroupBox(tr("Select by Language (lang) attribute"), this);
    nameAfterCaption(m_languageSelectGroup, m_languageSelectGroup->title());
    m_titleSelect = namedCheckBox(tr("&title"), m_languageSelectGroup);
    m_subtitleSelect = namedCheckBox(tr("sub-title (E&vent)"), m_languageSelectGroup);
    m_descriptionSelect = namedCheckBox(tr("&desc (Description)"), m_languageSelectGroup);
    auto* languages = new QVBoxLayout(m_languageSelectGroup);
    languages->addWidget(m_titleSelect);
    languages->addWidget(m_subtitleSelect);
    languages->addWidget(m_descriptionSelect);

    auto* right = new QVBoxLayout;
    right->addWidget(m_stopTimesGroup);
    right->addWidget(m_languageSelectGroup);
    right->addStretch();

    auto* settings = new QHBoxLayout;
    settings->addLayout(left, 1);
    settings->addLayout(right, 1);

    m_formatFile = new QLineEdit(this);
    // The user can change the name only through the file dialog. setText() still works on a
    // read-only field and emits textChanged, which marks the dialog as changed.
    m_formatFile->setReadOnly(true);
    m_formatFileButton = browseButton(this, tr("Format file"));
    m_formatLanguageFile = new QLineEdit(this);
    m_formatLanguageFile->setReadOnly(true);
    m_formatLanguageFileButton = browseButton(this, tr("Format Language file"));
    m_subtitleMove = new QComboBox(this);
    // The index of the chosen item is what the job stores as xmltvSubtitleMoveIndex, so reordering
    // the items would change the meaning of stored jobs.
    m_subtitleMove->addItems(
        {tr("Keep"), tr("Delete"), tr("Move to Start of Description"), tr("Move to End of Description")});

    // Works like fileRow, but also collects the label in m_importLabels, so that updateEnabled can
    // grey it together with its field.
    const auto formatRow = [&](int row, const QString& caption, QWidget* field, QPushButton* browse) {
        auto* label = new QLabel(caption, this);
        labelFor(label, field);
        m_importLabels.append(label);
        files->addWidget(label, row, 0);
        files->addWidget(field, row, 1, 1, browse ? 1 : 2);
        if (browse)
            files->addWidget(browse, row, 2);
    };
    // The settings take row 4, between the file rows 0 to 3 and the format rows from 5 on. Row 7
    // belongs to the language hint.
    files->addLayout(settings, 4, 0, 1, 3);
    formatRow(5, tr("For&mat file:"), m_formatFile, m_formatFileButton);
    formatRow(6, tr("Format &Language file:"), m_formatLanguageFile, m_formatLanguageFileButton);
    m_languageHint = new QLabel(this);
    // The hint contains file names; as plain text, characters such as "<" or "&" in a name are
    // shown as they are.
    m_languageHint->setTextFormat(Qt::PlainText);
    m_languageHint->setWordWrap(true);
    m_languageHint->setStyleSheet("color: #9a5b00");
    m_languageHint->hide();
    files->addWidget(m_languageHint, 7, 1, 1, 2);
    formatRow(8, tr("Original XMLTV sub-t&itle (Event):"), m_subtitleMove, nullptr);
    // This label was not made by formatRow, so it is added by hand to be greyed along with its
    // field.
    m_importLabels.append(timezoneLabel);

    m_formatEditorButton = new QPushButton(tr("&EPG Format Editor..."), this);
    m_okButton = new QPushButton(tr("&OK"), this);
    m_cancelButton = new QPushButton(tr("&Cancel"), this);
    m_helpButton = new QPushButton(tr("&Help"), this);
    // With autoDefault off, Enter on one of these buttons goes to the dialog, which presses its
    // default button, OK, if that is enabled.
    for (QPushButton* button : {m_formatEditorButton, m_okButton, m_cancelButton, m_helpButton}) {
        nameAfterCaption(button, button->text());
        button->setAutoDefault(false);
    }
    m_okButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_formatEditorButton);
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_helpButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(files);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // Ties the window to the size its contents ask for: the user cannot resize it, and it grows or
    // shrinks when the language hint is shown or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Both calls read the member pointers, so each control must exist by now.
    nameControls();
    connectButtons();
}

void EditJobDialog::nameControls()
{
    // The radio buttons of the engines are not in this list; they were named "xmltvEngine0" to
    // "xmltvEngine2" when they were created.
    setObjectNames({{m_xmltvData, "xmltvData"},
                    {m_xmltvDataButton, "xmltvDataButton"},
                    {m_grabber, "grabber"},
                    {m_grabberButton, "grabberButton"},
                    {m_parameters, "parameters"},
                    {m_workingDirectory, "workingDirectory"},
                    {m_workingDirectoryButton, "workingDirectoryButton"},
                    {m_xmltvEngine, "xmltvEngine"},
                    {m_xmltvEngineButtons, "xmltvEngineButtons"},
                    {m_strictXml, "strictXml"},
                    {m_usePcTimeZone, "usePcTimeZone"},
                    {m_formatFile, "formatFile"},
                    {m_formatFileButton, "formatFileButton"},
                    {m_formatLanguageFile, "formatLanguageFile"},
                    {m_formatLanguageFileButton, "formatLanguageFileButton"},
                    {m_stopTimesGroup, "stopTimesGroup"},
                    {m_calculateMissingStopTimes, "calculateMissingStopTimes"},
                    {m_maxDurationIs, "maxDurationIs"},
                    {m_maxDuration, "maxDuration"},
                    {m_timezoneMinutes, "timezoneMinutes"},
                    {m_languageSelectGroup, "languageSelectGroup"},
                    {m_titleSelect, "titleSelect"},
                    {m_subtitleSelect, "subtitleSelect"},
                    {m_descriptionSelect, "descriptionSelect"},
                    {m_subtitleMove, "subtitleMove"},
                    {m_formatEditorButton, "formatEditorButton"},
                    {m_okButton, "okButton"},
                    {m_cancelButton, "cancelButton"},
                    {m_helpButton, "helpButton"},
                    {m_languageHint, "languageHint"}});
}

void EditJobDialog::connectButtons()
{
    connect(m_xmltvDataButton, &QPushButton::clicked, this, &EditJobDialog::chooseXmltvData);
    connect(m_grabberButton, &QPushButton::clicked, this, &EditJobDialog::chooseGrabber);
    connect(m_workingDirectoryButton, &QPushButton::clicked, this, &EditJobDialog::chooseWorkingDirectory);
    connect(m_formatFileButton, &QPushButton::clicked, this, &EditJobDialog::chooseFormatFile);
    connect(m_formatLanguageFileButton, &QPushButton::clicked, this, &EditJobDialog::chooseFormatLanguageFile);
    // The dialog does not open the editor itself. It sends the format file name shown at the
    // moment of the click, which may be empty, and leaves the rest to the receiver.
    connect(m_formatEditorButton, &QPushButton::clicked, this,
            [this] { emit formatEditorRequested(m_formatFile->text()); });
    // Not connected to accept() directly, so that a failed check keeps the dialog open.
    connect(m_okButton, &QPushButton::clicked, this, &EditJobDialog::storeAndClose);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_helpButton, &QPushButton::clicked, this, [] { helpWindows().showHelpTopic(HelpTopic::EditJob); });
}

void EditJobDialog::fill(const Job& job)
{
    m_xmltvData->setText(qText(job.row.xmltvData));
    m_grabber->setText(qText(job.row.grabber));
    m_parameters->setText(qText(job.row.parameters));
    m_workingDirectory->setText(qText(job.row.workingDirectory));
    const JobSettings& s = job.settings;
    // An engine value without a button leaves all buttons unchecked. checkedId() is then -1, a
    // case that editedJob and sampleGuideLanguages handle.
    if (QAbstractButton* engine = m_xmltvEngineButtons->button(static_cast<int>(s.xmltvEngine)))
        engine->setChecked(true);
    m_strictXml->setChecked(s.strictXML);
    m_usePcTimeZone->setChecked(s.usePCTimeZone);
    m_formatFile->setText(qText(s.formatFile));
    m_formatLanguageFile->setText(qText(s.formatLanguageFile));
    m_calculateMissingStopTimes->setChecked(s.calculateMissingStopTimes);
    m_maxDurationIs->setChecked(s.maxDurationIs);
    m_maxDuration->setText(QString::number(s.maxDuration));
    m_timezoneMinutes->setText(QString::number(s.timezoneMinutes));
    m_titleSelect->setChecked(s.titleSelect);
    m_subtitleSelect->setChecked(s.subtitleSelect);
    m_descriptionSelect->setChecked(s.descriptionSelect);
    // With the four items, an index such as -1 or 4 falls back to 0, "Keep", so the list has a
    // valid choice whatever the job holds.
    m_subtitleMove->setCurrentIndex(s.xmltvSubtitleMoveIndex >= 0 && s.xmltvSubtitleMoveIndex < m_subtitleMove->count()
                                        ? s.xmltvSubtitleMoveIndex
                                        : 0);
    // This call and the next are made by hand, because the signals that trigger them later are not
    // connected yet.
    updateEnabled();
    sampleGuideLanguages();
}

void EditJobDialog::connectChanges()
{
    // A field missing from these lists could be edited without OK becoming available, so a new
    // control has to be added here too.
    for (QLineEdit* field : {m_xmltvData, m_grabber, m_parameters, m_workingDirectory, m_formatFile,
                             m_formatLanguageFile, m_maxDuration, m_timezoneMinutes})
        connect(field, &QLineEdit::textChanged, this, &EditJobDialog::fieldChanged);
    for (QCheckBox* box : {m_strictXml, m_usePcTimeZone, m_calculateMissingStopTimes, m_maxDurationIs, m_titleSelect,
                           m_subtitleSelect, m_descriptionSelect})
        connect(box, &QCheckBox::toggled, this, &EditJobDialog::fieldChanged);
    // A switch of engine toggles two buttons and so calls fieldChanged twice; the second call just
    // repeats the same work.
    connect(m_xmltvEngineButtons, &QButtonGroup::idToggled, this, &EditJobDialog::fieldChanged);
    // Only a new data file needs a new sampling. A new format language is compared with the counts
    // already held.
    connect(m_xmltvData, &QLineEdit::textChanged, this, &EditJobDialog::sampleGuideLanguages);
    connect(m_formatLanguageFile, &QLineEdit::textChanged, this, &EditJobDialog::updateLanguageHint);
    connect(m_subtitleMove, &QComboBox::currentIndexChanged, this, &EditJobDialog::fieldChanged);
}

void EditJobDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Going on would disable OK although there are edits to keep.
    if (event->spontaneous())
        return;
    updateEnabled();
    // The dialog opens with OK disabled; the first edit enables it through fieldChanged, provided
    // there is a grabber or a data file.
    m_okButton->setEnabled(false);
    m_xmltvDataButton->setFocus();
}

void EditJobDialog::fieldChanged()
{
    m_changed = true;
    updateEnabled();
}

void EditJobDialog::updateEnabled()
{
    const bool hasGrabber = !m_grabber->text().isEmpty();
    const bool hasData = !m_xmltvData->text().isEmpty();
    // OK needs an edit and at least one of the two fields. A job with a grabber alone can be
    // stored, as can one with a data file alone.
    m_okButton->setEnabled(m_changed && (hasGrabber || hasData));
    m_workingDirectoryButton->setEnabled(hasGrabber);

    // These settings apply to reading the data file, so they are greyed without one. The strict
    // XML box and the two controls for the max duration are absent here because they depend on a
    // further condition, tested below.
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_xmltvEngine, m_timezoneMinutes, m_usePcTimeZone, m_calculateMissingStopTimes, m_formatFile,
             m_formatFileButton, m_formatLanguageFile, m_formatLanguageFileButton, m_titleSelect, m_subtitleSelect,
             m_descriptionSelect, m_subtitleMove})
        control->setEnabled(hasData);
    for (QWidget* label : m_importLabels)
        label->setEnabled(hasData);

    // Reads the state the loop has just set, so it must follow it. Strict XML is offered for the
    // OXml engine only; with another engine the box keeps its check mark but is greyed.
    m_strictXml->setEnabled(m_xmltvEngine->isEnabled() &&
                            m_xmltvEngineButtons->checkedId() == static_cast<int>(XMLTVEngine::OXml));
    // Each control depends on the one before: without a data file the calculation is disabled,
    // which disables the limit and then its number, whatever is checked. Changing the order would
    // work with outdated states.
    m_maxDurationIs->setEnabled(m_calculateMissingStopTimes->isEnabled() && m_calculateMissingStopTimes->isChecked());
    m_maxDuration->setEnabled(m_maxDurationIs->isEnabled() && m_maxDurationIs->isChecked());
}

bool EditJobDialog::closeCheck()
{
    // With a URL as the grabber, the data file is the name under which the download is stored, so
    // it may not be empty. For a local grabber it may.
    if (isDownloadURL(stdText(m_grabber->text())) && m_xmltvData->text().isEmpty()) {
        MessageBox::error(this, tr("Error"),
                          tr("This is a URL download.\r\nYou MUST supply a download filename for the XMLTV TV Data "
                             "file.\r\nie. MyGuide.xml"));
        m_xmltvData->setFocus();
        return false;
    }
    // The number is parsed here only to test the text; editedJob parses it again. On failure the
    // focus goes to the field to be corrected.
    int minutes = 0;
    if (!tryStrToInt(stdText(m_timezoneMinutes->text()), minutes)) {
        MessageBox::error(this, tr("Error"), tr("Illegal integer value"));
        m_timezoneMinutes->setFocus();
        return false;
    }
    return true;
}

void EditJobDialog::storeAndClose()
{
    if (closeCheck())
        accept();
}

Job EditJobDialog::editedJob() const
{
    // Starts from a new Job and takes everything from the controls, without looking at the job
    // passed to the constructor. A new job field with a control needs a line here as well as in
    // fill().
    Job job;
    // Typed paths go through makeDataRelative just like those chosen in the file dialogs. The
    // parameters and the working directory are kept as entered.
    job.row.xmltvData = makeDataRelative(stdText(m_xmltvData->text()));
    job.row.grabber = makeDataRelative(stdText(m_grabber->text()));
    job.row.parameters = stdText(m_parameters->text());
    job.row.workingDirectory = stdText(m_workingDirectory->text());
    JobSettings& s = job.settings;
    // After OK the text has already passed closeCheck; the 0 serves a caller that reads the job
    // without that check.
    if (!tryStrToInt(stdText(m_timezoneMinutes->text()), s.timezoneMinutes))
        s.timezoneMinutes = 0;
    // closeCheck does not test this field, so text that is refused here becomes 180 minutes
    // without a message.
    if (!tryStrToInt(stdText(m_maxDuration->text()), s.maxDuration))
        s.maxDuration = 180;
    s.xmltvSubtitleMoveIndex = m_subtitleMove->currentIndex();
    s.usePCTimeZone = m_usePcTimeZone->isChecked();
    s.strictXML = m_strictXml->isChecked();
    s.calculateMissingStopTimes = m_calculateMissingStopTimes->isChecked();
    s.maxDurationIs = m_maxDurationIs->isChecked();
    s.titleSelect = m_titleSelect->isChecked();
    s.subtitleSelect = m_subtitleSelect->isChecked();
    s.descriptionSelect = m_descriptionSelect->isChecked();
    // With no engine checked the id is -1, which max() turns into 0, the value of the first
    // button.
    s.xmltvEngine = static_cast<XMLTVEngine>(std::max(0, m_xmltvEngineButtons->checkedId()));
    s.formatFile = stdText(m_formatFile->text());
    s.formatLanguageFile = stdText(m_formatLanguageFile->text());
    return job;
}

std::optional<Job> EditJobDialog::edit(const Job& job, QWidget* parent)
{
    EditJobDialog editor(job, parent);
    // Accepting only hides the dialog. The object lives until this function returns, so its
    // controls can still be read. The empty result lets the caller tell a cancelled dialog from a
    // stored job.
    if (editor.exec() != QDialog::Accepted)
        return std::nullopt;
    return editor.editedJob();
}

void EditJobDialog::chooseXmltvData()
{
    const QString chosen =
        FileDialog::getOpenFileName(this, tr("Select or key in TV data file"), qText(folders().m_dataFolder),
                                    tr("TV data (*.xml *.gz *.xz);;All files (*)"));
    // A cancelled dialog gives an empty name and leaves the field alone. Otherwise setText() marks
    // the dialog as changed and starts a new sampling, provided the text differs.
    if (!chosen.isEmpty())
        m_xmltvData->setText(qText(makeDataRelative(stdText(withDefaultSuffix(chosen, "xml")))));
}

void EditJobDialog::chooseGrabber()
{
    const QString chosen =
        FileDialog::getOpenFileName(this, tr("Select Grabber Executable"), qText(folders().m_dataFolder),
                                    tr("Programs and scripts (tv_grab_* *.sh *.py *.pl);;All files (*)"));
    // No suffix is added here, since programs and scripts often have none.
    if (!chosen.isEmpty())
        m_grabber->setText(qText(makeDataRelative(stdText(chosen))));
}

void EditJobDialog::chooseWorkingDirectory()
{
    const QString chosen =
        FileDialog::getExistingDirectory(this, tr("Select Working Directory"), qText(folders().m_dataFolder));
    // Set as the full path that was chosen; editedJob does not make it relative either.
    if (!chosen.isEmpty())
        m_workingDirectory->setText(chosen);
}

void EditJobDialog::chooseFormatFile()
{
    const QString chosen = FileDialog::getOpenFileName(
        this, tr("Select an EPG Format file"), qText(folders().m_epgFormatsFolder), tr("EPG Format files (*.xml)"));
    // The job holds the bare file name, so the folder is dropped here.
    if (!chosen.isEmpty())
        m_formatFile->setText(QFileInfo(withDefaultSuffix(chosen, "xml")).fileName());
}

void EditJobDialog::chooseFormatLanguageFile()
{
    const QString chosen = FileDialog::getOpenFileName(this, tr("Select an EPG Format Language file"),
                                                       qText(folders().m_languageFolder), tr("Language files (*.xml)"));
    // The folder is dropped here too: EPGFormatPreviewPane::setSource passes the stored name
    // together with the language folder when it loads the file.
    if (!chosen.isEmpty())
        m_formatLanguageFile->setText(QFileInfo(withDefaultSuffix(chosen, "xml")).fileName());
}

void EditJobDialog::sampleGuideLanguages()
{
    // Each start takes a new number, and a result counts only if its number is still the latest.
    // If typing three characters starts runs 5, 6 and 7, the results of 5 and 6 are dropped, in
    // whatever order they arrive.
    const int generation = ++m_sampleGeneration;
    // Everything the background work needs is read here and captured by value, because widgets may
    // be used in the GUI thread only.
    const std::string fileName = expandDataRelative(stdText(m_xmltvData->text()));
    const std::string languageFolder = folders().m_languageFolder;
    JobSettings job;
    // With no engine checked, the default one of JobSettings stays. The other settings keep their
    // defaults in any case.
    if (m_xmltvEngineButtons->checkedId() >= 0)
        job.xmltvEngine = static_cast<XMLTVEngine>(m_xmltvEngineButtons->checkedId());
    // A few hundred programmes tell the language of a guide without reading all of it.
    constexpr std::uint64_t kSample = 500;
    runInBackground(
        this,
        [fileName, languageFolder, job] {
            // The prefix orvex:: is needed, as the plain name would find this method instead of
            // the free function. The language folder is searched here as well, so that slow file
            // access does not block the window.
            return std::pair{orvex::sampleGuideLanguages(fileName, job, kSample), findLanguageFiles(languageFolder)};
        },
        [this, generation](const std::pair<GuideLanguageCounts, std::vector<LanguageFile>>& result) {
            if (generation != m_sampleGeneration)
                return;
            // Both members must be set before updateLanguageHint reads them.
            m_guideLanguages = result.first;
            m_languageFiles = result.second;
            updateLanguageHint();
            emit guideLanguagesSampled();
        });
}

void EditJobDialog::updateLanguageHint()
{
    // Works with the counts and files of the last accepted sampling, so it can also run when only
    // the format language has changed.
    const std::optional<LanguageFile> match =
        suggestedFormatLanguage(m_guideLanguages, stdText(m_formatLanguageFile->text()), m_languageFiles);
    const QString fileName = match ? qText(match->fileName) : QString();
    // A match on "Deutsch.xml" gives "Most programmes are in Deutsch; the format language
    // Deutsch.xml matches them." Both values go into one arg() call, so a "%2" inside a file name
    // is not replaced.
    const QString text = match ? tr("Most programmes are in %1; the format language %2 matches them.")
                                     .arg(QFileInfo(fileName).completeBaseName(), fileName)
                               : QString();
    m_languageHint->setText(text);
    m_languageHint->setAccessibleName(text);
    // Without a suggestion the text is empty and the label is hidden, so its row takes no space.
    m_languageHint->setVisible(!text.isEmpty());
}

} // namespace orvex::ui
