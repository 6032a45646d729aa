/*
 * Shows the translated error text in a modal critical box over the active window, and blocks until
 * it is dismissed.
 */
#include "tandrel/ui/QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>

#include "tandrel/ui/SynchronizerMessages.h"

namespace orvex::tandrel {

void QtMessageBox::showError(const std::string& text)
{
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), synchronizerMessageText(text),
                          QMessageBox::Ok);
}

} // namespace orvex::tandrel
