/*
 * Builds the dialog that collects the settings of an auto-pair run and checks them before it
 * closes with success. The constructor creates the controls from a default AutoPairCriteria,
 * arranges them in three groups and connects them. Choosing a method runs methodChosen, which
 * disables what best match does not use, and the go button runs startAutoPair, which either
 * accepts or keeps the dialog open. The widgets hold the only copy of the settings: criteria() and
 * bestMatchChosen() read them at the moment of the call, so a caller can still ask after the
 * dialog has closed, as long as the object exists.
 */
#include "ui/AutoPairDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/Dialogs.h"
#include "ui/HelpWindows.h"
#include "widgets/Accessible.h"
#include "widgets/ObjectNames.h"
#include "widgets/SingleLineFields.h"

namespace orvex::ui {

namespace {

QCheckBox* checkBox(const QString& caption, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setChecked(checked);
    nameAfterCaption(box, caption);
    return box;
}

} // namespace

// CustomizeWindowHint with only the title hint leaves the close button out of the title bar. The
// dialog is left through its own buttons or the Escape key, which QDialog turns into reject().
AutoPairDialog::AutoPairDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(tr("Auto Pair Match/Search Criteria"));
    // The initial state comes from a default-constructed AutoPairCriteria, so a changed default
    // there shows up here without a second edit.
    const AutoPairCriteria defaults;
    m_exactMatch = checkBox(tr("&Exact Match"), defaults.exactMatch, this);
    m_xinD = checkBox(tr("&XML TV channel name contained in DVBViewer name"), defaults.xinD, this);
    m_dinX = checkBox(tr("&DVBViewer channel name contained in XML TV name"), defaults.dinX, this);
    m_matchFirst = checkBox(tr("Match &First"), defaults.matchFirst, this);
    m_firstChars = new QLineEdit(QString::fromStdString(defaults.firstChars), this);
    m_matchAny = checkBox(tr("Match &Any"), defaults.matchAny, this);
    m_anyChars = new QLineEdit(QString::fromStdString(defaults.anyChars), this);
    m_askE = checkBox(tr("Ask &0"), defaults.askE, this);
    m_askE->setStyleSheet("color: red");
    m_askX = checkBox(tr("Ask &1"), defaults.askX, this);
    m_askD = checkBox(tr("Ask &2"), defaults.askD, this);
    m_askF = checkBox(tr("Ask &3"), defaults.askF, this);
    m_askA = checkBox(tr("Ask &4"), defaults.askA, this);
    m_searchEpgSharing = checkBox(tr("Search for EPG Sharing channels"), defaults.searchEPGSharing, this);
    m_searchTimeSharing = checkBox(tr("Search for Time Sharing channels"), defaults.searchTimeSharing, this);
    m_ignoreSpaces = checkBox(tr("Ignore &Spaces and -"), defaults.ignoreSpaces, this);
    m_ignoreCase = checkBox(tr("Ignore &Upper/Lower Case"), defaults.ignoreCase, this);
    m_goButton = namedButton(tr("&Go!"), this);
    // Enter in a character field therefore runs startAutoPair with its check, not a plain
    // accept().
    m_goButton->setDefault(true);
    m_cancelButton = namedButton(tr("&Cancel"), this);
    m_helpButton = namedButton(tr("&Help"), this);

    auto* firstLabel = new QLabel(tr("Cha&racters"), this);
    auto* anyLabel = new QLabel(tr("Charac&ters"), this);
    labelFor(firstLabel, m_firstChars);
    labelFor(anyLabel, m_anyChars);
    makeFieldsSingleLine(this);
    // The limit is on the width in pixels, five digits plus some room for the frame, not on the
    // length of the text. Longer input can still be typed and reaches validateCriteria.
    for (QLineEdit* edit : {m_firstChars, m_anyChars})
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance("00000") + 16);

    // Radio buttons exclude each other only among siblings. Both end up in the method group box,
    // because adding them to its layout reparents them, so checking one unchecks the other.
    m_fivePasses = new QRadioButton(tr("Five &passes, with questions"), this);
    nameAfterCaption(m_fivePasses, m_fivePasses->text());
    m_fivePasses->setChecked(true);
    m_bestMatch = new QRadioButton(tr("&Best match (review a table)"), this);
    nameAfterCaption(m_bestMatch, m_bestMatch->text());
    auto* method = new QGroupBox(tr("Method"), this);
    nameAfterCaption(method, method->title());
    auto* methodLayout = new QHBoxLayout(method);
    methodLayout->addWidget(m_fivePasses);
    methodLayout->addWidget(m_bestMatch);
    methodLayout->addStretch();

    auto* passes = new QGroupBox(tr("Match"), this);
    // Kept as a member because methodChosen disables the passes through this one box. The grid
    // reparents its widgets to the box, so they follow its enabled state.
    m_passes = passes;
    nameAfterCaption(passes, passes->title());
    auto* grid = new QGridLayout(passes);
    // The first three rows let the check box span three columns. The last two use these columns
    // for box, field and label, which keeps the question boxes aligned in column 3.
    grid->addWidget(m_exactMatch, 0, 0, 1, 3);
    grid->addWidget(m_askE, 0, 3);
    grid->addWidget(m_xinD, 1, 0, 1, 3);
    grid->addWidget(m_askX, 1, 3);
    grid->addWidget(m_dinX, 2, 0, 1, 3);
    grid->addWidget(m_askD, 2, 3);
    grid->addWidget(m_matchFirst, 3, 0);
    grid->addWidget(m_firstChars, 3, 1);
    grid->addWidget(firstLabel, 3, 2);
    grid->addWidget(m_askF, 3, 3);
    grid->addWidget(m_matchAny, 4, 0);
    grid->addWidget(m_anyChars, 4, 1);
    grid->addWidget(anyLabel, 4, 2);
    grid->addWidget(m_askA, 4, 3);
    grid->setColumnStretch(2, 1);

    // These boxes stay outside the passes group since the time sharing choice must remain usable
    // when that group is disabled.
    auto* search = new QGroupBox(tr("Search"), this);
    nameAfterCaption(search, search->title());
    auto* searchLayout = new QVBoxLayout(search);
    for (QCheckBox* box : {m_searchEpgSharing, m_searchTimeSharing, m_ignoreSpaces, m_ignoreCase})
        searchLayout->addWidget(box);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {m_goButton, m_cancelButton, m_helpButton})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(method);
    layout->addWidget(passes);
    layout->addWidget(search);
    layout->addLayout(buttons);

    setObjectNames({{m_passes, "passes"},
                    {m_fivePasses, "fivePasses"},
                    {m_bestMatch, "bestMatch"},
                    {m_exactMatch, "exactMatch"},
                    {m_xinD, "xinD"},
                    {m_dinX, "dinX"},
                    {m_matchFirst, "matchFirst"},
                    {m_firstChars, "firstChars"},
                    {m_matchAny, "matchAny"},
                    {m_anyChars, "anyChars"},
                    {m_askE, "askE"},
                    {m_askX, "askX"},
                    {m_askD, "askD"},
                    {m_askF, "askF"},
                    {m_askA, "askA"},
                    {m_searchEpgSharing, "searchEpgSharing"},
                    {m_searchTimeSharing, "searchTimeSharing"},
                    {m_ignoreSpaces, "ignoreSpaces"},
                    {m_ignoreCase, "ignoreCase"},
                    {m_goButton, "goButton"},
                    {m_cancelButton, "cancelButton"},
                    {m_helpButton, "helpButton"}});

    // One connection is enough: the two radio buttons are exclusive, so each change of method
    // toggles m_bestMatch exactly once. The initial state needs no call, as all controls start
    // enabled and five passes is checked.
    connect(m_bestMatch, &QRadioButton::toggled, this, &AutoPairDialog::methodChosen);
    connect(m_goButton, &QPushButton::clicked, this, &AutoPairDialog::startAutoPair);
    connect(m_cancelButton, &QPushButton::clicked, this, &AutoPairDialog::reject);
    connect(m_helpButton, &QPushButton::clicked, this, [] { helpWindows().showHelpTopic(HelpTopic::AutoPair); });
}

// Copies the widgets as they stand, without validation. Disabled controls keep their values, so
// under best match the result still carries the pass settings, and the character counts may be
// text that validateCriteria would refuse.
AutoPairCriteria AutoPairDialog::criteria() const
{
    AutoPairCriteria criteria;
    criteria.exactMatch = m_exactMatch->isChecked();
    criteria.xinD = m_xinD->isChecked();
    criteria.dinX = m_dinX->isChecked();
    criteria.matchFirst = m_matchFirst->isChecked();
    criteria.firstChars = m_firstChars->text().toStdString();
    criteria.matchAny = m_matchAny->isChecked();
    criteria.anyChars = m_anyChars->text().toStdString();
    criteria.askE = m_askE->isChecked();
    criteria.askX = m_askX->isChecked();
    criteria.askD = m_askD->isChecked();
    criteria.askF = m_askF->isChecked();
    criteria.askA = m_askA->isChecked();
    criteria.searchEPGSharing = m_searchEpgSharing->isChecked();
    criteria.searchTimeSharing = m_searchTimeSharing->isChecked();
    criteria.ignoreSpaces = m_ignoreSpaces->isChecked();
    criteria.ignoreCase = m_ignoreCase->isChecked();
    return criteria;
}

bool AutoPairDialog::bestMatchChosen() const
{
    return m_bestMatch->isChecked();
}

// Only the enabled state changes. Checks and texts survive, so switching to best match and back
// restores what the user had set.
void AutoPairDialog::methodChosen()
{
    // Best match uses only the time sharing choice: one XMLTV channel may get several services anyway, and its
    // name rules are its own.
    const bool passes = !bestMatchChosen();
    m_passes->setEnabled(passes);
    for (QCheckBox* box : {m_searchEpgSharing, m_ignoreSpaces, m_ignoreCase})
        box->setEnabled(passes);
}

void AutoPairDialog::startAutoPair()
{
    // Best match does not use the character counts, so bad text in the now disabled fields must
    // not keep the dialog open.
    if (bestMatchChosen()) {
        accept();
        return;
    }
    const CriteriaFault fault = validateCriteria(criteria());
    if (fault == CriteriaFault::None) {
        accept();
        return;
    }
    // The dialog stays open. The focus moves once the message is closed, to the field at fault:
    // the first characters for FirstChars, the other field for any other fault.
    MessageBox::error(this, tr("Error"), tr("Not a legal number"));
    (fault == CriteriaFault::FirstChars ? m_firstChars : m_anyChars)->setFocus();
}

} // namespace orvex::ui
