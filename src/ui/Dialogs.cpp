/*
 * Puts message boxes, file dialogs, the clipboard and the opening of files or web pages behind
 * wrappers that can be given their results in advance, so that calling code can run without a user
 * or a desktop. Boxes and file dialogs ask their script first and fall back to the real Qt dialog,
 * and record what was shown with its answer either way. The clipboard and the opener keep their
 * state in static members, which last until they are changed or cleared.
 */
#include "ui/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

namespace orvex::ui {

// No value means the desktop is really asked; true or false is returned in its place.
std::optional<bool> DesktopOpener::m_scriptedResult;
std::vector<QString> DesktopOpener::m_opened;

namespace {

QMessageBox::Icon qtIcon(MessageBox::Icon icon)
{
    switch (icon) {
    case MessageBox::Icon::Information: return QMessageBox::Information;
    case MessageBox::Icon::Warning: return QMessageBox::Warning;
    case MessageBox::Icon::Error: return QMessageBox::Critical;
    case MessageBox::Icon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The answer of a box that is closed without a button.
MessageBox::Button escapeButton(MessageBox::Buttons buttons)
{
    // The order is the preference: Yes, No and Cancel give Cancel, Yes and No give No, and Yes
    // alone gives NoButton.
    for (MessageBox::Button button : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok, QMessageBox::Close})
        if (buttons.testFlag(button))
            return button;
    return QMessageBox::NoButton;
}

} // namespace

MessageBox::Button MessageBox::information(QWidget* parent, const QString& title, const QString& text, Buttons buttons,
                                           Button defaultButton)
{
    return show(Icon::Information, parent, title, text, buttons, defaultButton);
}

MessageBox::Button MessageBox::warning(QWidget* parent, const QString& title, const QString& text, Buttons buttons,
                                       Button defaultButton)
{
    return show(Icon::Warning, parent, title, text, buttons, defaultButton);
}

MessageBox::Button MessageBox::error(QWidget* parent, const QString& title, const QString& text, Buttons buttons,
                                     Button defaultButton)
{
    return show(Icon::Error, parent, title, text, buttons, defaultButton);
}

MessageBox::Button MessageBox::question(QWidget* parent, const QString& title, const QString& text, Buttons buttons,
                                        Button defaultButton)
{
    return show(Icon::Question, parent, title, text, buttons, defaultButton);
}

// Takes the answer from the script, then from the automatic answer, and only then from a real box.
// A scripted answer is returned as it is, without a check that the box offers that button.
MessageBox::Button MessageBox::show(Icon icon, QWidget* parent, const QString& title, const QString& text,
                                    Buttons buttons, Button defaultButton)
{
    Shown shown{icon, title, text, buttons, defaultButton, QMessageBox::NoButton};
    if (const std::optional<Button> next = m_script.takeNext()) {
        shown.answer = *next;
    } else if (m_autoAnswer) {
        // An automatic answer of NoButton means that the box's own choice counts: the default
        // button, else Ok, else the escape answer. Without a default, Ok and Cancel give Ok, while
        // Yes and No give No.
        shown.answer = *m_autoAnswer != QMessageBox::NoButton ? *m_autoAnswer
                       : defaultButton != QMessageBox::NoButton
                           ? defaultButton
                           : (buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : escapeButton(buttons));
    } else {
        QMessageBox box(qtIcon(icon), title, text, buttons, parent);
        box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        if (defaultButton != QMessageBox::NoButton)
            box.setDefaultButton(defaultButton);
        const Button escape = escapeButton(buttons);
        if (escape != QMessageBox::NoButton)
            box.setEscapeButton(escape);
        const int result = box.exec();
        // There is no clicked button when the box ends without one, so the result of exec is used.
        // If that is NoButton as well, the escape answer stands, and the caller sees NoButton only
        // when the box has none of the buttons escapeButton looks for.
        shown.answer = box.clickedButton() ? box.standardButton(box.clickedButton()) : static_cast<Button>(result);
        if (shown.answer == QMessageBox::NoButton)
            shown.answer = escape;
    }
    m_script.record(shown);
    return shown.answer;
}

QString FileDialog::getOpenFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter)
{
    return answer(Kind::Open, parent, title, folder, filter);
}

QString FileDialog::getSaveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter)
{
    return answer(Kind::Save, parent, title, folder, filter);
}

QString FileDialog::getExistingDirectory(QWidget* parent, const QString& title, const QString& folder)
{
    return answer(Kind::Folder, parent, title, folder, {});
}

QString FileDialog::answer(Kind kind, QWidget* parent, const QString& title, const QString& folder,
                           const QString& filter)
{
    Shown shown{kind, title, folder, filter, {}};
    // Whether an answer is scripted depends on the optional, not on its text, so a script can also
    // play a cancelled dialog, for which Qt returns an empty string.
    if (std::optional<QString> next = m_script.takeNext()) {
        shown.answer = std::move(*next);
    } else {
        switch (kind) {
        case Kind::Open: shown.answer = QFileDialog::getOpenFileName(parent, title, folder, filter); break;
        case Kind::Save: shown.answer = QFileDialog::getSaveFileName(parent, title, folder, filter); break;
        case Kind::Folder: shown.answer = QFileDialog::getExistingDirectory(parent, title, folder); break;
        }
    }
    m_script.record(shown);
    return shown.answer;
}

bool Clipboard::m_private = false;
std::optional<QString> Clipboard::m_nextText;
QString Clipboard::m_lastSetText;

void Clipboard::setText(const QString& text)
{
    // Remembered in both modes, so lastSetText works whether or not the system clipboard is
    // written.
    m_lastSetText = text;
    if (!m_private)
        QApplication::clipboard()->setText(text);
}

QString Clipboard::text()
{
    // A prepared text wins over both sources and is used up by one call. In private mode, after
    // setNextText("a") and setText("b"), the first call returns "a" and the second "b".
    if (m_nextText) {
        QString text = *m_nextText;
        m_nextText.reset();
        return text;
    }
    return m_private ? m_lastSetText : QApplication::clipboard()->text();
}

void Clipboard::setPrivateMode(bool on)
{
    m_private = on;
}

void Clipboard::setNextText(const QString& text)
{
    m_nextText = text;
}

QString Clipboard::lastSetText()
{
    return m_lastSetText;
}

// Leaves the private mode and the system clipboard as they are.
void Clipboard::clear()
{
    m_nextText.reset();
    m_lastSetText.clear();
}

bool DesktopOpener::open(QWidget* parent, const QString& target)
{
    bool opened = false;
    if (m_scriptedResult) {
        m_opened.push_back(target);
        opened = *m_scriptedResult;
    } else {
        // Only the two web prefixes, in upper or lower case, are parsed as a URL. Anything else is
        // taken as a local path, so the drive letter in C:/x.txt is not mistaken for a scheme.
        const bool web =
            target.startsWith("http://", Qt::CaseInsensitive) || target.startsWith("https://", Qt::CaseInsensitive);
        opened = QDesktopServices::openUrl(web ? QUrl(target) : QUrl::fromLocalFile(target));
    }
    // A scripted failure comes here too, and its message goes through MessageBox, where it can be
    // answered and recorded like any other.
    if (!opened)
        MessageBox::error(parent, QCoreApplication::translate("DesktopOpener", "Cannot Open"),
                          QCoreApplication::translate("DesktopOpener",
                                                      "The desktop has no program that opens this. Open it yourself:"
                                                      "\n\n%1")
                              .arg(target));
    return opened;
}

void DesktopOpener::setScriptedResult(std::optional<bool> opens)
{
    m_scriptedResult = opens;
}

// Holds the targets of scripted calls only, in call order. The reference is to the live list, so
// later calls and clearOpened change what the caller sees.
const std::vector<QString>& DesktopOpener::opened()
{
    return m_opened;
}

void DesktopOpener::clearOpened()
{
    m_opened.clear();
}

} // namespace orvex::ui
