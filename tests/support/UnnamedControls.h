#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

// The window tests of both programs check their windows with the same rule.
namespace orvex::ui::test {

// The controls of window that a screen reader would announce without a name.
inline QStringList unnamedControls(const QWidget& window)
{
    QStringList unnamed;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(child) || qobject_cast<QLineEdit*>(child) ||
                             qobject_cast<QComboBox*>(child) || qobject_cast<QTextEdit*>(child) ||
                             qobject_cast<QPlainTextEdit*>(child) || qobject_cast<QGroupBox*>(child) ||
                             child->inherits("QAbstractSpinBox");
        const QWidget* owner = child->parentWidget();
        if (!control || (owner && (qobject_cast<const QComboBox*>(owner) || owner->inherits("QAbstractSpinBox"))))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(child);
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QString("%1 %2").arg(child->metaObject()->className(), child->objectName());
    }
    return unnamed;
}

} // namespace orvex::ui::test
