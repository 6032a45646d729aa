/*
 * Builds the main window and runs the flows that edit the job list and open the log, report and
 * data folder. Button clicks go to the flow methods, which call the dialogs supplied in FHooks and
 * pass list changes through FModel so the table follows. After a flow the buttons are worked out
 * again from the list and from the report file on disk. Edit and Remove follow a separate rule
 * based on focus and selection, kept by the event filter and the selection signal.
 */
#include "ui/MainWindow.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include "core/Folders.h"
#include "ui/Dialogs.h"
#include "ui/InteractiveReporter.h"
#include "ui/JobListModel.h"
#include "ui/TaskDialog.h"

namespace orvex::ui {

namespace {

// Turns "Re&port" into "Report". It removes every ampersand, so a doubled one does not survive as
// a literal character.
QString WithoutAccessKey(QString caption)
{
    return caption.remove('&');
}

QString ReportFileName()
{
    return QString::fromStdString(Folders().DataFolder + "ImportReport.html");
}

// The visible text is just a step number such as "2)"; the buddy ties it to the control that
// belongs to the step.
QLabel* StepLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    label->setAccessibleName(text);
    return label;
}

} // namespace

TfrmMain::TfrmMain(TJobList& jobs, TMainWindowHooks hooks, TMainWindowWorkers workers, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      FJobs(jobs),
      FHooks(std::move(hooks)),
      FWorkers(std::move(workers))
{
    setWindowTitle("Orvex (Auto Import XMLTV)");
    // The order matters from here on: the table needs the model, the reporter needs the dialog,
    // and ConnectControls needs both the widgets and the selection model that setModel() creates.
    FModel = new TJobListModel(FJobs, this);
    FTaskDialog = new TfrmTaskDialog(this);
    FTaskDialog->SetCloseRule([this] { return TaskDialogMayClose(); });
    FReporter = std::make_unique<TInteractiveReporter>(*FTaskDialog);
    CreateControls();
    ConnectControls();
    SetEditRemoveEnabled(false);
    UpdateButtons();
}

TfrmMain::~TfrmMain()
{
    // Workers are stopped here, while the reporter, the dialog and the other members still exist;
    // members and child widgets are destroyed only after this body ends.
    StopWorkers();
}

QPushButton* TfrmMain::AddButton(const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(WithoutAccessKey(caption));
    button->setAccessibleName(WithoutAccessKey(caption));
    button->setAutoDefault(false);
    return button;
}

void TfrmMain::CreateControls()
{
    FJobList = new QTableView(this);
    FJobList->setObjectName("XMLTV EPG Job(s)");
    FJobList->setModel(FModel);
    FJobList->setShowGrid(true);
    FJobList->setSelectionBehavior(QAbstractItemView::SelectRows);
    FJobList->setSelectionMode(QAbstractItemView::SingleSelection);
    FJobList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FJobList->setWordWrap(false);
    FJobList->verticalHeader()->hide();
    FJobList->horizontalHeader()->setSectionsClickable(false);
    FJobList->horizontalHeader()->setHighlightSections(false);
    FJobList->horizontalHeader()->setStretchLastSection(true);
    // Adds up frame, scroll bar and columns, so all columns fit without horizontal scrolling. The
    // column part is 110 + 160 + 120 + 120 = 510 pixels.
    int listWidth = 2 * FJobList->frameWidth() + FJobList->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < TJobListModel::ColumnCount; ++column) {
        FJobList->setColumnWidth(column, TJobListModel::ColumnWidth(column));
        listWidth += TJobListModel::ColumnWidth(column);
    }
    FJobList->setMinimumSize(listWidth, 9 * fontMetrics().height() + FJobList->horizontalHeader()->sizeHint().height());

    auto* jobsLabel = new QLabel("XMLTV EPG &Job(s):", this);
    jobsLabel->setBuddy(FJobList);
    FJobList->setAccessibleName("XMLTV EPG Job(s):");

    FAdd = AddButton("&Add");
    FEdit = AddButton("&Edit");
    FRemove = AddButton("&Remove");
    FChannelPairing = AddButton("&Channel Pairing");
    FOptions = AddButton("&Options");
    FTestImport = AddButton("&Test Import");
    FAutomate = AddButton("A&utomate");
    FRunGrabbers = AddButton("Run &Grabber(s)");
    FViewLog = AddButton("View &LOG");
    FViewReport = AddButton("View Re&port");
    FHelp = AddButton("&Help!");
    FExit = AddButton("E&xit");
    FAbout = AddButton("A&bout");

    // The link target is only a token that makes the text clickable; OpenDataFolder takes the real
    // path from Folders().
    FDataFolderLink = new QLabel("<a href=\"data-folder\">Orvex Data Folder</a>", this);
    FDataFolderLink->setObjectName("Orvex Data Folder");
    FDataFolderLink->setAccessibleName("Orvex Data Folder");
    FDataFolderLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    FDataFolderLink->setFocusPolicy(Qt::StrongFocus);

    auto* jobButtons = new QVBoxLayout;
    jobButtons->addWidget(FAdd);
    jobButtons->addWidget(FEdit);
    jobButtons->addWidget(FRemove);
    jobButtons->addStretch(1);

    auto* jobs = new QGridLayout;
    jobs->addWidget(StepLabel("1)", FJobList, this), 0, 0);
    jobs->addWidget(jobsLabel, 0, 1);
    jobs->addWidget(FJobList, 1, 1);
    jobs->addLayout(jobButtons, 1, 2);
    jobs->setColumnStretch(1, 1);

    auto* steps = new QHBoxLayout;
    steps->addWidget(StepLabel("2)", FChannelPairing, this));
    steps->addWidget(FChannelPairing, 1);
    steps->addSpacing(12);
    steps->addWidget(StepLabel("3)", FOptions, this));
    steps->addWidget(FOptions, 1);
    steps->addSpacing(12);
    steps->addWidget(StepLabel("4)", FTestImport, this));
    steps->addWidget(FTestImport, 1);
    steps->addSpacing(12);
    steps->addWidget(StepLabel("5)", FAutomate, this));
    steps->addWidget(FAutomate, 1);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* tools = new QHBoxLayout;
    tools->addWidget(FRunGrabbers);
    tools->addWidget(FViewLog);
    tools->addWidget(FViewReport);
    tools->addSpacing(12);
    tools->addWidget(FDataFolderLink);
    tools->addStretch(1);
    tools->addWidget(FHelp);
    tools->addWidget(FAbout);
    tools->addWidget(FExit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(jobs, 1);
    layout->addSpacing(6);
    layout->addLayout(steps);
    layout->addWidget(line);
    layout->addLayout(tools);
    // The window has a fixed size: the size its controls ask for.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The tab order is set by hand because creation order differs from the layout, for example
    // Exit is created before About but stands after it. Each pass links one neighbouring pair, so
    // the loop starts at 1.
    QWidget* order[] = {FJobList,    FAdd,      FEdit,        FRemove,  FChannelPairing, FOptions,
                        FTestImport, FAutomate, FRunGrabbers, FViewLog, FViewReport,     FDataFolderLink,
                        FHelp,       FAbout,    FExit};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TfrmMain::ConnectControls()
{
    connect(FAdd, &QPushButton::clicked, this, &TfrmMain::AddJob);
    connect(FEdit, &QPushButton::clicked, this, &TfrmMain::EditJob);
    connect(FRemove, &QPushButton::clicked, this, &TfrmMain::RemoveJob);
    connect(FChannelPairing, &QPushButton::clicked, this, &TfrmMain::ChannelPairing);
    connect(FTestImport, &QPushButton::clicked, this, &TfrmMain::TestImport);
    connect(FRunGrabbers, &QPushButton::clicked, this, &TfrmMain::RunGrabbers);
    connect(FViewLog, &QPushButton::clicked, this, &TfrmMain::ViewLog);
    connect(FViewReport, &QPushButton::clicked, this, &TfrmMain::ViewReport);
    connect(FExit, &QPushButton::clicked, this, &QWidget::close);
    connect(FOptions, &QPushButton::clicked, this, [this] {
        if (FHooks.ShowOptions)
            FHooks.ShowOptions(this);
        // Runs after the hook returns, so changes made meanwhile to the jobs or the report file
        // show in the buttons.
        UpdateButtons();
    });
    connect(FAutomate, &QPushButton::clicked, this, [this] {
        if (FHooks.ShowAutomate)
            FHooks.ShowAutomate(this);
        UpdateButtons();
    });
    connect(FHelp, &QPushButton::clicked, this, [this] {
        if (FHooks.ShowHelpTopic)
            FHooks.ShowHelpTopic(this, "Main");
    });
    connect(FAbout, &QPushButton::clicked, this, [this] {
        if (FHooks.ShowAbout)
            FHooks.ShowAbout(this);
    });
    connect(FDataFolderLink, &QLabel::linkActivated, this, &TfrmMain::OpenDataFolder);
    connect(FJobList, &QAbstractItemView::clicked, this, &TfrmMain::EnableEditRemoveWhenSelected);
    connect(FJobList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // A selection changed by code while the focus is elsewhere must not enable Edit and
        // Remove.
        if (FJobList->hasFocus())
            EnableEditRemoveWhenSelected();
    });
    FJobList->installEventFilter(this);
    // Focus on one of these buttons turns Edit and Remove off. Edit and Remove themselves must
    // stay out of this list, or tabbing to them would disable them.
    for (QPushButton* button : {FChannelPairing, FTestImport, FHelp, FAutomate, FOptions, FRunGrabbers})
        button->installEventFilter(this);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == FJobList)
            EnableEditRemoveWhenSelected();
        else
            SetEditRemoveEnabled(false);
    }
    // The event is only observed and passed on, so the widgets still handle their focus normally.
    return QWidget::eventFilter(watched, event);
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events can come again, for instance after hiding, and must not pull the focus away from
    // where the user left it.
    if (!FShownOnce) {
        FShownOnce = true;
        FHelp->setFocus();
    }
}

void TfrmMain::UpdateButtons()
{
    // Pairing and test import need an XMLTV job, grab runs need a grabber, and the report button
    // needs an existing file. Nothing watches these conditions, so each flow that may change them
    // has to call this method.
    FChannelPairing->setEnabled(FJobs.HasXMLTVJobs());
    FTestImport->setEnabled(FJobs.HasXMLTVJobs());
    FRunGrabbers->setEnabled(FJobs.HasGrabbers());
    FViewReport->setEnabled(QFileInfo::exists(ReportFileName()));
}

int TfrmMain::SelectedRow() const
{
    const QModelIndexList rows = FJobList->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TfrmMain::SetEditRemoveEnabled(bool enabled)
{
    FEdit->setEnabled(enabled);
    FRemove->setEnabled(enabled);
}

void TfrmMain::EnableEditRemoveWhenSelected()
{
    // This only ever enables. Switching off is left to the event filter and to RemoveJob, so
    // calling it without a selection changes nothing.
    if (SelectedRow() >= 0)
        SetEditRemoveEnabled(true);
}

void TfrmMain::SelectRow(int row)
{
    // Callers may pass rowCount() - 1 for an empty list; that is -1 and clears the selection.
    if (row < 0 || row >= FModel->rowCount()) {
        FJobList->clearSelection();
        return;
    }
    FJobList->selectRow(row);
    // Moves the current cell along with the selection, so the arrow keys continue from this row.
    FJobList->setCurrentIndex(FModel->index(row, 0));
}

// A negative row means a new job, any other row replaces that entry. XMLTVData and Grabber go
// through MakeDataRelative first, so both paths store them in the same form.
void TfrmMain::StoreEditedJob(int row, TJob job)
{
    job.Row.XMLTVData = MakeDataRelative(job.Row.XMLTVData);
    job.Row.Grabber = MakeDataRelative(job.Row.Grabber);
    if (row < 0)
        FModel->Append(std::move(job));
    else
        FModel->Replace(row, std::move(job));
}

void TfrmMain::AddJob()
{
    TJob job;
    if (FHooks.EditJob && FHooks.EditJob(this, job))
        StoreEditedJob(-1, std::move(job));
    // Focus comes before the selection because the selectionChanged handler ignores changes while
    // the list lacks focus. The last row is selected even after a cancelled dialog, which is then
    // the last existing job.
    FJobList->setFocus();
    SelectRow(FModel->rowCount() - 1);
    UpdateButtons();
    EnableEditRemoveWhenSelected();
}

void TfrmMain::EditJob()
{
    const int row = SelectedRow();
    if (row >= 0) {
        // The dialog works on a copy, so cancelling leaves the stored job as it was.
        TJob job = FJobs.Jobs[static_cast<std::size_t>(row)];
        if (FHooks.EditJob && FHooks.EditJob(this, job))
            StoreEditedJob(row, std::move(job));
    }
    FJobList->setFocus();
    UpdateButtons();
    EnableEditRemoveWhenSelected();
}

void TfrmMain::RemoveJob()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    if (TMessageBox::Question(this, "Confirm", "Remove Job. Are you Sure?", QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes) {
        FJobList->setFocus();
        return;
    }
    FModel->Remove(row);
    if (FModel->rowCount() == 0) {
        // Focus goes to Add, which the event filter does not watch, so Edit and Remove have to be
        // disabled explicitly. The call at the end finds no selection and leaves them off.
        FJobList->clearSelection();
        SetEditRemoveEnabled(false);
        FAdd->setFocus();
    } else {
        // Selects the job above the removed one: removing row 2 selects row 1. Removing row 0
        // selects the job that moved up into row 0.
        SelectRow(row > 0 ? row - 1 : 0);
    }
    UpdateButtons();
    EnableEditRemoveWhenSelected();
}

void TfrmMain::ViewLog()
{
    const QString fileName = QString::fromStdString(Folders().DataFolder + "Orvex.LOG");
    if (QFileInfo::exists(fileName)) {
        if (FHooks.ShowFile)
            FHooks.ShowFile(this, fileName);
    } else {
        TMessageBox::Information(this, "Information",
                                 "The LOG file is created in silent modes only!\n\rRead help file to \"Automate.\"");
    }
    UpdateButtons();
}

void TfrmMain::ViewReport()
{
    const QString fileName = ReportFileName();
    // The file may have disappeared since the button was enabled. Nothing is opened then, and
    // UpdateButtons below disables the button.
    if (QFileInfo::exists(fileName)) {
        if (FHooks.OpenDocument)
            FHooks.OpenDocument(fileName);
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
    }
    UpdateButtons();
}

void TfrmMain::OpenDataFolder()
{
    const QString folder = QString::fromStdString(Folders().DataFolder);
    // A supplied hook replaces the desktop call entirely; without one, the system's file manager
    // opens the folder.
    if (FHooks.OpenFolder)
        FHooks.OpenFolder(folder);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

} // namespace orvex::ui
