/*
 * Compares the texts a window shows with the messages of a Qt Linguist file, to find captions that
 * escaped translation. readMessages parses the file, and visibleTexts gathers the captions,
 * brought to one plain form by add. The checks ask the running application for its translation of
 * each message they consider, and so depend on the translators installed at that moment. Two of
 * them look for known English texts, one looks for texts that nothing explains, and the last
 * judges the file alone.
 */
#include "TranslationCheck.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTextDocument>
#include <QWidget>
#include <QXmlStreamReader>

#include "widgets/Accessible.h"

#include <algorithm>

namespace orvex::ui::test {

namespace {

struct Message {
    QString context;
    QString source;
    bool finished = false;
    bool numerus = false;
};

// Relies on the element order of the format: a context's name comes before its messages, and a
// source before its translation. A message is stored when its translation element is read, so one
// without that element is left out. A file that cannot be opened gives an empty list.
QList<Message> readMessages(const QString& tsFile)
{
    QList<Message> messages;
    QFile file(tsFile);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            current = Message{context, {}, false, xml.attributes().value("numerus") == u"yes"};
        } else if (xml.name() == u"source") {
            current.source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == u"translation") {
            const QString type = xml.attributes().value("type").toString();
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // Any type attribute, such as "unfinished", counts as not finished, and so does an
            // empty text. Plural forms are child elements, whose texts are read here as one
            // string.
            current.finished = type.isEmpty() && !text.isEmpty();
            messages << current;
        }
    }
    return messages;
}

// Rich text is reduced to what the reader sees, so markup does not get in the way of a comparison.
// Texts that are blank after trimming are dropped.
void add(QStringList& texts, const QString& text)
{
    QString plain = Qt::mightBeRichText(text) ? [&] {
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText();
    }()
                                              : text;
    plain = plainCaption(plain).trimmed();
    if (!plain.isEmpty())
        texts << plain;
}

// Descends into submenus; a submenu's own title is the text of the action that opens it. A hidden
// action is skipped together with its submenu.
void addActions(QStringList& texts, const QList<QAction*>& actions)
{
    for (QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        add(texts, action->text());
        if (action->menu())
            addActions(texts, action->menu()->actions());
    }
}

} // namespace

QStringList visibleTexts(const QWidget& window)
{
    QStringList texts;
    add(texts, window.windowTitle());
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // findChildren leaves out the window itself, whose own tool tip and actions count too.
    widgets.prepend(const_cast<QWidget*>(&window));
    for (QWidget* widget : widgets) {
        // isVisibleTo asks whether the widget would show if the window did, so the window need not
        // be on screen. Pages behind the current tab are skipped, though their tab captions are
        // still read below.
        if (widget != &window && !widget->isVisibleTo(&window))
            continue;
        add(texts, widget->toolTip());
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            add(texts, label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            add(texts, button->text());
        } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            add(texts, box->title());
        } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            // The combo box condition leaves out editable boxes, whose entries are not collected.
            for (int i = 0; i < tabs->count(); ++i)
                add(texts, tabs->tabText(i));
        } else if (auto* combo = qobject_cast<QComboBox*>(widget); combo && !combo->isEditable()) {
            for (int i = 0; i < combo->count(); ++i)
                add(texts, combo->itemText(i));
        } else if (auto* header = qobject_cast<QHeaderView*>(widget); header && header->model()) {
            for (int i = 0; i < header->count(); ++i)
                if (!header->isSectionHidden(i))
                    add(texts, header->model()->headerData(i, header->orientation()).toString());
        } else if (auto* menuBar = qobject_cast<QMenuBar*>(widget)) {
            addActions(texts, menuBar->actions());
        }
        // Stands outside the chain above because a widget of any kind can carry a context menu
        // made of its actions.
        if (widget->contextMenuPolicy() == Qt::ActionsContextMenu)
            addActions(texts, widget->actions());
    }
    texts.removeDuplicates();
    return texts;
}

QStringList untranslatedTexts(const QWidget& window, const QString& tsFile)
{
    QStringList untranslated;
    const QList<Message> messages = readMessages(tsFile);
    QSet<QString> english;
    bool translating = false;
    for (const Message& message : messages) {
        const QByteArray context = message.context.toUtf8();
        const QByteArray source = message.source.toUtf8();
        const QString shown = QCoreApplication::translate(context.constData(), source.constData());
        // One message that reads differently is enough to show that a translation is active.
        if (shown != message.source)
            translating = true;
        // A text that reads the same in both languages ("OK", "DVBViewer") proves nothing either way.
        if (shown != message.source || !message.finished)
            english.insert(plainCaption(message.source).trimmed());
    }
    // Unfinished messages enter the set even when the application shows English, so without this
    // return their correct English captions would be reported.
    if (!translating)
        return untranslated;
    for (const QString& text : visibleTexts(window))
        if (english.contains(text))
            untranslated << text;
    return untranslated;
}

QStringList unaccountedTexts(const QWidget& window, const QString& tsFile, const QStringList& shownData)
{
    QStringList unaccounted;
    QSet<QString> exact(shownData.begin(), shownData.end());
    QList<QRegularExpression> patterns;
    bool translating = false;
    static const QRegularExpression kPlaceholder(QStringLiteral("%(n|L?\\d+)"));
    for (const Message& message : readMessages(tsFile)) {
        // An unfinished message explains nothing, so its text is reported unless shownData or
        // another message accounts for it.
        if (!message.finished)
            continue;
        const QByteArray context = message.context.toUtf8();
        const QByteArray source = message.source.toUtf8();
        // For plural messages 1 and 2 fetch the singular and a plural form; -1 tells translate
        // that there is no number.
        for (const int n : message.numerus ? QList<int>{1, 2} : QList<int>{-1}) {
            const QString shown =
                plainCaption(QCoreApplication::translate(context.constData(), source.constData(), nullptr, n));
            translating = translating || shown != plainCaption(message.source);
            if (!shown.contains(kPlaceholder)) {
                exact.insert(shown.trimmed());
                continue;
            }
            // Turns the fixed pieces into literal text and each placeholder into ".*". For "ERROR:
            // %1" the placeholder spans positions 7 to 9, so the escaped "ERROR: " is followed by
            // ".*" and the rest is empty; "ERROR: Cancelled by user" then matches. The pattern is
            // anchored, so the whole text must fit, and the dot also covers line breaks inside a
            // value.
            QString pattern;
            qsizetype from = 0;
            for (auto match = kPlaceholder.globalMatch(shown); match.hasNext();) {
                const QRegularExpressionMatch found = match.next();
                pattern += QRegularExpression::escape(shown.mid(from, found.capturedStart() - from)) + ".*";
                from = found.capturedEnd();
            }
            pattern += QRegularExpression::escape(shown.mid(from));
            patterns << QRegularExpression(QRegularExpression::anchoredPattern(pattern.trimmed()),
                                           QRegularExpression::DotMatchesEverythingOption);
        }
    }
    if (!translating)
        return unaccounted;
    for (const QString& text : visibleTexts(window)) {
        const bool known = exact.contains(text) || std::any_of(patterns.begin(), patterns.end(),
                                                               [&](const auto& p) { return p.match(text).hasMatch(); });
        if (!known)
            unaccounted << text;
    }
    return unaccounted;
}

QStringList untranslatedLines(const QString& text, const QString& tsFile)
{
    static const QRegularExpression kPlaceholder(QStringLiteral("%(n|L?\\d+)"));
    static const QRegularExpression kLetter(QStringLiteral("\\p{L}"));
    QList<QRegularExpression> english;
    for (const Message& message : readMessages(tsFile)) {
        const QByteArray context = message.context.toUtf8();
        const QByteArray source = message.source.toUtf8();
        // Skips texts that read the same when translated. When the application shows English, no
        // pattern is left and the result is empty.
        if (QCoreApplication::translate(context.constData(), source.constData()) == message.source)
            continue;
        // Placeholders go first, as the letters in "%n" and "%L1" would count. "%1 MB" keeps two
        // letters and is skipped, or it would fit any size; "ERROR: %1" keeps five and stays. This
        // also guarantees a non-empty source for back() and front() below.
        if (QString(message.source).remove(kPlaceholder).count(kLetter) < 4)
            continue;
        QString pattern;
        qsizetype from = 0;
        for (auto match = kPlaceholder.globalMatch(message.source); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            // Here a placeholder must stand for at least one character, unlike the ".*" in
            // unaccountedTexts.
            pattern += QRegularExpression::escape(message.source.mid(from, found.capturedStart() - from)) + ".+";
            from = found.capturedEnd();
        }
        pattern += QRegularExpression::escape(message.source.mid(from));
        // A piece that the window joins with a value ("File " + name) may be followed or led by anything.
        if (message.source.back().isSpace())
            pattern = pattern.trimmed() + ".*";
        if (message.source.front().isSpace())
            pattern = ".*" + pattern.trimmed();
        english << QRegularExpression(QRegularExpression::anchoredPattern(pattern.trimmed()));
    }
    QStringList untranslated;
    // A run of "\r" and "\n" counts as one break, so the "\r\n" between the parts of a message box
    // text yields separate lines, each matched on its own.
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
        const QString trimmed = line.trimmed();
        if (std::any_of(english.begin(), english.end(), [&](const auto& p) { return p.match(trimmed).hasMatch(); }))
            untranslated << trimmed;
    }
    return untranslated;
}

QStringList unfinishedMessages(const QString& tsFile)
{
    QStringList unfinished;
    const QList<Message> messages = readMessages(tsFile);
    // An empty list would otherwise look like a complete translation, so a file that could not be
    // opened is reported as an entry of its own.
    if (messages.isEmpty())
        unfinished << tsFile + ": no message";
    for (const Message& message : messages)
        if (!message.finished)
            unfinished << message.context + ": " + message.source;
    return unfinished;
}

} // namespace orvex::ui::test
