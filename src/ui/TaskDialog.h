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
class TfrmTaskDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTaskDialog(QWidget* parent = nullptr);

    // Answers whether the dialog may close now; unset means always.
    void SetCloseRule(std::function<bool()> mayClose) { FMayClose = std::move(mayClose); }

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

    QPushButton* Button() const { return FButton; }
    QPushButton* CopyButton() const { return FCopyButton; }
    QProgressBar* ActivityBar() const { return FActivityBar; }
    QLabel* FileLabel() const { return FFileLabel; }
    QLabel* TimeLeftLabel() const { return FTimeLeftLabel; }
    bool Animating() const { return FAnimation.isActive(); }

signals:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Animate();
    void CopyAll();

    QPlainTextEdit* FText = nullptr;
    QLabel* FCountLabel = nullptr;
    QProgressBar* FActivityBar = nullptr;
    QLabel* FFileLabel = nullptr;
    QLabel* FTimeLeftLabel = nullptr;
    QPushButton* FCopyButton = nullptr;
    QPushButton* FButton = nullptr;
    QTimer FAnimation;
    QElapsedTimer FReadTime;
    bool FClosing = false;
    std::function<bool()> FMayClose;
};

// "About 1 min 20 s left" from the bytes done and to do and the time the done part took; empty while there is too
// little to go by.
QString TimeLeftText(std::uint64_t done, std::uint64_t total, std::int64_t elapsedMs);

} // namespace orvex::ui
