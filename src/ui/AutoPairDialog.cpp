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

QCheckBox* CheckBox(const QString& caption, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setChecked(checked);
    NameAfterCaption(box, caption);
    return box;
}

} // namespace

AutoPairDialog::AutoPairDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(tr("Auto Pair Match/Search Criteria"));
    const TAutoPairCriteria defaults;
    m_exactMatch = CheckBox(tr("&Exact Match"), defaults.ExactMatch, this);
    m_xinD = CheckBox(tr("&XML TV channel name contained in DVBViewer name"), defaults.XinD, this);
    m_dinX = CheckBox(tr("&DVBViewer channel name contained in XML TV name"), defaults.DinX, this);
    m_matchFirst = CheckBox(tr("Match &First"), defaults.MatchFirst, this);
    m_firstChars = new QLineEdit(QString::fromStdString(defaults.FirstChars), this);
    m_matchAny = CheckBox(tr("Match &Any"), defaults.MatchAny, this);
    m_anyChars = new QLineEdit(QString::fromStdString(defaults.AnyChars), this);
    m_askE = CheckBox(tr("Ask &0"), defaults.AskE, this);
    m_askE->setStyleSheet("color: red");
    m_askX = CheckBox(tr("Ask &1"), defaults.AskX, this);
    m_askD = CheckBox(tr("Ask &2"), defaults.AskD, this);
    m_askF = CheckBox(tr("Ask &3"), defaults.AskF, this);
    m_askA = CheckBox(tr("Ask &4"), defaults.AskA, this);
    m_searchEpgSharing = CheckBox(tr("Search for EPG Sharing channels"), defaults.SearchEPGSharing, this);
    m_searchTimeSharing = CheckBox(tr("Search for Time Sharing channels"), defaults.SearchTimeSharing, this);
    m_ignoreSpaces = CheckBox(tr("Ignore &Spaces and -"), defaults.IgnoreSpaces, this);
    m_ignoreCase = CheckBox(tr("Ignore &Upper/Lower Case"), defaults.IgnoreCase, this);
    m_goButton = NamedButton(tr("&Go!"), this);
    m_goButton->setDefault(true);
    m_cancelButton = NamedButton(tr("&Cancel"), this);
    m_helpButton = NamedButton(tr("&Help"), this);

    auto* firstLabel = new QLabel(tr("Cha&racters"), this);
    auto* anyLabel = new QLabel(tr("Charac&ters"), this);
    LabelFor(firstLabel, m_firstChars);
    LabelFor(anyLabel, m_anyChars);
    makeFieldsSingleLine(this);
    for (QLineEdit* edit : {m_firstChars, m_anyChars})
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance("00000") + 16);

    m_fivePasses = new QRadioButton(tr("Five &passes, with questions"), this);
    NameAfterCaption(m_fivePasses, m_fivePasses->text());
    m_fivePasses->setChecked(true);
    m_bestMatch = new QRadioButton(tr("&Best match (review a table)"), this);
    NameAfterCaption(m_bestMatch, m_bestMatch->text());
    auto* method = new QGroupBox(tr("Method"), this);
    NameAfterCaption(method, method->title());
    auto* methodLayout = new QHBoxLayout(method);
    methodLayout->addWidget(m_fivePasses);
    methodLayout->addWidget(m_bestMatch);
    methodLayout->addStretch();

    auto* passes = new QGroupBox(tr("Match"), this);
    m_passes = passes;
    NameAfterCaption(passes, passes->title());
    auto* grid = new QGridLayout(passes);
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

    auto* search = new QGroupBox(tr("Search"), this);
    NameAfterCaption(search, search->title());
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

    connect(m_bestMatch, &QRadioButton::toggled, this, &AutoPairDialog::methodChosen);
    connect(m_goButton, &QPushButton::clicked, this, &AutoPairDialog::startAutoPair);
    connect(m_cancelButton, &QPushButton::clicked, this, &AutoPairDialog::reject);
    connect(m_helpButton, &QPushButton::clicked, this, [] { HelpWindows().ShowHelpTopic(HelpTopic::AutoPair); });
}

TAutoPairCriteria AutoPairDialog::Criteria() const
{
    TAutoPairCriteria criteria;
    criteria.ExactMatch = m_exactMatch->isChecked();
    criteria.XinD = m_xinD->isChecked();
    criteria.DinX = m_dinX->isChecked();
    criteria.MatchFirst = m_matchFirst->isChecked();
    criteria.FirstChars = m_firstChars->text().toStdString();
    criteria.MatchAny = m_matchAny->isChecked();
    criteria.AnyChars = m_anyChars->text().toStdString();
    criteria.AskE = m_askE->isChecked();
    criteria.AskX = m_askX->isChecked();
    criteria.AskD = m_askD->isChecked();
    criteria.AskF = m_askF->isChecked();
    criteria.AskA = m_askA->isChecked();
    criteria.SearchEPGSharing = m_searchEpgSharing->isChecked();
    criteria.SearchTimeSharing = m_searchTimeSharing->isChecked();
    criteria.IgnoreSpaces = m_ignoreSpaces->isChecked();
    criteria.IgnoreCase = m_ignoreCase->isChecked();
    return criteria;
}

bool AutoPairDialog::bestMatchChosen() const
{
    return m_bestMatch->isChecked();
}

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
    if (bestMatchChosen()) {
        accept();
        return;
    }
    const TCriteriaFault fault = ValidateCriteria(Criteria());
    if (fault == TCriteriaFault::None) {
        accept();
        return;
    }
    MessageBox::Error(this, tr("Error"), tr("Not a legal number"));
    (fault == TCriteriaFault::FirstChars ? m_firstChars : m_anyChars)->setFocus();
}

} // namespace orvex::ui
