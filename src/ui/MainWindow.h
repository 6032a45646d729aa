#pragma once

#include <QMainWindow>

namespace orvex {

class TProgram;

// The interactive main window: it owns the job list for the session and saves jobs and globals when it closes.
class TMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainWindow(TProgram& program, QWidget* parent = nullptr);
    ~TMainWindow() override;

private:
    TProgram& FProgram;
};

} // namespace orvex
