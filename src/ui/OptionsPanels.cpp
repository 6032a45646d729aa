#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

#include "core/Folders.h"
#include "core/Globals.h"
#include "ui/CollapsiblePanel.h"
#include "ui/OptionsWindow.h"
#include "widgets/Accessible.h"

namespace orvex::ui {

namespace {

QLineEdit* Field(QWidget* parent, const QString& hint = {})
{
    auto* field = new QLineEdit(parent);
    field->setToolTip(hint);
    return field;
}

// Digits only; the field may still be emptied, which the store refuses.
QLineEdit* DigitsField(QWidget* parent, const QString& hint = {})
{
    auto* field = Field(parent, hint);
    field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), field));
    field->setMaximumWidth(90);
    return field;
}

QLineEdit* PasswordField(QWidget* parent, const QString& hint = {})
{
    auto* field = Field(parent, hint);
    field->setEchoMode(QLineEdit::Password);
    return field;
}

void AddRow(QFormLayout* form, const QString& caption, QWidget* control, QWidget* shown = nullptr)
{
    auto* label = new QLabel(caption, form->parentWidget());
    LabelFor(label, control);
    form->addRow(label, shown ? shown : control);
}

QGroupBox* RadioGroup(const QString& title, const QStringList& items, int columns, QButtonGroup*& group,
                      QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    NameAfterCaption(box, title);
    group = new QButtonGroup(box);
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], box);
        NameAfterCaption(radio, items[i]);
        group->addButton(radio, i);
        grid->addWidget(radio, i / columns, i % columns);
    }
    return box;
}

QSpinBox* Spin(int minimum, int maximum, int step, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setRange(minimum, maximum);
    spin->setSingleStep(step);
    spin->setMinimumWidth(90);
    return spin;
}

QLabel* Link(const QString& caption, QWidget* parent)
{
    auto* link = new QLabel(QString("<a href=\"folder\">%1</a>").arg(caption.toHtmlEscaped()), parent);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setAccessibleName(caption);
    return link;
}

QFormLayout* Form(QWidget* parent)
{
    auto* form = new QFormLayout(parent);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setLabelAlignment(Qt::AlignLeft);
    return form;
}

} // namespace

void OptionsWindow::CreatePanels()
{
    auto* layout = new QVBoxLayout(m_content);
    layout->setSpacing(4);
    m_generalPanel = CreateGeneral();
    m_synchronizePanel = CreateSynchronize();
    m_dvbViewerPanel = CreateDVBViewer();
    m_recordingServicePanel = CreateRecordingService();
    m_emailPanel = CreateEmail();
    m_installPanel = CreateInstall();
    m_technicalPanel = CreateTechnical();
    for (CollapsiblePanel* panel : {m_generalPanel, m_synchronizePanel, m_dvbViewerPanel, m_recordingServicePanel,
                                    m_emailPanel, m_installPanel, m_technicalPanel})
        layout->addWidget(panel);
    layout->addStretch(1);
}

CollapsiblePanel* OptionsWindow::CreateGeneral()
{
    auto* panel = new CollapsiblePanel(tr("General"), false, m_content);
    QWidget* body = panel->Body();
    m_deleteOldEpg = NamedCheckBox(tr("Delete Old EPG prior to Import"), body);
    m_createLogFile = NamedCheckBox(tr("Create LOG File"), body);
    m_maxLogSize = new QComboBox(body);
    m_maxLogSize->addItems({"4", "8", "16", "32", "64", "128", "256", "512", "1024"});
    auto* sizeLabel = new QLabel(tr("Max Size (KB):"), body);
    LabelFor(sizeLabel, m_maxLogSize);
    auto* log = new QHBoxLayout;
    log->addWidget(m_createLogFile);
    log->addSpacing(20);
    log->addWidget(sizeLabel);
    log->addWidget(m_maxLogSize);
    log->addStretch(1);
    auto* importInto = RadioGroup(tr("Import XMLTV EPG Into"), {tr("Auto"), tr("DVBViewer"), tr("Recording Service")},
                                  3, m_importInto, body);
    m_epgFormatEditorButton = NamedButton(tr("EPG Format Editor..."), body);
    m_guideGuardPercent = Spin(0, 100, 5, body);
    m_guideGuardPercent->setSuffix(" %");
    m_guideGuardPercent->setToolTip(tr("A guide with no paired programme, or with fewer than this share of what its "
                                       "last import delivered, is not imported and the old EPG is kept. 0 turns "
                                       "the check off."));
    auto* guardLabel = new QLabel(tr("Refuse a guide below this share of its last import (0 = off):"), body);
    LabelFor(guardLabel, m_guideGuardPercent);
    auto* guard = new QHBoxLayout;
    guard->addWidget(guardLabel);
    guard->addWidget(m_guideGuardPercent);
    guard->addStretch(1);

    // The language names stay in their own language, as a user looking for theirs expects.
    m_interfaceLanguage = new QComboBox(body);
    m_interfaceLanguage->addItem(tr("Automatic"), tr("Automatic"));
    m_interfaceLanguage->addItem(tr("English"), tr("English"));
    m_interfaceLanguage->addItem(tr("Deutsch"), tr("German"));
    auto* languageLabel = new QLabel(tr("&Language:"), body);
    LabelFor(languageLabel, m_interfaceLanguage);
    auto* languageRow = new QHBoxLayout;
    languageRow->addWidget(languageLabel);
    languageRow->addWidget(m_interfaceLanguage);
    languageRow->addWidget(new QLabel(tr("(takes effect at the next start)"), body));
    languageRow->addStretch(1);

    auto* layout = new QVBoxLayout(body);
    layout->addLayout(languageRow);
    layout->addWidget(m_deleteOldEpg);
    layout->addLayout(guard);
    layout->addLayout(log);
    layout->addWidget(importInto);
    layout->addWidget(m_epgFormatEditorButton, 0, Qt::AlignLeft);
    connect(m_epgFormatEditorButton, &QPushButton::clicked, this, &OptionsWindow::editEpgFormat);
    return panel;
}

CollapsiblePanel* OptionsWindow::CreateSynchronize()
{
    auto* panel = new CollapsiblePanel(tr("Syncronize (general)"), false, m_content);
    QWidget* body = panel->Body();
    m_synchronizeButton = NamedButton(tr("Syncronize EPG reception of DVBViewer channels with Orvex pairings"), body);
    m_setDefaultButton = NamedButton(tr("Set  EPG reception of DVBViewer channels back to default"), body);
    auto* hint = new QLabel(tr("To enable the upper buttons, close  DVBViewer (and stop Recording Service)"), body);
    hint->setWordWrap(true);
    m_synchronizer = Field(body);
    m_runAsAdministrator = NamedCheckBox(tr("Run Syncronizer as Administrator"), body);
    m_dataFolderLink = Link(tr("Orvex Data Folder"), body);
    m_dvbViewerDataFolderLink = Link(tr("DVBViewer Data Folder"), body);

    auto* form = new QFormLayout;
    AddRow(form, tr("Syncronizer:"), m_synchronizer);
    auto* links = new QHBoxLayout;
    links->addWidget(m_dataFolderLink);
    links->addSpacing(20);
    links->addWidget(m_dvbViewerDataFolderLink);
    links->addStretch(1);
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(m_synchronizeButton);
    layout->addWidget(m_setDefaultButton);
    layout->addWidget(hint);
    layout->addLayout(form);
    layout->addWidget(m_runAsAdministrator);
    layout->addLayout(links);

    connect(m_synchronizeButton, &QPushButton::clicked, this, [this] { Synchronize(true); });
    connect(m_setDefaultButton, &QPushButton::clicked, this, [this] { Synchronize(false); });
    connect(m_runAsAdministrator, &QCheckBox::toggled, this, &OptionsWindow::runAsAdministratorToggled);
    connect(m_dataFolderLink, &QLabel::linkActivated, this,
            [this] { OpenFolder(QString::fromStdString(Folders().DataFolder)); });
    connect(m_dvbViewerDataFolderLink, &QLabel::linkActivated, this,
            [this] { OpenFolder(QString::fromStdString(Globals().DVBViewerDataFolder)); });
    return panel;
}

CollapsiblePanel* OptionsWindow::CreateDVBViewer()
{
    auto* panel = new CollapsiblePanel(tr("DVBViewer"), false, m_content);
    QWidget* body = panel->Body();
    m_progressMessagesTimeout = DigitsField(body);
    m_errorMessagesTimeout = DigitsField(body);
    m_sleepWarningTimeout = DigitsField(body);
    m_closeDVBViewerWarningTimeout = DigitsField(body);
    m_osdMessageLanguage = Field(body);
    m_osdMessageLanguage->setReadOnly(true);
    m_osdMessageLanguageButton = NamedButton("...", body);
    m_osdMessageLanguageButton->setAccessibleName(tr("Select OSD Message Language"));
    m_osdMessageLanguageButton->setMaximumWidth(40);
    m_osdMessageLanguage->setMinimumWidth(140);
    auto* language = new QWidget(body);
    auto* languageRow = new QHBoxLayout(language);
    languageRow->setContentsMargins(0, 0, 0, 0);
    languageRow->addWidget(m_osdMessageLanguage);
    languageRow->addWidget(m_osdMessageLanguageButton);

    auto* form = new QFormLayout;
    AddRow(form, tr("Timeout for OSD Progress Messages (Sec):"), m_progressMessagesTimeout);
    AddRow(form, tr("Timeout for OSD Error Messages (Sec):"), m_errorMessagesTimeout);
    AddRow(form, tr("Timeout for OSD Standby/Hibernate (Sec):"), m_sleepWarningTimeout);
    AddRow(form, tr("Timeout for OSD Close DVBViewer warning (Sec):"), m_closeDVBViewerWarningTimeout);
    AddRow(form, tr("OSD Message Language:"), m_osdMessageLanguage, language);
    auto* endAction =
        RadioGroup(tr("On Orvex End Action do"),
                   {tr("Nothing"), tr("Close DVBViewer if launched by Orvex"), tr("Always close DVBViewer")}, 1,
                   m_onEndAction, body);
    auto* layout = new QVBoxLayout(body);
    layout->addLayout(form);
    layout->addWidget(endAction);
    connect(m_osdMessageLanguageButton, &QPushButton::clicked, this, &OptionsWindow::chooseOsdMessageLanguage);
    return panel;
}

CollapsiblePanel* OptionsWindow::CreateRecordingService()
{
    auto* panel = new CollapsiblePanel(tr("Recording Service"), true, m_content);
    QWidget* body = panel->Body();
    m_serviceUserName = Field(body);
    m_servicePassword = PasswordField(body);
    m_serverAddress = Field(body);
    m_serverPort = DigitsField(body, tr("Required!"));
    m_pauseBeforeSleep = DigitsField(body);
    m_invokeAutoTimer = NamedCheckBox(tr("Call Auto Timer after import"), body);
    m_clientsToUpdate = Field(body);
    m_testConnectionButton = NamedButton(tr("Test Connection"), body);
    m_detectClientsButton = NamedButton(tr("Detect Clients"), body);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    AddRow(form, tr("Username:"), m_serviceUserName);
    AddRow(form, tr("Password:"), m_servicePassword);
    AddRow(form, tr("IP/Machine:"), m_serverAddress);
    AddRow(form, tr("Port (Required!):"), m_serverPort);
    AddRow(form, tr("Pause before Orvex  Standby/Hibernate (sec):"), m_pauseBeforeSleep);
    auto* clientsLabel =
        new QLabel(tr("DVBViewer Clients (pc names) to update after import (Separate by comma):"), body);
    clientsLabel->setWordWrap(true);
    LabelFor(clientsLabel, m_clientsToUpdate);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_testConnectionButton);
    buttons->addWidget(m_detectClientsButton);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(body);
    layout->addLayout(form);
    layout->addWidget(m_invokeAutoTimer);
    layout->addWidget(clientsLabel);
    layout->addWidget(m_clientsToUpdate);
    layout->addLayout(buttons);
    connect(m_testConnectionButton, &QPushButton::clicked, this, &OptionsWindow::testConnection);
    connect(m_detectClientsButton, &QPushButton::clicked, this, &OptionsWindow::detectClients);
    return panel;
}

CollapsiblePanel* OptionsWindow::CreateEmail()
{
    auto* panel = new CollapsiblePanel(tr("E-mail notification"), false, m_content);
    QWidget* body = panel->Body();

    auto* server = new QGroupBox(tr("E-mail server (SMTP)"), body);
    NameAfterCaption(server, server->title());
    m_smtpServer = Field(server, tr("SMTP-Server address (Host)"));
    m_smtpPort = DigitsField(server);
    auto* serverForm = Form(server);
    AddRow(serverForm, tr("SMTP-Server:"), m_smtpServer);
    AddRow(serverForm, tr("Port:"), m_smtpPort);

    auto* ssl = new QGroupBox(tr("SSL encryption"), body);
    NameAfterCaption(ssl, ssl->title());
    m_sslConnection = NamedCheckBox(tr("Use"), ssl);
    m_sslConnection->setAccessibleName(tr("Use SSL encryption"));
    m_sslMethod = new QComboBox(ssl);
    m_sslMethod->addItems({tr("TLS v1"), tr("SSL v3"), tr("SSL v23")});
    m_useTls = new QComboBox(ssl);
    m_useTls->addItems({tr("No support"), tr("Implicit"), tr("Require"), tr("Explicit")});
    auto* methodLabel = new QLabel(tr("Method:"), ssl);
    LabelFor(methodLabel, m_sslMethod);
    auto* tlsLabel = new QLabel(tr("TLS:"), ssl);
    LabelFor(tlsLabel, m_useTls);
    auto* sslRow = new QHBoxLayout(ssl);
    sslRow->addWidget(m_sslConnection);
    sslRow->addSpacing(12);
    sslRow->addWidget(methodLabel);
    sslRow->addWidget(m_sslMethod);
    sslRow->addSpacing(12);
    sslRow->addWidget(tlsLabel);
    sslRow->addWidget(m_useTls);
    sslRow->addStretch(1);

    m_senderEmail = Field(body, tr(" Your own E-mail address at SMTP-Server"));
    m_smtpUserName = Field(body, tr("SMTP-Server user name"));
    m_smtpPassword = PasswordField(body, tr("SMTP-Server password"));
    m_toEmail = Field(body, tr("Any E-mail(s). Separate using , or ;"));
    auto* form = Form(nullptr);
    AddRow(form, tr("Sender E-mail:"), m_senderEmail);
    AddRow(form, tr("User name:"), m_smtpUserName);
    AddRow(form, tr("Password"), m_smtpPassword);
    AddRow(form, tr("To:"), m_toEmail);
    m_sendTestEmailButton = NamedButton(tr("Send test E-mail"), body);
    auto* includeLog =
        RadioGroup(tr("Include log file"), {tr("Never"), tr("On error"), tr("Always")}, 3, m_includeLogFile, body);
    auto* sendEmail = RadioGroup(tr("Send E-mail"), {tr("On error"), tr("Always")}, 2, m_sendEmail, body);
    m_activateEmail = NamedCheckBox(tr("Activate E-mail notification"), body);

    auto* layout = new QVBoxLayout(body);
    layout->addWidget(server);
    layout->addWidget(ssl);
    layout->addLayout(form);
    layout->addWidget(m_sendTestEmailButton, 0, Qt::AlignLeft);
    layout->addWidget(includeLog);
    layout->addWidget(sendEmail);
    layout->addWidget(m_activateEmail);
    connect(m_sslConnection, &QCheckBox::toggled, m_sslMethod, &QComboBox::setEnabled);
    connect(m_sslConnection, &QCheckBox::toggled, m_useTls, &QComboBox::setEnabled);
    connect(m_sendTestEmailButton, &QPushButton::clicked, this, &OptionsWindow::sendTestEmail);
    return panel;
}

CollapsiblePanel* OptionsWindow::CreateInstall()
{
    auto* panel = new CollapsiblePanel(tr("Install"), false, m_content);
    QWidget* body = panel->Body();
    m_installButton = NamedButton(tr("Install..."), body);
    m_dvbViewerParameters = Field(body);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    AddRow(form, tr("DVBViewer.exe Parameters:"), m_dvbViewerParameters);
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(m_installButton, 0, Qt::AlignLeft);
    layout->addLayout(form);
    connect(m_installButton, &QPushButton::clicked, this, [this] {
        if (m_hooks.ShowInstall)
            m_hooks.ShowInstall(this);
    });
    return panel;
}

CollapsiblePanel* OptionsWindow::CreateTechnical()
{
    auto* panel = new CollapsiblePanel(tr("Technical"), false, m_content);
    QWidget* body = panel->Body();
    auto* importMethod =
        RadioGroup(tr("DVBViewer Import"), {tr("As Items"), tr("As XML Text")}, 2, m_importMethod, body);
    m_chunkSize = Spin(0, 2000, 50, body);
    if (auto* text = m_chunkSize->findChild<QLineEdit*>())
        text->setReadOnly(true);
    m_chunkDelay = Spin(0, 1000, 10, body);
    m_xmlChunkSize = Spin(200, 30000, 200, body);
    m_xmlChunkDelay = Spin(0, 2000, 50, body);
    auto* form = new QFormLayout;
    AddRow(form, tr("Chunk Size:"), m_chunkSize);
    AddRow(form, tr("Chunk Delay:"), m_chunkDelay);
    AddRow(form, tr("XML Chunk Size:"), m_xmlChunkSize);
    AddRow(form, tr("XML Chunk Delay:"), m_xmlChunkDelay);
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(importMethod);
    layout->addLayout(form);
    return panel;
}

void OptionsWindow::WatchChanges()
{
    const auto changed = [this] { m_applyButton->setEnabled(true); };
    for (auto* field : m_content->findChildren<QLineEdit*>())
        connect(field, &QLineEdit::textChanged, this, changed);
    for (auto* box : m_content->findChildren<QCheckBox*>())
        connect(box, &QCheckBox::toggled, this, changed);
    for (auto* list : m_content->findChildren<QComboBox*>())
        connect(list, &QComboBox::currentIndexChanged, this, changed);
    for (auto* radio : m_content->findChildren<QRadioButton*>())
        connect(radio, &QRadioButton::toggled, this, changed);
    for (auto* spin : m_content->findChildren<QSpinBox*>())
        connect(spin, &QSpinBox::valueChanged, this, changed);
}

void OptionsWindow::NameControls()
{
    const std::pair<QObject*, const char*> controls[] = {
        {m_generalPanel, "generalPanel"},
        {m_synchronizePanel, "synchronizePanel"},
        {m_dvbViewerPanel, "dvbViewerPanel"},
        {m_recordingServicePanel, "recordingServicePanel"},
        {m_emailPanel, "emailPanel"},
        {m_installPanel, "installPanel"},
        {m_technicalPanel, "technicalPanel"},
        {m_deleteOldEpg, "deleteOldEpg"},
        {m_guideGuardPercent, "guideGuardPercent"},
        {m_createLogFile, "createLogFile"},
        {m_maxLogSize, "maxLogSize"},
        {m_importInto, "importInto"},
        {m_epgFormatEditorButton, "epgFormatEditorButton"},
        {m_synchronizeButton, "synchronizeButton"},
        {m_setDefaultButton, "setDefaultButton"},
        {m_synchronizer, "synchronizer"},
        {m_runAsAdministrator, "runAsAdministrator"},
        {m_dataFolderLink, "dataFolderLink"},
        {m_dvbViewerDataFolderLink, "dvbViewerDataFolderLink"},
        {m_progressMessagesTimeout, "progressMessagesTimeout"},
        {m_errorMessagesTimeout, "errorMessagesTimeout"},
        {m_sleepWarningTimeout, "sleepWarningTimeout"},
        {m_closeDVBViewerWarningTimeout, "closeDVBViewerWarningTimeout"},
        {m_osdMessageLanguage, "osdMessageLanguage"},
        {m_osdMessageLanguageButton, "osdMessageLanguageButton"},
        {m_onEndAction, "onEndAction"},
        {m_serviceUserName, "serviceUserName"},
        {m_servicePassword, "servicePassword"},
        {m_serverAddress, "serverAddress"},
        {m_serverPort, "serverPort"},
        {m_pauseBeforeSleep, "pauseBeforeSleep"},
        {m_invokeAutoTimer, "invokeAutoTimer"},
        {m_clientsToUpdate, "clientsToUpdate"},
        {m_testConnectionButton, "testConnectionButton"},
        {m_detectClientsButton, "detectClientsButton"},
        {m_smtpServer, "smtpServer"},
        {m_smtpPort, "smtpPort"},
        {m_sslConnection, "sslConnection"},
        {m_sslMethod, "sslMethod"},
        {m_useTls, "useTls"},
        {m_senderEmail, "senderEmail"},
        {m_smtpUserName, "smtpUserName"},
        {m_smtpPassword, "smtpPassword"},
        {m_toEmail, "toEmail"},
        {m_sendTestEmailButton, "sendTestEmailButton"},
        {m_includeLogFile, "includeLogFile"},
        {m_sendEmail, "sendEmail"},
        {m_activateEmail, "activateEmail"},
        {m_installButton, "installButton"},
        {m_dvbViewerParameters, "dvbViewerParameters"},
        {m_importMethod, "importMethod"},
        {m_chunkSize, "chunkSize"},
        {m_chunkDelay, "chunkDelay"},
        {m_xmlChunkSize, "xmlChunkSize"},
        {m_xmlChunkDelay, "xmlChunkDelay"},
        {m_okButton, "okButton"},
        {m_cancelButton, "cancelButton"},
        {m_applyButton, "applyButton"},
        {m_helpButton, "helpButton"},
    };
    for (const auto& [control, name] : controls)
        control->setObjectName(name);
}

} // namespace orvex::ui
