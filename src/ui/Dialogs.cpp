#include "ui/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

namespace orvex::ui {

std::deque<MessageBox::TButton> MessageBox::m_nextAnswers;
std::optional<MessageBox::TButton> MessageBox::m_autoAnswer;
std::vector<MessageBox::TShown> MessageBox::m_shown;
std::optional<bool> DesktopOpener::m_scriptedResult;
std::vector<QString> DesktopOpener::m_opened;

namespace {

QMessageBox::Icon QtIcon(MessageBox::TIcon icon)
{
    switch (icon) {
    case MessageBox::TIcon::Information: return QMessageBox::Information;
    case MessageBox::TIcon::Warning: return QMessageBox::Warning;
    case MessageBox::TIcon::Error: return QMessageBox::Critical;
    case MessageBox::TIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The answer of a box that is closed without a button.
MessageBox::TButton EscapeButton(MessageBox::TButtons buttons)
{
    for (MessageBox::TButton button : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok, QMessageBox::Close})
        if (buttons.testFlag(button))
            return button;
    return QMessageBox::NoButton;
}

} // namespace

MessageBox::TButton MessageBox::Information(QWidget* parent, const QString& title, const QString& text,
                                            TButtons buttons, TButton defaultButton)
{
    return Show(TIcon::Information, parent, title, text, buttons, defaultButton);
}

MessageBox::TButton MessageBox::Warning(QWidget* parent, const QString& title, const QString& text, TButtons buttons,
                                        TButton defaultButton)
{
    return Show(TIcon::Warning, parent, title, text, buttons, defaultButton);
}

MessageBox::TButton MessageBox::Error(QWidget* parent, const QString& title, const QString& text, TButtons buttons,
                                      TButton defaultButton)
{
    return Show(TIcon::Error, parent, title, text, buttons, defaultButton);
}

MessageBox::TButton MessageBox::Question(QWidget* parent, const QString& title, const QString& text, TButtons buttons,
                                         TButton defaultButton)
{
    return Show(TIcon::Question, parent, title, text, buttons, defaultButton);
}

MessageBox::TButton MessageBox::Show(TIcon icon, QWidget* parent, const QString& title, const QString& text,
                                     TButtons buttons, TButton defaultButton)
{
    TShown shown{icon, title, text, buttons, defaultButton, QMessageBox::NoButton};
    if (!m_nextAnswers.empty()) {
        shown.Answer = m_nextAnswers.front();
        m_nextAnswers.pop_front();
    } else if (m_autoAnswer) {
        shown.Answer = *m_autoAnswer != QMessageBox::NoButton ? *m_autoAnswer
                       : defaultButton != QMessageBox::NoButton
                           ? defaultButton
                           : (buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : EscapeButton(buttons));
    } else {
        QMessageBox box(QtIcon(icon), title, text, buttons, parent);
        box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        if (defaultButton != QMessageBox::NoButton)
            box.setDefaultButton(defaultButton);
        const TButton escape = EscapeButton(buttons);
        if (escape != QMessageBox::NoButton)
            box.setEscapeButton(escape);
        const int result = box.exec();
        shown.Answer = box.clickedButton() ? box.standardButton(box.clickedButton()) : static_cast<TButton>(result);
        if (shown.Answer == QMessageBox::NoButton)
            shown.Answer = escape;
    }
    m_shown.push_back(shown);
    return shown.Answer;
}

void MessageBox::SetNextAnswer(TButton answer)
{
    m_nextAnswers.push_back(answer);
}

void MessageBox::SetAutoAnswer(std::optional<TButton> answer)
{
    m_autoAnswer = answer;
}

bool MessageBox::HasNextAnswer()
{
    return !m_nextAnswers.empty();
}

const std::vector<MessageBox::TShown>& MessageBox::Shown()
{
    return m_shown;
}

MessageBox::TShown MessageBox::LastShown()
{
    return m_shown.empty() ? TShown{} : m_shown.back();
}

void MessageBox::ClearShown()
{
    m_shown.clear();
    m_nextAnswers.clear();
}

std::deque<QString> FileDialog::m_nextFileNames;
std::vector<FileDialog::TShown> FileDialog::m_shown;

QString FileDialog::GetOpenFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter)
{
    return Answer(TKind::Open, parent, title, folder, filter);
}

QString FileDialog::GetSaveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter)
{
    return Answer(TKind::Save, parent, title, folder, filter);
}

QString FileDialog::GetExistingDirectory(QWidget* parent, const QString& title, const QString& folder)
{
    return Answer(TKind::Folder, parent, title, folder, {});
}

QString FileDialog::Answer(TKind kind, QWidget* parent, const QString& title, const QString& folder,
                           const QString& filter)
{
    TShown shown{kind, title, folder, filter, {}};
    if (!m_nextFileNames.empty()) {
        shown.Answer = m_nextFileNames.front();
        m_nextFileNames.pop_front();
    } else {
        switch (kind) {
        case TKind::Open: shown.Answer = QFileDialog::getOpenFileName(parent, title, folder, filter); break;
        case TKind::Save: shown.Answer = QFileDialog::getSaveFileName(parent, title, folder, filter); break;
        case TKind::Folder: shown.Answer = QFileDialog::getExistingDirectory(parent, title, folder); break;
        }
    }
    m_shown.push_back(shown);
    return shown.Answer;
}

void FileDialog::SetNextFileName(const QString& fileName)
{
    m_nextFileNames.push_back(fileName);
}

bool FileDialog::HasNextFileName()
{
    return !m_nextFileNames.empty();
}

const std::vector<FileDialog::TShown>& FileDialog::Shown()
{
    return m_shown;
}

FileDialog::TShown FileDialog::LastShown()
{
    return m_shown.empty() ? TShown{} : m_shown.back();
}

void FileDialog::ClearShown()
{
    m_shown.clear();
    m_nextFileNames.clear();
}

bool Clipboard::m_private = false;
std::optional<QString> Clipboard::m_nextText;
QString Clipboard::m_lastSetText;

void Clipboard::SetText(const QString& text)
{
    m_lastSetText = text;
    if (!m_private)
        QApplication::clipboard()->setText(text);
}

QString Clipboard::Text()
{
    if (m_nextText) {
        QString text = *m_nextText;
        m_nextText.reset();
        return text;
    }
    return m_private ? m_lastSetText : QApplication::clipboard()->text();
}

void Clipboard::SetPrivateMode(bool on)
{
    m_private = on;
}

void Clipboard::SetNextText(const QString& text)
{
    m_nextText = text;
}

QString Clipboard::LastSetText()
{
    return m_lastSetText;
}

void Clipboard::Clear()
{
    m_nextText.reset();
    m_lastSetText.clear();
}

bool DesktopOpener::Open(QWidget* parent, const QString& target)
{
    bool opened = false;
    if (m_scriptedResult) {
        m_opened.push_back(target);
        opened = *m_scriptedResult;
    } else {
        const bool web =
            target.startsWith("http://", Qt::CaseInsensitive) || target.startsWith("https://", Qt::CaseInsensitive);
        opened = QDesktopServices::openUrl(web ? QUrl(target) : QUrl::fromLocalFile(target));
    }
    if (!opened)
        MessageBox::Error(parent, QCoreApplication::translate("DesktopOpener", "Cannot Open"),
                          QCoreApplication::translate("DesktopOpener",
                                                      "The desktop has no program that opens this. Open it yourself:"
                                                      "\n\n%1")
                              .arg(target));
    return opened;
}

void DesktopOpener::SetScriptedResult(std::optional<bool> opens)
{
    m_scriptedResult = opens;
}

const std::vector<QString>& DesktopOpener::Opened()
{
    return m_opened;
}

void DesktopOpener::ClearOpened()
{
    m_opened.clear();
}

} // namespace orvex::ui
