/*
 * Asks the user about one channel pair, edits a pair's timings and collects the bits that hide
 * channels in the two trees. Each dialog is filled completely in its constructor and connects its
 * buttons last, so setting the opening values triggers no handler. Results leave in three ways:
 * the pair question keeps an answer that the static ask() returns, the timings dialog writes
 * straight into the caller's ChannelPair on OK, and the filter dialogs compute filter() from their
 * check boxes. For a filter dialog the caller has to look at the dialog result itself, because
 * filter() reads the boxes whether OK or Cancel was pressed.
 */
#include "ui/PairingDialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/StrStrings.h"
#include "pairing/ChannelLists.h"
#include "ui/Dialogs.h"
#include "ui/HelpWindows.h"
#include "ui/PairingTexts.h"
#include "widgets/Accessible.h"
#include "widgets/ObjectNames.h"

namespace orvex::ui {

namespace {

// Plain text keeps a channel name with characters such as "<" from being taken for rich text,
// which QLabel would otherwise detect by itself.
QLabel* nameLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet("font-weight: bold");
    return label;
}

// Turns minutes since midnight into a time for the edit fields: 1350 gives 22 and 30, so 22:30. A
// negative value, which stands for no interval, becomes 00:00, and the modulo wraps 1440 to 00:00
// because QTime has no hour 24.
QTime minutesToTime(std::int32_t minutes)
{
    return minutes < 0 ? QTime(0, 0) : QTime(minutes / 60 % 24, minutes % 60);
}

// The reverse of minutesToTime for 0 to 1439: 22:30 gives 22 * 60 + 30 = 1350. Seconds are
// dropped, and the result is never negative for a valid time, so it cannot be mistaken for the -1
// of a pair without an interval.
std::int32_t timeToMinutes(const QTime& time)
{
    return time.hour() * 60 + time.minute();
}

} // namespace

// Builds all six buttons for every mode and then hides those the mode does not use, so the layout,
// the object names and the connections are the same in each case. The window flags leave a title
// bar without a close button; Escape still rejects the dialog.
AskPairDialog::AskPairDialog(const QString& caption, const XMLTVChannel& xmltv, const DVBVChannel& dvbv, Mode mode,
                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(caption);
    m_xmltvLabel = nameLabel(fullXMLTVChannelName(xmltv), this);
    m_dvbViewerLabel = nameLabel(fullDVBVChannelName(dvbv), this);
    exposeValue(m_xmltvLabel, tr("XMLTV:"));
    exposeValue(m_dvbViewerLabel, tr("DVBViewer:"));
    auto* names = new QGridLayout;
    names->addWidget(new QLabel(tr("XMLTV:"), this), 0, 0);
    names->addWidget(m_xmltvLabel, 0, 1);
    names->addWidget(new QLabel(tr("and"), this), 1, 1);
    names->addWidget(new QLabel(tr("DVBViewer:"), this), 2, 0);
    names->addWidget(m_dvbViewerLabel, 2, 1);
    names->setColumnStretch(1, 1);

    m_yesButton = namedButton(tr("&Yes"), this);
    m_noButton = namedButton(tr("&No"), this);
    m_stopButton = namedButton(tr("&Stop!"), this);
    m_ignoreButton = namedButton(tr("&Ignore"), this);
    m_helpButton = namedButton(tr("&Help"), this);
    m_timingsButton = namedButton(tr("&Timings..."), this);
    // Enter answers No unless the focus has moved to another button, so a hasty key press does not
    // confirm the question.
    m_noButton->setDefault(true);
    m_noButton->setAutoDefault(true);
    const bool autoPair = mode == Mode::AutoPair;
    // Hidden widgets take no room in the button row. Manual therefore shows two buttons,
    // ManualWithTimings three and AutoPair five.
    m_stopButton->setVisible(autoPair);
    m_ignoreButton->setVisible(autoPair);
    m_helpButton->setVisible(autoPair);
    m_timingsButton->setVisible(mode == Mode::ManualWithTimings);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {m_yesButton, m_noButton, m_stopButton, m_ignoreButton, m_timingsButton, m_helpButton})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(names);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setMinimumWidth(520);

    setObjectNames({{m_xmltvLabel, "xmltvLabel"},
                    {m_dvbViewerLabel, "dvbViewerLabel"},
                    {m_yesButton, "yesButton"},
                    {m_noButton, "noButton"},
                    {m_stopButton, "stopButton"},
                    {m_ignoreButton, "ignoreButton"},
                    {m_helpButton, "helpButton"},
                    {m_timingsButton, "timingsButton"}});

    connect(m_yesButton, &QPushButton::clicked, this, [this] { finish(AskAnswer::Yes); });
    connect(m_noButton, &QPushButton::clicked, this, [this] { finish(AskAnswer::No); });
    connect(m_stopButton, &QPushButton::clicked, this, [this] { finish(AskAnswer::Stop); });
    connect(m_ignoreButton, &QPushButton::clicked, this, [this] { finish(AskAnswer::Ignore); });
    connect(m_timingsButton, &QPushButton::clicked, this, [this] { finish(AskAnswer::Timings); });
    // Help is the one button that does not go through finish(): the question stays open behind it
    // and still waits for an answer.
    connect(m_helpButton, &QPushButton::clicked, this, [] { helpWindows().showHelpTopic(HelpTopic::AutoAskPair); });
}

// Ends the dialog with Accepted for every answer, No and Stop included. Accepted thus means that
// an answer button was pressed, and which one is found in m_answer, which has to be set before
// exec() returns.
void AskPairDialog::finish(AskAnswer answer)
{
    m_answer = answer;
    accept();
}

AskAnswer AskPairDialog::ask(QWidget* parent, const QString& caption, const XMLTVChannel& xmltv,
                             const DVBVChannel& dvbv, Mode mode)
{
    AskPairDialog dialog(caption, xmltv, dvbv, mode, parent);
    // A rejected dialog, as after Escape, counts as No in each mode. In AutoPair that means Escape
    // declines this pair and does not report Stop.
    return dialog.exec() == QDialog::Accepted ? dialog.answer() : AskAnswer::No;
}

// Keeps a reference to the pair and writes to it only in storeAndClose(), so the pair has to
// outlive the dialog. Cancel and Escape leave it as it was.
TimeShareDialog::TimeShareDialog(ChannelPair& pair, const XMLTVChannel& xmltv, const DVBVChannel& dvbv, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_pair(pair)
{
    setWindowTitle(tr("Force Time Interval and/or Adjust Time"));
    m_xmltvLabel = nameLabel(fullXMLTVChannelName(xmltv), this);
    m_dvbViewerLabel = nameLabel(fullDVBVChannelName(dvbv), this);
    exposeValue(m_xmltvLabel, tr("XMLTV:"));
    exposeValue(m_dvbViewerLabel, tr("DVBViewer:"));
    m_adjustMinutes = new QLineEdit(QString::number(pair.tsAdjust), this);
    auto* adjustLabel = new QLabel(tr("&First Adjust Timings by (minutes): "), this);
    labelFor(adjustLabel, m_adjustMinutes);
    m_useTimeInterval = namedCheckBox(tr("O&nly import XMLTV EPG in time interval :"), this);
    // The sign of tsFrom alone decides whether the pair has an interval; 0 is a real start at
    // midnight, so the test has to be >= 0 and not > 0.
    m_useTimeInterval->setChecked(pair.tsFrom >= 0);
    m_from = new QTimeEdit(minutesToTime(pair.tsFrom), this);
    // Without an interval tsTo is not looked at, and -1 is passed in its place so that both fields
    // open at 00:00.
    m_to = new QTimeEdit(minutesToTime(pair.tsFrom >= 0 ? pair.tsTo : -1), this);
    auto* fromLabel = new QLabel(tr("&From:"), this);
    auto* toLabel = new QLabel(tr("&To:"), this);
    for (QTimeEdit* edit : {m_from, m_to})
        edit->setDisplayFormat("HH:mm");
    labelFor(fromLabel, m_from);
    labelFor(toLabel, m_to);
    m_okButton = namedButton(tr("&OK"), this);
    m_cancelButton = namedButton(tr("&Cancel"), this);
    m_helpButton = namedButton(tr("&Help"), this);
    // OK stays disabled until the user changes something. Changing a value back does not disable
    // it again.
    m_okButton->setEnabled(false);
    m_okButton->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("For the pairing of channels:"), this), 0, 0, 1, 2);
    grid->addWidget(new QLabel(tr("XMLTV:"), this), 1, 0);
    grid->addWidget(m_xmltvLabel, 1, 1);
    grid->addWidget(new QLabel(tr("with"), this), 2, 1);
    grid->addWidget(new QLabel(tr("DVBViewer:"), this), 3, 0);
    grid->addWidget(m_dvbViewerLabel, 3, 1);
    grid->setColumnStretch(1, 1);
    auto* adjust = new QHBoxLayout;
    adjust->addWidget(adjustLabel);
    adjust->addWidget(m_adjustMinutes);
    adjust->addStretch();
    auto* times = new QHBoxLayout;
    times->addSpacing(24);
    times->addWidget(fromLabel);
    times->addWidget(m_from);
    times->addSpacing(16);
    times->addWidget(toLabel);
    times->addWidget(m_to);
    times->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {m_okButton, m_cancelButton, m_helpButton})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(adjust);
    layout->addWidget(new QLabel(tr("Then eventually:"), this));
    layout->addWidget(m_useTimeInterval);
    layout->addLayout(times);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setMinimumWidth(520);
    // The toggled signal is not connected yet, so the enabled state of the time fields has to be
    // brought in line with the check box by hand.
    updateTimeFields();

    setObjectNames({{m_xmltvLabel, "xmltvLabel"},
                    {m_dvbViewerLabel, "dvbViewerLabel"},
                    {m_adjustMinutes, "adjustMinutes"},
                    {m_useTimeInterval, "useTimeInterval"},
                    {m_from, "from"},
                    {m_to, "to"},
                    {m_okButton, "okButton"},
                    {m_cancelButton, "cancelButton"},
                    {m_helpButton, "helpButton"}});

    // Shared by all four inputs. It is connected only after they have received their opening
    // values, otherwise filling the dialog would already enable OK.
    const auto changed = [this] { m_okButton->setEnabled(true); };
    connect(m_adjustMinutes, &QLineEdit::textChanged, this, changed);
    connect(m_useTimeInterval, &QCheckBox::toggled, this, [this, changed] {
        updateTimeFields();
        changed();
    });
    connect(m_from, &QTimeEdit::timeChanged, this, changed);
    connect(m_to, &QTimeEdit::timeChanged, this, changed);
    connect(m_okButton, &QPushButton::clicked, this, &TimeShareDialog::storeAndClose);
    connect(m_cancelButton, &QPushButton::clicked, this, &TimeShareDialog::reject);
    connect(m_helpButton, &QPushButton::clicked, this, [] { helpWindows().showHelpTopic(HelpTopic::Timings); });
}

// The times stay visible but locked while the interval is off, and they keep their values, so
// switching the box off and on again loses nothing.
void TimeShareDialog::updateTimeFields()
{
    m_from->setEnabled(m_useTimeInterval->isChecked());
    m_to->setEnabled(m_useTimeInterval->isChecked());
}

// Parses the adjustment before touching the pair, so the three fields are either all written or
// all left alone. Spaces around the number are accepted, while the error message quotes the text
// exactly as typed.
void TimeShareDialog::storeAndClose()
{
    int adjust = 0;
    if (!tryStrToInt(m_adjustMinutes->text().trimmed().toStdString(), adjust)) {
        // Nothing is taken from a dialog with a bad number: the user corrects it or cancels.
        MessageBox::error(this, tr("Error"), tr("'%1' is not a valid integer value").arg(m_adjustMinutes->text()));
        m_adjustMinutes->setFocus();
        return;
    }
    // With the box checked, 22:30 and 01:15 are stored as 1350 and 75. Unchecked, both ends become
    // -1, which the constructor reads back as no interval.
    if (m_useTimeInterval->isChecked()) {
        m_pair.tsFrom = timeToMinutes(m_from->time());
        m_pair.tsTo = timeToMinutes(m_to->time());
    } else {
        m_pair.tsFrom = -1;
        m_pair.tsTo = -1;
    }
    m_pair.tsAdjust = adjust;
    accept();
}

namespace {

// Gives both filter dialogs their title, box column and OK and Cancel row. The boxes must exist
// before the call, and they appear in array order. It installs the dialog's top-level layout, so
// it is meant to run once per dialog.
QDialog* filterDialogFrame(QDialog* dialog, const QString& title, QCheckBox* const* boxes, int count)
{
    dialog->setWindowTitle(title);
    // A free function has no tr() of its own, so the translation context is named explicitly.
    auto* ok = namedButton(QCoreApplication::translate("Orvex", "&OK"), dialog);
    auto* cancel = namedButton(QCoreApplication::translate("Orvex", "&Cancel"), dialog);
    ok->setObjectName("okButton");
    cancel->setObjectName("cancelButton");
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(dialog);
    for (int i = 0; i < count; ++i)
        layout->addWidget(boxes[i]);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    return dialog;
}

} // namespace

ChannelHideFilterDialog::ChannelHideFilterDialog(std::uint16_t filter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // The index of a caption is the number of its hide bit, so reordering this list changes what a
    // box means. QT_TR_NOOP only marks the texts for translation; tr() in the loop looks them up.
    const char* const captions[10] = {QT_TR_NOOP("&FTA (not Encrypted)"),
                                      QT_TR_NOOP("&Encrypted"),
                                      QT_TR_NOOP("&Favorites"),
                                      QT_TR_NOOP("&Non Favorites"),
                                      QT_TR_NOOP("&Radio"),
                                      QT_TR_NOOP("&TV"),
                                      QT_TR_NOOP("Currently &Paired"),
                                      QT_TR_NOOP("Currently N&ot Paired"),
                                      QT_TR_NOOP("Currently T&ime Shared"),
                                      QT_TR_NOOP("Currently Not Ti&me Shared")};
    for (int i = 0; i < 10; ++i) {
        m_boxes[i] = namedCheckBox(tr(captions[i]), this);
        m_boxes[i]->setObjectName(QString("hideBit%1").arg(i));
        // Only bits 0 to 5 are taken over. A filter of 69 (bits 0, 2 and 6) opens with boxes 0 and
        // 2 checked, and OK without a change then yields 5.
        m_boxes[i]->setChecked(i < 6 && (filter & (1u << i)));
    }
    filterDialogFrame(this, tr("Do NOT Show (DVBV tree)"), m_boxes, 10);
}

// Builds the mask anew from the boxes: "Encrypted" (bit 1) and "Currently Paired" (bit 6) give 2 +
// 64 = 66. Since a checked box means hide, 0 hides nothing.
std::uint16_t ChannelHideFilterDialog::filter() const
{
    std::uint16_t filter = 0;
    for (int i = 0; i < 10; ++i)
        if (m_boxes[i]->isChecked())
            filter = static_cast<std::uint16_t>(filter | (1u << i));
    return filter;
}

XmltvHideFilterDialog::XmltvHideFilterDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    const char* const captions[4] = {QT_TR_NOOP("Currently &Paired"), QT_TR_NOOP("Currently &Not Paired"),
                                     QT_TR_NOOP("Currently &EPG Shared"), QT_TR_NOOP("Currently No&t EPG Shared")};
    for (int i = 0; i < 4; ++i) {
        m_boxes[i] = namedCheckBox(tr(captions[i]), this);
        // The four boxes stand for bits 6 to 9, so the object name carries the bit number and not
        // the array index: the first box is "hideBit6".
        m_boxes[i]->setObjectName(QString("hideBit%1").arg(i + 6));
    }
    filterDialogFrame(this, tr("Do NOT Show (XMLTV tree)"), m_boxes, 4);
}

// Shifts by the same 6 as the object names. The first and the last box checked give 64 + 512 =
// 576; bits 0 to 5 are never set here.
std::uint16_t XmltvHideFilterDialog::filter() const
{
    std::uint16_t filter = 0;
    for (int i = 0; i < 4; ++i)
        if (m_boxes[i]->isChecked())
            filter = static_cast<std::uint16_t>(filter | (1u << (i + 6)));
    return filter;
}

} // namespace orvex::ui
