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

QString ReportFileName()
{
    return QString::fromStdString(Folders().DataFolder + "ImportReport.html");
}

QLabel* StepLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    label->setAccessibleName(text);
    return label;
}

} // namespace

MainWindow::MainWindow(TJobList& jobs, MainWindowHooks hooks, MainWindowWorkers workers, QWidget* parent)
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
    m_taskDialog->SetCloseRule([this] { return TaskDialogMayClose(); });
    m_reporter = std::make_unique<InteractiveReporter>(*m_taskDialog);
    m_grabRun = std::make_unique<TGrabRun>(m_loop, *m_reporter, m_workers.CreateGrab);
    CreateControls();
    ConnectControls();
    SetEditRemoveEnabled(false);
    UpdateButtons();
}

MainWindow::~MainWindow()
{
    StopWorkers();
}

QPushButton* MainWindow::AddButton(const QString& caption, const char* name)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAccessibleName(PlainCaption(caption));
    button->setAutoDefault(false);
    return button;
}

void MainWindow::CreateControls()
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
    m_selectionColors = {m_jobList->palette().color(QPalette::Active, QPalette::Highlight),
                         m_jobList->palette().color(QPalette::Active, QPalette::HighlightedText)};
    m_jobList->verticalHeader()->hide();
    m_jobList->horizontalHeader()->setSectionsClickable(false);
    m_jobList->horizontalHeader()->setHighlightSections(false);
    m_jobList->horizontalHeader()->setStretchLastSection(true);
    int listWidth = 2 * m_jobList->frameWidth() + m_jobList->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < JobListModel::ColumnCount; ++column) {
        m_jobList->setColumnWidth(column, JobListModel::ColumnWidth(column));
        listWidth += JobListModel::ColumnWidth(column);
    }
    m_jobList->setMinimumSize(listWidth,
                              9 * fontMetrics().height() + m_jobList->horizontalHeader()->sizeHint().height());

    auto* jobsLabel = new QLabel(tr("XMLTV EPG &Job(s):"), this);
    jobsLabel->setBuddy(m_jobList);
    m_jobList->setAccessibleName(tr("XMLTV EPG Job(s):"));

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
        *button.button = AddButton(button.caption, button.name);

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
    jobs->addWidget(StepLabel("1)", m_jobList, this), 0, 0);
    jobs->addWidget(jobsLabel, 0, 1);
    jobs->addWidget(m_jobList, 1, 1);
    jobs->addLayout(jobButtons, 1, 2);
    jobs->setColumnStretch(1, 1);

    auto* steps = new QHBoxLayout;
    steps->addWidget(StepLabel("2)", m_channelPairingButton, this));
    steps->addWidget(m_channelPairingButton, 1);
    steps->addSpacing(12);
    steps->addWidget(StepLabel("3)", m_optionsButton, this));
    steps->addWidget(m_optionsButton, 1);
    steps->addSpacing(12);
    steps->addWidget(StepLabel("4)", m_testImportButton, this));
    steps->addWidget(m_testImportButton, 1);
    steps->addSpacing(12);
    steps->addWidget(StepLabel("5)", m_automateButton, this));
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

    QWidget* order[] = {
        m_jobList,          m_addButton,        m_editButton,     m_removeButton,      m_channelPairingButton,
        m_optionsButton,    m_testImportButton, m_automateButton, m_runGrabbersButton, m_viewLogButton,
        m_viewReportButton, m_dataFolderLink,   m_helpButton,     m_aboutButton,       m_exitButton};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void MainWindow::ConnectControls()
{
    connect(m_addButton, &QPushButton::clicked, this, &MainWindow::AddJob);
    connect(m_editButton, &QPushButton::clicked, this, &MainWindow::EditJob);
    connect(m_removeButton, &QPushButton::clicked, this, &MainWindow::RemoveJob);
    connect(m_channelPairingButton, &QPushButton::clicked, this, &MainWindow::ChannelPairing);
    connect(m_testImportButton, &QPushButton::clicked, this, &MainWindow::TestImport);
    connect(m_runGrabbersButton, &QPushButton::clicked, this, &MainWindow::RunGrabbers);
    connect(m_viewLogButton, &QPushButton::clicked, this, &MainWindow::ViewLog);
    connect(m_viewReportButton, &QPushButton::clicked, this, &MainWindow::ViewReport);
    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_optionsButton, &QPushButton::clicked, this, [this] {
        if (m_hooks.ShowOptions)
            m_hooks.ShowOptions(this);
        UpdateButtons();
    });
    connect(m_automateButton, &QPushButton::clicked, this, [this] {
        if (m_hooks.ShowAutomate)
            m_hooks.ShowAutomate(this);
        UpdateButtons();
    });
    connect(m_helpButton, &QPushButton::clicked, this, [this] {
        if (m_hooks.ShowHelpTopic)
            m_hooks.ShowHelpTopic(this, "Main");
    });
    connect(m_aboutButton, &QPushButton::clicked, this, [this] {
        if (m_hooks.ShowAbout)
            m_hooks.ShowAbout(this);
    });
    connect(m_dataFolderLink, &QLabel::linkActivated, this, &MainWindow::OpenDataFolder);
    connect(m_jobList, &QAbstractItemView::clicked, this, &MainWindow::EnableEditRemoveWhenSelected);
    connect(m_jobList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_jobList->hasFocus())
            EnableEditRemoveWhenSelected();
    });
    m_jobList->installEventFilter(this);
    for (QPushButton* button : {m_channelPairingButton, m_testImportButton, m_helpButton, m_automateButton,
                                m_optionsButton, m_runGrabbersButton})
        button->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_jobList)
            EnableEditRemoveWhenSelected();
        else
            SetEditRemoveEnabled(false);
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        m_helpButton->setFocus();
    }
}

void MainWindow::UpdateButtons()
{
    m_channelPairingButton->setEnabled(m_jobs.HasXMLTVJobs());
    m_testImportButton->setEnabled(m_jobs.HasXMLTVJobs());
    m_runGrabbersButton->setEnabled(m_jobs.HasGrabbers());
    m_viewReportButton->setEnabled(QFileInfo::exists(ReportFileName()));
}

int MainWindow::SelectedRow() const
{
    const QModelIndexList rows = m_jobList->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void MainWindow::SetEditRemoveEnabled(bool enabled)
{
    m_editButton->setEnabled(enabled);
    m_removeButton->setEnabled(enabled);
    // A selected row looks selected only while Edit and Remove work on it; otherwise it is drawn as any row.
    QPalette palette = m_jobList->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight,
                         enabled ? m_selectionColors.first : palette.color(group, QPalette::Base));
        palette.setColor(group, QPalette::HighlightedText,
                         enabled ? m_selectionColors.second : palette.color(group, QPalette::Text));
    }
    m_jobList->setPalette(palette);
}

void MainWindow::EnableEditRemoveWhenSelected()
{
    if (SelectedRow() >= 0)
        SetEditRemoveEnabled(true);
}

void MainWindow::SelectRow(int row)
{
    if (row < 0 || row >= m_model->rowCount()) {
        m_jobList->clearSelection();
        return;
    }
    m_jobList->selectRow(row);
    m_jobList->setCurrentIndex(m_model->index(row, 0));
}

void MainWindow::StoreEditedJob(int row, TJob job)
{
    job.Row.XMLTVData = MakeDataRelative(job.Row.XMLTVData);
    job.Row.Grabber = MakeDataRelative(job.Row.Grabber);
    if (row < 0)
        m_model->Append(std::move(job));
    else
        m_model->Replace(row, std::move(job));
}

void MainWindow::AddJob()
{
    TJob job;
    if (m_hooks.EditJob && m_hooks.EditJob(this, job))
        StoreEditedJob(-1, std::move(job));
    m_jobList->setFocus();
    SelectRow(m_model->rowCount() - 1);
    UpdateButtons();
    EnableEditRemoveWhenSelected();
}

void MainWindow::EditJob()
{
    const int row = SelectedRow();
    if (row >= 0) {
        TJob job = m_jobs.Jobs[static_cast<std::size_t>(row)];
        if (m_hooks.EditJob && m_hooks.EditJob(this, job))
            StoreEditedJob(row, std::move(job));
    }
    m_jobList->setFocus();
    UpdateButtons();
    EnableEditRemoveWhenSelected();
}

void MainWindow::RemoveJob()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    if (MessageBox::Question(this, tr("Confirm"), tr("Remove Job. Are you Sure?"),
                             QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        m_jobList->setFocus();
        return;
    }
    m_model->Remove(row);
    if (m_model->rowCount() == 0) {
        m_jobList->clearSelection();
        SetEditRemoveEnabled(false);
        m_addButton->setFocus();
    } else {
        SelectRow(row > 0 ? row - 1 : 0);
    }
    UpdateButtons();
    EnableEditRemoveWhenSelected();
}

void MainWindow::ViewLog()
{
    const QString fileName = QString::fromStdString(Folders().DataFolder + "Orvex.LOG");
    if (QFileInfo::exists(fileName)) {
        if (m_hooks.ShowFile)
            m_hooks.ShowFile(this, fileName);
    } else {
        MessageBox::Information(this, tr("Information"),
                                tr("The LOG file is created in silent modes only!\n\rRead help file to \"Automate.\""));
    }
    UpdateButtons();
}

void MainWindow::ViewReport()
{
    const QString fileName = ReportFileName();
    if (QFileInfo::exists(fileName)) {
        DesktopOpener::Open(this, fileName);
    }
    UpdateButtons();
}

void MainWindow::OpenDataFolder()
{
    const QString folder = QString::fromStdString(Folders().DataFolder);
    DesktopOpener::Open(this, folder);
}

} // namespace orvex::ui
