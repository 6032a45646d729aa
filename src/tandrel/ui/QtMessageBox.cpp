#include "tandrel/ui/QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace orvex::tandrel {

void QtMessageBox::showError(const std::string& text)
{
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), QString::fromStdString(text),
                          QMessageBox::Ok);
}

} // namespace orvex::tandrel
