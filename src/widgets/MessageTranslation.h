#pragma once

#include <QString>

#include <span>

namespace orvex::widgets {

// A message that a Qt-free layer wrote in English (for the LOG and the command line) in the window language.
// sources are the English forms the window knows, marked for translation in context, their varying parts written
// %1, %2...; each line of text is matched against them in order, and the parts that fill a placeholder are shown the
// same way in turn (so "ERROR: %1" and "Cancelled by user" make "ERROR: Cancelled by user" German). A line that
// matches none is shown as it comes; the line breaks stay as they are.
QString translatedMessage(const char* context, std::span<const char* const> sources, const QString& text);

} // namespace orvex::widgets
