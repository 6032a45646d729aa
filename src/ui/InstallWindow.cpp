/*
 * Finds DVBViewer's data folder by starting the program the user picks and asking the running
 * instance. btnExecuteClick launches it, the FLaunchPoll timer calls CheckLaunched until an
 * instance is seen, and after a settle pause AskRunningInstance reads the folder and sends the
 * close command. Only when that command succeeds is OK enabled. FExecuting spans the time from
 * launch to EndExecute and keeps Execute disabled if the path changes meanwhile. ShowInstallWindow
 * runs the dialog modally and writes to Globals only after it is accepted.
 */
#include "ui/InstallWindow.h"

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
#include "ui/Accessible.h"
#include "ui/Dialogs.h"
#include "ui/HelpWindows.h"

namespace orvex::ui {

namespace {

const QString UnknownFolder = "Unknown - Click Execute to detect.";

// The band across the top: a green-to-white gradient behind two lines of instructions.
class THeaderBand final : public QWidget {
public:
    explicit THeaderBand(QWidget* parent) : QWidget(parent)
    {
        setMinimumHeight(63);
        auto* first = new QLabel("Orvex needs to know where DVBViewer.exe is.", this);
        QFont bold = first->font();
        bold.setBold(true);
        first->setFont(bold);
        auto* second = new QLabel("Browse to the DVBViewer.exe you want to import XMLTV EPG into.", this);
        // The band paints its own light background whatever the theme, so the text is forced to
        // black; the transparent label background lets the gradient show through.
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
        // The gradient runs to the current width, so white is reached exactly at the right edge at
        // any size.
        QLinearGradient gradient(0, 0, width(), 0);
        gradient.setColorAt(0, QColor(192, 220, 192));
        gradient.setColorAt(1, Qt::white);
        painter.fillRect(rect(), gradient);
    }
};

QPushButton* Button(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    NameAfterCaption(button, caption);
    return button;
}

} // namespace

TfrmInstall::TfrmInstall(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle("Install Orvex (Auto Import XMLTV)");
    auto* header = new THeaderBand(this);

    edtFileName = new QLineEdit(this);
    edtFileName->setReadOnly(true);
    btnBrowse = Button("...", this);
    // Set after Button() so that this name is the one that stays; a caption of "..." says nothing
    // to a screen reader.
    btnBrowse->setAccessibleName("Browse to DVBViewer");
    btnBrowse->setDefault(true);
    btnBrowse->setMaximumWidth(40);
    btnExecute = Button("&Execute", this);
    lblDataFolder = new QLabel(this);
    lblDataFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    btnOK = Button("&OK", this);
    btnCancel = Button("&Cancel", this);
    btnReadMe = Button("&Read Me!", this);
    // Buttons in a dialog are auto-default and would take over the Enter key when focused. Browse
    // is left out because it is the default button.
    for (QPushButton* button : {btnExecute, btnOK, btnCancel, btnReadMe})
        button->setAutoDefault(false);

    auto* fileLabel = new QLabel("DVBViewer.exe:", this);
    LabelFor(fileLabel, edtFileName);
    auto* folderLabel = new QLabel("DVBViewer Data Folder:", this);
    lblDataFolder->setAccessibleName("DVBViewer Data Folder");
    auto* grid = new QGridLayout;
    grid->addWidget(fileLabel, 0, 0);
    grid->addWidget(edtFileName, 0, 1);
    grid->addWidget(btnBrowse, 0, 2);
    grid->addWidget(btnExecute, 1, 1, Qt::AlignLeft);
    grid->addWidget(folderLabel, 2, 0);
    grid->addWidget(lblDataFolder, 2, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setHorizontalSpacing(10);
    auto* bar = new QHBoxLayout;
    bar->addWidget(btnReadMe);
    bar->addStretch(1);
    bar->addWidget(btnOK);
    bar->addWidget(btnCancel);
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

    edtFileName->setText(QString::fromStdString(Globals().DVBViewerFileName));
    const QString folder = QString::fromStdString(Globals().DVBViewerDataFolder);
    // The placeholder is ordinary label text, so DataFolder() would return it too. OK stays
    // disabled until a run has replaced it.
    lblDataFolder->setText(folder.isEmpty() ? UnknownFolder : folder);
    // The text was set before textChanged is connected below, so the initial state has to be
    // worked out here.
    btnExecute->setEnabled(!edtFileName->text().isEmpty());
    btnOK->setEnabled(false);
    // Taken after the layout and texts are complete, because the size hint depends on them. The
    // larger value wins per dimension: a hint of 400 x 300 gives 450 x 300.
    setFixedSize(sizeHint().expandedTo(QSize(450, 278)));

    FLaunchPoll = new QTimer(this);
    FLaunchPoll->setInterval(TDVBViewerSession::LaunchCheckInterval);
    connect(FLaunchPoll, &QTimer::timeout, this, &TfrmInstall::CheckLaunched);
    // Also fires for setText() from btnBrowseClick. The FExecuting test keeps a path change from
    // enabling Execute in the middle of a run.
    connect(edtFileName, &QLineEdit::textChanged, this,
            [this](const QString& text) { btnExecute->setEnabled(!text.isEmpty() && !FExecuting); });
    connect(btnBrowse, &QPushButton::clicked, this, &TfrmInstall::btnBrowseClick);
    connect(btnExecute, &QPushButton::clicked, this, &TfrmInstall::btnExecuteClick);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnReadMe, &QPushButton::clicked, this, [] { HelpWindows().ShowHelpTopic(THelpTopic::ReadMe); });
}

QString TfrmInstall::DataFolder() const
{
    return lblDataFolder->text();
}

bool TfrmInstall::ShowInstallWindow(QWidget* parent)
{
    TfrmInstall window(parent);
    if (window.exec() != QDialog::Accepted)
        return false;
    Globals().DVBViewerDataFolder = window.DataFolder().toStdString();
    Globals().DVBViewerFileName = window.edtFileName->text().toStdString();
    return true;
}

void TfrmInstall::btnBrowseClick()
{
    const QString current = edtFileName->text();
    // Starts in the folder of the current program: "/tv/DVBViewer.exe" opens "/tv". A cancelled
    // dialog returns an empty name and leaves the old path in place.
    const QString folder = current.isEmpty() ? QString("/") : QFileInfo(current).absolutePath();
    const QString file = TFileDialog::GetOpenFileName(this, "Browse to dvbviever.exe", folder, "All files (*)");
    if (!file.isEmpty())
        edtFileName->setText(file);
}

void TfrmInstall::btnExecuteClick()
{
    // An instance that is already open would pass for the launched one in CheckLaunched, so it has
    // to be gone first. Each OK tests again; Cancel leaves before any state has changed.
    while (IsDVBViewerRunning()) {
        if (TMessageBox::Information(this, "Information", "Please close running DVBViewer.",
                                     QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
            return;
    }
    if (!DVBViewerSessionHost().StartProgram(edtFileName->text().toStdString(), {})) {
        TMessageBox::Error(this, "Error", "Failed to launch DVBViewer");
        return;
    }
    FExecuting = true;
    // EndExecute turns the others back on but not OK, so a result from an earlier run cannot be
    // accepted after a later run fails.
    for (QPushButton* button : {btnBrowse, btnExecute, btnOK, btnCancel})
        button->setEnabled(false);
    FLaunchChecks = 0;
    FLaunchPoll->start();
}

void TfrmInstall::CheckLaunched()
{
    if (IsDVBViewerRunning()) {
        FLaunchPoll->stop();
        // The poll is stopped first, so the question is scheduled once per launch. With this as
        // context object, the call is dropped if the dialog is destroyed during the pause.
        QTimer::singleShot(FSettleTime, this, &TfrmInstall::AskRunningInstance);
        return;
    }
    // Counts ticks without a running instance. With a limit of 3, ticks one and two return here
    // and the third gives up.
    if (++FLaunchChecks < TDVBViewerSession::LaunchChecks)
        return;
    FLaunchPoll->stop();
    EndExecute();
    TMessageBox::Error(this, "Error", "Failed to launch DVBViewer");
}

void TfrmInstall::AskRunningInstance()
{
    std::string folder;
    bool tooOld = false;
    try {
        // The connection lives only inside the try block, so it is released before the close
        // command is sent further down. No viewer, no second interface and an EDVBViewerError all
        // end in the same "too old" message.
        std::unique_ptr<IDVBViewer> viewer = ConnectRunningDVBViewer(DVBViewerConnector());
        if (!viewer || !viewer->QueryDVBViewer2())
            tooOld = true;
        else
            folder = viewer->OSD().DataFolder();
    } catch (const EDVBViewerError&) {
        tooOld = true;
    }
    // Ends the run before any message box opens, so the buttons are usable again on every path out
    // of here.
    EndExecute();
    if (tooOld) {
        TMessageBox::Error(this, "Error", "The DVBViewer version is too old");
        return;
    }
    // The folder is shown even if closing fails, but OK then stays disabled and the folder cannot
    // be stored.
    lblDataFolder->setText(QString::fromStdString(folder));
    if (SendDVBViewerCommand(cmdCloseDVBViewer))
        btnOK->setEnabled(true);
    else
        TMessageBox::Error(this, "Error", "Failed to close DVBViewer!");
}

void TfrmInstall::EndExecute()
{
    FExecuting = false;
    btnBrowse->setEnabled(true);
    btnCancel->setEnabled(true);
    btnExecute->setEnabled(!edtFileName->text().isEmpty());
}

} // namespace orvex::ui
