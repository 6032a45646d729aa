/*
 * Grabs widgets into image files: shoot shows and hides a widget around save, which first runs
 * settle so that pending layout and paint events are handled.
 */
#include "Shoot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <iostream>

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    // Keeps going when no event is pending, since a timer may still fire within the time.
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool save(QWidget& widget, const QString& fileName)
{
    settle();
    if (!widget.grab().save(fileName)) {
        std::cerr << "cannot write " << fileName.toStdString() << '\n';
        return false;
    }
    std::cout << fileName.toStdString() << '\n';
    return true;
}

bool shoot(QWidget& widget, const QString& fileName)
{
    widget.show();
    const bool saved = save(widget, fileName);
    widget.hide();
    return saved;
}
