#pragma once

#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

namespace orvex::ui {

// A caption as a screen reader should say it: the "&" of access keys removed ("&&" stays one "&").
QString plainCaption(const QString& caption);
// Gives a control the accessible name of its caption (buttons, check boxes, group boxes).
void nameAfterCaption(QWidget* control, const QString& caption);
// Makes label the buddy of control (its access key focuses control) and names control after the label.
void labelFor(QLabel* label, QWidget* control);
// Makes label one that shows a value: a screen reader announces the value it shows as its name (so the name
// follows every new text) and the caption as its description.
void exposeValue(QLabel* label, const QString& caption);
// A push button named after its caption; focus alone never makes it the dialog's default button.
QPushButton* namedButton(const QString& caption, QWidget* parent);
// A check box named after its caption.
QCheckBox* namedCheckBox(const QString& caption, QWidget* parent);

} // namespace orvex::ui
