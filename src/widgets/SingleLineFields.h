#pragma once

class QWidget;

namespace orvex::ui {

// Makes every line-edit field under root take exactly one line: a line break typed, pasted or set in it (CR LF,
// CR, LF or a Unicode line or paragraph separator) becomes one blank, everything else, blanks included, stays as
// given. Fields that check their text already (a validator, a spin box) are left as they are.
void makeFieldsSingleLine(QWidget* root);

} // namespace orvex::ui
