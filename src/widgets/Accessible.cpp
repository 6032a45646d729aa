/*
 * Derives what a screen reader says from the captions shown on screen. Every caption goes through
 * plainCaption first, so access-key marks are not read out. The label helpers also drop one final
 * colon, and the two factories name a control as they create it.
 */
#include "widgets/Accessible.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace orvex::ui {

QString plainCaption(const QString& caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // An "&" at the very end has no character to mark and is kept. "&Save && Quit" gives "Save
        // & Quit".
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        plain += caption[i];
    }
    return plain.trimmed();
}

void nameAfterCaption(QWidget* control, const QString& caption)
{
    control->setAccessibleName(plainCaption(caption));
}

void labelFor(QLabel* label, QWidget* control)
{
    label->setBuddy(control);
    QString name = plainCaption(label->text());
    // plainCaption has trimmed already, so the colon is found in "&Name: " too, which ends as
    // "Name".
    if (name.endsWith(u':'))
        name.chop(1);
    control->setAccessibleName(name.trimmed());
}

void exposeValue(QLabel* label, const QString& caption)
{
    // Without a name of its own a label is announced by the text it shows.
    label->setAccessibleName({});
    QString description = plainCaption(caption);
    if (description.endsWith(u':'))
        description.chop(1);
    label->setAccessibleDescription(description.trimmed());
}

QPushButton* namedButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setAutoDefault(false);
    nameAfterCaption(button, caption);
    return button;
}

QCheckBox* namedCheckBox(const QString& caption, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    nameAfterCaption(box, caption);
    return box;
}

} // namespace orvex::ui
