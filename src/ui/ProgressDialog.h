#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdint>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace orvex::ui {

// The progress dialog of every long run: the workers' lines and counter, an activity bar (or, while the amount of
// reading is known, a progress bar of bytes with the file being read and the time left), Copy, and one button
// whose click, like any attempt to close, goes through the close rule of the window that runs the workers. It is
// shown window-modal without an event loop of its own; Closed() tells when it has gone.
class ProgressDialog final : public QDialog {
    Q_OBJECT
public:
    explicit ProgressDialog(QWidget* parent = nullptr);

    // Answers whether the dialog may close now; unset means always.
    void SetCloseRule(std::function<bool()> mayClose) { m_mayClose = std::move(mayClose); }

    // Title, button caption (an empty caption hides the button), animation on, activity bar shown, Copy hidden,
    // text emptied.
    void BeginProgress(const QString& title, const QString& buttonCaption);
    // Animation off, activity bar hidden, Copy shown, the button shown as "&OK".
    void EndProgress();
    // Shows the dialog modal to the user and returns at once.
    void ShowModal();

    void AddLine(const QString& line);
    void ClearText();
    QString Text() const;
    void SetCountText(const QString& text);
    QString CountText() const;
    // Turns the activity bar into a progress bar of done out of total bytes while total is known (not 0).
    void SetBytes(std::uint64_t done, std::uint64_t total, const QString& fileName);

    // Applies the close rule; closes and emits Closed() when it allows.
    void TryClose();

    QPushButton* Button() const { return m_button; }
    QPushButton* CopyButton() const { return m_copyButton; }
    QProgressBar* ActivityBar() const { return m_activityBar; }
    QLabel* FileLabel() const { return m_fileLabel; }
    QLabel* TimeLeftLabel() const { return m_timeLeftLabel; }
    bool Animating() const { return m_animation.isActive(); }

signals:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Animate();
    void CopyAll();

    QPlainTextEdit* m_textView = nullptr;
    QLabel* m_countLabel = nullptr;
    QProgressBar* m_activityBar = nullptr;
    QLabel* m_fileLabel = nullptr;
    QLabel* m_timeLeftLabel = nullptr;
    QPushButton* m_copyButton = nullptr;
    QPushButton* m_button = nullptr;
    QTimer m_animation;
    QElapsedTimer m_readTime;
    bool m_closing = false;
    std::function<bool()> m_mayClose;
};

// "About 1 min 20 s left" from the bytes done and to do and the time the done part took; empty while there is too
// little to go by.
QString TimeLeftText(std::uint64_t done, std::uint64_t total, std::int64_t elapsedMs);

} // namespace orvex::ui
