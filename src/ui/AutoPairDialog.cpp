/*
 * Fills a form from a default-constructed TAutoPairCriteria and turns the form back into such an
 * object on demand. The widgets hold the only state: Criteria() reads them afresh at each call, so
 * it reflects later edits and still works after the dialog has closed, as long as the object
 * lives. Go passes that result to ValidateCriteria and accepts the dialog only when no fault comes
 * back. A caller should therefore run the dialog first, check that it was accepted and then read
 * Criteria().
 */
#include "ui/AutoPairDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/Accessible.h"
#include "ui/Dialogs.h"
#include "ui/HelpWindows.h"

namespace orvex::ui {

namespace {

// The parent owns the returned box, so callers keep only a plain pointer to it.
QCheckBox* CheckBox(const QString& caption, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setChecked(checked);
    NameAfterCaption(box, caption);
    return box;
}

} // namespace

// CustomizeWindowHint with only the title hint gives a title bar without the usual system buttons,
// so the dialog is left through Go, Cancel or the Escape key.
TfrmAutoPairCriteria::TfrmAutoPairCriteria(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle("Auto Pair Match/Search Criteria");
    // All start values come from this one object, so a changed default in the struct shows up here
    // without touching the dialog.
    const TAutoPairCriteria defaults;
    cbExactMatch = CheckBox("&Exact Match", defaults.ExactMatch, this);
    cbXinD = CheckBox("&XML TV channel name contained in DVBViewer name", defaults.XinD, this);
    cbDinX = CheckBox("&DVBViewer channel name contained in XML TV name", defaults.DinX, this);
    cbMatchFirst = CheckBox("Match &First", defaults.MatchFirst, this);
    edtFirstChars = new QLineEdit(QString::fromStdString(defaults.FirstChars), this);
    cbMatchAny = CheckBox("Match &Any", defaults.MatchAny, this);
    edtAnyChars = new QLineEdit(QString::fromStdString(defaults.AnyChars), this);
    cbAskE = CheckBox("Ask &0", defaults.AskE, this);
    cbAskE->setStyleSheet("color: red");
    cbAskX = CheckBox("Ask &1", defaults.AskX, this);
    cbAskD = CheckBox("Ask &2", defaults.AskD, this);
    cbAskF = CheckBox("Ask &3", defaults.AskF, this);
    cbAskA = CheckBox("Ask &4", defaults.AskA, this);
    cbSearchEPGSharing = CheckBox("Search for EPG Sharing channels", defaults.SearchEPGSharing, this);
    cbSearchTimeSharing = CheckBox("Search for Time Sharing channels", defaults.SearchTimeSharing, this);
    cbIgnoreSpaces = CheckBox("Ignore &Spaces and -", defaults.IgnoreSpaces, this);
    cbIgnoreCase = CheckBox("Ignore &Upper/Lower Case", defaults.IgnoreCase, this);
    btnGo = NamedButton("&Go!", this);
    // Enter pressed in one of the character fields acts as a click on Go.
    btnGo->setDefault(true);
    btnCancel = NamedButton("&Cancel", this);
    btnHelp = NamedButton("&Help", this);

    auto* firstLabel = new QLabel("Cha&racters", this);
    auto* anyLabel = new QLabel("Charac&ters", this);
    LabelFor(firstLabel, edtFirstChars);
    LabelFor(anyLabel, edtAnyChars);
    // The cap is the width of five digits in the field's own font plus 16 pixels. It limits only
    // the drawn size; longer text can still be typed and is left to validation.
    for (QLineEdit* edit : {edtFirstChars, edtAnyChars})
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance("00000") + 16);

    auto* passes = new QGroupBox("Match", this);
    NameAfterCaption(passes, passes->title());
    auto* grid = new QGridLayout(passes);
    // Each row puts a pass in front of its own question box in column 3: row 0 joins ExactMatch
    // with AskE, row 3 joins MatchFirst with AskF. The first three passes span columns 0 to 2 so
    // that the question boxes line up.
    grid->addWidget(cbExactMatch, 0, 0, 1, 3);
    grid->addWidget(cbAskE, 0, 3);
    grid->addWidget(cbXinD, 1, 0, 1, 3);
    grid->addWidget(cbAskX, 1, 3);
    grid->addWidget(cbDinX, 2, 0, 1, 3);
    grid->addWidget(cbAskD, 2, 3);
    grid->addWidget(cbMatchFirst, 3, 0);
    grid->addWidget(edtFirstChars, 3, 1);
    grid->addWidget(firstLabel, 3, 2);
    grid->addWidget(cbAskF, 3, 3);
    grid->addWidget(cbMatchAny, 4, 0);
    grid->addWidget(edtAnyChars, 4, 1);
    grid->addWidget(anyLabel, 4, 2);
    grid->addWidget(cbAskA, 4, 3);
    grid->setColumnStretch(2, 1);

    auto* search = new QGroupBox("Search", this);
    NameAfterCaption(search, search->title());
    auto* searchLayout = new QVBoxLayout(search);
    for (QCheckBox* box : {cbSearchEPGSharing, cbSearchTimeSharing, cbIgnoreSpaces, cbIgnoreCase})
        searchLayout->addWidget(box);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {btnGo, btnCancel, btnHelp})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(passes);
    layout->addWidget(search);
    layout->addLayout(buttons);

    connect(btnGo, &QPushButton::clicked, this, &TfrmAutoPairCriteria::btnGoClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmAutoPairCriteria::reject);
    connect(btnHelp, &QPushButton::clicked, this, [] { HelpWindows().ShowHelpTopic(THelpTopic::AutoPair); });
}

// The two character counts travel as text, unconverted, so that ValidateCriteria can still see
// input that is not a number.
TAutoPairCriteria TfrmAutoPairCriteria::Criteria() const
{
    TAutoPairCriteria criteria;
    criteria.ExactMatch = cbExactMatch->isChecked();
    criteria.XinD = cbXinD->isChecked();
    criteria.DinX = cbDinX->isChecked();
    criteria.MatchFirst = cbMatchFirst->isChecked();
    criteria.FirstChars = edtFirstChars->text().toStdString();
    criteria.MatchAny = cbMatchAny->isChecked();
    criteria.AnyChars = edtAnyChars->text().toStdString();
    criteria.AskE = cbAskE->isChecked();
    criteria.AskX = cbAskX->isChecked();
    criteria.AskD = cbAskD->isChecked();
    criteria.AskF = cbAskF->isChecked();
    criteria.AskA = cbAskA->isChecked();
    criteria.SearchEPGSharing = cbSearchEPGSharing->isChecked();
    criteria.SearchTimeSharing = cbSearchTimeSharing->isChecked();
    criteria.IgnoreSpaces = cbIgnoreSpaces->isChecked();
    criteria.IgnoreCase = cbIgnoreCase->isChecked();
    return criteria;
}

void TfrmAutoPairCriteria::btnGoClick()
{
    const TCriteriaFault fault = ValidateCriteria(Criteria());
    if (fault == TCriteriaFault::None) {
        accept();
        return;
    }
    // The dialog stays open with its entries intact, and the focus moves to the field to correct:
    // FirstChars selects the first one, any other fault the second.
    TMessageBox::Error(this, "Error", NotALegalNumberText);
    (fault == TCriteriaFault::FirstChars ? edtFirstChars : edtAnyChars)->setFocus();
}

} // namespace orvex::ui
