/*
 * Shows the messages, counter and progress of a long run, and closes at the user's wish once the
 * close rule agrees. beginProgress() clears what the last run left and starts the sweeping bar;
 * setBytes() turns that bar into a percentage as soon as a total is known; endProgress() hides it
 * and offers Copy and OK. The button, Escape and the window's close box all lead to tryClose(),
 * which hides the dialog and emits closed().
 */
#include "ui/ProgressDialog.h"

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
#include "widgets/Accessible.h"

namespace orvex::ui {

namespace {

constexpr int kActivitySteps = 10;
// Tenths of a percent, so the bar moves more finely than the whole percentage it prints.
constexpr int kBytePermille = 1000;

} // namespace

ProgressDialog::ProgressDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Importing EPG "));
    setSizeGripEnabled(true);

    m_textView = new QPlainTextEdit(this);
    m_textView->setReadOnly(true);
    m_textView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_textView->setAccessibleName(tr("Progress messages"));

    auto* itemsLabel = new QLabel(tr("Items processed:"), this);
    m_countLabel = new QLabel(tr("Count"), this);
    // Room for twelve digits, so the bar beside the count does not shift as the number grows.
    m_countLabel->setMinimumWidth(fontMetrics().horizontalAdvance("000000000000"));
    itemsLabel->setBuddy(m_countLabel);
    exposeValue(m_countLabel, itemsLabel->text());

    m_activityBar = new QProgressBar(this);
    m_activityBar->setRange(0, kActivitySteps);
    m_activityBar->setTextVisible(false);
    m_activityBar->setAccessibleName(tr("Progress"));

    m_fileLabel = new QLabel(this);
    exposeValue(m_fileLabel, tr("File being read"));
    m_fileLabel->setTextFormat(Qt::PlainText);
    m_fileLabel->setMinimumWidth(1); // a long path must not widen the dialog
    m_timeLeftLabel = new QLabel(this);
    exposeValue(m_timeLeftLabel, tr("Time left"));
    m_fileLabel->hide();
    m_timeLeftLabel->hide();

    m_copyButton = new QPushButton(tr("&Copy"), this);
    m_copyButton->setAccessibleName(tr("Copy"));
    m_button = new QPushButton(tr("C&ancel"), this);
    m_button->setAccessibleName(tr("Cancel"));
    m_button->setDefault(true);

    auto* countRow = new QHBoxLayout;
    countRow->addWidget(itemsLabel);
    countRow->addWidget(m_countLabel);
    countRow->addWidget(m_activityBar, 1);
    countRow->addStretch(0); // takes the room of the hidden bar, so the count stays beside its label

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_fileLabel, 1);
    fileRow->addWidget(m_timeLeftLabel);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_copyButton);
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_button);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_textView, 1);
    layout->addLayout(countRow);
    layout->addLayout(fileRow);
    layout->addLayout(buttonRow);

    setTabOrder(m_textView, m_copyButton);
    setTabOrder(m_copyButton, m_button);
    resize(560, 380);

    // Sets the pace only; beginProgress() starts the timer. The bar has eleven positions, 0 to 10,
    // so one sweep takes 5.5 seconds.
    m_animation.setInterval(500);
    connect(&m_animation, &QTimer::timeout, this, &ProgressDialog::animate);
    connect(m_copyButton, &QPushButton::clicked, this, &ProgressDialog::copyAll);
    connect(m_button, &QPushButton::clicked, this, &ProgressDialog::tryClose);
}

void ProgressDialog::beginProgress(const QString& title, const QString& buttonCaption)
{
    setWindowTitle(title);
    m_button->setText(buttonCaption);
    m_button->setAccessibleName(plainCaption(buttonCaption));
    m_button->setVisible(!buttonCaption.isEmpty());
    // An earlier setBytes() may have left the byte range and the percentage text, which would
    // spoil the animation.
    m_activityBar->setRange(0, kActivitySteps);
    m_activityBar->setValue(0);
    m_activityBar->setTextVisible(false);
    m_activityBar->show();
    m_fileLabel->clear();
    m_fileLabel->hide();
    m_timeLeftLabel->clear();
    m_timeLeftLabel->hide();
    m_animation.start();
    m_copyButton->hide();
    m_textView->clear();
    // Makes the next setBytes() start the clock afresh, so the estimate ignores the previous run.
    m_readTime.invalidate();
}

void ProgressDialog::endProgress()
{
    m_animation.stop();
    m_activityBar->hide();
    m_timeLeftLabel->hide();
    m_copyButton->show();
    m_button->setText(tr("&OK"));
    m_button->setAccessibleName(tr("OK"));
    m_button->show();
}

void ProgressDialog::showModal()
{
    m_closing = false;
    // Qt applies a changed modality only when the window is shown, so this comes before show().
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void ProgressDialog::addLine(const QString& line)
{
    m_textView->appendPlainText(line);
}

void ProgressDialog::clearText()
{
    m_textView->clear();
}

QString ProgressDialog::text() const
{
    return m_textView->toPlainText();
}

void ProgressDialog::setCountText(const QString& text)
{
    m_countLabel->setText(text);
}

QString ProgressDialog::countText() const
{
    return m_countLabel->text();
}

void ProgressDialog::setBytes(std::uint64_t done, std::uint64_t total, const QString& fileName)
{
    if (total == 0)
        return;
    // Timing starts with the first known total, not with the run, so earlier work does not distort
    // the estimate.
    if (!m_readTime.isValid())
        m_readTime.start();
    // Once the size is known the bar shows real progress instead of the animation.
    m_animation.stop();
    m_activityBar->setRange(0, kBytePermille);
    // Clamping keeps the value within the range even if done passes total. 1,500,000 of 6,000,000
    // bytes gives 250, shown as 25%.
    m_activityBar->setValue(static_cast<int>(std::min(done, total) * kBytePermille / total));
    m_activityBar->setTextVisible(true);
    m_activityBar->setFormat("%p%");
    m_fileLabel->setText(tr("Reading: ") + QFileInfo(fileName).fileName());
    m_fileLabel->setToolTip(fileName);
    m_fileLabel->show();
    m_timeLeftLabel->setText(timeLeftText(done, total, m_readTime.elapsed()));
    // After endProgress() has hidden the bar, a late call does not bring the estimate back.
    m_timeLeftLabel->setVisible(!m_activityBar->isHidden());
}

void ProgressDialog::tryClose()
{
    if (m_mayClose && !m_mayClose())
        return;
    // Lets a close event that arrives during hide() pass without asking the rule again. It is
    // cleared before closed() goes out, so a slot may show the dialog again with the rule in
    // force.
    m_closing = true;
    hide();
    m_closing = false;
    emit closed();
}

void ProgressDialog::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    // Refused first, because tryClose() does the hiding itself if the rule agrees.
    event->ignore();
    tryClose();
}

void ProgressDialog::reject()
{
    // QDialog calls this on Escape. The base version is left out, as it would hide the dialog
    // without asking the rule.
    tryClose();
}

void ProgressDialog::animate()
{
    m_activityBar->setValue(m_activityBar->value() >= kActivitySteps ? 0 : m_activityBar->value() + 1);
}

void ProgressDialog::copyAll()
{
    // The selection shows the user what was copied; the text comes from the whole view.
    m_textView->selectAll();
    Clipboard::setText(m_textView->toPlainText());
}

QString timeLeftText(std::uint64_t done, std::uint64_t total, std::int64_t elapsedMs)
{
    constexpr std::int64_t kMinimumMs = 1000;
    // With nothing done there is no rate to divide by, and past the total the unsigned subtraction
    // would wrap around.
    if (done == 0 || done >= total || elapsedMs < kMinimumMs)
        return {};
    const double seconds =
        static_cast<double>(elapsedMs) / 1000.0 * static_cast<double>(total - done) / static_cast<double>(done);
    // Rounded before the split, so 59.6 seconds becomes 1 min 0 s and not 60 s. With 3 of 9 MB
    // read in 40 s, 40 * 6 / 3 gives 80, shown as 1 min 20 s.
    const auto whole = static_cast<std::int64_t>(std::llround(seconds));
    if (whole < 60)
        return ProgressDialog::tr("About %1 s left").arg(whole);
    return ProgressDialog::tr("About %1 min %2 s left").arg(whole / 60).arg(whole % 60);
}

} // namespace orvex::ui
