/*
 * Modal dialogs used while pairing XMLTV and DVBViewer channels: one asks whether two channels
 * belong together, one edits the time shift and time interval of a pair, and two choose what the
 * channel trees hide. The question dialog hands back an answer code, the time dialog writes into
 * the pair only once OK has passed its check, and the filter dialogs turn check boxes into bits of
 * a 16-bit mask. The two filters use the same bits, 6 to 9, for their "Currently" choices, so
 * their box order and shifts have to stay in step.
 */
#include "ui/PairingDialogs.h"

#include <QCheckBox>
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
#include "ui/Accessible.h"
#include "ui/Dialogs.h"
#include "ui/HelpWindows.h"
#include "ui/PairingTexts.h"

namespace orvex::ui {

namespace {

// Plain text is forced because a label otherwise guesses the format, and a channel name that looks
// like markup would be rendered instead of shown as written.
QLabel* NameLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet("font-weight: bold");
    return label;
}

// Turns minutes since midnight into a time of day. A negative value, which stands for no interval,
// shows as 00:00. Hours wrap at 24: 1350 gives 22:30 and 1530 gives 01:30.
QTime MinutesToTime(std::int32_t minutes)
{
    return minutes < 0 ? QTime(0, 0) : QTime(minutes / 60 % 24, minutes % 60);
}

// The way back from MinutesToTime for 0 to 1439: 22:30 gives 22 * 60 + 30 = 1350.
std::int32_t TimeToMinutes(const QTime& time)
{
    return time.hour() * 60 + time.minute();
}

} // namespace

// The window flags leave a title bar without a close button, so the user answers with a button or
// with Escape, which rejects the dialog. The mode decides which of the buttons are shown; all of
// them are created and connected in every mode.
TfrmAskPair::TfrmAskPair(const QString& caption, const TXMLTVChannel& xmltv, const TDVBVChannel& dvbv, TMode mode,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(caption);
    lblXMLTV = NameLabel(FullXMLTVChannelName(xmltv), this);
    lblDVBV = NameLabel(FullDVBVChannelName(dvbv), this);
    auto* names = new QGridLayout;
    names->addWidget(new QLabel("XMLTV:", this), 0, 0);
    names->addWidget(lblXMLTV, 0, 1);
    names->addWidget(new QLabel("and", this), 1, 1);
    names->addWidget(new QLabel("DVBViewer:", this), 2, 0);
    names->addWidget(lblDVBV, 2, 1);
    names->setColumnStretch(1, 1);

    btnYes = NamedButton("&Yes", this);
    btnNo = NamedButton("&No", this);
    btnStop = NamedButton("&Stop!", this);
    btnIgnore = NamedButton("&Ignore", this);
    btnHelp = NamedButton("&Help", this);
    btnTimings = NamedButton("&Timings...", this);
    // No is the default, so pressing Enter without reading does not pair the channels.
    btnNo->setDefault(true);
    btnNo->setAutoDefault(true);
    const bool autoPair = mode == TMode::AutoPair;
    btnStop->setVisible(autoPair);
    btnIgnore->setVisible(autoPair);
    btnHelp->setVisible(autoPair);
    btnTimings->setVisible(mode == TMode::ManualWithTimings);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Hidden buttons take no room in the row, so one layout serves each mode.
    for (QPushButton* button : {btnYes, btnNo, btnStop, btnIgnore, btnTimings, btnHelp})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(names);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setMinimumWidth(520);

    connect(btnYes, &QPushButton::clicked, this, [this] { Finish(TAskAnswer::Yes); });
    connect(btnNo, &QPushButton::clicked, this, [this] { Finish(TAskAnswer::No); });
    connect(btnStop, &QPushButton::clicked, this, [this] { Finish(TAskAnswer::Stop); });
    connect(btnIgnore, &QPushButton::clicked, this, [this] { Finish(TAskAnswer::Ignore); });
    connect(btnTimings, &QPushButton::clicked, this, [this] { Finish(TAskAnswer::Timings); });
    // Help does not go through Finish, so the question stays open behind it.
    connect(btnHelp, &QPushButton::clicked, this, [] { HelpWindows().ShowHelpTopic(THelpTopic::AutoAskPair); });
}

// Every answer, No included, closes the dialog as accepted. Ask can then tell a chosen button from
// a dialog that was dismissed.
void TfrmAskPair::Finish(TAskAnswer answer)
{
    FAnswer = answer;
    accept();
}

TAskAnswer TfrmAskPair::Ask(QWidget* parent, const QString& caption, const TXMLTVChannel& xmltv,
                            const TDVBVChannel& dvbv, TMode mode)
{
    TfrmAskPair dialog(caption, xmltv, dvbv, mode, parent);
    // A dismissed dialog counts as No, whatever answer the dialog holds at that moment.
    return dialog.exec() == QDialog::Accepted ? dialog.Answer() : TAskAnswer::No;
}

TfrmTimeShare::TfrmTimeShare(TChannelPair& pair, const TXMLTVChannel& xmltv, const TDVBVChannel& dvbv, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), FPair(pair)
{
    setWindowTitle("Force Time Interval and/or Adjust Time");
    lblXMLTV = NameLabel(FullXMLTVChannelName(xmltv), this);
    lblDVBV = NameLabel(FullDVBVChannelName(dvbv), this);
    edtAdjustMinutes = new QLineEdit(QString::number(pair.tsAdjust), this);
    auto* adjustLabel = new QLabel("&First Adjust Timings by (minutes): ", this);
    LabelFor(adjustLabel, edtAdjustMinutes);
    cbUseTimeInterval = NamedCheckBox("O&nly import XMLTV EPG in time interval :", this);
    // A tsFrom of 0 or more means the pair has an interval; 0 is midnight and counts as one.
    cbUseTimeInterval->setChecked(pair.tsFrom >= 0);
    tpFrom = new QTimeEdit(MinutesToTime(pair.tsFrom), this);
    // Without an interval tsTo is ignored and the field starts at 00:00, like tpFrom.
    tpTo = new QTimeEdit(MinutesToTime(pair.tsFrom >= 0 ? pair.tsTo : -1), this);
    auto* fromLabel = new QLabel("&From:", this);
    auto* toLabel = new QLabel("&To:", this);
    for (QTimeEdit* edit : {tpFrom, tpTo})
        edit->setDisplayFormat("HH:mm");
    LabelFor(fromLabel, tpFrom);
    LabelFor(toLabel, tpTo);
    btnOK = NamedButton("&OK", this);
    btnCancel = NamedButton("&Cancel", this);
    btnHelp = NamedButton("&Help", this);
    // OK stays off until something is changed; the handlers connected below turn it on.
    btnOK->setEnabled(false);
    btnOK->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("For the pairing of channels:", this), 0, 0, 1, 2);
    grid->addWidget(new QLabel("XMLTV:", this), 1, 0);
    grid->addWidget(lblXMLTV, 1, 1);
    grid->addWidget(new QLabel("with", this), 2, 1);
    grid->addWidget(new QLabel("DVBViewer:", this), 3, 0);
    grid->addWidget(lblDVBV, 3, 1);
    grid->setColumnStretch(1, 1);
    auto* adjust = new QHBoxLayout;
    adjust->addWidget(adjustLabel);
    adjust->addWidget(edtAdjustMinutes);
    adjust->addStretch();
    auto* times = new QHBoxLayout;
    times->addSpacing(24);
    times->addWidget(fromLabel);
    times->addWidget(tpFrom);
    times->addSpacing(16);
    times->addWidget(toLabel);
    times->addWidget(tpTo);
    times->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {btnOK, btnCancel, btnHelp})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(adjust);
    layout->addWidget(new QLabel("Then eventually:", this));
    layout->addWidget(cbUseTimeInterval);
    layout->addLayout(times);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setMinimumWidth(520);
    UpdateTimeFields();

    // Connected after the fields have their first values, so filling them does not count as a
    // change. Changing a value back does not turn OK off again.
    const auto changed = [this] { btnOK->setEnabled(true); };
    connect(edtAdjustMinutes, &QLineEdit::textChanged, this, changed);
    connect(cbUseTimeInterval, &QCheckBox::toggled, this, [this, changed] {
        UpdateTimeFields();
        changed();
    });
    connect(tpFrom, &QTimeEdit::timeChanged, this, changed);
    connect(tpTo, &QTimeEdit::timeChanged, this, changed);
    connect(btnOK, &QPushButton::clicked, this, &TfrmTimeShare::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmTimeShare::reject);
    connect(btnHelp, &QPushButton::clicked, this, [] { HelpWindows().ShowHelpTopic(THelpTopic::Timings); });
}

// The times can be edited only while the interval is in use, but switching it off keeps them, so
// switching it on again brings them back.
void TfrmTimeShare::UpdateTimeFields()
{
    tpFrom->setEnabled(cbUseTimeInterval->isChecked());
    tpTo->setEnabled(cbUseTimeInterval->isChecked());
}

// Checks the number before touching the pair, so a bad entry or Cancel leaves all three values as
// they were.
void TfrmTimeShare::btnOKClick()
{
    int adjust = 0;
    if (!TryStrToInt(edtAdjustMinutes->text().trimmed().toStdString(), adjust)) {
        // Nothing is taken from a dialog with a bad number: the user corrects it or cancels.
        TMessageBox::Error(this, "Error", "'" + edtAdjustMinutes->text() + "' is not a valid integer value");
        edtAdjustMinutes->setFocus();
        return;
    }
    if (cbUseTimeInterval->isChecked()) {
        FPair.tsFrom = TimeToMinutes(tpFrom->time());
        FPair.tsTo = TimeToMinutes(tpTo->time());
    } else {
        // -1 in both fields marks a pair without an interval, which the constructor reads back as
        // an unchecked box.
        FPair.tsFrom = -1;
        FPair.tsTo = -1;
    }
    FPair.tsAdjust = adjust;
    accept();
}

namespace {

// Gives both filter dialogs their common shape: the boxes in array order above OK and Cancel. The
// boxes must already exist, and the dialog must have no layout yet, as this one becomes its
// layout.
QDialog* FilterDialogFrame(QDialog* dialog, const QString& title, QCheckBox* const* boxes, int count)
{
    dialog->setWindowTitle(title);
    auto* ok = NamedButton("&OK", dialog);
    auto* cancel = NamedButton("&Cancel", dialog);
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

TfrmDVBVHideFilter::TfrmDVBVHideFilter(std::uint16_t filter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // The position of a caption is its bit in the filter, so reordering these changes what a mask
    // means.
    const char* captions[10] = {"&FTA (not Encrypted)",
                                "&Encrypted",
                                "&Favorites",
                                "&Non Favorites",
                                "&Radio",
                                "&TV",
                                "Currently &Paired",
                                "Currently N&ot Paired",
                                "Currently T&ime Shared",
                                "Currently Not Ti&me Shared"};
    for (int i = 0; i < 10; ++i) {
        Boxes[i] = NamedCheckBox(captions[i], this);
        // Only bits 0 to 5 are taken over; the four "Currently" boxes start unchecked even if
        // their bits are set. A filter of 65 (bits 0 and 6) checks just the first box.
        Boxes[i]->setChecked(i < 6 && (filter & (1u << i)));
    }
    FilterDialogFrame(this, "Do NOT Show (DVBV tree)", Boxes, 10);
}

// Box i sets bit i: the first and the eighth box checked give 1 + 128 = 129. No box checked gives
// 0, which hides nothing by this mask.
std::uint16_t TfrmDVBVHideFilter::Filter() const
{
    std::uint16_t filter = 0;
    for (int i = 0; i < 10; ++i)
        if (Boxes[i]->isChecked())
            filter = static_cast<std::uint16_t>(filter | (1u << i));
    return filter;
}

// Takes no earlier filter, so its boxes start unchecked each time the dialog is created.
TfrmXMLTVHideFilter::TfrmXMLTVHideFilter(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    const char* captions[4] = {"Currently &Paired", "Currently &Not Paired", "Currently &EPG Shared",
                               "Currently No&t EPG Shared"};
    for (int i = 0; i < 4; ++i)
        Boxes[i] = NamedCheckBox(captions[i], this);
    FilterDialogFrame(this, "Do NOT Show (XMLTV tree)", Boxes, 4);
}

std::uint16_t TfrmXMLTVHideFilter::Filter() const
{
    std::uint16_t filter = 0;
    for (int i = 0; i < 4; ++i)
        if (Boxes[i]->isChecked())
            filter = static_cast<std::uint16_t>(filter | (1u << (i + 6)));
    return filter;
}

} // namespace orvex::ui
