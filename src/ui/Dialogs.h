#pragma once

#include <QMessageBox>
#include <QString>

#include <deque>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

// The message boxes, file dialogs and clipboard of every window, each behind a small class with a "next answer"
// seam for GUI tests: while an answer is queued no real dialog opens, the call returns the answer and records what
// would have been shown. Every call is recorded, answered or not, so a test can assert titles and texts. Main
// thread only. The text of every real box can be selected and copied.
namespace orvex::ui {

// The test seam of a dialog wrapper: the answers queued for the next calls, and a record of every call.
template <class Answer, class Shown> class ScriptedAnswers {
public:
    void queue(Answer answer) { m_next.push_back(std::move(answer)); }
    bool hasNext() const { return !m_next.empty(); }
    // The oldest queued answer, taken off the queue; nullopt when none is queued.
    std::optional<Answer> takeNext()
    {
        if (m_next.empty())
            return std::nullopt;
        Answer answer = std::move(m_next.front());
        m_next.pop_front();
        return answer;
    }
    void record(const Shown& shown) { m_shown.push_back(shown); }
    const std::vector<Shown>& shown() const { return m_shown; }
    Shown lastShown() const { return m_shown.empty() ? Shown{} : m_shown.back(); }
    // Forgets the record and the queued answers.
    void clear()
    {
        m_shown.clear();
        m_next.clear();
    }

private:
    std::deque<Answer> m_next;
    std::vector<Shown> m_shown;
};

class MessageBox {
public:
    using Button = QMessageBox::StandardButton;
    using Buttons = QMessageBox::StandardButtons;
    enum class Icon { Information, Warning, Error, Question };

    // What one call showed (or would have shown).
    struct Shown {
        Icon icon = Icon::Information;
        QString title;
        QString text;
        Buttons buttons = QMessageBox::Ok;
        Button defaultButton = QMessageBox::NoButton;
        Button answer = QMessageBox::NoButton;
    };

    // Each returns the button pressed; closing the box returns the escape button (Cancel, No or Ok when present).
    static Button information(QWidget* parent, const QString& title, const QString& text,
                              Buttons buttons = QMessageBox::Ok, Button defaultButton = QMessageBox::NoButton);
    static Button warning(QWidget* parent, const QString& title, const QString& text, Buttons buttons = QMessageBox::Ok,
                          Button defaultButton = QMessageBox::NoButton);
    static Button error(QWidget* parent, const QString& title, const QString& text, Buttons buttons = QMessageBox::Ok,
                        Button defaultButton = QMessageBox::NoButton);
    static Button question(QWidget* parent, const QString& title, const QString& text,
                           Buttons buttons = QMessageBox::Yes | QMessageBox::No,
                           Button defaultButton = QMessageBox::NoButton);
    static Button show(Icon icon, QWidget* parent, const QString& title, const QString& text, Buttons buttons,
                       Button defaultButton);

    // Tests: queues the answer of the next box (answers are used in order).
    static void setNextAnswer(Button answer) { m_script.queue(answer); }
    // Tests: once the queue is empty, answer every further box with this (the box's default button when
    // NoButton) instead of opening it; std::nullopt opens real boxes again.
    static void setAutoAnswer(std::optional<Button> answer) { m_autoAnswer = answer; }
    static bool hasNextAnswer() { return m_script.hasNext(); }
    // Every box since the last clearShown(), oldest first.
    static const std::vector<Shown>& shown() { return m_script.shown(); }
    // The latest box; an empty record when none was shown.
    static Shown lastShown() { return m_script.lastShown(); }
    // Forgets the recorded boxes and the queued answers; the auto answer stays.
    static void clearShown() { m_script.clear(); }

private:
    static inline ScriptedAnswers<Button, Shown> m_script;
    static inline std::optional<Button> m_autoAnswer;
};

class FileDialog {
public:
    enum class Kind { Open, Save, Folder };

    struct Shown {
        Kind kind = Kind::Open;
        QString title;
        QString folder;
        QString filter;
        QString answer;
    };

    // Each returns the chosen path, or an empty text when the user cancelled. filter is Qt's form
    // ("XMLTV files (*.xml);;All files (*)"); folder is where the dialog starts.
    static QString getOpenFileName(QWidget* parent, const QString& title, const QString& folder = {},
                                   const QString& filter = {});
    static QString getSaveFileName(QWidget* parent, const QString& title, const QString& folder = {},
                                   const QString& filter = {});
    static QString getExistingDirectory(QWidget* parent, const QString& title, const QString& folder = {});

    // Tests: queues the answer of the next dialog; an empty text answers "cancelled".
    static void setNextFileName(const QString& fileName) { m_script.queue(fileName); }
    static bool hasNextFileName() { return m_script.hasNext(); }
    static const std::vector<Shown>& shown() { return m_script.shown(); }
    static Shown lastShown() { return m_script.lastShown(); }
    static void clearShown() { m_script.clear(); }

private:
    static QString answer(Kind kind, QWidget* parent, const QString& title, const QString& folder,
                          const QString& filter);

    static inline ScriptedAnswers<QString, Shown> m_script;
};

// Opening files, folders and web addresses with the desktop's default application.
class DesktopOpener {
public:
    // Opens target (a local path or an http(s) address). When the desktop has no opener or it refuses, an error
    // box says so and shows target as selectable text, so the user can open it by hand; false then.
    static bool open(QWidget* parent, const QString& target);

    // Tests: nothing is started, every target is recorded and each Open succeeds or fails as set; std::nullopt
    // uses the desktop again.
    static void setScriptedResult(std::optional<bool> opens);
    // Every target since the last clearOpened(), oldest first.
    static const std::vector<QString>& opened();
    static void clearOpened();

private:
    static std::optional<bool> m_scriptedResult;
    static std::vector<QString> m_opened;
};

class Clipboard {
public:
    // Puts text on the system clipboard (tests in private mode: only records it).
    static void setText(const QString& text);
    // The clipboard's text (a queued next text first, then the private clipboard in private mode).
    static QString text();

    // Tests: keep the system clipboard untouched; SetText and Text use a private text instead.
    static void setPrivateMode(bool on);
    static void setNextText(const QString& text);
    // The text of the latest SetText; empty when none.
    static QString lastSetText();
    static void clear();

private:
    static bool m_private;
    static std::optional<QString> m_nextText;
    static QString m_lastSetText;
};

} // namespace orvex::ui
