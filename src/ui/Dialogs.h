#pragma once

#include <QMessageBox>
#include <QString>

#include <deque>
#include <optional>
#include <vector>

class QWidget;

// The message boxes, file dialogs and clipboard of every window, each behind a small class with a "next answer"
// seam for GUI tests: while an answer is queued no real dialog opens, the call returns the answer and records what
// would have been shown. Every call is recorded, answered or not, so a test can assert titles and texts. Main
// thread only. The text of every real box can be selected and copied.
namespace orvex::ui {

class MessageBox {
public:
    using TButton = QMessageBox::StandardButton;
    using TButtons = QMessageBox::StandardButtons;
    enum class TIcon { Information, Warning, Error, Question };

    // What one call showed (or would have shown).
    struct TShown {
        TIcon Icon = TIcon::Information;
        QString Title;
        QString Text;
        TButtons Buttons = QMessageBox::Ok;
        TButton DefaultButton = QMessageBox::NoButton;
        TButton Answer = QMessageBox::NoButton;
    };

    // Each returns the button pressed; closing the box returns the escape button (Cancel, No or Ok when present).
    static TButton Information(QWidget* parent, const QString& title, const QString& text,
                               TButtons buttons = QMessageBox::Ok, TButton defaultButton = QMessageBox::NoButton);
    static TButton Warning(QWidget* parent, const QString& title, const QString& text,
                           TButtons buttons = QMessageBox::Ok, TButton defaultButton = QMessageBox::NoButton);
    static TButton Error(QWidget* parent, const QString& title, const QString& text, TButtons buttons = QMessageBox::Ok,
                         TButton defaultButton = QMessageBox::NoButton);
    static TButton Question(QWidget* parent, const QString& title, const QString& text,
                            TButtons buttons = QMessageBox::Yes | QMessageBox::No,
                            TButton defaultButton = QMessageBox::NoButton);
    static TButton Show(TIcon icon, QWidget* parent, const QString& title, const QString& text, TButtons buttons,
                        TButton defaultButton);

    // Tests: queues the answer of the next box (answers are used in order).
    static void SetNextAnswer(TButton answer);
    // Tests: once the queue is empty, answer every further box with this (the box's default button when
    // NoButton) instead of opening it; std::nullopt opens real boxes again.
    static void SetAutoAnswer(std::optional<TButton> answer);
    static bool HasNextAnswer();
    // Every box since the last ClearShown(), oldest first.
    static const std::vector<TShown>& Shown();
    // The latest box; an empty record when none was shown.
    static TShown LastShown();
    // Forgets the recorded boxes and the queued answers; the auto answer stays.
    static void ClearShown();

private:
    static std::deque<TButton> m_nextAnswers;
    static std::optional<TButton> m_autoAnswer;
    static std::vector<TShown> m_shown;
};

class FileDialog {
public:
    enum class TKind { Open, Save, Folder };

    struct TShown {
        TKind Kind = TKind::Open;
        QString Title;
        QString Folder;
        QString Filter;
        QString Answer;
    };

    // Each returns the chosen path, or an empty text when the user cancelled. filter is Qt's form
    // ("XMLTV files (*.xml);;All files (*)"); folder is where the dialog starts.
    static QString GetOpenFileName(QWidget* parent, const QString& title, const QString& folder = {},
                                   const QString& filter = {});
    static QString GetSaveFileName(QWidget* parent, const QString& title, const QString& folder = {},
                                   const QString& filter = {});
    static QString GetExistingDirectory(QWidget* parent, const QString& title, const QString& folder = {});

    // Tests: queues the answer of the next dialog; an empty text answers "cancelled".
    static void SetNextFileName(const QString& fileName);
    static bool HasNextFileName();
    static const std::vector<TShown>& Shown();
    static TShown LastShown();
    static void ClearShown();

private:
    static QString Answer(TKind kind, QWidget* parent, const QString& title, const QString& folder,
                          const QString& filter);

    static std::deque<QString> m_nextFileNames;
    static std::vector<TShown> m_shown;
};

// Opening files, folders and web addresses with the desktop's default application.
class DesktopOpener {
public:
    // Opens target (a local path or an http(s) address). When the desktop has no opener or it refuses, an error
    // box says so and shows target as selectable text, so the user can open it by hand; false then.
    static bool Open(QWidget* parent, const QString& target);

    // Tests: nothing is started, every target is recorded and each Open succeeds or fails as set; std::nullopt
    // uses the desktop again.
    static void SetScriptedResult(std::optional<bool> opens);
    // Every target since the last ClearOpened(), oldest first.
    static const std::vector<QString>& Opened();
    static void ClearOpened();

private:
    static std::optional<bool> m_scriptedResult;
    static std::vector<QString> m_opened;
};

class Clipboard {
public:
    // Puts text on the system clipboard (tests in private mode: only records it).
    static void SetText(const QString& text);
    // The clipboard's text (a queued next text first, then the private clipboard in private mode).
    static QString Text();

    // Tests: keep the system clipboard untouched; SetText and Text use a private text instead.
    static void SetPrivateMode(bool on);
    static void SetNextText(const QString& text);
    // The text of the latest SetText; empty when none.
    static QString LastSetText();
    static void Clear();

private:
    static bool m_private;
    static std::optional<QString> m_nextText;
    static QString m_lastSetText;
};

} // namespace orvex::ui
