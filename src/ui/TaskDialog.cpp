/*
 * Presents a running task: its messages, a counter, and a bar that sweeps until the amount to read
 * is known. BeginProgress() resets the widgets for a new run, SetBytes() switches the bar from the
 * timer to real figures, and EndProgress() stops it and offers Copy and OK. Attempts by the user
 * to close the dialog meet in TryClose(), where FMayClose can refuse; otherwise the dialog is
 * hidden, not destroyed, and Closed() is emitted.
 */
#include "ui/TaskDialog.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "ui/Dialogs.h"

namespace orvex::ui {

namespace {

constexpr int kActivitySteps = 10;
constexpr int kBytePermille = 1000;

QString WithoutAccessKey(QString caption)
{
    // Takes the caption by value, so the caller's string keeps its marks: "C&ancel" is returned as
    // "Cancel".
    return caption.remove('&');
}

} // namespace

TfrmTaskDialog::TfrmTaskDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Importing EPG ");
    setSizeGripEnabled(true);

    FText = new QPlainTextEdit(this);
    FText->setReadOnly(true);
    FText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FText->setAccessibleName("Progress messages");

    auto* itemsLabel = new QLabel("Items processed:", this);
    FCountLabel = new QLabel("Count", this);
    FCountLabel->setMinimumWidth(fontMetrics().horizontalAdvance("000000000000"));
    itemsLabel->setBuddy(FCountLabel);
    FCountLabel->setAccessibleName("Items processed:");

    FActivityBar = new QProgressBar(this);
    FActivityBar->setRange(0, kActivitySteps);
    FActivityBar->setTextVisible(false);
    FActivityBar->setAccessibleName("Progress");

    FFileLabel = new QLabel(this);
    FFileLabel->setAccessibleName("File being read");
    FFileLabel->setTextFormat(Qt::PlainText);
    FFileLabel->setMinimumWidth(1); // a long path must not widen the dialog
    FTimeLeftLabel = new QLabel(this);
    FTimeLeftLabel->setAccessibleName("Time left");
    FFileLabel->hide();
    FTimeLeftLabel->hide();

    FCopyButton = new QPushButton("&Copy", this);
    FCopyButton->setAccessibleName("Copy");
    FButton = new QPushButton("C&ancel", this);
    FButton->setAccessibleName("Cancel");
    // Makes Enter press this button when no other push button has the focus.
    FButton->setDefault(true);

    auto* countRow = new QHBoxLayout;
    countRow->addWidget(itemsLabel);
    countRow->addWidget(FCountLabel);
    countRow->addWidget(FActivityBar, 1);
    countRow->addStretch(0); // takes the room of the hidden bar, so the count stays beside its label

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(FFileLabel, 1);
    fileRow->addWidget(FTimeLeftLabel);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(FCopyButton);
    buttonRow->addStretch(1);
    buttonRow->addWidget(FButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FText, 1);
    layout->addLayout(countRow);
    layout->addLayout(fileRow);
    layout->addLayout(buttonRow);

    setTabOrder(FText, FCopyButton);
    setTabOrder(FCopyButton, FButton);
    resize(560, 380);

    FAnimation.setInterval(500);
    connect(&FAnimation, &QTimer::timeout, this, &TfrmTaskDialog::Animate);
    connect(FCopyButton, &QPushButton::clicked, this, &TfrmTaskDialog::CopyAll);
    connect(FButton, &QPushButton::clicked, this, &TfrmTaskDialog::TryClose);
}

void TfrmTaskDialog::BeginProgress(const QString& title, const QString& buttonCaption)
{
    setWindowTitle(title);
    FButton->setText(buttonCaption);
    FButton->setAccessibleName(WithoutAccessKey(buttonCaption));
    // An empty caption leaves the run without a button, but Escape and the close box still reach
    // TryClose().
    FButton->setVisible(!buttonCaption.isEmpty());
    FActivityBar->setRange(0, kActivitySteps);
    FActivityBar->setValue(0);
    FActivityBar->setTextVisible(false);
    FActivityBar->show();
    FFileLabel->clear();
    FFileLabel->hide();
    FTimeLeftLabel->clear();
    FTimeLeftLabel->hide();
    // The bar must already be back in its 0 to 10 range here, since Animate() wraps at that upper
    // end.
    FAnimation.start();
    FCopyButton->hide();
    FText->clear();
    FReadTime.invalidate();
}

void TfrmTaskDialog::EndProgress()
{
    FAnimation.stop();
    FActivityBar->hide();
    // The file label is not hidden, so the last file name stays readable until the next
    // BeginProgress().
    FTimeLeftLabel->hide();
    FCopyButton->show();
    FButton->setText("&OK");
    FButton->setAccessibleName("OK");
    FButton->show();
}

void TfrmTaskDialog::ShowModal()
{
    FClosing = false;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void TfrmTaskDialog::AddLine(const QString& line)
{
    FText->appendPlainText(line);
}

void TfrmTaskDialog::ClearText()
{
    FText->clear();
}

QString TfrmTaskDialog::Text() const
{
    return FText->toPlainText();
}

void TfrmTaskDialog::SetCountText(const QString& text)
{
    FCountLabel->setText(text);
}

QString TfrmTaskDialog::CountText() const
{
    return FCountLabel->text();
}

void TfrmTaskDialog::SetBytes(std::uint64_t done, std::uint64_t total, const QString& fileName)
{
    // A zero total would be a division by zero below; the animation simply goes on.
    if (total == 0)
        return;
    // Valid from the first call with a total until BeginProgress() invalidates it, so several
    // files in one run share one clock.
    if (!FReadTime.isValid())
        FReadTime.start();
    // Once the size is known the bar shows real progress instead of the animation.
    FAnimation.stop();
    FActivityBar->setRange(0, kBytePermille);
    // done is limited to total before scaling, so the result never exceeds 1000. For 300 of 400
    // bytes it is 750, printed as 75%.
    FActivityBar->setValue(static_cast<int>(std::min(done, total) * kBytePermille / total));
    FActivityBar->setTextVisible(true);
    FActivityBar->setFormat("%p%");
    FFileLabel->setText("Reading: " + QFileInfo(fileName).fileName());
    FFileLabel->setToolTip(fileName);
    FFileLabel->show();
    FTimeLeftLabel->setText(TimeLeftText(done, total, FReadTime.elapsed()));
    // isHidden() is true only after an explicit hide, as in EndProgress(). isVisible() would also
    // be false while the dialog itself is not on screen.
    FTimeLeftLabel->setVisible(!FActivityBar->isHidden());
}

void TfrmTaskDialog::TryClose()
{
    // An unset rule allows closing. A refusal changes nothing, so the dialog stays up and Closed()
    // is not emitted.
    if (FMayClose && !FMayClose())
        return;
    FClosing = true;
    hide();
    // Reset before the signal, so a slot that shows the dialog again does not find the rule
    // switched off.
    FClosing = false;
    emit Closed();
}

void TfrmTaskDialog::closeEvent(QCloseEvent* event)
{
    if (FClosing) {
        event->accept();
        return;
    }
    // The event must not close the window by itself; TryClose() hides it if the rule agrees.
    event->ignore();
    TryClose();
}

void TfrmTaskDialog::reject()
{
    // Keeps Escape from hiding the dialog past the rule, as QDialog's own reject() would.
    TryClose();
}

void TfrmTaskDialog::Animate()
{
    // After 10 the next tick returns to 0, so the bar refills for as long as the timer runs.
    FActivityBar->setValue(FActivityBar->value() >= kActivitySteps ? 0 : FActivityBar->value() + 1);
}

void TfrmTaskDialog::CopyAll()
{
    FText->selectAll();
    TClipboard::SetText(FText->toPlainText());
}

QString TimeLeftText(std::uint64_t done, std::uint64_t total, std::int64_t elapsedMs)
{
    constexpr std::int64_t kMinimumMs = 1000;
    // These cases return an empty text: no rate yet, nothing left to read, or under a second of
    // measurement. The middle test also keeps total - done from wrapping around.
    if (done == 0 || done >= total || elapsedMs < kMinimumMs)
        return {};
    // Assumes the rest goes at the average speed so far: 2 of 10 MB in 15 s gives 15 * 8 / 2 = 60,
    // shown as 1 min 0 s.
    const double seconds =
        static_cast<double>(elapsedMs) / 1000.0 * static_cast<double>(total - done) / static_cast<double>(done);
    const auto whole = static_cast<std::int64_t>(std::llround(seconds));
    if (whole < 60)
        return QString("About %1 s left").arg(whole);
    // Minutes are not split into hours: 7325 seconds reads as 122 min 5 s.
    return QString("About %1 min %2 s left").arg(whole / 60).arg(whole % 60);
}

} // namespace orvex::ui
