#pragma once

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
// and the same run as a systemd user service and timer or as a crontab line. Its controls are named (objectName)
// after their members: "taskTypeButtons" (ids 1..4: the run modes GrabThenImport, Import, Grab, WakeUp),
// "minutes", "endAction", "commandLine", "writeUnitsButton" and so on.
class AutomateDialog : public QDialog {
    Q_OBJECT
public:
    // programPath is the orvex executable the scheduler starts; empty means the running program.
    explicit AutomateDialog(QWidget* parent = nullptr, const QString& programPath = {});

private:
    QGroupBox* createScheduler();
    // Recomputes every field; a wake-up run with invalid minutes reports it and uses 60.
    void compose();
    void writeUnits();
    void nameControls();

    QGroupBox* m_taskType = nullptr;
    QButtonGroup* m_taskTypeButtons = nullptr;
    QLineEdit* m_minutes = nullptr;
    QComboBox* m_endAction = nullptr;
    QLineEdit* m_program = nullptr;
    QPushButton* m_copyProgramButton = nullptr;
    QLineEdit* m_parameters = nullptr;
    QPushButton* m_copyParametersButton = nullptr;
    QLineEdit* m_commandLine = nullptr;
    QPushButton* m_copyCommandLineButton = nullptr;
    QTimeEdit* m_dailyTime = nullptr;
    QPlainTextEdit* m_service = nullptr;
    QPushButton* m_copyServiceButton = nullptr;
    QPlainTextEdit* m_timer = nullptr;
    QPushButton* m_copyTimerButton = nullptr;
    QPushButton* m_writeUnitsButton = nullptr;
    QLineEdit* m_crontab = nullptr;
    QPushButton* m_copyCrontabButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_helpButton = nullptr;
    QString m_programPath;
    SystemdUnits m_units;
    std::string m_shownRefusal; // the refusal last shown, so a recompose does not repeat it
};

} // namespace orvex::ui
