#pragma once

// Classes here still expose data members; remove this pair once they are private.
// NOLINTBEGIN(misc-non-private-member-variables-in-classes)

#include <QDialog>

#include "automation/ScheduledTask.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;

namespace orvex::ui {

// The modal task builder: composes the program, parameters and command line of a silent run for a scheduler,
// and the same run as a systemd user service and timer or as a crontab line.
class TfrmAutomate : public QDialog {
    Q_OBJECT
public:
    // programPath is the orvex executable the scheduler starts; empty means the running program.
    explicit TfrmAutomate(QWidget* parent = nullptr, const QString& programPath = {});

    QGroupBox* rgTaskType = nullptr;
    QButtonGroup* TaskTypeButtons = nullptr; // ids 1..4: the run modes GrabThenImport, Import, Grab, WakeUp
    QLineEdit* edtMinutes = nullptr;
    QComboBox* cbxEndAction = nullptr;
    QLineEdit* edtProgram = nullptr;
    QPushButton* btnCopyProgram = nullptr;
    QLineEdit* edtParameters = nullptr;
    QPushButton* btnCopyParameters = nullptr;
    QLineEdit* edtCommandLine = nullptr;
    QPushButton* btnCopyCommandLine = nullptr;
    QTimeEdit* tmeDailyTime = nullptr;
    QPlainTextEdit* edtService = nullptr;
    QPushButton* btnCopyService = nullptr;
    QPlainTextEdit* edtTimer = nullptr;
    QPushButton* btnCopyTimer = nullptr;
    QPushButton* btnWriteUnits = nullptr;
    QLineEdit* edtCrontab = nullptr;
    QPushButton* btnCopyCrontab = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnHelp = nullptr;

private:
    QGroupBox* CreateScheduler();
    // Recomputes every field; a wake-up run with invalid minutes reports it and uses 60.
    void Compose();
    void btnWriteUnitsClick();

    QString FProgram;
    TSystemdUnits FUnits;
};

} // namespace orvex::ui
// NOLINTEND(misc-non-private-member-variables-in-classes)
