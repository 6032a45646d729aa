/*
 * Builds the seven collapsible panels of the options window and connects their buttons and links.
 * Small helpers make the recurring controls; the Create methods keep the controls in the window's
 * members and lay them out, but put no stored settings into them. CreatePanels stacks the panels
 * in FContent, and WatchChanges then finds the finished controls there and lets a change in them
 * enable the Apply button. So CreatePanels has to run before WatchChanges, and a control outside
 * FContent is not watched.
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

#include "core/Folders.h"
#include "core/Globals.h"
#include "ui/Accessible.h"
#include "ui/CollapsiblePanel.h"
#include "ui/OptionsWindow.h"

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
    // The expression sets no limit on length, so the text can still be too large for an int. Text
    // set by code is not checked at all, since a validator only restricts what the user types.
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

// control is what the label belongs to; shown is what stands in the row when the control sits in a
// container with others. A form not yet installed on a widget has no parentWidget, so its label
// starts without a parent and gets one when the form is added to the panel's layout.
void AddRow(QFormLayout* form, const QString& caption, QWidget* control, QWidget* shown = nullptr)
{
    auto* label = new QLabel(caption, form->parentWidget());
    LabelFor(label, control);
    form->addRow(label, shown ? shown : control);
}

// The id of each button is its position in items, so the order of the captions is the value of the
// choice, and a caption inserted in front shifts the ids behind it. No button is checked here, so
// the group's checkedId is -1 until one is set. columns must be at least 1. The box owns the group
// that is handed back through the reference.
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
        // Fills row by row: with 3 columns, item 2 goes to row 0, column 2; with 1 column it goes
        // to row 2, column 0.
        grid->addWidget(radio, i / columns, i % columns);
    }
    return box;
}

// The step governs the arrows only: with a range of 0 to 100 and a step of 5, 7 can still be
// typed. A value set from outside the range is moved to its nearer end, so 50 in a box from 200 to
// 30000 becomes 200.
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
    // The label is rich text, hence the escaped caption. The href names no real target; it only
    // makes linkActivated fire, and the connected handler ignores it and picks the folder itself.
    auto* link = new QLabel(QString("<a href=\"folder\">%1</a>").arg(caption.toHtmlEscaped()), parent);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setAccessibleName(caption);
    return link;
}

// With a parent the form becomes that widget's layout at once; with nullptr, as in CreateEmail, it
// stays free until it is added to another layout.
QFormLayout* Form(QWidget* parent)
{
    auto* form = new QFormLayout(parent);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setLabelAlignment(Qt::AlignLeft);
    return form;
}

} // namespace

void TfrmOptions::CreatePanels()
{
    auto* layout = new QVBoxLayout(FContent);
    layout->setSpacing(4);
    pnlGeneral = CreateGeneral();
    pnlSyncronize = CreateSyncronize();
    pnlDVBViewer = CreateDVBViewer();
    pnlRecordingService = CreateRecordingService();
    pnlEmail = CreateEmail();
    pnlInstall = CreateInstall();
    pnlTechnical = CreateTechnical();
    // This list sets the order on screen, whatever the order of creation above.
    for (TCollapsiblePanel* panel :
         {pnlGeneral, pnlSyncronize, pnlDVBViewer, pnlRecordingService, pnlEmail, pnlInstall, pnlTechnical})
        layout->addWidget(panel);
    layout->addStretch(1);
}

TCollapsiblePanel* TfrmOptions::CreateGeneral()
{
    auto* panel = new TCollapsiblePanel("General", false, FContent);
    QWidget* body = panel->Body();
    cbDeleteOldEPG = NamedCheckBox("Delete Old EPG prior to Import", body);
    cbCreateLOGFile = NamedCheckBox("Create LOG File", body);
    cbxMaxLOGSize = new QComboBox(body);
    cbxMaxLOGSize->addItems({"4", "8", "16", "32", "64", "128", "256", "512", "1024"});
    auto* sizeLabel = new QLabel("Max Size (KB):", body);
    LabelFor(sizeLabel, cbxMaxLOGSize);
    auto* log = new QHBoxLayout;
    log->addWidget(cbCreateLOGFile);
    log->addSpacing(20);
    log->addWidget(sizeLabel);
    log->addWidget(cbxMaxLOGSize);
    log->addStretch(1);
    auto* importInto =
        RadioGroup("Import XMLTV EPG Into", {"Auto", "DVBViewer", "Recording Service"}, 3, rgImportInto, body);
    btnEPGFormatEditor = NamedButton("EPG Format Editor...", body);
    spnGuideGuardPercent = Spin(0, 100, 5, body);
    spnGuideGuardPercent->setSuffix(" %");
    spnGuideGuardPercent->setToolTip("A guide with no paired programme, or with fewer than this share of what its "
                                     "last import delivered, is not imported and the old EPG is kept. 0 turns "
                                     "the check off.");
    auto* guardLabel = new QLabel("Refuse a guide below this share of its last import (0 = off):", body);
    LabelFor(guardLabel, spnGuideGuardPercent);
    auto* guard = new QHBoxLayout;
    guard->addWidget(guardLabel);
    guard->addWidget(spnGuideGuardPercent);
    guard->addStretch(1);

    auto* layout = new QVBoxLayout(body);
    layout->addWidget(cbDeleteOldEPG);
    layout->addLayout(guard);
    layout->addLayout(log);
    layout->addWidget(importInto);
    layout->addWidget(btnEPGFormatEditor, 0, Qt::AlignLeft);
    connect(btnEPGFormatEditor, &QPushButton::clicked, this, &TfrmOptions::btnEPGFormatEditorClick);
    return panel;
}

TCollapsiblePanel* TfrmOptions::CreateSyncronize()
{
    auto* panel = new TCollapsiblePanel("Syncronize (general)", false, FContent);
    QWidget* body = panel->Body();
    btnSyncronize = NamedButton("Syncronize EPG reception of DVBViewer channels with Orvex pairings", body);
    btnSetDefault = NamedButton("Set  EPG reception of DVBViewer channels back to default", body);
    auto* hint = new QLabel("To enable the upper buttons, close  DVBViewer (and stop Recording Service)", body);
    hint->setWordWrap(true);
    edtSyncronizer = Field(body);
    cbRunAsAdministrator = NamedCheckBox("Run Syncronizer as Administrator", body);
    lnkDataFolder = Link("Orvex Data Folder", body);
    lnkDVBViewerDataFolder = Link("DVBViewer Data Folder", body);

    auto* form = new QFormLayout;
    AddRow(form, "Syncronizer:", edtSyncronizer);
    auto* links = new QHBoxLayout;
    links->addWidget(lnkDataFolder);
    links->addSpacing(20);
    links->addWidget(lnkDVBViewerDataFolder);
    links->addStretch(1);
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(btnSyncronize);
    layout->addWidget(btnSetDefault);
    layout->addWidget(hint);
    layout->addLayout(form);
    layout->addWidget(cbRunAsAdministrator);
    layout->addLayout(links);

    // Both buttons share one method; the flag alone tells it which of the two was asked for.
    connect(btnSyncronize, &QPushButton::clicked, this, [this] { Synchronize(true); });
    connect(btnSetDefault, &QPushButton::clicked, this, [this] { Synchronize(false); });
    connect(cbRunAsAdministrator, &QCheckBox::toggled, this, &TfrmOptions::cbRunAsAdministratorClick);
    // The folder is read at the click, not now, so a path that changes while the window is open is
    // followed.
    connect(lnkDataFolder, &QLabel::linkActivated, this,
            [this] { OpenFolder(QString::fromStdString(Folders().DataFolder)); });
    connect(lnkDVBViewerDataFolder, &QLabel::linkActivated, this,
            [this] { OpenFolder(QString::fromStdString(Globals().DVBViewerDataFolder)); });
    return panel;
}

TCollapsiblePanel* TfrmOptions::CreateDVBViewer()
{
    auto* panel = new TCollapsiblePanel("DVBViewer", false, FContent);
    QWidget* body = panel->Body();
    edtProgressMessagesTimeout = DigitsField(body);
    edtErrorMessagesTimeout = DigitsField(body);
    edtSleepWarningTimeout = DigitsField(body);
    edtCloseDVBViewerWarningTimeout = DigitsField(body);
    edtOSDMessageLanguage = Field(body);
    // Read-only, so the user cannot type a language and has to go through the button. A text set
    // by code still emits textChanged and so counts as a change.
    edtOSDMessageLanguage->setReadOnly(true);
    btnOSDMessageLanguage = NamedButton("...", body);
    // The visible caption "..." tells a screen reader nothing, so the name is set by hand.
    btnOSDMessageLanguage->setAccessibleName("Select OSD Message Language");
    btnOSDMessageLanguage->setMaximumWidth(40);
    edtOSDMessageLanguage->setMinimumWidth(140);
    auto* language = new QWidget(body);
    auto* languageRow = new QHBoxLayout(language);
    languageRow->setContentsMargins(0, 0, 0, 0);
    languageRow->addWidget(edtOSDMessageLanguage);
    languageRow->addWidget(btnOSDMessageLanguage);

    auto* form = new QFormLayout;
    AddRow(form, "Timeout for OSD Progress Messages (Sec):", edtProgressMessagesTimeout);
    AddRow(form, "Timeout for OSD Error Messages (Sec):", edtErrorMessagesTimeout);
    AddRow(form, "Timeout for OSD Standby/Hibernate (Sec):", edtSleepWarningTimeout);
    AddRow(form, "Timeout for OSD Close DVBViewer warning (Sec):", edtCloseDVBViewerWarningTimeout);
    // The label belongs to the text field, while the row shows the container with field and
    // button.
    AddRow(form, "OSD Message Language:", edtOSDMessageLanguage, language);
    auto* endAction = RadioGroup("On Orvex End Action do",
                                 {"Nothing", "Close DVBViewer if launched by Orvex", "Always close DVBViewer"}, 1,
                                 rgOnEndAction, body);
    auto* layout = new QVBoxLayout(body);
    layout->addLayout(form);
    layout->addWidget(endAction);
    connect(btnOSDMessageLanguage, &QPushButton::clicked, this, &TfrmOptions::btnOSDMessageLanguageClick);
    return panel;
}

TCollapsiblePanel* TfrmOptions::CreateRecordingService()
{
    auto* panel = new TCollapsiblePanel("Recording Service", true, FContent);
    QWidget* body = panel->Body();
    edtUserName = Field(body);
    edtPassword = PasswordField(body);
    edtIP = Field(body);
    edtPort = DigitsField(body, "Required!");
    edtPauseBeforeSleep = DigitsField(body);
    cbInvokeAutoTimer = NamedCheckBox("Call Auto Timer after import", body);
    edtClientsToUpdate = Field(body);
    btnTestConnection = NamedButton("Test Connection", body);
    btnDetectClients = NamedButton("Detect Clients", body);

    auto* form = new QFormLayout;
    // Lets the text fields use the full width; the digit fields stay narrow because of their
    // maximum width of 90.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    AddRow(form, "Username:", edtUserName);
    AddRow(form, "Password:", edtPassword);
    AddRow(form, "IP/Machine:", edtIP);
    AddRow(form, "Port (Required!):", edtPort);
    AddRow(form, "Pause before Orvex  Standby/Hibernate (sec):", edtPauseBeforeSleep);
    auto* clientsLabel = new QLabel("DVBViewer Clients (pc names) to update after import (Separate by comma):", body);
    clientsLabel->setWordWrap(true);
    LabelFor(clientsLabel, edtClientsToUpdate);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnTestConnection);
    buttons->addWidget(btnDetectClients);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(body);
    layout->addLayout(form);
    layout->addWidget(cbInvokeAutoTimer);
    layout->addWidget(clientsLabel);
    layout->addWidget(edtClientsToUpdate);
    layout->addLayout(buttons);
    connect(btnTestConnection, &QPushButton::clicked, this, &TfrmOptions::btnTestConnectionClick);
    connect(btnDetectClients, &QPushButton::clicked, this, &TfrmOptions::btnDetectClientsClick);
    return panel;
}

TCollapsiblePanel* TfrmOptions::CreateEmail()
{
    auto* panel = new TCollapsiblePanel("E-mail notification", false, FContent);
    QWidget* body = panel->Body();

    auto* server = new QGroupBox("E-mail server (SMTP)", body);
    NameAfterCaption(server, server->title());
    edtSMTPServer = Field(server, "SMTP-Server address (Host)");
    edtSMTPPort = DigitsField(server);
    auto* serverForm = Form(server);
    AddRow(serverForm, "SMTP-Server:", edtSMTPServer);
    AddRow(serverForm, "Port:", edtSMTPPort);

    auto* ssl = new QGroupBox("SSL encryption", body);
    NameAfterCaption(ssl, ssl->title());
    cbSSLConnection = NamedCheckBox("Use", ssl);
    cbSSLConnection->setAccessibleName("Use SSL encryption");
    cbxSSLMethod = new QComboBox(ssl);
    cbxSSLMethod->addItems({"TLS v1", "SSL v3", "SSL v23"});
    cbxUseTLS = new QComboBox(ssl);
    cbxUseTLS->addItems({"No support", "Implicit", "Require", "Explicit"});
    auto* methodLabel = new QLabel("Method:", ssl);
    LabelFor(methodLabel, cbxSSLMethod);
    auto* tlsLabel = new QLabel("TLS:", ssl);
    LabelFor(tlsLabel, cbxUseTLS);
    auto* sslRow = new QHBoxLayout(ssl);
    sslRow->addWidget(cbSSLConnection);
    sslRow->addSpacing(12);
    sslRow->addWidget(methodLabel);
    sslRow->addWidget(cbxSSLMethod);
    sslRow->addSpacing(12);
    sslRow->addWidget(tlsLabel);
    sslRow->addWidget(cbxUseTLS);
    sslRow->addStretch(1);

    edtSenderEmail = Field(body, " Your own E-mail address at SMTP-Server");
    edtSMTPUserName = Field(body, "SMTP-Server user name");
    edtSMTPPassword = PasswordField(body, "SMTP-Server password");
    edtToEmail = Field(body, "Any E-mail(s). Separate using , or ;");
    // No parent, because the body's own layout is made further down and takes this form in as a
    // part. Parented to body here, the form would become its layout and the later QVBoxLayout
    // could not be installed.
    auto* form = Form(nullptr);
    AddRow(form, "Sender E-mail:", edtSenderEmail);
    AddRow(form, "User name:", edtSMTPUserName);
    AddRow(form, "Password", edtSMTPPassword);
    AddRow(form, "To:", edtToEmail);
    btnSendTestEmail = NamedButton("Send test E-mail", body);
    // The two groups number the same captions differently: "On error" is 1 and "Always" 2 here,
    // but 0 and 1 in rgSendEmail, so ids must not be carried from one to the other.
    auto* includeLog = RadioGroup("Include log file", {"Never", "On error", "Always"}, 3, rgIncludeLogFile, body);
    auto* sendEmail = RadioGroup("Send E-mail", {"On error", "Always"}, 2, rgSendEmail, body);
    cbActivateEmail = NamedCheckBox("Activate E-mail notification", body);

    auto* layout = new QVBoxLayout(body);
    layout->addWidget(server);
    layout->addWidget(ssl);
    layout->addLayout(form);
    layout->addWidget(btnSendTestEmail, 0, Qt::AlignLeft);
    layout->addWidget(includeLog);
    layout->addWidget(sendEmail);
    layout->addWidget(cbActivateEmail);
    // toggled comes only when the state changes, so these connections keep the two lists in step
    // with the box but do not set their state at the start.
    connect(cbSSLConnection, &QCheckBox::toggled, cbxSSLMethod, &QComboBox::setEnabled);
    connect(cbSSLConnection, &QCheckBox::toggled, cbxUseTLS, &QComboBox::setEnabled);
    connect(btnSendTestEmail, &QPushButton::clicked, this, &TfrmOptions::btnSendTestEmailClick);
    return panel;
}

TCollapsiblePanel* TfrmOptions::CreateInstall()
{
    auto* panel = new TCollapsiblePanel("Install", false, FContent);
    QWidget* body = panel->Body();
    btnInstall = NamedButton("Install...", body);
    edtDVBViewerParameters = Field(body);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    AddRow(form, "DVBViewer.exe Parameters:", edtDVBViewerParameters);
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(btnInstall, 0, Qt::AlignLeft);
    layout->addLayout(form);
    connect(btnInstall, &QPushButton::clicked, this, [this] {
        // The hook is looked up at the click, so it may be filled in after the panel is built;
        // while it is empty, the button does nothing.
        if (FHooks.ShowInstall)
            FHooks.ShowInstall(this);
    });
    return panel;
}

TCollapsiblePanel* TfrmOptions::CreateTechnical()
{
    auto* panel = new TCollapsiblePanel("Technical", false, FContent);
    QWidget* body = panel->Body();
    auto* importMethod = RadioGroup("DVBViewer Import", {"As Items", "As XML Text"}, 2, rgImportMethod, body);
    spnShunkSize = Spin(0, 2000, 50, body);
    // The spin box gives no public access to its line edit, so it is looked up as a child.
    // Read-only text leaves the user only the stepping: from 0 that gives 50, 100 and so on up to
    // 2000, while a value set by code need not be a multiple of 50.
    if (auto* text = spnShunkSize->findChild<QLineEdit*>())
        text->setReadOnly(true);
    spnShunkDelay = Spin(0, 1000, 10, body);
    // The lower end is 200, so this size, unlike the three other values, cannot be set to 0.
    spnXMLShunkSize = Spin(200, 30000, 200, body);
    spnXMLShunkDelay = Spin(0, 2000, 50, body);
    auto* form = new QFormLayout;
    AddRow(form, "Chunk Size:", spnShunkSize);
    AddRow(form, "Chunk Delay:", spnShunkDelay);
    AddRow(form, "XML Chunk Size:", spnXMLShunkSize);
    AddRow(form, "XML Chunk Delay:", spnXMLShunkDelay);
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(importMethod);
    layout->addLayout(form);
    return panel;
}

// findChildren searches all levels but sees only widgets that exist now, so a control added later
// needs its own connection. The signals also come from changes made by code: filling in different
// values after this call enables Apply too. Nothing here turns the button off again.
void TfrmOptions::WatchChanges()
{
    const auto changed = [this] { btnApply->setEnabled(true); };
    // This search also finds the line edits inside the spin boxes, so those report a change twice;
    // enabling the button again has no further effect.
    for (auto* field : FContent->findChildren<QLineEdit*>())
        connect(field, &QLineEdit::textChanged, this, changed);
    for (auto* box : FContent->findChildren<QCheckBox*>())
        connect(box, &QCheckBox::toggled, this, changed);
    for (auto* list : FContent->findChildren<QComboBox*>())
        connect(list, &QComboBox::currentIndexChanged, this, changed);
    for (auto* radio : FContent->findChildren<QRadioButton*>())
        connect(radio, &QRadioButton::toggled, this, changed);
    for (auto* spin : FContent->findChildren<QSpinBox*>())
        connect(spin, &QSpinBox::valueChanged, this, changed);
}

} // namespace orvex::ui
