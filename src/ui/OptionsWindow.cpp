#include "ui/OptionsWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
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
#include "core/Folders.h"
#include "core/Globals.h"
#include "core/OSDStrings.h"
#include "recordingservice/RecordingServiceOptions.h"
#include "recordingservice/RecordingServiceState.h"
#include "text/Integers.h"
#include "ui/Background.h"
#include "ui/CollapsiblePanel.h"
#include "ui/Dialogs.h"
#include "ui/EPGFormatEditor.h"
#include "ui/HelpWindows.h"
#include "ui/InstallWindow.h"
#include "ui/QtText.h"
#include "widgets/Accessible.h"
#include "widgets/SingleLineFields.h"

namespace orvex::ui {

namespace {

// The number in field, or the conversion's error as the store shows it.
bool ToInt(const QLineEdit* field, int& value, QString& error)
{
    int number = 0;
    if (!text::TryStrToInt(field->text().toStdString(), number)) {
        error = QString("'%1' is not a valid integer value").arg(field->text());
        return false;
    }
    value = number;
    return true;
}

// What sending the test e-mail came to; error holds the failure's text when not sent.
struct MailOutcome {
    bool sent = false;
    std::string error;
};

} // namespace

OptionsHooks ProgramOptionsHooks()
{
    OptionsHooks hooks;
    hooks.ShowInstall = [](QWidget* parent) { return InstallWindow::ShowInstallWindow(parent); };
    hooks.EditEPGFormat = [](QWidget* parent, const QString& formatFile) { ShowEPGFormatEditor(parent, formatFile); };
    return hooks;
}

int OptionsWindow::FittingHeight() const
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
    CreatePanels();
    scroll->setWidget(m_content);

    m_okButton = new QPushButton(tr("&OK"), this);
    m_cancelButton = new QPushButton(tr("&Cancel"), this);
    m_applyButton = new QPushButton(tr("&Apply"), this);
    m_helpButton = new QPushButton(tr("&Help"), this);
    for (QPushButton* button : {m_okButton, m_cancelButton, m_applyButton, m_helpButton}) {
        button->setAutoDefault(false);
        NameAfterCaption(button, button->text());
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
    for (CollapsiblePanel* panel : m_content->findChildren<CollapsiblePanel*>())
        contentWidth = std::max(contentWidth, panel->Body()->sizeHint().width() + 20);
    const int width = contentWidth + style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                      layout->contentsMargins().left() + layout->contentsMargins().right() + 8;
    setFixedWidth(width);
    setMinimumHeight(300);
    // Opens as tall as the open panels need, at most 640 pixels; a taller set of open panels scrolls.
    resize(width, std::clamp(FittingHeight(), 300, 640));

    connect(m_okButton, &QPushButton::clicked, this, &OptionsWindow::storeAndClose);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_applyButton, &QPushButton::clicked, this, &OptionsWindow::apply);
    connect(m_helpButton, &QPushButton::clicked, this, [] { HelpWindows().ShowHelpTopic(HelpTopic::Options); });

    NameControls();
    makeFieldsSingleLine(this);
    LoadControls();
    WatchChanges();
    m_applyButton->setEnabled(false);

    m_syncPoll = new QTimer(this);
    m_syncPoll->setInterval(200);
    connect(m_syncPoll, &QTimer::timeout, this, &OptionsWindow::PollSynchronizer);
    m_buttonStateTimer = new QTimer(this);
    m_buttonStateTimer->setInterval(500);
    connect(m_buttonStateTimer, &QTimer::timeout, this, &OptionsWindow::ButtonStateTimerTick);
    ButtonStateTimerTick();
    m_buttonStateTimer->start();
}

void OptionsWindow::LoadControls()
{
    const TGlobals& g = Globals();
    m_deleteOldEpg->setChecked(g.DeleteOldEPG);
    m_guideGuardPercent->setValue(g.GuideGuardPercent);
    m_createLogFile->setChecked(g.CreateLOGFile);
    m_maxLogSize->setCurrentIndex(g.MaxLOGSizeIndex);
    if (auto* button = m_importInto->button(static_cast<int>(g.ImportInto)))
        button->setChecked(true);

    m_synchronizer->setText(QText(g.Synchronizer));
    m_runAsAdministrator->setChecked(g.RunAsAdministrator);
    runAsAdministratorToggled();

    m_progressMessagesTimeout->setText(QString::number(g.ProgressMessagesTimeout));
    m_errorMessagesTimeout->setText(QString::number(g.ErrorMessagesTimeout));
    m_sleepWarningTimeout->setText(QString::number(g.SleepWarningTimeout));
    m_closeDVBViewerWarningTimeout->setText(QString::number(g.CloseDVBViewerWarningTimeout));
    m_osdMessageLanguage->setText(QText(g.OSDMessageLanguage));
    m_interfaceLanguage->setCurrentIndex(std::max(0, m_interfaceLanguage->findData(QText(g.InterfaceLanguage))));
    if (auto* button = m_onEndAction->button(static_cast<int>(g.OnEndAction)))
        button->setChecked(true);

    m_serviceUserName->setText(QText(g.UserName));
    m_servicePassword->setText(QText(g.Password));
    m_serverAddress->setText(QText(g.IP));
    m_serverPort->setText(QText(g.Port));
    m_pauseBeforeSleep->setText(QString::number(g.PauseBeforeSleep));
    m_invokeAutoTimer->setChecked(g.InvokeAutoTimer);
    m_clientsToUpdate->setText(QText(g.ClientsToUpdate));

    m_smtpServer->setText(QText(g.SMTPServer));
    m_smtpPort->setText(QString::number(g.SMTPPort));
    m_sslConnection->setChecked(g.SSLConnection);
    m_sslMethod->setCurrentIndex(g.SSLMethodIndex);
    m_useTls->setCurrentIndex(g.UseTLSIndex);
    m_sslMethod->setEnabled(g.SSLConnection);
    m_useTls->setEnabled(g.SSLConnection);
    m_senderEmail->setText(QText(g.SenderEmail));
    m_smtpUserName->setText(QText(g.SMTPUserName));
    m_smtpPassword->setText(QText(g.SMTPPassword));
    m_toEmail->setText(QText(g.ToEmail));
    if (auto* button = m_includeLogFile->button(static_cast<int>(g.IncludeLogFileIndex)))
        button->setChecked(true);
    if (auto* button = m_sendEmail->button(static_cast<int>(g.SendEmailIndex)))
        button->setChecked(true);
    m_activateEmail->setChecked(g.ActivateEmail);

    m_dvbViewerParameters->setText(QText(g.DVBViewerParameters));

    if (auto* button = m_importMethod->button(static_cast<int>(g.ImportMethod)))
        button->setChecked(true);
    m_chunkSize->setValue(g.ChunkSize);
    m_chunkDelay->setValue(g.ChunkDelay);
    m_xmlChunkSize->setValue(g.XMLChunkSize);
    m_xmlChunkDelay->setValue(g.XMLChunkDelay);
}

bool OptionsWindow::Store()
{
    TGlobals& g = Globals();
    QString error;
    const auto fail = [this, &error] {
        MessageBox::Error(this, tr("Error"), error);
        return false;
    };
    if (!ToInt(m_progressMessagesTimeout, g.ProgressMessagesTimeout, error) ||
        !ToInt(m_errorMessagesTimeout, g.ErrorMessagesTimeout, error) ||
        !ToInt(m_sleepWarningTimeout, g.SleepWarningTimeout, error) ||
        !ToInt(m_closeDVBViewerWarningTimeout, g.CloseDVBViewerWarningTimeout, error))
        return fail();

    const std::string language = StdText(m_osdMessageLanguage->text());
    if (language != g.OSDMessageLanguage) {
        if (!LoadOSDLanguage(Folders().LanguageFolder + language)) {
            error = QText("Failed to load global Translation file: " + language);
            return fail();
        }
        g.OSDMessageLanguage = language;
    }

    g.CreateLOGFile = m_createLogFile->isChecked();
    g.InterfaceLanguage = StdText(m_interfaceLanguage->currentData().toString());
    g.MaxLOGSizeIndex = m_maxLogSize->currentIndex();
    g.OnEndAction = static_cast<TOnEndAction>(m_onEndAction->checkedId());
    g.ChunkSize = m_chunkSize->value();
    g.ChunkDelay = m_chunkDelay->value();
    g.DeleteOldEPG = m_deleteOldEpg->isChecked();
    g.GuideGuardPercent = m_guideGuardPercent->value();
    g.DVBViewerParameters = StdText(m_dvbViewerParameters->text());
    if (!ToInt(m_pauseBeforeSleep, g.PauseBeforeSleep, error))
        return fail();
    g.Synchronizer = StdText(m_synchronizer->text());
    g.RunAsAdministrator = m_runAsAdministrator->isChecked();

    g.SMTPServer = StdText(m_smtpServer->text());
    if (!ToInt(m_smtpPort, g.SMTPPort, error))
        return fail();
    g.SSLConnection = m_sslConnection->isChecked();
    g.SSLMethodIndex = m_sslMethod->currentIndex();
    g.UseTLSIndex = m_useTls->currentIndex();
    g.SenderEmail = StdText(m_senderEmail->text());
    g.SMTPUserName = StdText(m_smtpUserName->text());
    g.SMTPPassword = StdText(m_smtpPassword->text());
    g.ToEmail = StdText(m_toEmail->text());
    g.IncludeLogFileIndex = static_cast<TIncludeLogFile>(m_includeLogFile->checkedId());
    g.SendEmailIndex = static_cast<TSendEmail>(m_sendEmail->checkedId());
    g.ActivateEmail = m_activateEmail->isChecked();

    g.ImportMethod = static_cast<TImportMethod>(m_importMethod->checkedId());
    g.XMLChunkSize = m_xmlChunkSize->value();
    g.XMLChunkDelay = m_xmlChunkDelay->value();
    g.ImportInto = static_cast<TImportInto>(m_importInto->checkedId());
    g.UserName = StdText(m_serviceUserName->text());
    g.Password = StdText(m_servicePassword->text());
    g.IP = StdText(m_serverAddress->text());
    g.ClientsToUpdate = StdText(m_clientsToUpdate->text());
    g.InvokeAutoTimer = m_invokeAutoTimer->isChecked();
    g.Port = StdText(m_serverPort->text());

    if (g.Port.empty() && g.ImportInto != TImportInto::DVBViewer && IsRecordingServiceRunning(g.IP))
        MessageBox::Warning(this, tr("Warning"), tr("Recording Service is running, but no port number is entered!"));
    return true;
}

void OptionsWindow::apply()
{
    if (Store())
        m_applyButton->setEnabled(false);
}

void OptionsWindow::storeAndClose()
{
    if (Store())
        accept();
}

void OptionsWindow::chooseOsdMessageLanguage()
{
    const QString file =
        FileDialog::GetOpenFileName(this, tr("Select an OSD Message Language file"),
                                    QText(Folders().DataFolder + "Language"), tr("Language files (*.xml)"));
    if (!file.isEmpty())
        m_osdMessageLanguage->setText(QFileInfo(file).fileName());
}

void OptionsWindow::testConnection()
{
    TRecordingServiceSettings fields;
    fields.UserName = StdText(m_serviceUserName->text());
    fields.Password = StdText(m_servicePassword->text());
    fields.IP = StdText(m_serverAddress->text());
    fields.Port = StdText(m_serverPort->text());
    m_testConnectionButton->setEnabled(false);
    RunInBackground(
        this, [fields] { return TestRecordingServiceConnection(fields); },
        [this](const TConnectionTest& result) {
            m_testConnectionButton->setEnabled(true);
            if (!isVisible())
                return;
            if (result.Success)
                MessageBox::Information(this, tr("Information"), QText(result.Text));
            else
                MessageBox::Error(this, tr("Error"), QText(result.Text));
        });
}

void OptionsWindow::detectClients()
{
    const TRecordingServiceSettings stored = RecordingServiceSettingsFromGlobals();
    m_detectClientsButton->setEnabled(false);
    m_clientsToUpdate->setEnabled(false);
    RunInBackground(
        this, [stored] { return DetectRecordingServiceClients(stored); },
        [this](const TDetectedClients& result) {
            m_detectClientsButton->setEnabled(true);
            m_clientsToUpdate->setEnabled(true);
            if (!isVisible())
                return;
            if (result.Success)
                m_clientsToUpdate->setText(QText(result.Clients));
            else
                MessageBox::Error(this, tr("Error"), QText(result.Error));
        });
}

void OptionsWindow::sendTestEmail()
{
    TEmailData mail;
    mail.SMTPServer = StdText(m_smtpServer->text());
    QString error;
    if (!ToInt(m_smtpPort, mail.SMTPPort, error)) {
        MessageBox::Error(this, tr("Error"), error);
        return;
    }
    mail.SSLConnection = m_sslConnection->isChecked();
    mail.SSLMethod = m_sslMethod->currentIndex();
    mail.UseTLS = m_useTls->currentIndex();
    mail.SenderEmail = StdText(m_senderEmail->text());
    mail.SMTPUserName = StdText(m_smtpUserName->text());
    mail.SMTPPassword = StdText(m_smtpPassword->text());
    mail.ToEmail = StdText(m_toEmail->text());
    mail.Subject = "Test Email from Orvex";
    mail.SenderApp = "Orvex";
    mail.Priority = TMessagePriority::mpNormal;
    mail.Body = {"This is a test message from Orvex"};
    if (const char* caFile = std::getenv(SMTPCAFileVariable))
        mail.CAFile = caFile;
    m_sendTestEmailButton->setEnabled(false);
    RunInBackground(
        this,
        [mail] {
            try {
                mail.Send();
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
                MessageBox::Information(this, tr("Information"), tr("Test E-Mail sent\r\nPlease check your inbox"));
            else
                MessageBox::Error(this, tr("Error"), QText(outcome.error));
        });
}

void OptionsWindow::editEpgFormat()
{
    if (m_hooks.EditEPGFormat)
        m_hooks.EditEPGFormat(this, "Default.xml");
    else
        MessageBox::Information(this, tr("Information"), tr("The EPG format editor is not yet available."));
}

void OptionsWindow::runAsAdministratorToggled()
{
    const QIcon shield = m_runAsAdministrator->isChecked() ? style()->standardIcon(QStyle::SP_VistaShield) : QIcon();
    m_synchronizeButton->setIcon(shield);
    m_setDefaultButton->setIcon(shield);
}

void OptionsWindow::OpenFolder(const QString& folder)
{
    DesktopOpener::Open(this, folder);
}

} // namespace orvex::ui
