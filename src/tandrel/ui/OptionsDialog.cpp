/*
 * Lets the user edit the three settings that TandrelSettings holds. Showing the dialog reads the
 * ini file into the shared settings object and from there into the widgets, with OK disabled until
 * something changes. OK goes the other way: widgets to settings, settings to file, and the dialog
 * closes only when that succeeds. Exceptions from either direction end in the message box.
 */
#include "tandrel/ui/OptionsDialog.h"

#include "tandrel/Errors.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace orvex::tandrel {

TfrmOptions::TfrmOptions(TTandrelSettings& settings, IMessageBox& messageBox, QWidget* parent)
    : QDialog(parent), FSettings(settings), FMessageBox(messageBox)
{
    setWindowTitle("Options");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* logBox = new QGroupBox("&Logging channel names mode", this);
    auto* logLayout = new QVBoxLayout(logBox);
    rgChannelNameLogMode = new QButtonGroup(this);
    // The button ids 0, 1 and 2 follow the caption order and are the very values stored as
    // ChannelLogMode, so reordering the captions would change their meaning.
    int index = 0;
    for (const char* caption : {"No Path", "Small Path", "Full Path"}) {
        auto* radio = new QRadioButton(caption, logBox);
        rgChannelNameLogMode->addButton(radio, index++);
        logLayout->addWidget(radio);
    }

    gbEPGFlags = new QGroupBox("EPG &Flags (advanced)", this);
    auto* flagsLayout = new QGridLayout(gbEPGFlags);
    // Admits digits only, which rules out a minus sign, but also accepts an empty field and
    // numbers above 255.
    const auto* digits = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    edtDefaultEpgFlags = new QLineEdit(gbEPGFlags);
    edtExternalEpgFlags = new QLineEdit(gbEPGFlags);
    for (auto* edit : {edtDefaultEpgFlags, edtExternalEpgFlags})
        edit->setValidator(digits);
    auto* lblDefault = new QLabel("&Default Epg flags:", gbEPGFlags);
    lblDefault->setBuddy(edtDefaultEpgFlags);
    auto* lblExternal = new QLabel("&External Epg only flags:", gbEPGFlags);
    lblExternal->setBuddy(edtExternalEpgFlags);
    flagsLayout->addWidget(lblDefault, 0, 0);
    flagsLayout->addWidget(edtDefaultEpgFlags, 0, 1);
    flagsLayout->addWidget(lblExternal, 1, 0);
    flagsLayout->addWidget(edtExternalEpgFlags, 1, 1);
    flagsLayout->addWidget(new QLabel("Flags range is  0-255 (byte)", gbEPGFlags), 2, 0, 1, 2);

    btnOK = new QPushButton("&OK", this);
    btnOK->setDefault(true);
    btnCancel = new QPushButton("&Cancel", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(logBox);
    layout->addWidget(gbEPGFlags);
    layout->addLayout(buttons);
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // idClicked comes from user clicks only, whereas textChanged is also emitted by setText, which
    // is why loading needs a flag.
    connect(rgChannelNameLogMode, &QButtonGroup::idClicked, this, &TfrmOptions::SomethingChanged);
    connect(edtDefaultEpgFlags, &QLineEdit::textChanged, this, &TfrmOptions::SomethingChanged);
    connect(edtExternalEpgFlags, &QLineEdit::textChanged, this, &TfrmOptions::SomethingChanged);
    connect(btnOK, &QPushButton::clicked, this, &TfrmOptions::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfrmOptions::FormShow()
{
    // Keeps the setText calls below from counting as user edits, which would enable OK and move
    // the focus to it.
    FLoading = true;
    try {
        ReadSettings("", FSettings);
    } catch (const std::exception& e) {
        // After a failed read the dialog still opens, filled with what the settings object holds.
        FMessageBox.ShowError(ErrorTypeName(e) + ": " + e.what());
    }
    // An id without a button, such as 7, gives null here, so the selection is left as it is.
    if (auto* button = rgChannelNameLogMode->button(FSettings.ChannelLogMode))
        button->setChecked(true);
    edtDefaultEpgFlags->setText(QString::number(FSettings.DVBViewerDefaultEpgFlags));
    edtExternalEpgFlags->setText(QString::number(FSettings.DVBViewerExternalEpgFlags));
    btnOK->setEnabled(false);
    FLoading = false;
}

void TfrmOptions::SomethingChanged()
{
    if (FLoading)
        return;
    btnOK->setEnabled(true);
    btnOK->setFocus();
}

void TfrmOptions::btnOKClick()
{
    try {
        // Both fields are converted before any setting is assigned, so a conversion that throws
        // leaves the settings unchanged.
        const std::int64_t defaultFlags = StrToInt64(edtDefaultEpgFlags->text().toStdString());
        const std::int64_t externalFlags = StrToInt64(edtExternalEpgFlags->text().toStdString());
        // checkedId is -1 when no radio button is selected; the stored mode is then kept.
        if (rgChannelNameLogMode->checkedId() >= 0)
            FSettings.ChannelLogMode = rgChannelNameLogMode->checkedId();
        // Larger numbers are reduced to their low byte: 300 is stored as 44, and 256 as 0.
        FSettings.DVBViewerDefaultEpgFlags = static_cast<std::uint8_t>(defaultFlags & 0xFF);
        FSettings.DVBViewerExternalEpgFlags = static_cast<std::uint8_t>(externalFlags & 0xFF);
        WriteSettings("", FSettings);
    } catch (const std::exception& e) {
        FMessageBox.ShowError(ErrorTypeName(e) + ": " + e.what());
        // Leaves the dialog open after an error, so the entries can be corrected or the write
        // tried again.
        return;
    }
    accept();
}

} // namespace orvex::tandrel
