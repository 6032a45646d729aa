/*
 * Builds the collapsible panels of the options window and the controls in them, and keeps the
 * controls in members for the window's other methods. createPanels() has to run first, as
 * watchChanges() searches the finished widget tree and nameControls() uses the member pointers.
 * The small helpers at the top give fields, rows, radio groups and links the same look and the
 * same accessible names. No settings are loaded or stored here; apart from the signals that are
 * connected, the controls only get their ranges, items and captions.
 */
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

// The parent owns the field. Without a hint the tooltip is empty and none is shown.
QLineEdit* field(QWidget* parent, const QString& hint = {})
{
    auto* field = new QLineEdit(parent);
    field->setToolTip(hint);
    return field;
}

// Digits only; the field may still be emptied, which the store refuses.
QLineEdit* digitsField(QWidget* parent, const QString& hint = {})
{
    auto* fieldValue = field(parent, hint);
    // The pattern limits the characters but not the number of digits, so range checks are left to
    // whoever reads the text. The field owns its validator.
    fieldValue->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), fieldValue));
    fieldValue->setMaximumWidth(90);
    return fieldValue;
}

QLineEdit* passwordField(QWidget* parent, const QString& hint = {})
{
    auto* fieldValue = field(parent, hint);
    // Only the display is masked; text() still returns what was typed.
    fieldValue->setEchoMode(QLineEdit::Password);
    return fieldValue;
}

// The label is tied to control even when the row shows another widget. The OSD language row needs
// this: its cell is a container with field and button, but the label belongs to the field. For a
// form that has no parent widget yet, the label starts without a parent and gets one when the form
// is added to the panel's layout.
void addRow(QFormLayout* form, const QString& caption, QWidget* control, QWidget* shown = nullptr)
{
    auto* label = new QLabel(caption, form->parentWidget());
    labelFor(label, control);
    form->addRow(label, shown ? shown : control);
}

// The id of each button is its index in items, so the order of the texts decides what checkedId()
// returns; reordering them changes the meaning of the ids. The grid fills row by row: with 3
// columns index 2 lands in row 0, column 2, with 1 column in row 2, column 0. columns must not be
// 0. group is handed back through the reference and is owned by the box.
QGroupBox* radioGroup(const QString& title, const QStringList& items, int columns, QButtonGroup*& group,
                      QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    nameAfterCaption(box, title);
    group = new QButtonGroup(box);
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], box);
        nameAfterCaption(radio, items[i]);
        group->addButton(radio, i);
        grid->addWidget(radio, i / columns, i % columns);
    }
    return box;
}

QSpinBox* spin(int minimum, int maximum, int step, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setRange(minimum, maximum);
    // The step applies to the arrows and keys only. A typed value may be any whole number within
    // the range.
    spin->setSingleStep(step);
    spin->setMinimumWidth(90);
    return spin;
}

QLabel* link(const QString& caption, QWidget* parent)
{
    // The href is never opened. It only makes the caption clickable, and the label then emits
    // linkActivated, which the caller connects. The caption is escaped because the label text is
    // HTML.
    auto* link = new QLabel(QString("<a href=\"folder\">%1</a>").arg(caption.toHtmlEscaped()), parent);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Set from the plain caption, so that assistive tools do not get the markup of the label text.
    link->setAccessibleName(caption);
    return link;
}

// With a parent, the form becomes that widget's layout. With nullptr it stays free and has to be
// added to another layout, as createEmail() does with its second form.
QFormLayout* form(QWidget* parent)
{
    auto* form = new QFormLayout(parent);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setLabelAlignment(Qt::AlignLeft);
    return form;
}

} // namespace

void OptionsWindow::createPanels()
{
    auto* layout = new QVBoxLayout(m_content);
    layout->setSpacing(4);
    m_generalPanel = createGeneral();
    m_synchronizePanel = createSynchronize();
    m_dvbViewerPanel = createDVBViewer();
    m_recordingServicePanel = createRecordingService();
    m_emailPanel = createEmail();
    m_installPanel = createInstall();
    m_technicalPanel = createTechnical();
    // This list sets the order on the screen. A new panel has to be added here as well as created
    // above.
    for (CollapsiblePanel* panel : {m_generalPanel, m_synchronizePanel, m_dvbViewerPanel, m_recordingServicePanel,
                                    m_emailPanel, m_installPanel, m_technicalPanel})
        layout->addWidget(panel);
    // The stretch takes the spare height, so collapsed panels stay together at the top.
    layout->addStretch(1);
}

CollapsiblePanel* OptionsWindow::createGeneral()
{
    auto* panel = new CollapsiblePanel(tr("General"), false, m_content);
    QWidget* body = panel->body();
    m_deleteOldEpg = namedCheckBox(tr("Delete Old EPG prior to Import"), body);
    m_createLogFile = namedCheckBox(tr("Create LOG File"), body);
    m_maxLogSize = new QComboBox(body);
    // The sizes are plain texts without item data, so the choice can be told only by its text or
    // its index.
    m_maxLogSize->addItems({"4", "8", "16", "32", "64", "128", "256", "512", "1024"});
    auto* sizeLabel = new QLabel(tr("Max Size (KB):"), body);
    labelFor(sizeLabel, m_maxLogSize);
    auto* log = new QHBoxLayout;
    log->addWidget(m_createLogFile);
    log->addSpacing(20);
    log->addWidget(sizeLabel);
    log->addWidget(m_maxLogSize);
    log->addStretch(1);
    // The ids are 0 for Auto, 1 for DVBViewer and 2 for Recording Service.
    auto* importInto = radioGroup(tr("Import XMLTV EPG Into"), {tr("Auto"), tr("DVBViewer"), tr("Recording Service")},
                                  3, m_importInto, body);
    m_epgFormatEditorButton = namedButton(tr("EPG Format Editor..."), body);
    m_guideGuardPercent = spin(0, 100, 5, body);
    m_guideGuardPercent->setSuffix(" %");
    m_guideGuardPercent->setToolTip(tr("A guide with no paired programme, or with fewer than this share of what its "
                                       "last import delivered, is not imported and the old EPG is kept. 0 turns "
                                       "the check off."));
    auto* guardLabel = new QLabel(tr("Refuse a guide below this share of its last import (0 = off):"), body);
    labelFor(guardLabel, m_guideGuardPercent);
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
    labelFor(languageLabel, m_interfaceLanguage);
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
    // The alignment keeps the button at its own width; without it the layout would stretch it
    // across the panel.
    layout->addWidget(m_epgFormatEditorButton, 0, Qt::AlignLeft);
    connect(m_epgFormatEditorButton, &QPushButton::clicked, this, &OptionsWindow::editEpgFormat);
    return panel;
}

CollapsiblePanel* OptionsWindow::createSynchronize()
{
    auto* panel = new CollapsiblePanel(tr("Syncronize (general)"), false, m_content);
    QWidget* body = panel->body();
    m_synchronizeButton = namedButton(tr("Syncronize EPG reception of DVBViewer channels with Orvex pairings"), body);
    m_setDefaultButton = namedButton(tr("Set  EPG reception of DVBViewer channels back to default"), body);
    auto* hint = new QLabel(tr("To enable the upper buttons, close  DVBViewer (and stop Recording Service)"), body);
    // Wrapping lets the long hint break over several lines and not force the window wide.
    hint->setWordWrap(true);
    m_synchronizer = field(body);
    m_runAsAdministrator = namedCheckBox(tr("Run Syncronizer as Administrator"), body);
    m_dataFolderLink = link(tr("Orvex Data Folder"), body);
    m_dvbViewerDataFolderLink = link(tr("DVBViewer Data Folder"), body);

    // Created without a parent because body gets the vertical layout below, and a widget can have
    // only one top layout. addLayout() then passes the fields on to body.
    auto* form = new QFormLayout;
    addRow(form, tr("Syncronizer:"), m_synchronizer);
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

    // Both buttons use the same method: true applies the pairings, false restores the defaults.
    connect(m_synchronizeButton, &QPushButton::clicked, this, [this] { synchronize(true); });
    connect(m_setDefaultButton, &QPushButton::clicked, this, [this] { synchronize(false); });
    connect(m_runAsAdministrator, &QCheckBox::toggled, this, &OptionsWindow::runAsAdministratorToggled);
    // The folder is read at the click and not when the panel is built, so the link follows a
    // folder that changes while the window is open. The same holds for the DVBViewer link below.
    connect(m_dataFolderLink, &QLabel::linkActivated, this,
            [this] { openFolder(QString::fromStdString(folders().m_dataFolder)); });
    connect(m_dvbViewerDataFolderLink, &QLabel::linkActivated, this,
            [this] { openFolder(QString::fromStdString(globals().dvbViewerDataFolder)); });
    return panel;
}

CollapsiblePanel* OptionsWindow::createDVBViewer()
{
    auto* panel = new CollapsiblePanel(tr("DVBViewer"), false, m_content);
    QWidget* body = panel->body();
    m_progressMessagesTimeout = digitsField(body);
    m_errorMessagesTimeout = digitsField(body);
    m_sleepWarningTimeout = digitsField(body);
    m_closeDVBViewerWarningTimeout = digitsField(body);
    m_osdMessageLanguage = field(body);
    // The language can be changed only through the button beside it. Setting the text from code
    // still emits textChanged, so a new choice is noticed by watchChanges().
    m_osdMessageLanguage->setReadOnly(true);
    m_osdMessageLanguageButton = namedButton("...", body);
    // The caption "..." tells a screen reader nothing, so the button gets a spoken name of its
    // own.
    m_osdMessageLanguageButton->setAccessibleName(tr("Select OSD Message Language"));
    m_osdMessageLanguageButton->setMaximumWidth(40);
    m_osdMessageLanguage->setMinimumWidth(140);
    // A form row takes one widget as its field, so field and button share a container. Its margins
    // are zero to keep it in line with the fields above.
    auto* language = new QWidget(body);
    auto* languageRow = new QHBoxLayout(language);
    languageRow->setContentsMargins(0, 0, 0, 0);
    languageRow->addWidget(m_osdMessageLanguage);
    languageRow->addWidget(m_osdMessageLanguageButton);

    auto* form = new QFormLayout;
    addRow(form, tr("Timeout for OSD Progress Messages (Sec):"), m_progressMessagesTimeout);
    addRow(form, tr("Timeout for OSD Error Messages (Sec):"), m_errorMessagesTimeout);
    addRow(form, tr("Timeout for OSD Standby/Hibernate (Sec):"), m_sleepWarningTimeout);
    addRow(form, tr("Timeout for OSD Close DVBViewer warning (Sec):"), m_closeDVBViewerWarningTimeout);
    addRow(form, tr("OSD Message Language:"), m_osdMessageLanguage, language);
    // The ids are 0 for nothing, 1 for closing DVBViewer only if it was launched here, and 2 for
    // closing it always.
    auto* endAction =
        radioGroup(tr("On Orvex End Action do"),
                   {tr("Nothing"), tr("Close DVBViewer if launched by Orvex"), tr("Always close DVBViewer")}, 1,
                   m_onEndAction, body);
    auto* layout = new QVBoxLayout(body);
    layout->addLayout(form);
    layout->addWidget(endAction);
    connect(m_osdMessageLanguageButton, &QPushButton::clicked, this, &OptionsWindow::chooseOsdMessageLanguage);
    return panel;
}

CollapsiblePanel* OptionsWindow::createRecordingService()
{
    auto* panel = new CollapsiblePanel(tr("Recording Service"), true, m_content);
    QWidget* body = panel->body();
    m_serviceUserName = field(body);
    m_servicePassword = passwordField(body);
    m_serverAddress = field(body);
    m_serverPort = digitsField(body, tr("Required!"));
    m_pauseBeforeSleep = digitsField(body);
    m_invokeAutoTimer = namedCheckBox(tr("Call Auto Timer after import"), body);
    m_clientsToUpdate = field(body);
    m_testConnectionButton = namedButton(tr("Test Connection"), body);
    m_detectClientsButton = namedButton(tr("Detect Clients"), body);

    auto* form = new QFormLayout;
    // Makes the fields use the full width of the panel on every platform; the default policy
    // depends on the style.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    addRow(form, tr("Username:"), m_serviceUserName);
    addRow(form, tr("Password:"), m_servicePassword);
    addRow(form, tr("IP/Machine:"), m_serverAddress);
    addRow(form, tr("Port (Required!):"), m_serverPort);
    addRow(form, tr("Pause before Orvex  Standby/Hibernate (sec):"), m_pauseBeforeSleep);
    // The caption is too long for a form column, so it stands above its field in the vertical
    // layout. It is still tied to the field through labelFor().
    auto* clientsLabel =
        new QLabel(tr("DVBViewer Clients (pc names) to update after import (Separate by comma):"), body);
    clientsLabel->setWordWrap(true);
    labelFor(clientsLabel, m_clientsToUpdate);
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

CollapsiblePanel* OptionsWindow::createEmail()
{
    auto* panel = new CollapsiblePanel(tr("E-mail notification"), false, m_content);
    QWidget* body = panel->body();

    auto* server = new QGroupBox(tr("E-mail server (SMTP)"), body);
    nameAfterCaption(server, server->title());
    m_smtpServer = field(server, tr("SMTP-Server address (Host)"));
    m_smtpPort = digitsField(server);
    // Given the group box as parent, this form becomes the layout of the box itself and need not
    // be added anywhere.
    auto* serverForm = form(server);
    addRow(serverForm, tr("SMTP-Server:"), m_smtpServer);
    addRow(serverForm, tr("Port:"), m_smtpPort);

    auto* ssl = new QGroupBox(tr("SSL encryption"), body);
    nameAfterCaption(ssl, ssl->title());
    m_sslConnection = namedCheckBox(tr("Use"), ssl);
    // Replaces the accessible name, since "Use" makes sense only to someone who sees the title of
    // the group around it.
    m_sslConnection->setAccessibleName(tr("Use SSL encryption"));
    m_sslMethod = new QComboBox(ssl);
    // Neither list has item data, so an entry is known by its position: in the TLS list "No
    // support" is 0 and "Explicit" is 3. New entries belong at the end if indexes are kept.
    m_sslMethod->addItems({tr("TLS v1"), tr("SSL v3"), tr("SSL v23")});
    m_useTls = new QComboBox(ssl);
    m_useTls->addItems({tr("No support"), tr("Implicit"), tr("Require"), tr("Explicit")});
    auto* methodLabel = new QLabel(tr("Method:"), ssl);
    labelFor(methodLabel, m_sslMethod);
    auto* tlsLabel = new QLabel(tr("TLS:"), ssl);
    labelFor(tlsLabel, m_useTls);
    auto* sslRow = new QHBoxLayout(ssl);
    sslRow->addWidget(m_sslConnection);
    sslRow->addSpacing(12);
    sslRow->addWidget(methodLabel);
    sslRow->addWidget(m_sslMethod);
    sslRow->addSpacing(12);
    sslRow->addWidget(tlsLabel);
    sslRow->addWidget(m_useTls);
    sslRow->addStretch(1);

    m_senderEmail = field(body, tr(" Your own E-mail address at SMTP-Server"));
    m_smtpUserName = field(body, tr("SMTP-Server user name"));
    m_smtpPassword = passwordField(body, tr("SMTP-Server password"));
    m_toEmail = field(body, tr("Any E-mail(s). Separate using , or ;"));
    auto* formValue = form(nullptr);
    addRow(formValue, tr("Sender E-mail:"), m_senderEmail);
    addRow(formValue, tr("User name:"), m_smtpUserName);
    addRow(formValue, tr("Password"), m_smtpPassword);
    addRow(formValue, tr("To:"), m_toEmail);
    m_sendTestEmailButton = namedButton(tr("Send test E-mail"), body);
    // The ids of the two groups differ for the same caption: "On error" is 1 here but 0 under
    // "Send E-mail", and "Always" is 2 here but 1 there. They must not be compared with each
    // other.
    auto* includeLog =
        radioGroup(tr("Include log file"), {tr("Never"), tr("On error"), tr("Always")}, 3, m_includeLogFile, body);
    auto* sendEmail = radioGroup(tr("Send E-mail"), {tr("On error"), tr("Always")}, 2, m_sendEmail, body);
    m_activateEmail = namedCheckBox(tr("Activate E-mail notification"), body);

    auto* layout = new QVBoxLayout(body);
    layout->addWidget(server);
    layout->addWidget(ssl);
    layout->addLayout(formValue);
    layout->addWidget(m_sendTestEmailButton, 0, Qt::AlignLeft);
    layout->addWidget(includeLog);
    layout->addWidget(sendEmail);
    layout->addWidget(m_activateEmail);
    // Method and TLS can be chosen only while encryption is on. toggled is emitted on a change
    // only, so these connections do not act on the state that the box starts with.
    connect(m_sslConnection, &QCheckBox::toggled, m_sslMethod, &QComboBox::setEnabled);
    connect(m_sslConnection, &QCheckBox::toggled, m_useTls, &QComboBox::setEnabled);
    connect(m_sendTestEmailButton, &QPushButton::clicked, this, &OptionsWindow::sendTestEmail);
    return panel;
}

CollapsiblePanel* OptionsWindow::createInstall()
{
    auto* panel = new CollapsiblePanel(tr("Install"), false, m_content);
    QWidget* body = panel->body();
    m_installButton = namedButton(tr("Install..."), body);
    m_dvbViewerParameters = field(body);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    addRow(form, tr("DVBViewer.exe Parameters:"), m_dvbViewerParameters);
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(m_installButton, 0, Qt::AlignLeft);
    layout->addLayout(form);
    connect(m_installButton, &QPushButton::clicked, this, [this] {
        // The hook is optional. Left empty, the button does nothing.
        if (m_hooks.showInstall)
            m_hooks.showInstall(this);
    });
    return panel;
}

CollapsiblePanel* OptionsWindow::createTechnical()
{
    auto* panel = new CollapsiblePanel(tr("Technical"), false, m_content);
    QWidget* body = panel->body();
    auto* importMethod =
        radioGroup(tr("DVBViewer Import"), {tr("As Items"), tr("As XML Text")}, 2, m_importMethod, body);
    m_chunkSize = spin(0, 2000, 50, body);
    // The inner line edit is reached as a child because QSpinBox does not give it out publicly.
    // Read-only text leaves the arrows and keys working, so the user can move the chunk size only
    // in steps of 50: from 100 to 150, but not to 120. The other spin boxes here accept typed
    // values.
    if (auto* text = m_chunkSize->findChild<QLineEdit*>())
        text->setReadOnly(true);
    m_chunkDelay = spin(0, 1000, 10, body);
    // Unlike the chunk size above, this one cannot be 0; its lowest value is 200.
    m_xmlChunkSize = spin(200, 30000, 200, body);
    m_xmlChunkDelay = spin(0, 2000, 50, body);
    auto* form = new QFormLayout;
    addRow(form, tr("Chunk Size:"), m_chunkSize);
    addRow(form, tr("Chunk Delay:"), m_chunkDelay);
    addRow(form, tr("XML Chunk Size:"), m_xmlChunkSize);
    addRow(form, tr("XML Chunk Delay:"), m_xmlChunkDelay);
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(importMethod);
    layout->addLayout(form);
    return panel;
}

// Finds the controls by type, so a new control of one of these types in any panel is covered
// without further code. It sees only what exists at the time of the call. Changes made by code
// count as well: values set after this call enable Apply just like the user's input.
void OptionsWindow::watchChanges()
{
    const auto changed = [this] { m_applyButton->setEnabled(true); };
    // The search goes through all levels and also finds the line edits inside the spin boxes. One
    // change there may call the handler twice, which does no harm, as enabling an enabled button
    // has no effect.
    for (auto* field : m_content->findChildren<QLineEdit*>())
        connect(field, &QLineEdit::textChanged, this, changed);
    for (auto* box : m_content->findChildren<QCheckBox*>())
        connect(box, &QCheckBox::toggled, this, changed);
    for (auto* list : m_content->findChildren<QComboBox*>())
        connect(list, &QComboBox::currentIndexChanged, this, changed);
    // Choosing another radio button toggles two of them, the old and the new one; both calls lead
    // to the same enabled button.
    for (auto* radio : m_content->findChildren<QRadioButton*>())
        connect(radio, &QRadioButton::toggled, this, changed);
    for (auto* spin : m_content->findChildren<QSpinBox*>())
        connect(spin, &QSpinBox::valueChanged, this, changed);
}

// Gives the controls stable object names, by which findChild() and style sheets can address them
// regardless of caption and language. The names follow the members without the m_ prefix and
// should stay unique within the window. The buttons at the end of the list are not created by the
// panel methods, so they have to exist before this call as well.
void OptionsWindow::nameControls()
{
    // The element type is QObject and not QWidget because the radio groups are entered as
    // QButtonGroup, which is no widget. Their single radio buttons get no name and are reached
    // through the group and their id.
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
    // No pointer is checked here, so each member in the list has to be set by now.
    for (const auto& [control, name] : controls)
        control->setObjectName(name);
}

} // namespace orvex::ui
