#pragma once

#include <QAccessible>
#include <QLabel>
#include <QStringList>
#include <QTextDocument>
#include <QWidget>

namespace orvex::test {

// The labels of window whose accessible name is not the text they show: a screen reader would never read what
// they show (a value hidden behind its caption). Captions may differ by an access key "&" or a final ":".
inline QStringList labelsHidingTheirText(const QWidget& window)
{
    const auto plain = [](QString text) {
        text.remove(u'&');
        text = text.trimmed();
        if (text.endsWith(u':'))
            text.chop(1);
        return text.trimmed();
    };
    QStringList hiding;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        QString shown = label->text();
        if (label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(shown))) {
            QTextDocument document;
            document.setHtml(shown);
            shown = document.toPlainText();
        }
        if (plain(shown).isEmpty())
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label));
        const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
        if (plain(name) != plain(shown))
            hiding << QString("\"%1\" named \"%2\"").arg(shown, name);
    }
    return hiding;
}

} // namespace orvex::test
