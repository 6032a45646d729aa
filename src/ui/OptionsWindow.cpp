/*
 * Builds the global options dialog, copies the settings into its controls and writes them back on
 * Apply or OK. LoadControls and Store are the two halves of that path and have to cover the same
 * settings; Store converts and checks the typed numbers on the way. The constructor creates the
 * panels first, as sizing and loading both use their controls, and starts the timers last. The
 * tool buttons reach outside the dialog through hooks, HTTP requests or an e-mail, and report
 * failures in a message box instead of letting exceptions escape.
 */
#include "ui/OptionsWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "automation/Email.h"
#include "core/Folders.h"
#include "core/Globals.h"
#include "core/OSDStrings.h"
#include "dvbviewer/RecordingService.h"
#include "dvbviewer/RecordingServiceState.h"
#include "ui/Accessible.h"
#include "ui/CollapsiblePanel.h"
#include "ui/Dialogs.h"
#include "ui/EPGFormatEditor.h"
#include "ui/HelpWindows.h"
#include "ui/InstallWindow.h"

namespace orvex::ui {

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string S(const QString& text)
{
    return text.toStdString();
}

// The number in field, or the conversion's error as the store shows it.
bool ToInt(const QLineEdit* field, int& value, QString& error)
{
    bool ok = false;
    // Blanks around the number are accepted, so " 25 " gives 25, while an empty field fails. The
    // value is written only on success, so a bad field leaves its setting as it was.
    const int number = field->text().trimmed().toInt(&ok);
    if (!ok) {
        error = QString("'%1' is not a valid integer value").arg(field->text());
        return false;
    }
    value = number;
    return true;
}

// Every text between "<target>" and the next "</target>", in order, joined with ",".
std::string CollectTargets(const std::string& answer)
{
    std::string clients;
    std::size_t from = 0;
    // For "<target>PC1</target><target>PC2</target>" the first round finds open 0, start 8 and
    // close 11 and goes on from 20; the second adds PC2, giving "PC1,PC2". An answer without
    // targets gives an empty string.
    while (true) {
        const std::size_t open = answer.find("<target>", from);
        if (open == std::string::npos)
            break;
        // 8 is the length of "<target>"; the 9 added to close below is that of "</target>".
        const std::size_t start = open + 8;
        const std::size_t close = answer.find("</target>", start);
        // A target that is never closed ends the search, and the ones collected before it are
        // kept.
        if (close == std::string::npos)
            break;
        if (!clients.empty())
            clients += ",";
        clients += answer.substr(start, close - start);
        from = close + 9;
    }
    return clients;
}

} // namespace

TOptionsHooks ProgramOptionsHooks()
{
    // OpenFolder is left empty, so folders open through the desktop's own handler.
    TOptionsHooks hooks;
    hooks.ShowInstall = [](QWidget* parent) { return TfrmInstall::ShowInstallWindow(parent); };
    hooks.EditEPGFormat = [](QWidget* parent, const QString& formatFile) { ShowEPGFormatEditor(parent, formatFile); };
    return hooks;
}

// Adds up the panels' preferred height, one button row, the spacing between them and the margins.
// btnOK stands for the whole row. It needs the window's layout, so the constructor can call it
// only after creating that.
int TfrmOptions::FittingHeight() const
{
    const QMargins margins = layout()->contentsMargins();
    return FContent->sizeHint().height() + layout()->spacing() + btnOK->sizeHint().height() + margins.top() +
           margins.bottom();
}

TfrmOptions::TfrmOptions(QWidget* parent, TOptionsHooks hooks) : QDialog(parent), FHooks(std::move(hooks))
{
    setWindowTitle("Global Options");
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FContent = new QWidget(scroll);
    // The panels have to exist before anything below measures FContent or fills its controls.
    CreatePanels();
    scroll->setWidget(FContent);

    btnOK = new QPushButton("&OK", this);
    btnCancel = new QPushButton("&Cancel", this);
    btnApply = new QPushButton("&Apply", this);
    btnHelp = new QPushButton("&Help", this);
    for (QPushButton* button : {btnOK, btnCancel, btnApply, btnHelp}) {
        // An auto-default button becomes the default when it gets the focus; with that off, Enter
        // stays with OK.
        button->setAutoDefault(false);
        NameAfterCaption(button, button->text());
    }
    btnOK->setDefault(true);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    bar->addWidget(btnOK);
    bar->addWidget(btnCancel);
    bar->addWidget(btnApply);
    bar->addWidget(btnHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(bar);

    // Fixed width wide enough for the widest panel; the height follows the user down to 300 pixels.
    int contentWidth = FContent->sizeHint().width();
    // Each panel's body is measured by itself, so a closed panel counts with its full width too
    // and opening it later needs no wider window.
    for (TCollapsiblePanel* panel : FContent->findChildren<TCollapsiblePanel*>())
        contentWidth = std::max(contentWidth, panel->Body()->sizeHint().width() + 20);
    // Horizontal scrolling is off, so room for the vertical scroll bar is set aside from the
    // start; otherwise it would cover part of the panels when it appears.
    const int width = contentWidth + style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                      layout->contentsMargins().left() + layout->contentsMargins().right() + 8;
    setFixedWidth(width);
    setMinimumHeight(300);
    // Opens as tall as the open panels need, at most 640 pixels; a taller set of open panels scrolls.
    resize(width, std::clamp(FittingHeight(), 300, 640));

    connect(btnOK, &QPushButton::clicked, this, &TfrmOptions::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnApply, &QPushButton::clicked, this, &TfrmOptions::btnApplyClick);
    connect(btnHelp, &QPushButton::clicked, this, [] { HelpWindows().ShowHelpTopic(THelpTopic::Options); });

    // The controls are filled before they are watched, and Apply is turned off after both, so the
    // window opens with nothing to apply.
    LoadControls();
    WatchChanges();
    btnApply->setEnabled(false);

    FSyncPoll = new QTimer(this);
    FSyncPoll->setInterval(200);
    connect(FSyncPoll, &QTimer::timeout, this, &TfrmOptions::PollSynchronizer);
    FButtonStateTimer = new QTimer(this);
    FButtonStateTimer->setInterval(500);
    connect(FButtonStateTimer, &QTimer::timeout, this, &TfrmOptions::ButtonStateTimerTick);
    // The first tick starts the service check at once and keeps the synchronizer buttons off until
    // an answer is there.
    ButtonStateTimerTick();
    FButtonStateTimer->start();
}

// Copies the settings into the controls; Store is the way back. A setting added to one has to be
// added to the other, or it is shown but not kept, or overwritten with the control's initial
// value.
void TfrmOptions::LoadControls()
{
    const TGlobals& g = Globals();
    cbDeleteOldEPG->setChecked(g.DeleteOldEPG);
    spnGuideGuardPercent->setValue(g.GuideGuardPercent);
    cbCreateLOGFile->setChecked(g.CreateLOGFile);
    cbxMaxLOGSize->setCurrentIndex(g.MaxLOGSizeIndex);
    // button() gives null when no button has the stored number; the group then keeps the choice it
    // was created with.
    if (auto* button = rgImportInto->button(g.ImportInto))
        button->setChecked(true);

    edtSyncronizer->setText(Q(g.Syncronizer));
    cbRunAsAdministrator->setChecked(g.RunAsAdministrator);
    // Called directly, because setChecked sends no signal when the box already has that state, and
    // the icons have to match the loaded value either way.
    cbRunAsAdministratorClick();

    edtProgressMessagesTimeout->setText(QString::number(g.ProgressMessagesTimeout));
    edtErrorMessagesTimeout->setText(QString::number(g.ErrorMessagesTimeout));
    edtSleepWarningTimeout->setText(QString::number(g.SleepWarningTimeout));
    edtCloseDVBViewerWarningTimeout->setText(QString::number(g.CloseDVBViewerWarningTimeout));
    edtOSDMessageLanguage->setText(Q(g.OSDMessageLanguage));
    if (auto* button = rgOnEndAction->button(g.OnEndAction))
        button->setChecked(true);

    edtUserName->setText(Q(g.UserName));
    edtPassword->setText(Q(g.Password));
    edtIP->setText(Q(g.IP));
    edtPort->setText(Q(g.Port));
    edtPauseBeforeSleep->setText(QString::number(g.PauseBeforeSleep));
    cbInvokeAutoTimer->setChecked(g.InvokeAutoTimer);
    edtClientsToUpdate->setText(Q(g.ClientsToUpdate));

    edtSMTPServer->setText(Q(g.SMTPServer));
    edtSMTPPort->setText(QString::number(g.SMTPPort));
    cbSSLConnection->setChecked(g.SSLConnection);
    cbxSSLMethod->setCurrentIndex(g.SSLMethodIndex);
    cbxUseTLS->setCurrentIndex(g.UseTLSIndex);
    // The SSL choices are usable only with SSL on; set here for the loaded value, whether or not
    // the check box changed.
    cbxSSLMethod->setEnabled(g.SSLConnection);
    cbxUseTLS->setEnabled(g.SSLConnection);
    edtSenderEmail->setText(Q(g.SenderEmail));
    edtSMTPUserName->setText(Q(g.SMTPUserName));
    edtSMTPPassword->setText(Q(g.SMTPPassword));
    edtToEmail->setText(Q(g.ToEmail));
    if (auto* button = rgIncludeLogFile->button(g.IncludeLogFileIndex))
        button->setChecked(true);
    if (auto* button = rgSendEmail->button(g.SendEmailIndex))
        button->setChecked(true);
    cbActivateEmail->setChecked(g.ActivateEmail);

    edtDVBViewerParameters->setText(Q(g.DVBViewerParameters));

    if (auto* button = rgImportMethod->button(g.ImportMethod))
        button->setChecked(true);
    spnShunkSize->setValue(g.ShunkSize);
    spnShunkDelay->setValue(g.ShunkDelay);
    spnXMLShunkSize->setValue(g.XMLShunkSize);
    spnXMLShunkDelay->setValue(g.XMLShunkDelay);
}

// Writes straight into the shared settings with no copy to fall back on, so the order of the steps
// decides what is kept when a field fails. A bad SMTP port, for example, leaves the new timeouts
// and synchronizer path in place but the user name and IP unchanged.
bool TfrmOptions::Store()
{
    TGlobals& g = Globals();
    QString error;
    // Shows the error and returns false, so a failing step can end with "return fail()".
    const auto fail = [this, &error] {
        TMessageBox::Error(this, "Error", error);
        return false;
    };
    // The || chain stops at the first bad field, so error describes that one and the later fields
    // are not read.
    if (!ToInt(edtProgressMessagesTimeout, g.ProgressMessagesTimeout, error) ||
        !ToInt(edtErrorMessagesTimeout, g.ErrorMessagesTimeout, error) ||
        !ToInt(edtSleepWarningTimeout, g.SleepWarningTimeout, error) ||
        !ToInt(edtCloseDVBViewerWarningTimeout, g.CloseDVBViewerWarningTimeout, error))
        return fail();

    const std::string language = S(edtOSDMessageLanguage->text());
    // The translation is loaded only when the name has changed. The setting follows after a
    // successful load, so a name that failed still counts as changed and is tried again next time.
    if (language != g.OSDMessageLanguage) {
        if (!LoadOSDLanguage(Folders().LanguageFolder + language)) {
            error = Q("Failed to load global Translation file: " + language);
            return fail();
        }
        g.OSDMessageLanguage = language;
    }

    g.CreateLOGFile = cbCreateLOGFile->isChecked();
    g.MaxLOGSizeIndex = cbxMaxLOGSize->currentIndex();
    // checkedId() is -1 when no button of the group is checked, and that is stored as it is.
    g.OnEndAction = rgOnEndAction->checkedId();
    g.ShunkSize = spnShunkSize->value();
    g.ShunkDelay = spnShunkDelay->value();
    g.DeleteOldEPG = cbDeleteOldEPG->isChecked();
    g.GuideGuardPercent = spnGuideGuardPercent->value();
    g.DVBViewerParameters = S(edtDVBViewerParameters->text());
    if (!ToInt(edtPauseBeforeSleep, g.PauseBeforeSleep, error))
        return fail();
    g.Syncronizer = S(edtSyncronizer->text());
    g.RunAsAdministrator = cbRunAsAdministrator->isChecked();

    g.SMTPServer = S(edtSMTPServer->text());
    if (!ToInt(edtSMTPPort, g.SMTPPort, error))
        return fail();
    g.SSLConnection = cbSSLConnection->isChecked();
    g.SSLMethodIndex = cbxSSLMethod->currentIndex();
    g.UseTLSIndex = cbxUseTLS->currentIndex();
    g.SenderEmail = S(edtSenderEmail->text());
    g.SMTPUserName = S(edtSMTPUserName->text());
    g.SMTPPassword = S(edtSMTPPassword->text());
    g.ToEmail = S(edtToEmail->text());
    g.IncludeLogFileIndex = rgIncludeLogFile->checkedId();
    g.SendEmailIndex = rgSendEmail->checkedId();
    g.ActivateEmail = cbActivateEmail->isChecked();

    g.ImportMethod = rgImportMethod->checkedId();
    g.XMLShunkSize = spnXMLShunkSize->value();
    g.XMLShunkDelay = spnXMLShunkDelay->value();
    g.ImportInto = rgImportInto->checkedId();
    g.UserName = S(edtUserName->text());
    g.Password = S(edtPassword->text());
    g.IP = S(edtIP->text());
    g.ClientsToUpdate = S(edtClientsToUpdate->text());
    g.InvokeAutoTimer = cbInvokeAutoTimer->isChecked();
    g.Port = S(edtPort->text());

    // The service is asked last, and only if the port is empty and ImportInto is not 1, so other
    // cases skip the check. This is only a warning: the settings are already stored and the result
    // stays true.
    if (g.Port.empty() && g.ImportInto != 1 && IsRecordingServiceRunning(g.IP))
        TMessageBox::Warning(this, "Warning", "Recording Service is running, but no port number is entered!");
    return true;
}

void TfrmOptions::btnApplyClick()
{
    // After a failure Apply stays on, so the user can correct the field and try again.
    if (Store())
        btnApply->setEnabled(false);
}

void TfrmOptions::btnOKClick()
{
    // The window closes only when everything was stored; otherwise it stays open on the faulty
    // field's values.
    if (Store())
        accept();
}

void TfrmOptions::btnOSDMessageLanguageClick()
{
    const QString file = TFileDialog::GetOpenFileName(this, "Select an OSD Message Language file",
                                                      Q(Folders().DataFolder + "Language"), "Language files (*.xml)");
    // Only the file name goes into the field, since Store puts the language folder in front of it.
    // A cancelled dialog returns an empty name and changes nothing.
    if (!file.isEmpty())
        edtOSDMessageLanguage->setText(QFileInfo(file).fileName());
}

// Tests the values now in the fields, so a connection can be tried before it is stored.
void TfrmOptions::btnTestConnectionClick()
{
    const std::string url =
        RecordingServiceBaseURL(S(edtUserName->text()), S(edtPassword->text()), S(edtIP->text()), S(edtPort->text())) +
        "api/version.html";
    std::string answer;
    try {
        answer = HttpGetText(url);
    } catch (const std::exception&) {
        // A failed request is treated like an answer without the service's name: both end in the
        // same message below.
        answer.clear();
    }
    const std::size_t start = answer.find("DVBViewer Recording Service");
    if (start == std::string::npos) {
        TMessageBox::Error(this, "Error", "Error connecting!");
        return;
    }
    const std::size_t end = answer.find("</version>", start);
    // Takes the text from the service's name up to the closing tag: with the name at 40 and the
    // tag at 75, that is 35 characters. Without a closing tag it takes the rest of the answer.
    const std::string version = answer.substr(start, end == std::string::npos ? std::string::npos : end - start);
    TMessageBox::Information(this, "Information", Q("Succes!\n\r" + version));
}

// Asks the service with the stored settings, not the fields, so changed connection data counts
// only after Apply. On an error the client list keeps its text; an answer without targets empties
// it.
void TfrmOptions::btnDetectClientsClick()
{
    const TGlobals& g = Globals();
    try {
        const std::string answer =
            HttpGetText(RecordingServiceBaseURL(g.UserName, g.Password, g.IP, g.Port) + "api/dvbcommand.html");
        edtClientsToUpdate->setText(Q(CollectTargets(answer)));
    } catch (const std::exception& e) {
        TMessageBox::Error(this, "Error", Q(e.what()));
    }
}

// Sends with the values now in the fields and stores none of them, so mail settings can be tried
// before Apply.
void TfrmOptions::btnSendTestEmailClick()
{
    TEmailData mail;
    mail.SMTPServer = S(edtSMTPServer->text());
    QString error;
    if (!ToInt(edtSMTPPort, mail.SMTPPort, error)) {
        TMessageBox::Error(this, "Error", error);
        return;
    }
    mail.SSLConnection = cbSSLConnection->isChecked();
    mail.SSLMethod = cbxSSLMethod->currentIndex();
    mail.UseTLS = cbxUseTLS->currentIndex();
    mail.SenderEmail = S(edtSenderEmail->text());
    mail.SMTPUserName = S(edtSMTPUserName->text());
    mail.SMTPPassword = S(edtSMTPPassword->text());
    mail.ToEmail = S(edtToEmail->text());
    mail.Subject = "Test Email from Orvex";
    mail.SenderApp = "Orvex";
    mail.Priority = TMessagePriority::mpNormal;
    mail.Body = {"This is a test message from Orvex"};
    // getenv gives null when the variable is not set; CAFile then keeps its default.
    if (const char* caFile = std::getenv(SMTPCAFileVariable))
        mail.CAFile = caFile;
    try {
        // Failure is reported by an exception, so the success message is reached only when Send
        // returns.
        mail.Send();
    } catch (const std::exception& e) {
        TMessageBox::Error(this, "Error", Q(e.what()));
        return;
    }
    TMessageBox::Information(this, "Information", "Test E-Mail sent\r\nPlease check your inbox");
}

void TfrmOptions::btnEPGFormatEditorClick()
{
    if (FHooks.EditEPGFormat)
        FHooks.EditEPGFormat(this, "Default.xml");
    else
        TMessageBox::Information(this, "Information", "The EPG format editor is not yet available.");
}

void TfrmOptions::cbRunAsAdministratorClick()
{
    // An empty QIcon removes the shield again when the box is cleared.
    const QIcon shield = cbRunAsAdministrator->isChecked() ? style()->standardIcon(QStyle::SP_VistaShield) : QIcon();
    btnSyncronize->setIcon(shield);
    btnSetDefault->setIcon(shield);
}

void TfrmOptions::OpenFolder(const QString& folder)
{
    // Calling an empty std::function throws, so the hook is tested before use.
    if (FHooks.OpenFolder)
        FHooks.OpenFolder(folder);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

} // namespace orvex::ui
