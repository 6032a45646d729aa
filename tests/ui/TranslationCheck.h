#pragma once

#include <QStringList>

class QWidget;

namespace orvex::ui::test {

// The texts a user reads in window and its children (captions of labels, buttons, group boxes, tabs, header
// sections, menu and toolbar actions, tool tips, combo box items, the window title), each without its "&".
QStringList visibleTexts(const QWidget& window);

// The visible texts of window that are English window texts of tsFile, a Qt Linguist file, while the running
// application translates them into something else: texts left untranslated, or never passed through tr().
// Empty when the application shows English.
QStringList untranslatedTexts(const QWidget& window, const QString& tsFile);

// The visible texts of window that neither a finished message of tsFile (as the running application translates it,
// each placeholder standing for any text) nor shownData (names and other data the window shows as they are)
// accounts for: texts that never went through tr(). Empty when the application shows English.
QStringList unaccountedTexts(const QWidget& window, const QString& tsFile, const QStringList& shownData);

// The lines of text (a message box's text, say) that are the English form of a message of tsFile while the running
// application translates that message into something else: a text from below the windows that reached a German
// window in English. A placeholder of a message stands for any text; messages with less than four letters of their
// own are left out, as they fit too much; a message that begins or ends with a blank (a piece the window joins with a
// value) fits a line that holds more before or after it. Empty when the application shows English.
QStringList untranslatedLines(const QString& text, const QString& tsFile);

// Messages of tsFile whose translation is missing or marked unfinished ("context: source" each).
QStringList unfinishedMessages(const QString& tsFile);

} // namespace orvex::ui::test
