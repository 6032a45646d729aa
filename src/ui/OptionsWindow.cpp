/*
 * Builds the options dialog, fills its controls from the program-wide Globals, and writes them
 * back when the user confirms or applies. loadControls() and store() are the two directions of
 * that copy, so a setting needs a line in both. The constructor depends on order: controls exist
 * before they are loaded, and loading ends before changes are watched. It also creates the timers
 * that the synchronizer methods start and stop. Connection tests, client detection and the test
 * mail go through runInBackground, with one function for the work and a second that brings the
 * result back to the controls.
 */
#include "ui/OptionsWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "automation/Email.h"
#include "automation/EmailNotification.h"
#include "core/Folders.h"
#include "core/Globals.h"
#include "core/OSDStrings.h"
#include "recordingservice/RecordingServiceOptions.h"
#include "recordingservice/RecordingServiceState.h"
#include "text/Integers.h"
#include "ui/Background.h"
#include "ui/CollapsiblePanel.h"
#include "ui/Dialogs.h"
#include "ui/DomainMessages.h"
#include "ui/EPGFormatEditor.h"
#include "ui/HelpWindows.h"
#include "ui/InstallWindow.h"
#include "ui/QtText.h"
#include "widgets/Accessible.h"
#include "widgets/SingleLineFields.h"

namespace orvex::ui {

namespace {

// The number in field, or the conversion's error as the store shows it.
bool toInt(const QLineEdit* field, int& value, QString& error)
{
    // The conversion goes into a local first, so value keeps its old number when the text is
    // refused. Callers pass fields of Globals directly and rely on this.
    int number = 0;
    if (!text::tryStrToInt(field->text().toStdString(), number)) {
        // A free function has no tr(), so the translation context is spelled out. A refused entry
        // such as 12a gives the text '12a' is not a valid integer value.
        error = QCoreApplication::translate("orvex::ui::OptionsWindow", "'%1' is not a valid integer value")
                    .arg(field->text());
        return false;
    }
    value = number;
    return true;
}

// What sending the test e-mail came to; error holds the failure's text when not sent.
struct MailOutcome {
    // Starts as not sent. The sending function fills in both members, and the function that
    // receives the result picks the message box by this flag.
    bool sent = false;
    std::string error;
};

} // namespace

// Supplies the hooks that open the real windows. They are handed to the constructor, so the dialog
// can also be built with other hooks or with an empty editEPGFormat, which editEpgFormat() checks
// for.
OptionsHooks programOptionsHooks()
{
    OptionsHooks hooks;
    hooks.showInstall = [](QWidget* parent) { return InstallWindow::showInstallWindow(parent); };
    hooks.editEPGFormat = [](QWidget* parent, const QString& formatFile) { showEPGFormatEditor(parent, formatFile); };
    return hooks;
}

// Adds up the height at which the panels show without scrolling: content, gap, button row and
// margins. With 500 for the content, 6 spacing, a 24 pixel button and margins of 9 and 9 the
// result is 548, which the constructor uses as it is; a result of 900 is cut to 640 and one of 200
// raised to 300.
int OptionsWindow::fittingHeight() const
{
    const QMargins margins = layout()->contentsMargins();
    return m_content->sizeHint().height() + layout()->spacing() + m_okButton->sizeHint().height() + margins.top() +
           margins.bottom();
}

OptionsWindow::OptionsWindow(QWidget* parent, OptionsHooks hooks) : QDialog(parent), m_hooks(std::move(hooks))
{
    setWindowTitle(tr("Global Options"));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = new QWidget(scroll);
    // The panels go into m_content before the scroll area takes it over, because QScrollArea
    // expects the widget's layout to be in place when setWidget() is called. The width calculation
    // below also needs the panels to exist.
    createPanels();
    scroll->setWidget(m_content);

    // These four buttons belong to the dialog and not to m_content. Disabling m_content during a
    // synchronizer run therefore doesn't reach them, and synchronize() and endSynchronize() handle
    // their state separately.
    m_okButton = new QPushButton(tr("&OK"), this);
    m_cancelButton = new QPushButton(tr("&Cancel"), this);
    m_applyButton = new QPushButton(tr("&Apply"), this);
    m_helpButton = new QPushButton(tr("&Help"), this);
    for (QPushButton* button : {m_okButton, m_cancelButton, m_applyButton, m_helpButton}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and would take over
        // the Enter key when focused. With this off, OK stays the default button while the focus
        // moves along the row.
        button->setAutoDefault(false);
        nameAfterCaption(button, button->text());
    }
    m_okButton->setDefault(true);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    bar->addWidget(m_okButton);
    bar->addWidget(m_cancelButton);
    bar->addWidget(m_applyButton);
    bar->addWidget(m_helpButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(bar);

    // Fixed width wide enough for the widest panel; the height follows the user down to 300 pixels.
    int contentWidth = m_content->sizeHint().width();
    // Each panel's body is measured by itself, with 20 pixels added, and the largest figure wins.
    // A content hint of 380 and a body of 390 give 410.
    for (CollapsiblePanel* panel : m_content->findChildren<CollapsiblePanel*>())
        contentWidth = std::max(contentWidth, panel->body()->sizeHint().width() + 20);
    // The horizontal scroll bar is switched off, so the fixed width has to leave room for the
    // vertical one. A content width of 410, a 16 pixel scroll bar, margins of 9 and 9 and the
    // extra 8 make 452.
    const int width = contentWidth + style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                      layout->contentsMargins().left() + layout->contentsMargins().right() + 8;
    setFixedWidth(width);
    setMinimumHeight(300);
    // Opens as tall as the open panels need, at most 640 pixels; a taller set of open panels scrolls.
    resize(width, std::clamp(fittingHeight(), 300, 640));

    connect(m_okButton, &QPushButton::clicked, this, &OptionsWindow::storeAndClose);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_applyButton, &QPushButton::clicked, this, &OptionsWindow::apply);
    connect(m_helpButton, &QPushButton::clicked, this, [] { helpWindows().showHelpTopic(HelpTopic::Options); });

    nameControls();
    makeFieldsSingleLine(this);
    // Loading comes before watchChanges() so that filling the controls isn't taken for an edit by
    // the user. Apply is then switched off, since the window and Globals agree at this point.
    loadControls();
    watchChanges();
    m_applyButton->setEnabled(false);

    // Created but not started: watchSynchronizerEnd() starts it only when there is no process
    // descriptor to watch.
    m_syncPoll = new QTimer(this);
    m_syncPoll->setInterval(200);
    connect(m_syncPoll, &QTimer::timeout, this, &OptionsWindow::checkSynchronizerEnd);
    m_syncTimeout = new QTimer(this);
    // Fires once per run, and endSynchronize() stops it when the process ends earlier. The precise
    // type avoids the few percent of drift that Qt allows its default coarse timers, which would
    // add up over a long limit.
    m_syncTimeout->setSingleShot(true);
    m_syncTimeout->setTimerType(Qt::PreciseTimer);
    connect(m_syncTimeout, &QTimer::timeout, this, &OptionsWindow::synchronizerTimedOut);
    m_buttonStateTimer = new QTimer(this);
    m_buttonStateTimer->setInterval(500);
    connect(m_buttonStateTimer, &QTimer::timeout, this, &OptionsWindow::buttonStateTimerTick);
    // The first tick is called directly, so the service check begins at once and the synchronize
    // buttons are off until an answer arrives, with no 500 millisecond gap before that.
    buttonStateTimerTick();
    m_buttonStateTimer->start();
}

// Copies Globals into the controls. Radio groups are looked up by the setting's numeric value, so
// the button ids must equal the enumerators. button() returns null for a value without a button,
// and the group is then left as it was.
void OptionsWindow::loadControls()
{
    const Globals& g = globals();
    m_deleteOldEpg->setChecked(g.deleteOldEPG);
    m_guideGuardPercent->setValue(g.guideGuardPercent);
    m_createLogFile->setChecked(g.createLOGFile);
    m_maxLogSize->setCurrentIndex(g.maxLOGSizeIndex);
    if (auto* button = m_importInto->button(static_cast<int>(g.importInto)))
        button->setChecked(true);

    m_synchronizer->setText(qText(g.synchronizer));
    m_runAsAdministrator->setChecked(g.runAsAdministrator);
    // Called directly because setChecked() emits no signal when the state doesn't change, and the
    // icons must match the box in that case too.
    runAsAdministratorToggled();

    m_progressMessagesTimeout->setText(QString::number(g.progressMessagesTimeout));
    m_errorMessagesTimeout->setText(QString::number(g.errorMessagesTimeout));
    m_sleepWarningTimeout->setText(QString::number(g.sleepWarningTimeout));
    m_closeDVBViewerWarningTimeout->setText(QString::number(g.closeDVBViewerWarningTimeout));
    m_osdMessageLanguage->setText(qText(g.osdMessageLanguage));
    // findData() returns -1 for a language that isn't in the list; the maximum with 0 turns that
    // into the first entry.
    m_interfaceLanguage->setCurrentIndex(std::max(0, m_interfaceLanguage->findData(qText(g.interfaceLanguage))));
    if (auto* button = m_onEndAction->button(static_cast<int>(g.onEndAction)))
        button->setChecked(true);

    m_serviceUserName->setText(qText(g.userName));
    m_servicePassword->setText(qText(g.password));
    m_serverAddress->setText(qText(g.ip));
    m_serverPort->setText(qText(g.port));
    m_pauseBeforeSleep->setText(QString::number(g.pauseBeforeSleep));
    m_invokeAutoTimer->setChecked(g.invokeAutoTimer);
    m_clientsToUpdate->setText(qText(g.clientsToUpdate));

    m_smtpServer->setText(qText(g.smtpServer));
    m_smtpPort->setText(QString::number(g.smtpPort));
    m_sslConnection->setChecked(g.sslConnection);
    m_sslMethod->setCurrentIndex(g.sslMethodIndex);
    m_useTls->setCurrentIndex(g.useTLSIndex);
    // The two SSL choices are usable only while an SSL connection is selected, so their state is
    // set here along with their values.
    m_sslMethod->setEnabled(g.sslConnection);
    m_useTls->setEnabled(g.sslConnection);
    m_senderEmail->setText(qText(g.senderEmail));
    m_smtpUserName->setText(qText(g.smtpUserName));
    m_smtpPassword->setText(qText(g.smtpPassword));
    m_toEmail->setText(qText(g.toEmail));
    if (auto* button = m_includeLogFile->button(static_cast<int>(g.includeLogFileIndex)))
        button->setChecked(true);
    if (auto* button = m_sendEmail->button(static_cast<int>(g.sendEmailIndex)))
        button->setChecked(true);
    m_activateEmail->setChecked(g.activateEmail);

    m_dvbViewerParameters->setText(qText(g.dvbViewerParameters));

    if (auto* button = m_importMethod->button(static_cast<int>(g.importMethod)))
        button->setChecked(true);
    m_chunkSize->setValue(g.chunkSize);
    m_chunkDelay->setValue(g.chunkDelay);
    m_xmlChunkSize->setValue(g.xmlChunkSize);
    m_xmlChunkDelay->setValue(g.xmlChunkDelay);
}

// Copies the controls into Globals and returns true when every field was accepted. The first
// refused field shows one error box and ends the method with false, which apply() and
// storeAndClose() take as a sign to leave the window as it is.
bool OptionsWindow::store()
{
    Globals& g = globals();
    QString error;
    // Captures error by reference, so it shows whatever text the failing step has just put there.
    // Returning false lets callers write the message and the exit as one statement.
    const auto fail = [this, &error] {
        MessageBox::error(this, tr("Error"), error);
        return false;
    };
    // The chain stops at the first field that fails, so error describes that one and the fields
    // after it aren't converted.
    if (!toInt(m_progressMessagesTimeout, g.progressMessagesTimeout, error) ||
        !toInt(m_errorMessagesTimeout, g.errorMessagesTimeout, error) ||
        !toInt(m_sleepWarningTimeout, g.sleepWarningTimeout, error) ||
        !toInt(m_closeDVBViewerWarningTimeout, g.closeDVBViewerWarningTimeout, error))
        return fail();

    const std::string language = stdText(m_osdMessageLanguage->text());
    if (language != g.osdMessageLanguage) {
        // The language file is loaded only when its name differs from the stored one, and the name
        // is taken over only after loading succeeds. A failed name therefore still counts as
        // different and is tried again at the next store.
        if (!loadOSDLanguage(folders().m_languageFolder + language)) {
            error = tr("Failed to load global Translation file: ") + qText(language);
            return fail();
        }
        g.osdMessageLanguage = language;
    }

    g.createLOGFile = m_createLogFile->isChecked();
    g.interfaceLanguage = stdText(m_interfaceLanguage->currentData().toString());
    g.maxLOGSizeIndex = m_maxLogSize->currentIndex();
    // checkedId() returns the same number that loadControls() passed to button(), so the ids and
    // the enumerators have to stay in step here and for the other radio groups below.
    g.onEndAction = static_cast<OnEndAction>(m_onEndAction->checkedId());
    g.chunkSize = m_chunkSize->value();
    g.chunkDelay = m_chunkDelay->value();
    g.deleteOldEPG = m_deleteOldEpg->isChecked();
    g.guideGuardPercent = m_guideGuardPercent->value();
    g.dvbViewerParameters = stdText(m_dvbViewerParameters->text());
    if (!toInt(m_pauseBeforeSleep, g.pauseBeforeSleep, error))
        return fail();
    g.synchronizer = stdText(m_synchronizer->text());
    g.runAsAdministrator = m_runAsAdministrator->isChecked();

    if (!storeEmailTransport(g, error))
        return fail();
    g.includeLogFileIndex = static_cast<IncludeLogFile>(m_includeLogFile->checkedId());
    g.sendEmailIndex = static_cast<SendEmail>(m_sendEmail->checkedId());
    g.activateEmail = m_activateEmail->isChecked();

    g.importMethod = static_cast<ImportMethod>(m_importMethod->checkedId());
    g.xmlChunkSize = m_xmlChunkSize->value();
    g.xmlChunkDelay = m_xmlChunkDelay->value();
    g.importInto = static_cast<ImportInto>(m_importInto->checkedId());
    g.userName = stdText(m_serviceUserName->text());
    g.password = stdText(m_servicePassword->text());
    g.ip = stdText(m_serverAddress->text());
    g.clientsToUpdate = stdText(m_clientsToUpdate->text());
    g.invokeAutoTimer = m_invokeAutoTimer->isChecked();
    g.port = stdText(m_serverPort->text());

    // The tests run from cheap to costly: the service is asked only when the port is empty and the
    // import target isn't DVBViewer alone. This is a warning and not a failure, so the settings
    // still count as stored.
    if (g.port.empty() && g.importInto != ImportInto::DVBViewer && isRecordingServiceRunning(g.ip))
        MessageBox::warning(this, tr("Warning"), tr("Recording Service is running, but no port number is entered!"));
    return true;
}

// Writes to the Globals it is given: store() passes the live ones, sendTestEmail() a copy. A port
// that isn't a number returns false with the text in error, before the SSL, sender and recipient
// settings are touched.
bool OptionsWindow::storeEmailTransport(Globals& g, QString& error) const
{
    g.smtpServer = stdText(m_smtpServer->text());
    if (!toInt(m_smtpPort, g.smtpPort, error))
        return false;
    g.sslConnection = m_sslConnection->isChecked();
    g.sslMethodIndex = m_sslMethod->currentIndex();
    g.useTLSIndex = m_useTls->currentIndex();
    g.senderEmail = stdText(m_senderEmail->text());
    g.smtpUserName = stdText(m_smtpUserName->text());
    g.smtpPassword = stdText(m_smtpPassword->text());
    g.toEmail = stdText(m_toEmail->text());
    return true;
}

void OptionsWindow::apply()
{
    // Apply stays enabled after a failed store, so the user can correct the field and press it
    // again.
    if (store())
        m_applyButton->setEnabled(false);
}

void OptionsWindow::storeAndClose()
{
    // The dialog closes only after a successful store; otherwise it stays open with the entries as
    // typed.
    if (store())
        accept();
}

void OptionsWindow::chooseOsdMessageLanguage()
{
    const QString file =
        FileDialog::getOpenFileName(this, tr("Select an OSD Message Language file"),
                                    qText(folders().m_dataFolder + "Language"), tr("Language files (*.xml)"));
    // Only the file name goes into the field: choosing German.xml in a folder shows just
    // German.xml, and store() looks for that name in m_languageFolder. An empty result leaves the
    // field alone.
    if (!file.isEmpty())
        m_osdMessageLanguage->setText(QFileInfo(file).fileName());
}

void OptionsWindow::testConnection()
{
    // Takes the values as typed, so a connection can be tried before it is applied. The work
    // function gets its own copy and touches no widget, since Qt widgets may be used only from the
    // main thread.
    RecordingServiceSettings fields;
    fields.userName = stdText(m_serviceUserName->text());
    fields.password = stdText(m_servicePassword->text());
    fields.ip = stdText(m_serverAddress->text());
    fields.port = stdText(m_serverPort->text());
    m_testConnectionButton->setEnabled(false);
    runInBackground(
        this, [fields] { return testRecordingServiceConnection(fields); },
        [this](const ConnectionTest& result) {
            // The button comes back before the visibility test, so it is usable again even when
            // the window was hidden meanwhile. Only the message box is skipped in that case.
            m_testConnectionButton->setEnabled(true);
            if (!isVisible())
                return;
            if (result.success)
                MessageBox::information(this, tr("Information"), domainMessageText(result.text));
            else
                MessageBox::error(this, tr("Error"), domainMessageText(result.text));
        });
}

void OptionsWindow::detectClients()
{
    // Unlike testConnection(), this uses the settings in Globals, so an address or port typed here
    // counts only after it has been applied.
    const RecordingServiceSettings stored = recordingServiceSettingsFromGlobals();
    m_detectClientsButton->setEnabled(false);
    // The field is off during the search because a successful result replaces its text. After a
    // failure the text is still what it was.
    m_clientsToUpdate->setEnabled(false);
    runInBackground(
        this, [stored] { return detectRecordingServiceClients(stored); },
        [this](const DetectedClients& result) {
            m_detectClientsButton->setEnabled(true);
            m_clientsToUpdate->setEnabled(true);
            if (!isVisible())
                return;
            if (result.success)
                m_clientsToUpdate->setText(qText(result.clients));
            else
                MessageBox::error(this, tr("Error"), domainMessageText(result.error));
        });
}

void OptionsWindow::sendTestEmail()
{
    // The mail goes out with the settings as the window shows them, applied or not.
    Globals settings = globals();
    QString error;
    if (!storeEmailTransport(settings, error)) {
        MessageBox::error(this, tr("Error"), error);
        return;
    }
    EmailData mail = testEmail(settings);
    // When the environment variable is set, its value replaces the certificate file in the mail.
    // getenv() returns null when it isn't set, and the mail is then left as testEmail() built it.
    if (const char* caFile = std::getenv(kSMTPCAFileVariable))
        mail.m_caFile = caFile;
    m_sendTestEmailButton->setEnabled(false);
    runInBackground(
        this,
        [mail] {
            // A failure is turned into text here, inside the work function, so that it travels
            // back as an ordinary result and the other function can show it in a message box.
            try {
                mail.send();
                return MailOutcome{true, {}};
            } catch (const std::exception& e) {
                return MailOutcome{false, e.what()};
            }
        },
        [this](const MailOutcome& outcome) {
            m_sendTestEmailButton->setEnabled(true);
            if (!isVisible())
                return;
            if (outcome.sent)
                MessageBox::information(this, tr("Information"), tr("Test E-Mail sent\r\nPlease check your inbox"));
            else
                MessageBox::error(this, tr("Error"), domainMessageText(outcome.error));
        });
}

void OptionsWindow::editEpgFormat()
{
    // An empty hook can't be called, so its presence is tested first and a message takes the
    // editor's place.
    if (m_hooks.editEPGFormat)
        m_hooks.editEPGFormat(this, "Default.xml");
    else
        MessageBox::information(this, tr("Information"), tr("The EPG format editor is not yet available."));
}

void OptionsWindow::runAsAdministratorToggled()
{
    // Both buttons carry the shield while the box is ticked, the same box that synchronize() reads
    // for its command. An empty icon removes the shield again.
    const QIcon shield = m_runAsAdministrator->isChecked() ? style()->standardIcon(QStyle::SP_VistaShield) : QIcon();
    m_synchronizeButton->setIcon(shield);
    m_setDefaultButton->setIcon(shield);
}

void OptionsWindow::openFolder(const QString& folder)
{
    DesktopOpener::open(this, folder);
}

} // namespace orvex::ui
