/*
 * Turns a few choices (task type, minutes, end action, time of day) into ready-made texts for a
 * scheduler, and can write the systemd units to disk. The inputs are connected to compose, which
 * recomputes all outputs from the current widgets in one pass, so no output can lag behind
 * another. The constructor has to create every control, including those of createScheduler, before
 * it connects them, names them and calls compose for the first time. compose also stores the units
 * in m_units, and writeUnits writes that stored result instead of composing again.
 */
#include "ui/AutomateDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <utility>

#include "platform/UserFolders.h"
#include "ui/Dialogs.h"
#include "ui/DomainMessages.h"
#include "ui/HelpWindows.h"
#include "widgets/Accessible.h"

namespace orvex::ui {

namespace {

// Read-only, not disabled, so that the user can still select the text and copy it by hand.
QLineEdit* readOnlyField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    return field;
}

// Copy buttons select the whole field, as the user would, and put its text on the clipboard.
void copyOnClick(QPushButton* button, QLineEdit* field)
{
    // The field is the context object of the connection. When it is destroyed the connection goes
    // with it, and the captured pointer is never used afterwards.
    QObject::connect(button, &QPushButton::clicked, field, [field] {
        field->selectAll();
        Clipboard::setText(field->text());
    });
}

// Same behaviour for the multi-line unit views, which share no text accessor with QLineEdit.
void copyOnClick(QPushButton* button, QPlainTextEdit* field)
{
    QObject::connect(button, &QPushButton::clicked, field, [field] {
        field->selectAll();
        Clipboard::setText(field->toPlainText());
    });
}

QPlainTextEdit* unitView(QWidget* parent)
{
    auto* view = new QPlainTextEdit(parent);
    view->setReadOnly(true);
    // Without wrapping, each line on screen is one line of the unit file. The minimum size below
    // follows the font: nine lines high and 80 characters wide, plus a margin.
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view->setMinimumHeight(view->fontMetrics().lineSpacing() * 9 + 12);
    view->setMinimumWidth(view->fontMetrics().horizontalAdvance(QString(80, u'x')) + 24);
    return view;
}

} // namespace

AutomateDialog::AutomateDialog(QWidget* parent, const QString& programPath)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_programPath(programPath.isEmpty() ? QCoreApplication::applicationFilePath() : programPath)
{
    setWindowTitle(tr("Create Windows/Recording Service Task(s)"));

    m_taskType = new QGroupBox(tr("&Task Type"), this);
    nameAfterCaption(m_taskType, m_taskType->title());
    m_taskTypeButtons = new QButtonGroup(this);
    auto* taskTypes = new QGridLayout(m_taskType);
    // The order is part of the logic: position plus one becomes the button id, which compose casts
    // to RunMode. A new entry must go where its enum value expects it.
    const QStringList names{tr("Grab Then Import"), tr("Import only"), tr("Grab only"),
                            tr("Wake up PC for (Minutes):")};
    for (int i = 0; i < names.size(); ++i) {
        auto* radio = new QRadioButton(names[i], m_taskType);
        nameAfterCaption(radio, names[i]);
        m_taskTypeButtons->addButton(radio, i + 1);
        taskTypes->addWidget(radio, i, 0);
    }
    // A button must be checked before compose runs, because checkedId() returns -1 for a group
    // without a checked button and that is no run mode.
    m_taskTypeButtons->button(1)->setChecked(true);
    m_minutes = new QLineEdit("60", m_taskType);
    m_minutes->setAccessibleName(tr("Wake up minutes"));
    m_minutes->setMaximumWidth(70);
    // Row 3 is the row of the fourth radio button, so the field sits next to its wake-up caption.
    // Reordering the captions would separate the two.
    taskTypes->addWidget(m_minutes, 3, 1, Qt::AlignLeft);
    taskTypes->setColumnStretch(2, 1);

    m_endAction = new QComboBox(this);
    // compose casts the current index to EndAction, so these entries must keep the order of the
    // enum: 0 is none, 1 standby, 2 hibernate.
    m_endAction->addItems({tr("None"), tr("Standby"), tr("Hibernate")});
    auto* endActionLabel = new QLabel(tr("&End Action:"), this);
    labelFor(endActionLabel, m_endAction);

    m_program = readOnlyField(this);
    m_program->setAccessibleName(tr("Program"));
    m_copyProgramButton = namedButton(tr("&Copy"), this);
    m_copyProgramButton->setAccessibleName(tr("Copy program"));
    m_parameters = readOnlyField(this);
    m_parameters->setAccessibleName(tr("Parameters"));
    m_copyParametersButton = namedButton(tr("Co&py"), this);
    m_copyParametersButton->setAccessibleName(tr("Copy parameters"));
    m_commandLine = readOnlyField(this);
    m_copyCommandLineButton = namedButton(tr("Copy Command &Line to Clipboard"), this);
    copyOnClick(m_copyProgramButton, m_program);
    copyOnClick(m_copyParametersButton, m_parameters);
    copyOnClick(m_copyCommandLineButton, m_commandLine);

    auto* command = new QGridLayout;
    command->addWidget(endActionLabel, 0, 0);
    command->addWidget(m_endAction, 0, 1, Qt::AlignLeft);
    command->addWidget(new QLabel(tr("Program:"), this), 1, 0);
    command->addWidget(m_program, 1, 1);
    command->addWidget(m_copyProgramButton, 1, 2);
    command->addWidget(new QLabel(tr("Parameters:"), this), 2, 0);
    command->addWidget(m_parameters, 2, 1);
    command->addWidget(m_copyParametersButton, 2, 2);
    auto* commandLineLabel = new QLabel(tr("Co&mmand Line:"), this);
    labelFor(commandLineLabel, m_commandLine);
    command->addWidget(commandLineLabel, 3, 0);
    command->addWidget(m_commandLine, 3, 1, 1, 2);
    command->addWidget(m_copyCommandLineButton, 4, 1, 1, 2, Qt::AlignRight);
    command->setColumnMinimumWidth(1, 420);

    m_okButton = namedButton(tr("&OK"), this);
    m_helpButton = namedButton(tr("&Help"), this);
    // Enter in one of the fields opens the help instead of closing the dialog.
    m_helpButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_helpButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_taskType);
    layout->addLayout(command);
    // createScheduler sets m_dailyTime and m_writeUnitsButton, so it has to run before the
    // connections below and before nameControls, which use these pointers.
    layout->addWidget(createScheduler());
    layout->addLayout(buttons);
    // The dialog always takes the size its layout asks for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // idClicked reports clicks by the user only, so the setChecked above does not trigger it. The
    // signals' arguments are dropped, since compose reads all inputs itself.
    connect(m_taskTypeButtons, &QButtonGroup::idClicked, this, &AutomateDialog::compose);
    connect(m_endAction, &QComboBox::currentIndexChanged, this, &AutomateDialog::compose);
    connect(m_minutes, &QLineEdit::textChanged, this, &AutomateDialog::compose);
    connect(m_dailyTime, &QTimeEdit::timeChanged, this, &AutomateDialog::compose);
    connect(m_writeUnitsButton, &QPushButton::clicked, this, &AutomateDialog::writeUnits);
    // OK only closes the dialog. Units reach the disk through the write button alone.
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_helpButton, &QPushButton::clicked, this, [] { helpWindows().showHelpTopic(HelpTopic::Automate); });

    nameControls();
    // Nothing has filled the outputs so far, because the inputs got their initial values before
    // they were connected.
    compose();
}

void AutomateDialog::nameControls()
{
    // The table holds QObject pointers, not widgets, because QButtonGroup is a QObject without
    // being a widget.
    const std::pair<QObject*, const char*> names[] = {
        {m_taskTypeButtons, "taskTypeButtons"},
        {m_minutes, "minutes"},
        {m_endAction, "endAction"},
        {m_program, "program"},
        {m_copyProgramButton, "copyProgramButton"},
        {m_parameters, "parameters"},
        {m_copyParametersButton, "copyParametersButton"},
        {m_commandLine, "commandLine"},
        {m_copyCommandLineButton, "copyCommandLineButton"},
        {m_dailyTime, "dailyTime"},
        {m_service, "service"},
        {m_copyServiceButton, "copyServiceButton"},
        {m_timer, "timer"},
        {m_copyTimerButton, "copyTimerButton"},
        {m_writeUnitsButton, "writeUnitsButton"},
        {m_crontab, "crontab"},
        {m_copyCrontabButton, "copyCrontabButton"},
        {m_okButton, "okButton"},
        {m_helpButton, "helpButton"},
    };
    for (const auto& [control, name] : names)
        control->setObjectName(name);
}

// Creates the schedule group with its members and copy buttons and returns it for the caller to
// place. The time field and the write button are connected in the constructor.
QGroupBox* AutomateDialog::createScheduler()
{
    auto* box = new QGroupBox(tr("Schedule on this computer"), this);
    nameAfterCaption(box, box->title());

    m_dailyTime = new QTimeEdit(QTime(4, 0), box);
    // Seconds are not shown because the schedule uses only hour and minute, see compose.
    m_dailyTime->setDisplayFormat("HH:mm");
    auto* timeLabel = new QLabel(tr("Every day at (time of &day):"), box);
    labelFor(timeLabel, m_dailyTime);

    m_service = unitView(box);
    m_timer = unitView(box);
    // The views have no label of their own, so they carry the tab titles as accessible names.
    m_service->setAccessibleName(tr("systemd user service"));
    m_timer->setAccessibleName(tr("systemd user timer"));
    auto* unitTabs = new QTabWidget(box);
    unitTabs->addTab(m_service, tr("systemd user service"));
    unitTabs->addTab(m_timer, tr("systemd user timer"));
    m_copyServiceButton = namedButton(tr("Copy ser&vice"), box);
    m_copyTimerButton = namedButton(tr("Copy t&imer"), box);
    m_writeUnitsButton = namedButton(tr("&Write systemd units"), box);
    m_writeUnitsButton->setToolTip(
        tr("Writes both files into the systemd folder of your user (~/.config/systemd/user/)"));
    copyOnClick(m_copyServiceButton, m_service);
    copyOnClick(m_copyTimerButton, m_timer);

    m_crontab = readOnlyField(box);
    auto* crontabLabel = new QLabel(tr("C&rontab line:"), box);
    labelFor(crontabLabel, m_crontab);
    m_copyCrontabButton = namedButton(tr("Cop&y crontab line"), box);
    copyOnClick(m_copyCrontabButton, m_crontab);

    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(timeLabel);
    timeRow->addWidget(m_dailyTime);
    timeRow->addStretch();

    auto* unitButtons = new QHBoxLayout;
    unitButtons->addWidget(m_copyServiceButton);
    unitButtons->addWidget(m_copyTimerButton);
    unitButtons->addStretch();
    unitButtons->addWidget(m_writeUnitsButton);

    auto* crontab = new QHBoxLayout;
    crontab->addWidget(crontabLabel);
    crontab->addWidget(m_crontab, 1);
    crontab->addWidget(m_copyCrontabButton);

    auto* layout = new QVBoxLayout(box);
    layout->addLayout(timeRow);
    layout->addWidget(unitTabs);
    layout->addLayout(unitButtons);
    layout->addLayout(crontab);
    return box;
}

// Reads all inputs, fills all outputs and only then reports problems, so the fields are already up
// to date while a message is open.
void AutomateDialog::compose()
{
    const auto runMode = static_cast<RunMode>(m_taskTypeButtons->checkedId());
    const auto endAction = static_cast<EndAction>(m_endAction->currentIndex());
    const TaskParameters parameters = composeTaskParameters(runMode, endAction, m_minutes->text().toStdString());
    const std::string program = m_programPath.toStdString();
    m_program->setText(m_programPath);
    m_parameters->setText(QString::fromStdString(parameters.parameters));
    m_commandLine->setText(QString::fromStdString(composeCommandLine(program, parameters.parameters)));

    const DailyTime time{m_dailyTime->time().hour(), m_dailyTime->time().minute()};
    // The scheduled run starts elsewhere than this process, so a relative data folder is made absolute here.
    const QString commonAppData = qEnvironmentVariable("ORVEX_COMMON_APPDATA");
    // An unset or empty variable gives an empty root. Otherwise the path is resolved against the
    // current directory: "data" becomes "/home/user/data" when the program runs in /home/user, and
    // an absolute path keeps its place.
    const std::string dataFolderRoot =
        commonAppData.isEmpty() ? std::string() : QFileInfo(commonAppData).absoluteFilePath().toStdString();
    // Kept in a member so that writeUnits writes the same texts that the two views show.
    m_units = composeSystemdUnits(program, runMode, endAction, parameters.parameters, time, dataFolderRoot);
    const CrontabLine crontab =
        composeCrontabLine(program, parameters.parameters, time, dataFolderRoot, platform::userRuntimeFolder());
    m_service->setPlainText(QString::fromStdString(m_units.service));
    m_timer->setPlainText(QString::fromStdString(m_units.timer));
    m_crontab->setText(QString::fromStdString(crontab.text));
    // One refusal, the units' error first and the crontab's second, disables all four schedule
    // buttons. Copying the program, parameters and command line stays possible.
    const std::string refusal = !m_units.error.empty() ? m_units.error : crontab.error;
    for (QPushButton* button : {m_copyServiceButton, m_copyTimerButton, m_writeUnitsButton, m_copyCrontabButton})
        button->setEnabled(refusal.empty());
    // Compares with the last message, since compose runs at every keystroke in the minutes field.
    // A successful pass stores an empty string below, so the sequence refused, refused, fine,
    // refused shows the box twice: at the first and the last step.
    if (!refusal.empty() && refusal != m_shownRefusal)
        MessageBox::error(this, tr("Error"), domainMessageText(refusal));
    m_shownRefusal = refusal;

    // There is no memory here as there is for refusals: each recompose that finds the minutes
    // invalid reports them again and puts the focus back into the field.
    if (parameters.minutesInvalid) {
        MessageBox::error(this, tr("Error"), tr("Not valid integer for Minutes\r\n") + m_minutes->text());
        m_minutes->setFocus();
    }
}

// Writes in two steps: the first attempt does not replace anything, and only after the user agrees
// does a second one overwrite. The button is disabled while compose has a refusal, so m_units
// holds composed units here.
void AutomateDialog::writeUnits()
{
    const std::string folder = platform::systemdUserUnitFolder();
    if (folder.empty()) {
        MessageBox::error(this, tr("Error"),
                          tr("The systemd folder of your user is unknown: neither XDG_CONFIG_HOME nor "
                             "HOME is set."));
        return;
    }
    const QString qFolder = QString::fromStdString(folder);
    const QString name = QString::fromStdString(m_units.name);
    std::string error;
    UnitWriteResult result = writeSystemdUnits(folder, m_units, false, &error);
    if (result == UnitWriteResult::Exists) {
        // No is the default button, so a hasty Enter keeps the existing files. Passing both values
        // to one arg() call replaces all markers in a single pass, so a "%1" inside the folder
        // name stays as it is.
        const auto answer = MessageBox::question(
            this, tr("Confirm"),
            tr("%1.service or %1.timer already exists in %2.\r\nReplace both files?").arg(name, qFolder),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
        // The result goes into the same variable so that the failure check below covers both
        // attempts.
        result = writeSystemdUnits(folder, m_units, true, &error);
    }
    if (result == UnitWriteResult::Failed) {
        MessageBox::error(this, tr("Error"),
                          tr("The unit files could not be written:\r\n") + QString::fromStdString(error));
        return;
    }
    // The timer is written but not started, hence the commands: systemd has to reread its unit
    // files before it can enable a new timer.
    MessageBox::information(this, tr("Information"),
                            tr("%1.service and %1.timer written to %2.\r\nStart the timer with:\r\n"
                               "systemctl --user daemon-reload\r\nsystemctl --user enable --now %1.timer")
                                .arg(name, qFolder));
}

} // namespace orvex::ui
