#pragma once

#include <QString>

namespace orvex::ui {

// The format editor's name of a piece of information (EditorItemName) and of a place (PlaceName) in the window
// language; empty for an unknown id or place.
QString PieceCaption(int id);
QString PlaceCaption(int place);

} // namespace orvex::ui
