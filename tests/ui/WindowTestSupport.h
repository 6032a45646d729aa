#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

#include "core/Folders.h"
#include "support/TempDir.h"
#include "ui/Dialogs.h"

namespace orvex::ui::test {

// A data folder of its own for every window test, with the recorded dialogs forgotten.
class WindowFixture {
public:
    WindowFixture() : m_oldFolders(Folders())
    {
        Folders() = TFolders::FromCommonAppData(Dir.Path());
        MessageBox::ClearShown();
        FileDialog::ClearShown();
        Clipboard::Clear();
        DesktopOpener::ClearOpened();
        DesktopOpener::SetScriptedResult(true);
    }
    ~WindowFixture()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Folders() = m_oldFolders;
    }

    orvex::test::TTempDir Dir;

private:
    TFolders m_oldFolders;
};

// The controls of window that a screen reader would announce without a name.
inline QStringList UnnamedControls(const QWidget& window)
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
