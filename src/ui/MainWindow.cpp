#include "ui/MainWindow.h"

#include <QLabel>

#include "core/Program.h"

namespace orvex {

TMainWindow::TMainWindow(TProgram& program, QWidget* parent) : QMainWindow(parent), FProgram(program)
{
    setWindowTitle("Orvex (Auto Import XMLTV)");
    auto* label = new QLabel(QString("%1 job(s) configured").arg(FProgram.Jobs().Jobs.size()), this);
    label->setMargin(12);
    setCentralWidget(label);
    resize(640, 400);
}

TMainWindow::~TMainWindow()
{
    FProgram.SaveSettings();
}

} // namespace orvex
