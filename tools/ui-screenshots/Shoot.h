#pragma once

#include <QString>

class QWidget;

// Runs the event loop for ms milliseconds so that windows lay out, paint and let their timers fire.
void settle(int ms = 200);
// Lets the shown widget settle, then saves it as the PNG fileName and names the file on standard output (on
// standard error when it could not be written). False when it could not be written.
bool save(QWidget& widget, const QString& fileName);
// Save for a widget that is not shown yet: shows it first and hides it afterwards.
bool shoot(QWidget& widget, const QString& fileName);
