#pragma once

#include <QCoreApplication>
#include <QString>

#include <ostream>

namespace orvex::test {

// A window text as the running application shows it: the German text on a German desktop, else the English
// source. Tests compare texts that are part of a behaviour (a message, a title) through it.
inline QString Translated(const char* context, const char* source)
{
    return QCoreApplication::translate(context, source);
}

} // namespace orvex::test

// gtest shows a QString that differs as its text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
