#pragma once

#include <QString>

namespace orvex::ui {

// The format editor's name of a piece of information (EditorItemName) and of a place (PlaceName) in the window
// language; empty for an unknown id or place.
QString pieceCaption(int id);
QString placeCaption(int place);

} // namespace orvex::ui
