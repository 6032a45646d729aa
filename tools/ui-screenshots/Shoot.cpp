/*
 * Shows a widget, keeps the event loop running until it is laid out and painted, then grabs it
 * into an image file.
 */
#include "Shoot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <iostream>

void Settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    // Each pass handles events for about 20 ms at most, so the deadline is checked often.
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool Save(QWidget& widget, const QString& fileName)
{
    Settle();
    if (!widget.grab().save(fileName)) {
        std::cerr << "cannot write " << fileName.toStdString() << '\n';
        return false;
    }
    std::cout << fileName.toStdString() << '\n';
    return true;
}

bool Shoot(QWidget& widget, const QString& fileName)
{
    widget.show();
    const bool saved = Save(widget, fileName);
    widget.hide();
    return saved;
}
