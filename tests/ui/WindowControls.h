#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>

namespace orvex::ui::test {

// The child of window with the object name name; a test failure, and nullptr, when there is none.
template <class T> T* control(const QObject& window, const char* name)
{
    T* control = window.findChild<T*>(QLatin1String(name));
    if (!control)
        ADD_FAILURE() << "no control " << name << " in " << window.metaObject()->className();
    return control;
}

// A window text as the running program shows it: the German text on a German desktop, the English source
// otherwise. context is the class that says the text (tr() in orvex::ui::PairingWindow gives
// "orvex::ui::PairingWindow"); n fills "%n".
inline QString tr(const char* context, const char* source, int n = -1)
{
    return QCoreApplication::translate(context, source, nullptr, n);
}

} // namespace orvex::ui::test

// gtest shows a QString that differs as its text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
