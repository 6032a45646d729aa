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
// shown window-modal without an event loop of its own; closed() tells when it has gone.
class ProgressDialog final : public QDialog {
    Q_OBJECT
public:
    explicit ProgressDialog(QWidget* parent = nullptr);

    // Answers whether the dialog may close now; unset means always.
    void setCloseRule(std::function<bool()> mayClose) { m_mayClose = std::move(mayClose); }

    // Title, button caption (an empty caption hides the button), animation on, activity bar shown, Copy hidden,
    // text emptied.
    void beginProgress(const QString& title, const QString& buttonCaption);
    // Animation off, activity bar hidden, Copy shown, the button shown as "&OK".
    void endProgress();
    // Shows the dialog modal to the user and returns at once.
    void showModal();

    void addLine(const QString& line);
    void clearText();
    QString text() const;
    void setCountText(const QString& text);
    QString countText() const;
    // Turns the activity bar into a progress bar of done out of total bytes while total is known (not 0).
    void setBytes(std::uint64_t done, std::uint64_t total, const QString& fileName);

    // Applies the close rule; closes and emits closed() when it allows.
    void tryClose();

    QPushButton* button() const { return m_button; }
    QPushButton* copyButton() const { return m_copyButton; }
    QProgressBar* activityBar() const { return m_activityBar; }
    QLabel* fileLabel() const { return m_fileLabel; }
    QLabel* timeLeftLabel() const { return m_timeLeftLabel; }
    bool animating() const { return m_animation.isActive(); }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void animate();
    void copyAll();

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
QString timeLeftText(std::uint64_t done, std::uint64_t total, std::int64_t elapsedMs);

} // namespace orvex::ui
