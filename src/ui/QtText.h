#pragma once

#include <QString>

#include <string>

namespace orvex::ui {

// The domain's UTF-8 texts as Qt's strings, and back.
inline QString qText(const std::string& text)
{
    return QString::fromStdString(text);
}

inline std::string stdText(const QString& text)
{
    return text.toStdString();
}

} // namespace orvex::ui
