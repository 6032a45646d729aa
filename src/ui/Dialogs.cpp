/*
 * Puts static switches in front of Qt's message boxes, file dialogs and clipboard, so that calls
 * can be answered without a user. Message boxes of all kinds meet in Show() and file dialogs in
 * Answer(); each looks for a prepared answer first, opens the Qt dialog only without one, and
 * records the call once the answer is known. The clipboard class instead remembers the last text
 * set and at most one prepared text. This state belongs to the whole process and outlives any
 * window, so an unused answer goes to whichever dialog comes next.
 */
#include "ui/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>

namespace orvex::ui {

std::deque<TMessageBox::TButton> TMessageBox::FNextAnswers;
std::optional<TMessageBox::TButton> TMessageBox::FAutoAnswer;
std::vector<TMessageBox::TShown> TMessageBox::FShown;

namespace {

QMessageBox::Icon QtIcon(TMessageBox::TIcon icon)
{
    switch (icon) {
    case TMessageBox::TIcon::Information: return QMessageBox::Information;
    case TMessageBox::TIcon::Warning: return QMessageBox::Warning;
    case TMessageBox::TIcon::Error: return QMessageBox::Critical;
    case TMessageBox::TIcon::Question: return QMessageBox::Question;
    }
    // Reached only by a value outside the enum, as the switch returns for each named icon.
    return QMessageBox::NoIcon;
}

// The answer of a box that is closed without a button.
TMessageBox::TButton EscapeButton(TMessageBox::TButtons buttons)
{
    // The order decides: Yes and No give No, Ok and Cancel give Cancel. A box with only Yes has no
    // match and gives NoButton.
    for (TMessageBox::TButton button : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok, QMessageBox::Close})
        if (buttons.testFlag(button))
            return button;
    return QMessageBox::NoButton;
}

} // namespace

TMessageBox::TButton TMessageBox::Information(QWidget* parent, const QString& title, const QString& text,
                                              TButtons buttons, TButton defaultButton)
{
    return Show(TIcon::Information, parent, title, text, buttons, defaultButton);
}

TMessageBox::TButton TMessageBox::Warning(QWidget* parent, const QString& title, const QString& text, TButtons buttons,
                                          TButton defaultButton)
{
    return Show(TIcon::Warning, parent, title, text, buttons, defaultButton);
}

TMessageBox::TButton TMessageBox::Error(QWidget* parent, const QString& title, const QString& text, TButtons buttons,
                                        TButton defaultButton)
{
    return Show(TIcon::Error, parent, title, text, buttons, defaultButton);
}

TMessageBox::TButton TMessageBox::Question(QWidget* parent, const QString& title, const QString& text, TButtons buttons,
                                           TButton defaultButton)
{
    return Show(TIcon::Question, parent, title, text, buttons, defaultButton);
}

TMessageBox::TButton TMessageBox::Show(TIcon icon, QWidget* parent, const QString& title, const QString& text,
                                       TButtons buttons, TButton defaultButton)
{
    TShown shown{icon, title, text, buttons, defaultButton, QMessageBox::NoButton};
    if (!FNextAnswers.empty()) {
        // A queued answer is returned as it is, without a check that the box offers that button.
        shown.Answer = FNextAnswers.front();
        FNextAnswers.pop_front();
    } else if (FAutoAnswer) {
        // Falls back step by step: a fixed auto answer, then the default button, then Ok, then the
        // escape button. With NoButton as the auto answer and no default, Ok and Cancel give Ok,
        // while Yes and No give No.
        shown.Answer = *FAutoAnswer != QMessageBox::NoButton ? *FAutoAnswer
                       : defaultButton != QMessageBox::NoButton
                           ? defaultButton
                           : (buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : EscapeButton(buttons));
    } else {
        QMessageBox box(QtIcon(icon), title, text, buttons, parent);
        if (defaultButton != QMessageBox::NoButton)
            box.setDefaultButton(defaultButton);
        const TButton escape = EscapeButton(buttons);
        if (escape != QMessageBox::NoButton)
            box.setEscapeButton(escape);
        const int result = box.exec();
        // The clicked button is preferred; without one, the result of exec() is used, and if that
        // is NoButton the escape answer takes its place.
        shown.Answer = box.clickedButton() ? box.standardButton(box.clickedButton()) : static_cast<TButton>(result);
        if (shown.Answer == QMessageBox::NoButton)
            shown.Answer = escape;
    }
    // Recorded after the answer, so a box that is still open is not yet in Shown().
    FShown.push_back(shown);
    return shown.Answer;
}

void TMessageBox::SetNextAnswer(TButton answer)
{
    FNextAnswers.push_back(answer);
}

void TMessageBox::SetAutoAnswer(std::optional<TButton> answer)
{
    FAutoAnswer = answer;
}

bool TMessageBox::HasNextAnswer()
{
    return !FNextAnswers.empty();
}

// Returns the live list, so references to its elements may become invalid with the next box;
// LastShown() hands out a copy instead.
const std::vector<TMessageBox::TShown>& TMessageBox::Shown()
{
    return FShown;
}

TMessageBox::TShown TMessageBox::LastShown()
{
    return FShown.empty() ? TShown{} : FShown.back();
}

void TMessageBox::ClearShown()
{
    FShown.clear();
    FNextAnswers.clear();
}

std::deque<QString> TFileDialog::FNextFileNames;
std::vector<TFileDialog::TShown> TFileDialog::FShown;

QString TFileDialog::GetOpenFileName(QWidget* parent, const QString& title, const QString& folder,
                                     const QString& filter)
{
    return Answer(TKind::Open, parent, title, folder, filter);
}

QString TFileDialog::GetSaveFileName(QWidget* parent, const QString& title, const QString& folder,
                                     const QString& filter)
{
    return Answer(TKind::Save, parent, title, folder, filter);
}

QString TFileDialog::GetExistingDirectory(QWidget* parent, const QString& title, const QString& folder)
{
    // The folder dialog takes no filter, so its record carries an empty one.
    return Answer(TKind::Folder, parent, title, folder, {});
}

// A queued name is returned unchecked and need not exist on disk.
QString TFileDialog::Answer(TKind kind, QWidget* parent, const QString& title, const QString& folder,
                            const QString& filter)
{
    TShown shown{kind, title, folder, filter, {}};
    if (!FNextFileNames.empty()) {
        shown.Answer = FNextFileNames.front();
        FNextFileNames.pop_front();
    } else {
        switch (kind) {
        case TKind::Open: shown.Answer = QFileDialog::getOpenFileName(parent, title, folder, filter); break;
        case TKind::Save: shown.Answer = QFileDialog::getSaveFileName(parent, title, folder, filter); break;
        case TKind::Folder: shown.Answer = QFileDialog::getExistingDirectory(parent, title, folder); break;
        }
    }
    FShown.push_back(shown);
    return shown.Answer;
}

void TFileDialog::SetNextFileName(const QString& fileName)
{
    FNextFileNames.push_back(fileName);
}

bool TFileDialog::HasNextFileName()
{
    return !FNextFileNames.empty();
}

const std::vector<TFileDialog::TShown>& TFileDialog::Shown()
{
    return FShown;
}

TFileDialog::TShown TFileDialog::LastShown()
{
    return FShown.empty() ? TShown{} : FShown.back();
}

void TFileDialog::ClearShown()
{
    FShown.clear();
    FNextFileNames.clear();
}

bool TClipboard::FPrivate = false;
std::optional<QString> TClipboard::FNextText;
QString TClipboard::FLastSetText;

void TClipboard::SetText(const QString& text)
{
    // Stored before the mode is tested, so LastSetText() works in both modes.
    FLastSetText = text;
    if (!FPrivate)
        QApplication::clipboard()->setText(text);
}

QString TClipboard::Text()
{
    // A prepared text serves one read only; the next read falls through to the private or the
    // system clipboard.
    if (FNextText) {
        QString text = *FNextText;
        FNextText.reset();
        return text;
    }
    return FPrivate ? FLastSetText : QApplication::clipboard()->text();
}

// Switching moves no text: in private mode Text() returns the latest SetText(), even one made
// before the switch.
void TClipboard::SetPrivateMode(bool on)
{
    FPrivate = on;
}

// Holds a single text, not a queue as the dialogs do, so a second call replaces an unread first
// one.
void TClipboard::SetNextText(const QString& text)
{
    FNextText = text;
}

QString TClipboard::LastSetText()
{
    return FLastSetText;
}

// Leaves the private mode and the system clipboard as they are.
void TClipboard::Clear()
{
    FNextText.reset();
    FLastSetText.clear();
}

} // namespace orvex::ui
