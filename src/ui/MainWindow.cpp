/*
 * Builds the window, wires its controls and edits the job list. Dialogs are reached through hooks,
 * which may be unset; an edit hook works on a copy of a job, and storeEditedJob puts an accepted
 * copy into the list through the model. Two kinds of button state are kept apart: updateButtons
 * derives it from the jobs and the report file and is called after each action, while Edit and
 * Remove follow the selection and the keyboard focus through eventFilter.
 */
#include "ui/MainWindow.h"

#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "core/Folders.h"
#include "grab/GrabRun.h"
#include "ui/DVBViewerLaunch.h"
#include "ui/Dialogs.h"
#include "ui/InteractiveReporter.h"
#include "ui/JobListModel.h"
#include "ui/ProgressDialog.h"
#include "widgets/Accessible.h"

namespace orvex::ui {

namespace {

QString reportFileName()
{
    // The file name is appended directly, so m_dataFolder has to end with a separator.
    return QString::fromStdString(folders().m_dataFolder + "ImportReport.html");
}

// The number alone has no shortcut key; the buddy ties it to the control of its step for assistive
// tools.
QLabel* stepLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    label->setAccessibleName(text);
    return label;
}

} // namespace

MainWindow::MainWindow(JobList& jobs, MainWindowHooks hooks, MainWindowWorkers workers, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_jobs(jobs),
      m_hooks(std::move(hooks)),
      m_workers(std::move(workers))
{
    setWindowTitle(tr("Orvex (Auto Import XMLTV)"));
    m_model = new JobListModel(m_jobs, this);
    m_taskDialog = new ProgressDialog(this);
    m_launch = new DVBViewerLaunch(this);
    m_taskDialog->setCloseRule([this] { return taskDialogMayClose(); });
    // The reporter refers to the dialog and the grab run to the reporter, so they are created in
    // this order. Destruction runs the other way: members go in reverse order of declaration,
    // m_grabRun before m_reporter, and the dialog goes last as a child of this widget.
    m_reporter = std::make_unique<InteractiveReporter>(*m_taskDialog);
    m_grabRun = std::make_unique<GrabRun>(m_loop, *m_reporter, m_workers.createGrab);
    createControls();
    connectControls();
    // Needs the selection colours that createControls has saved, so it cannot come earlier.
    setEditRemoveEnabled(false);
    updateButtons();
}

MainWindow::~MainWindow()
{
    // Runs while all members still exist, so workers that are ending still find the reporter and
    // the dialog.
    stopWorkers();
}

QPushButton* MainWindow::addButton(const QString& caption, const char* name)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAccessibleName(plainCaption(caption));
    button->setAutoDefault(false);
    return button;
}

void MainWindow::createControls()
{
    m_jobList = new QTableView(this);
    m_jobList->setObjectName("XMLTV EPG Job(s)");
    m_jobList->setModel(m_model);
    m_jobList->setShowGrid(true);
    m_jobList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_jobList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_jobList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_jobList->setWordWrap(false);
    m_jobList->setTextElideMode(Qt::ElideMiddle);
    // Saved before setEditRemoveEnabled first changes the palette; read later, these could be the
    // plain row colours it puts in their place.
    m_selectionColors = {m_jobList->palette().color(QPalette::Active, QPalette::Highlight),
                         m_jobList->palette().color(QPalette::Active, QPalette::HighlightedText)};
    m_jobList->verticalHeader()->hide();
    m_jobList->horizontalHeader()->setSectionsClickable(false);
    m_jobList->horizontalHeader()->setHighlightSections(false);
    m_jobList->horizontalHeader()->setStretchLastSection(true);
    // Room for the frame on both sides, a vertical scroll bar and the columns, whose default
    // widths add up to 110 + 160 + 120 + 120 = 510 pixels. All columns then fit even when the list
    // scrolls.
    int listWidth = 2 * m_jobList->frameWidth() + m_jobList->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < JobListModel::ColumnCount; ++column) {
        m_jobList->setColumnWidth(column, JobListModel::columnWidth(column));
        listWidth += JobListModel::columnWidth(column);
    }
    m_jobList->setMinimumSize(listWidth,
                              9 * fontMetrics().height() + m_jobList->horizontalHeader()->sizeHint().height());

    auto* jobsLabel = new QLabel(tr("XMLTV EPG &Job(s):"), this);
    jobsLabel->setBuddy(m_jobList);
    m_jobList->setAccessibleName(tr("XMLTV EPG Job(s):"));

    // Each entry points at the member that receives the button. The loop below has to run before
    // the step labels and layouts, which use those members.
    const struct {
        QPushButton** button;
        QString caption;
        const char* name;
    } buttons[] = {
        {&m_addButton, tr("&Add"), "Add"},
        {&m_editButton, tr("&Edit"), "Edit"},
        {&m_removeButton, tr("&Remove"), "Remove"},
        {&m_channelPairingButton, tr("&Channel Pairing"), "Channel Pairing"},
        {&m_optionsButton, tr("&Options"), "Options"},
        {&m_testImportButton, tr("&Test Import"), "Test Import"},
        {&m_automateButton, tr("A&utomate"), "Automate"},
        {&m_runGrabbersButton, tr("Run &Grabber(s)"), "Run Grabber(s)"},
        {&m_viewLogButton, tr("View &LOG"), "View LOG"},
        {&m_viewReportButton, tr("View Re&port"), "View Report"},
        {&m_helpButton, tr("&Help!"), "Help!"},
        {&m_exitButton, tr("E&xit"), "Exit"},
        {&m_aboutButton, tr("A&bout"), "About"},
    };
    for (const auto& button : buttons)
        *button.button = addButton(button.caption, button.name);

    // The href is only a marker: a click emits linkActivated, and openDataFolder works out the
    // real folder itself.
    m_dataFolderLink = new QLabel(tr("<a href=\"data-folder\">Orvex Data Folder</a>"), this);
    m_dataFolderLink->setObjectName("Orvex Data Folder");
    m_dataFolderLink->setAccessibleName(tr("Orvex Data Folder"));
    m_dataFolderLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_dataFolderLink->setFocusPolicy(Qt::StrongFocus);

    auto* jobButtons = new QVBoxLayout;
    jobButtons->addWidget(m_addButton);
    jobButtons->addWidget(m_editButton);
    jobButtons->addWidget(m_removeButton);
    jobButtons->addStretch(1);

    auto* jobs = new QGridLayout;
    jobs->addWidget(stepLabel("1)", m_jobList, this), 0, 0);
    jobs->addWidget(jobsLabel, 0, 1);
    jobs->addWidget(m_jobList, 1, 1);
    jobs->addLayout(jobButtons, 1, 2);
    jobs->setColumnStretch(1, 1);

    auto* steps = new QHBoxLayout;
    steps->addWidget(stepLabel("2)", m_channelPairingButton, this));
    steps->addWidget(m_channelPairingButton, 1);
    steps->addSpacing(12);
    steps->addWidget(stepLabel("3)", m_optionsButton, this));
    steps->addWidget(m_optionsButton, 1);
    steps->addSpacing(12);
    steps->addWidget(stepLabel("4)", m_testImportButton, this));
    steps->addWidget(m_testImportButton, 1);
    steps->addSpacing(12);
    steps->addWidget(stepLabel("5)", m_automateButton, this));
    steps->addWidget(m_automateButton, 1);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* tools = new QHBoxLayout;
    tools->addWidget(m_runGrabbersButton);
    tools->addWidget(m_viewLogButton);
    tools->addWidget(m_viewReportButton);
    tools->addSpacing(12);
    tools->addWidget(m_dataFolderLink);
    tools->addStretch(1);
    tools->addWidget(m_helpButton);
    tools->addWidget(m_aboutButton);
    tools->addWidget(m_exitButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(jobs, 1);
    layout->addSpacing(6);
    layout->addLayout(steps);
    layout->addWidget(line);
    layout->addLayout(tools);
    // The window has a fixed size: the size its controls ask for.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Without this, Tab would follow the order of creation, in which the link comes after all the
    // buttons and Exit comes before About.
    QWidget* order[] = {
        m_jobList,          m_addButton,        m_editButton,     m_removeButton,      m_channelPairingButton,
        m_optionsButton,    m_testImportButton, m_automateButton, m_runGrabbersButton, m_viewLogButton,
        m_viewReportButton, m_dataFolderLink,   m_helpButton,     m_aboutButton,       m_exitButton};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void MainWindow::connectControls()
{
    connect(m_addButton, &QPushButton::clicked, this, &MainWindow::addJob);
    connect(m_editButton, &QPushButton::clicked, this, &MainWindow::editJob);
    connect(m_removeButton, &QPushButton::clicked, this, &MainWindow::removeJob);
    connect(m_channelPairingButton, &QPushButton::clicked, this, &MainWindow::channelPairing);
    connect(m_testImportButton, &QPushButton::clicked, this, &MainWindow::testImport);
    connect(m_runGrabbersButton, &QPushButton::clicked, this, &MainWindow::runGrabbers);
    connect(m_viewLogButton, &QPushButton::clicked, this, &MainWindow::viewLog);
    connect(m_viewReportButton, &QPushButton::clicked, this, &MainWindow::viewReport);
    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);
    // The options dialog may change what the buttons depend on, so their state is worked out again
    // when the hook returns.
    connect(m_optionsButton, &QPushButton::clicked, this, [this] {
        if (m_hooks.showOptions)
            m_hooks.showOptions(this);
        updateButtons();
    });
    connect(m_automateButton, &QPushButton::clicked, this, [this] {
        if (m_hooks.showAutomate)
            m_hooks.showAutomate(this);
        updateButtons();
    });
    connect(m_helpButton, &QPushButton::clicked, this, [this] {
        if (m_hooks.showHelpTopic)
            m_hooks.showHelpTopic(this, "Main");
    });
    connect(m_aboutButton, &QPushButton::clicked, this, [this] {
        if (m_hooks.showAbout)
            m_hooks.showAbout(this);
    });
    connect(m_dataFolderLink, &QLabel::linkActivated, this, &MainWindow::openDataFolder);
    // Clicking the row that is already selected does not change the selection, so the click is
    // handled as well as selectionChanged.
    connect(m_jobList, &QAbstractItemView::clicked, this, &MainWindow::enableEditRemoveWhenSelected);
    // The selection model exists only since setModel in createControls; setting another model
    // would replace it and lose this connection. The focus test keeps selections made from code
    // from enabling Edit and Remove while the user is elsewhere.
    connect(m_jobList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_jobList->hasFocus())
            enableEditRemoveWhenSelected();
    });
    m_jobList->installEventFilter(this);
    // Focus on one of these turns Edit and Remove off. Those two must stay out of the list: taking
    // the focus would disable them before their click could arrive.
    for (QPushButton* button : {m_channelPairingButton, m_testImportButton, m_helpButton, m_automateButton,
                                m_optionsButton, m_runGrabbersButton})
        button->installEventFilter(this);
}

// Only watches and passes the event on, so the controls still handle their focus normally. Focus
// coming to a list without a selected row leaves Edit and Remove as they are.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_jobList)
            enableEditRemoveWhenSelected();
        else
            setEditRemoveEnabled(false);
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show moves the focus; when the window is shown again later, the user's place
    // is kept.
    if (!m_shownOnce) {
        m_shownOnce = true;
        m_helpButton->setFocus();
    }
}

void MainWindow::updateButtons()
{
    m_channelPairingButton->setEnabled(m_jobs.hasXMLTVJobs());
    m_testImportButton->setEnabled(m_jobs.hasXMLTVJobs());
    m_runGrabbersButton->setEnabled(m_jobs.hasGrabbers());
    // Looked up on disk at each call, so the button follows a report that was written or deleted
    // since the last one.
    m_viewReportButton->setEnabled(QFileInfo::exists(reportFileName()));
}

// The list allows a single selected row, so the first is the only one. The view shows the model
// directly, without sorting, which makes the result a valid index into m_jobs.
int MainWindow::selectedRow() const
{
    const QModelIndexList rows = m_jobList->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void MainWindow::setEditRemoveEnabled(bool enabled)
{
    m_editButton->setEnabled(enabled);
    m_removeButton->setEnabled(enabled);
    // A selected row looks selected only while Edit and Remove work on it; otherwise it is drawn as any row.
    QPalette palette = m_jobList->palette();
    // Both groups are set so that the row looks the same whether or not the window is active.
    // Turned off, the highlight takes the Base and Text colours of its group; turned on, the saved
    // colours return.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight,
                         enabled ? m_selectionColors.first : palette.color(group, QPalette::Base));
        palette.setColor(group, QPalette::HighlightedText,
                         enabled ? m_selectionColors.second : palette.color(group, QPalette::Text));
    }
    m_jobList->setPalette(palette);
}

// Only ever switches on; without a selected row the state is left alone, and switching off is up
// to the callers of setEditRemoveEnabled.
void MainWindow::enableEditRemoveWhenSelected()
{
    if (selectedRow() >= 0)
        setEditRemoveEnabled(true);
}

// A row outside the list clears the selection, so callers can pass -1 for an empty list.
void MainWindow::selectRow(int row)
{
    if (row < 0 || row >= m_model->rowCount()) {
        m_jobList->clearSelection();
        return;
    }
    m_jobList->selectRow(row);
    // The current cell is where the arrow keys continue from, so it has to move along with the
    // selection.
    m_jobList->setCurrentIndex(m_model->index(row, 0));
}

// A negative row appends, any other replaces. The data file and the grabber pass through
// makeDataRelative first; parameters and working directory are stored as entered.
void MainWindow::storeEditedJob(int row, Job job)
{
    job.row.xmltvData = makeDataRelative(job.row.xmltvData);
    job.row.grabber = makeDataRelative(job.row.grabber);
    if (row < 0)
        m_model->append(std::move(job));
    else
        m_model->replace(row, std::move(job));
}

void MainWindow::addJob()
{
    Job job;
    // An unset hook counts as a cancelled dialog, and the empty job is dropped.
    if (m_hooks.editJob && m_hooks.editJob(this, job))
        storeEditedJob(-1, std::move(job));
    m_jobList->setFocus();
    // Selects the new job, or the last existing one after a cancel. With no jobs this is 0 - 1 =
    // -1, which clears the selection.
    selectRow(m_model->rowCount() - 1);
    updateButtons();
    enableEditRemoveWhenSelected();
}

void MainWindow::editJob()
{
    const int row = selectedRow();
    if (row >= 0) {
        // A copy, so cancelling the dialog leaves the job in the list untouched.
        Job job = m_jobs.m_jobs[static_cast<std::size_t>(row)];
        if (m_hooks.editJob && m_hooks.editJob(this, job))
            storeEditedJob(row, std::move(job));
    }
    m_jobList->setFocus();
    updateButtons();
    enableEditRemoveWhenSelected();
}

void MainWindow::removeJob()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    if (MessageBox::question(this, tr("Confirm"), tr("Remove Job. Are you Sure?"),
                             QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        // The question box took the focus; giving it back to the list lets Edit and Remove work on
        // the row that was kept.
        m_jobList->setFocus();
        return;
    }
    m_model->remove(row);
    // With no job left there is nothing to edit, so the focus moves to Add, the one job button
    // that still works.
    if (m_model->rowCount() == 0) {
        m_jobList->clearSelection();
        setEditRemoveEnabled(false);
        m_addButton->setFocus();
    } else {
        // Moves to the row above: removing row 2 selects row 1. Removing row 0 selects the job
        // that moved up into its place.
        selectRow(row > 0 ? row - 1 : 0);
    }
    updateButtons();
    enableEditRemoveWhenSelected();
}

void MainWindow::viewLog()
{
    // The LOG belongs to silent runs, so its absence is normal here and is answered with an
    // explanation instead of an error.
    const QString fileName = QString::fromStdString(folders().m_dataFolder + "Orvex.LOG");
    if (QFileInfo::exists(fileName)) {
        if (m_hooks.showFile)
            m_hooks.showFile(this, fileName);
    } else {
        MessageBox::information(this, tr("Information"),
                                tr("The LOG file is created in silent modes only!\n\rRead help file to \"Automate.\""));
    }
    updateButtons();
}

void MainWindow::viewReport()
{
    const QString fileName = reportFileName();
    // Tested again because the report may have gone since the button was enabled; updateButtons
    // then disables it.
    if (QFileInfo::exists(fileName)) {
        DesktopOpener::open(this, fileName);
    }
    updateButtons();
}

void MainWindow::openDataFolder()
{
    const QString folder = QString::fromStdString(folders().m_dataFolder);
    DesktopOpener::open(this, folder);
}

} // namespace orvex::ui
