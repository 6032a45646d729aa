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

#include "platform/UserFolders.h"
#include "ui/Accessible.h"
#include "ui/Dialogs.h"
#include "ui/HelpWindows.h"

namespace orvex::ui {

namespace {

QLineEdit* ReadOnlyField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    return field;
}

// Copy buttons select the whole field, as the user would, and put its text on the clipboard.
void CopyOnClick(QPushButton* button, QLineEdit* field)
{
    QObject::connect(button, &QPushButton::clicked, field, [field] {
        field->selectAll();
        TClipboard::SetText(field->text());
    });
}

void CopyOnClick(QPushButton* button, QPlainTextEdit* field)
{
    QObject::connect(button, &QPushButton::clicked, field, [field] {
        field->selectAll();
        TClipboard::SetText(field->toPlainText());
    });
}

QPlainTextEdit* UnitView(QWidget* parent)
{
    auto* view = new QPlainTextEdit(parent);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view->setMinimumHeight(view->fontMetrics().lineSpacing() * 9 + 12);
    view->setMinimumWidth(view->fontMetrics().horizontalAdvance(QString(80, u'x')) + 24);
    return view;
}

} // namespace

TfrmAutomate::TfrmAutomate(QWidget* parent, const QString& programPath)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      FProgram(programPath.isEmpty() ? QCoreApplication::applicationFilePath() : programPath)
{
    setWindowTitle("Create Windows/Recording Service Task(s)");

    rgTaskType = new QGroupBox("&Task Type", this);
    NameAfterCaption(rgTaskType, rgTaskType->title());
    TaskTypeButtons = new QButtonGroup(this);
    auto* taskTypes = new QGridLayout(rgTaskType);
    const QStringList names{"Grab Then Import", "Import only", "Grab only", "Wake up PC for (Minutes):"};
    for (int i = 0; i < names.size(); ++i) {
        auto* radio = new QRadioButton(names[i], rgTaskType);
        NameAfterCaption(radio, names[i]);
        TaskTypeButtons->addButton(radio, i + 1);
        taskTypes->addWidget(radio, i, 0);
    }
    TaskTypeButtons->button(1)->setChecked(true);
    edtMinutes = new QLineEdit("60", rgTaskType);
    edtMinutes->setAccessibleName("Wake up minutes");
    edtMinutes->setMaximumWidth(70);
    taskTypes->addWidget(edtMinutes, 3, 1, Qt::AlignLeft);
    taskTypes->setColumnStretch(2, 1);

    cbxEndAction = new QComboBox(this);
    cbxEndAction->addItems({"None", "Standby", "Hibernate"});
    auto* endActionLabel = new QLabel("&End Action:", this);
    LabelFor(endActionLabel, cbxEndAction);

    edtProgram = ReadOnlyField(this);
    edtProgram->setAccessibleName("Program");
    btnCopyProgram = NamedButton("&Copy", this);
    btnCopyProgram->setAccessibleName("Copy program");
    edtParameters = ReadOnlyField(this);
    edtParameters->setAccessibleName("Parameters");
    btnCopyParameters = NamedButton("Co&py", this);
    btnCopyParameters->setAccessibleName("Copy parameters");
    edtCommandLine = ReadOnlyField(this);
    btnCopyCommandLine = NamedButton("Copy Command &Line to Clipboard", this);
    CopyOnClick(btnCopyProgram, edtProgram);
    CopyOnClick(btnCopyParameters, edtParameters);
    CopyOnClick(btnCopyCommandLine, edtCommandLine);

    auto* command = new QGridLayout;
    command->addWidget(endActionLabel, 0, 0);
    command->addWidget(cbxEndAction, 0, 1, Qt::AlignLeft);
    command->addWidget(new QLabel("Program:", this), 1, 0);
    command->addWidget(edtProgram, 1, 1);
    command->addWidget(btnCopyProgram, 1, 2);
    command->addWidget(new QLabel("Parameters:", this), 2, 0);
    command->addWidget(edtParameters, 2, 1);
    command->addWidget(btnCopyParameters, 2, 2);
    auto* commandLineLabel = new QLabel("Co&mmand Line:", this);
    LabelFor(commandLineLabel, edtCommandLine);
    command->addWidget(commandLineLabel, 3, 0);
    command->addWidget(edtCommandLine, 3, 1, 1, 2);
    command->addWidget(btnCopyCommandLine, 4, 1, 1, 2, Qt::AlignRight);
    command->setColumnMinimumWidth(1, 420);

    btnOK = NamedButton("&OK", this);
    btnHelp = NamedButton("&Help", this);
    btnHelp->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rgTaskType);
    layout->addLayout(command);
    layout->addWidget(CreateScheduler());
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(TaskTypeButtons, &QButtonGroup::idClicked, this, &TfrmAutomate::Compose);
    connect(cbxEndAction, &QComboBox::currentIndexChanged, this, &TfrmAutomate::Compose);
    connect(edtMinutes, &QLineEdit::textChanged, this, &TfrmAutomate::Compose);
    connect(tmeDailyTime, &QTimeEdit::timeChanged, this, &TfrmAutomate::Compose);
    connect(btnWriteUnits, &QPushButton::clicked, this, &TfrmAutomate::btnWriteUnitsClick);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnHelp, &QPushButton::clicked, this, [] { HelpWindows().ShowHelpTopic(THelpTopic::Automate); });

    Compose();
}

QGroupBox* TfrmAutomate::CreateScheduler()
{
    auto* box = new QGroupBox("Schedule on this computer", this);
    NameAfterCaption(box, box->title());

    tmeDailyTime = new QTimeEdit(QTime(4, 0), box);
    tmeDailyTime->setDisplayFormat("HH:mm");
    auto* timeLabel = new QLabel("Every day at (time of &day):", box);
    LabelFor(timeLabel, tmeDailyTime);

    edtService = UnitView(box);
    edtTimer = UnitView(box);
    edtService->setAccessibleName("systemd user service");
    edtTimer->setAccessibleName("systemd user timer");
    auto* unitTabs = new QTabWidget(box);
    unitTabs->addTab(edtService, "systemd user service");
    unitTabs->addTab(edtTimer, "systemd user timer");
    btnCopyService = NamedButton("Copy ser&vice", box);
    btnCopyTimer = NamedButton("Copy t&imer", box);
    btnWriteUnits = NamedButton("&Write systemd units", box);
    btnWriteUnits->setToolTip("Writes both files into the systemd folder of your user (~/.config/systemd/user/)");
    CopyOnClick(btnCopyService, edtService);
    CopyOnClick(btnCopyTimer, edtTimer);

    edtCrontab = ReadOnlyField(box);
    auto* crontabLabel = new QLabel("C&rontab line:", box);
    LabelFor(crontabLabel, edtCrontab);
    btnCopyCrontab = NamedButton("Cop&y crontab line", box);
    CopyOnClick(btnCopyCrontab, edtCrontab);

    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(timeLabel);
    timeRow->addWidget(tmeDailyTime);
    timeRow->addStretch();

    auto* unitButtons = new QHBoxLayout;
    unitButtons->addWidget(btnCopyService);
    unitButtons->addWidget(btnCopyTimer);
    unitButtons->addStretch();
    unitButtons->addWidget(btnWriteUnits);

    auto* crontab = new QHBoxLayout;
    crontab->addWidget(crontabLabel);
    crontab->addWidget(edtCrontab, 1);
    crontab->addWidget(btnCopyCrontab);

    auto* layout = new QVBoxLayout(box);
    layout->addLayout(timeRow);
    layout->addWidget(unitTabs);
    layout->addLayout(unitButtons);
    layout->addLayout(crontab);
    return box;
}

void TfrmAutomate::Compose()
{
    const auto runMode = static_cast<TRunMode>(TaskTypeButtons->checkedId());
    const auto endAction = static_cast<TEndAction>(cbxEndAction->currentIndex());
    const TTaskParameters parameters = ComposeTaskParameters(runMode, endAction, edtMinutes->text().toStdString());
    const std::string program = FProgram.toStdString();
    edtProgram->setText(FProgram);
    edtParameters->setText(QString::fromStdString(parameters.Parameters));
    edtCommandLine->setText(QString::fromStdString(ComposeCommandLine(program, parameters.Parameters)));

    const TDailyTime time{tmeDailyTime->time().hour(), tmeDailyTime->time().minute()};
    // The scheduled run starts elsewhere than this process, so a relative data folder is made absolute here.
    const QString commonAppData = qEnvironmentVariable("ORVEX_COMMON_APPDATA");
    const std::string dataFolderRoot =
        commonAppData.isEmpty() ? std::string() : QFileInfo(commonAppData).absoluteFilePath().toStdString();
    FUnits = ComposeSystemdUnits(program, runMode, endAction, parameters.Parameters, time, dataFolderRoot);
    const CrontabLine crontab =
        ComposeCrontabLine(program, parameters.Parameters, time, dataFolderRoot, platform::UserRuntimeFolder());
    edtService->setPlainText(QString::fromStdString(FUnits.Service));
    edtTimer->setPlainText(QString::fromStdString(FUnits.Timer));
    edtCrontab->setText(QString::fromStdString(crontab.text));
    const std::string refusal = !FUnits.Error.empty() ? FUnits.Error : crontab.error;
    for (QPushButton* button : {btnCopyService, btnCopyTimer, btnWriteUnits, btnCopyCrontab})
        button->setEnabled(refusal.empty());
    if (!refusal.empty() && refusal != m_shownRefusal)
        TMessageBox::Error(this, "Error", QString::fromStdString(refusal));
    m_shownRefusal = refusal;

    if (parameters.MinutesInvalid) {
        TMessageBox::Error(this, "Error", "Not valid integer for Minutes\r\n" + edtMinutes->text());
        edtMinutes->setFocus();
    }
}

void TfrmAutomate::btnWriteUnitsClick()
{
    const std::string folder = platform::SystemdUserUnitFolder();
    if (folder.empty()) {
        TMessageBox::Error(this, "Error",
                           "The systemd folder of your user is unknown: neither XDG_CONFIG_HOME nor "
                           "HOME is set.");
        return;
    }
    const QString qFolder = QString::fromStdString(folder);
    const QString name = QString::fromStdString(FUnits.Name);
    std::string error;
    TUnitWriteResult result = WriteSystemdUnits(folder, FUnits, false, &error);
    if (result == TUnitWriteResult::Exists) {
        const auto answer = TMessageBox::Question(
            this, "Confirm",
            QString("%1.service or %1.timer already exists in %2.\r\nReplace both files?").arg(name, qFolder),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
        result = WriteSystemdUnits(folder, FUnits, true, &error);
    }
    if (result == TUnitWriteResult::Failed) {
        TMessageBox::Error(this, "Error", "The unit files could not be written:\r\n" + QString::fromStdString(error));
        return;
    }
    TMessageBox::Information(this, "Information",
                             QString("%1.service and %1.timer written to %2.\r\nStart the timer with:\r\n"
                                     "systemctl --user daemon-reload\r\nsystemctl --user enable --now %1.timer")
                                 .arg(name, qFolder));
}

} // namespace orvex::ui
