/*
 * Presents the three synchronizer settings for editing, with translated captions and accessible
 * names. Each show event reloads the ini file of the working directory into the shared settings
 * object and fills the widgets from it; a change by the user then enables OK. Confirming copies
 * the widgets back into that object and writes the file. A failure while storing is reported and
 * keeps the dialog open, while Cancel closes it without writing.
 */
#include "tandrel/ui/SynchronizerOptionsDialog.h"

#include "tandrel/Errors.h"
#include "widgets/Accessible.h"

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

SynchronizerOptionsDialog::SynchronizerOptionsDialog(TandrelSettings& settings, IMessageBox& messageBox,
                                                     QWidget* parent)
    : QDialog(parent), m_settings(settings), m_messageBox(messageBox)
{
    setWindowTitle(tr("Options"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* logBox = new QGroupBox(tr("&Logging channel names mode"), this);
    ui::nameAfterCaption(logBox, logBox->title());
    auto* logLayout = new QVBoxLayout(logBox);
    m_channelNameLogMode = new QButtonGroup(this);
    // Ids are given out in caption order, 0 to 2, and serve directly as channelLogMode in formShow
    // and storeAndClose; only the captions are translated, so the stored number does not depend on
    // the language.
    int index = 0;
    for (const QString& caption : {tr("No Path"), tr("Small Path"), tr("Full Path")}) {
        auto* radio = new QRadioButton(caption, logBox);
        ui::nameAfterCaption(radio, caption);
        m_channelNameLogMode->addButton(radio, index++);
        logLayout->addWidget(radio);
    }

    m_epgFlagsGroup = new QGroupBox(tr("EPG &Flags (advanced)"), this);
    ui::nameAfterCaption(m_epgFlagsGroup, m_epgFlagsGroup->title());
    auto* flagsLayout = new QGridLayout(m_epgFlagsGroup);
    // One validator serves both fields and belongs to the dialog. Its pattern also matches an
    // empty text and sets no upper limit, so the range is dealt with when storing.
    const auto* digits = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    m_defaultEpgFlags = new QLineEdit(m_epgFlagsGroup);
    m_externalEpgFlags = new QLineEdit(m_epgFlagsGroup);
    for (auto* edit : {m_defaultEpgFlags, m_externalEpgFlags})
        edit->setValidator(digits);
    auto* defaultLabel = new QLabel(tr("&Default Epg flags:"), m_epgFlagsGroup);
    // Ties the label to its field, whose own text is just a number and does not say which flags it
    // holds.
    ui::labelFor(defaultLabel, m_defaultEpgFlags);
    auto* externalLabel = new QLabel(tr("&External Epg only flags:"), m_epgFlagsGroup);
    ui::labelFor(externalLabel, m_externalEpgFlags);
    flagsLayout->addWidget(defaultLabel, 0, 0);
    flagsLayout->addWidget(m_defaultEpgFlags, 0, 1);
    flagsLayout->addWidget(externalLabel, 1, 0);
    flagsLayout->addWidget(m_externalEpgFlags, 1, 1);
    flagsLayout->addWidget(new QLabel(tr("Flags range is  0-255 (byte)"), m_epgFlagsGroup), 2, 0, 1, 2);

    // Created with the dialog as parent, so Qt deletes the button together with it.
    m_okButton = ui::namedButton(tr("&OK"), this);
    m_okButton->setDefault(true);
    m_cancelButton = ui::namedButton(tr("&Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);

    // Object names are fixed identifiers, independent of the translated captions, by which
    // findChild or a style sheet can address the widgets.
    m_channelNameLogMode->setObjectName("channelNameLogMode");
    m_defaultEpgFlags->setObjectName("defaultEpgFlags");
    m_externalEpgFlags->setObjectName("externalEpgFlags");
    m_okButton->setObjectName("okButton");
    m_cancelButton->setObjectName("cancelButton");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(logBox);
    layout->addWidget(m_epgFlagsGroup);
    layout->addLayout(buttons);
    // The dialog keeps the size its contents ask for, which varies with the length of the
    // translated captions.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected after the widgets are built; the text fields also signal changes made by code,
    // which somethingChanged filters out through m_loading.
    connect(m_channelNameLogMode, &QButtonGroup::idClicked, this, &SynchronizerOptionsDialog::somethingChanged);
    connect(m_defaultEpgFlags, &QLineEdit::textChanged, this, &SynchronizerOptionsDialog::somethingChanged);
    connect(m_externalEpgFlags, &QLineEdit::textChanged, this, &SynchronizerOptionsDialog::somethingChanged);
    connect(m_okButton, &QPushButton::clicked, this, &SynchronizerOptionsDialog::storeAndClose);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void SynchronizerOptionsDialog::showEvent(QShowEvent* event)
{
    // The base class handles the event first, then the fields are refreshed, so reopening the same
    // dialog discards edits that were not stored.
    QDialog::showEvent(event);
    formShow();
}

void SynchronizerOptionsDialog::formShow()
{
    // Set around the whole filling of the widgets, because setText emits textChanged whenever the
    // text differs from before.
    m_loading = true;
    try {
        // An empty folder gives the plain name Tandrel.ini. If the file is absent, the call
        // returns false and the settings keep their values, which are then displayed.
        readSettings("", m_settings);
    } catch (const std::exception& e) {
        m_messageBox.showError(errorTypeName(e) + ": " + e.what());
    }
    // A mode read from the file may be any int; for one outside 0 to 2 there is no button, and the
    // selection stays as it was.
    if (auto* button = m_channelNameLogMode->button(m_settings.channelLogMode))
        button->setChecked(true);
    m_defaultEpgFlags->setText(QString::number(m_settings.dvbViewerDefaultEpgFlags));
    m_externalEpgFlags->setText(QString::number(m_settings.dvbViewerExternalEpgFlags));
    // Nothing differs from the loaded values yet, so there is nothing to store.
    m_okButton->setEnabled(false);
    m_loading = false;
}

void SynchronizerOptionsDialog::somethingChanged()
{
    if (m_loading)
        return;
    m_okButton->setEnabled(true);
    // Focus moves to OK on each change, so after a digit is typed the field no longer has it.
    m_okButton->setFocus();
}

void SynchronizerOptionsDialog::storeAndClose()
{
    try {
        // Both conversions come before the first assignment; if either throws, the settings object
        // is still as it was.
        const std::int64_t defaultFlags = strToInt64(m_defaultEpgFlags->text().toStdString());
        const std::int64_t externalFlags = strToInt64(m_externalEpgFlags->text().toStdString());
        // Without a selected button the id is -1, which must not reach the settings, so the
        // earlier mode is kept.
        if (m_channelNameLogMode->checkedId() >= 0)
            m_settings.channelLogMode = m_channelNameLogMode->checkedId();
        // Keeps the low eight bits, the same rule readSettings applies: 255 stays 255, and 257
        // becomes 1.
        m_settings.dvbViewerDefaultEpgFlags = static_cast<std::uint8_t>(defaultFlags & 0xFF);
        m_settings.dvbViewerExternalEpgFlags = static_cast<std::uint8_t>(externalFlags & 0xFF);
        // Takes its values from the settings object, hence the assignments above come first.
        writeSettings("", m_settings);
    } catch (const std::exception& e) {
        m_messageBox.showError(errorTypeName(e) + ": " + e.what());
        // Returning before accept keeps the dialog and its entries on screen.
        return;
    }
    accept();
}

} // namespace orvex::tandrel
