/*
 * Lets the user pick the program file and learns the data folder by starting that program once.
 * Execute is a chain over the event loop: runInstall starts the program, m_launch reports whether
 * it came up, a single-shot timer lets it settle, and askRunningInstance reads the folder and
 * sends the close command. m_executing is set for the length of that chain and endExecute clears
 * it. OK is the gate to the globals: it is enabled only at the end of a successful chain, and
 * showInstallWindow stores nothing unless the dialog was accepted.
 */
#include "ui/InstallWindow.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Globals.h"
#include "dvbviewer/DVBViewer.h"
#include "dvbviewer/DVBViewerSession.h"
#include "ui/DVBViewerLaunch.h"
#include "ui/Dialogs.h"
#include "ui/HelpWindows.h"
#include "widgets/Accessible.h"

namespace orvex::ui {

namespace {

// The band across the top: a green-to-white gradient behind two lines of instructions.
class HeaderBand final : public QWidget {
public:
    explicit HeaderBand(QWidget* parent) : QWidget(parent)
    {
        setMinimumHeight(63);
        auto* first =
            new QLabel(QCoreApplication::translate("Orvex", "Orvex needs to know where DVBViewer.exe is."), this);
        QFont bold = first->font();
        bold.setBold(true);
        first->setFont(bold);
        auto* second = new QLabel(
            QCoreApplication::translate("Orvex", "Browse to the DVBViewer.exe you want to import XMLTV EPG into."),
            this);
        // The band paints its own light background whatever the desktop theme, so the text is
        // fixed to black, and the labels stay transparent to let the gradient show through.
        for (QLabel* label : {first, second})
            label->setStyleSheet("color: black; background: transparent;");
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(12, 8, 12, 8);
        layout->addWidget(first);
        layout->addWidget(second);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The gradient runs from x = 0 to the current width, so it is built anew on each paint and
        // fits whatever width the layout gives.
        QLinearGradient gradient(0, 0, width(), 0);
        gradient.setColorAt(0, QColor(192, 220, 192));
        gradient.setColorAt(1, Qt::white);
        painter.fillRect(rect(), gradient);
    }
};

QPushButton* button(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    nameAfterCaption(button, caption);
    return button;
}

} // namespace

InstallWindow::InstallWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("Install Orvex (Auto Import XMLTV)"));
    auto* header = new HeaderBand(this);

    m_fileName = new QLineEdit(this);
    m_fileName->setReadOnly(true);
    m_browseButton = button("...", this);
    // The caption "..." says nothing when read aloud, so this name is set after button() has named
    // the control from its caption.
    m_browseButton->setAccessibleName(tr("Browse to DVBViewer"));
    m_browseButton->setDefault(true);
    m_browseButton->setMaximumWidth(40);
    m_executeButton = button(tr("&Execute"), this);
    m_dataFolderLabel = new QLabel(this);
    m_dataFolderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_okButton = button(tr("&OK"), this);
    m_cancelButton = button(tr("&Cancel"), this);
    m_readMeButton = button(tr("&Read Me!"), this);
    // Buttons in a QDialog are auto-default unless told otherwise, and a focused one would then
    // take the Enter key away from Browse.
    for (QPushButton* button : {m_executeButton, m_okButton, m_cancelButton, m_readMeButton})
        button->setAutoDefault(false);

    auto* fileLabel = new QLabel(tr("DVBViewer.exe:"), this);
    labelFor(fileLabel, m_fileName);
    auto* folderLabel = new QLabel(tr("DVBViewer Data Folder:"), this);
    exposeValue(m_dataFolderLabel, folderLabel->text());
    auto* grid = new QGridLayout;
    grid->addWidget(fileLabel, 0, 0);
    grid->addWidget(m_fileName, 0, 1);
    grid->addWidget(m_browseButton, 0, 2);
    grid->addWidget(m_executeButton, 1, 1, Qt::AlignLeft);
    grid->addWidget(folderLabel, 2, 0);
    grid->addWidget(m_dataFolderLabel, 2, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setHorizontalSpacing(10);
    auto* bar = new QHBoxLayout;
    bar->addWidget(m_readMeButton);
    bar->addStretch(1);
    bar->addWidget(m_okButton);
    bar->addWidget(m_cancelButton);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 12, 12, 12);
    body->addLayout(grid);
    body->addStretch(1);
    body->addLayout(bar);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addLayout(body);

    // The texts are set before textChanged is connected below, so the state of Execute has to be
    // worked out by hand here.
    m_fileName->setText(QString::fromStdString(globals().dvbViewerFileName));
    const QString folder = QString::fromStdString(globals().dvbViewerDataFolder);
    m_dataFolderLabel->setText(folder.isEmpty() ? tr("Unknown - Click Execute to detect.") : folder);
    m_executeButton->setEnabled(!m_fileName->text().isEmpty());
    // OK starts disabled even when a folder is already stored; each visit needs a successful
    // Execute before it can be accepted.
    m_okButton->setEnabled(false);
    // Taken after the labels have their text, since the hint depends on it. expandedTo takes the
    // larger value per dimension: a hint of 430 x 300 gives 450 x 300.
    setFixedSize(sizeHint().expandedTo(QSize(450, 278)));

    m_fileName->setObjectName("fileName");
    m_browseButton->setObjectName("browseButton");
    m_executeButton->setObjectName("executeButton");
    m_dataFolderLabel->setObjectName("dataFolderLabel");
    m_okButton->setObjectName("okButton");
    m_cancelButton->setObjectName("cancelButton");
    m_readMeButton->setObjectName("readMeButton");

    m_launch = new DVBViewerLaunch(this);
    connect(m_fileName, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_executeButton->setEnabled(!text.isEmpty() && !m_executing); });
    connect(m_browseButton, &QPushButton::clicked, this, &InstallWindow::chooseDVBViewerProgram);
    connect(m_executeButton, &QPushButton::clicked, this, &InstallWindow::runInstall);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_readMeButton, &QPushButton::clicked, this, [] { helpWindows().showHelpTopic(HelpTopic::ReadMe); });
}

// May return the "Unknown" prompt while no folder has been learnt. That text cannot reach the
// globals, because OK is enabled only after askRunningInstance has replaced it.
QString InstallWindow::dataFolder() const
{
    return m_dataFolderLabel->text();
}

bool InstallWindow::showInstallWindow(QWidget* parent)
{
    InstallWindow window(parent);
    if (window.exec() != QDialog::Accepted)
        return false;
    globals().dvbViewerDataFolder = window.dataFolder().toStdString();
    globals().dvbViewerFileName = window.m_fileName->text().toStdString();
    return true;
}

void InstallWindow::chooseDVBViewerProgram()
{
    const QString current = m_fileName->text();
    // Browsing starts beside the current program, so "C:/TV/DVBViewer.exe" opens "C:/TV"; without
    // one it starts at the root.
    const QString folder = current.isEmpty() ? QString("/") : QFileInfo(current).absolutePath();
    const QString file = FileDialog::getOpenFileName(this, tr("Browse to dvbviever.exe"), folder, tr("All files (*)"));
    // An empty result means the user cancelled, and the previous name stays. A new name enables
    // Execute through textChanged.
    if (!file.isEmpty())
        m_fileName->setText(file);
}

void InstallWindow::runInstall()
{
    // The folder is later asked of whichever instance is running, so an older one must be gone
    // first. Each OK checks again; Cancel leaves the window as it was.
    while (isDVBViewerRunning()) {
        if (MessageBox::information(this, tr("Information"), tr("Please close running DVBViewer."),
                                    QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
            return;
    }
    // A failed start returns before m_executing or a button has changed, so there is nothing for
    // endExecute to restore.
    if (!dvbViewerSessionHost().startProgram(m_fileName->text().toStdString(), {})) {
        MessageBox::error(this, tr("Error"), tr("Failed to launch DVBViewer"));
        return;
    }
    m_executing = true;
    // Keeps the program name fixed and prevents a second run while this one waits. OK is switched
    // off too, so a result from an earlier run cannot be accepted meanwhile.
    for (QPushButton* button : {m_browseButton, m_executeButton, m_okButton, m_cancelButton})
        button->setEnabled(false);
    m_launch->waitUntilRunning(DVBViewerSession(dvbViewerConnector(), dvbViewerSessionHost()), [this](bool launched) {
        if (launched) {
            // With this window as the timer's context object, the call is dropped if the window is
            // destroyed before the time is up.
            QTimer::singleShot(m_settleTime, this, &InstallWindow::askRunningInstance);
            return;
        }
        endExecute();
        MessageBox::error(this, tr("Error"), tr("Failed to launch DVBViewer"));
    });
}

void InstallWindow::askRunningInstance()
{
    std::string folder;
    bool tooOld = false;
    try {
        // No connection, no second interface and an EDVBViewerError are all reported as a version
        // that is too old. The viewer object lives only inside the try block, so it is released
        // before the close command is sent below.
        std::unique_ptr<IDVBViewer> viewer = connectRunningDVBViewer(dvbViewerConnector());
        if (!viewer || !viewer->queryDVBViewer2())
            tooOld = true;
        else
            folder = viewer->osd().dataFolder();
    } catch (const EDVBViewerError&) {
        tooOld = true;
    }
    endExecute();
    if (tooOld) {
        MessageBox::error(this, tr("Error"), tr("The DVBViewer version is too old"));
        return;
    }
    // The label must hold the folder before OK is enabled, since OK takes its value from there. If
    // the close command fails, the folder is shown but OK stays disabled.
    m_dataFolderLabel->setText(QString::fromStdString(folder));
    if (sendDVBViewerCommand(kCmdCloseDVBViewer))
        m_okButton->setEnabled(true);
    else
        MessageBox::error(this, tr("Error"), tr("Failed to close DVBViewer!"));
}

// Undoes what runInstall disabled, except for OK, which only askRunningInstance may enable.
// Execute depends on the file name again rather than being switched on outright.
void InstallWindow::endExecute()
{
    m_executing = false;
    m_browseButton->setEnabled(true);
    m_cancelButton->setEnabled(true);
    m_executeButton->setEnabled(!m_fileName->text().isEmpty());
    emit executeEnded();
}

} // namespace orvex::ui
