/*
 * Runs the search dialogs that work on the pairing window's two channel trees. The dialogs own no
 * channel data: their handlers call the find and step methods of the TfrmPairing they hold by
 * reference, so that window must outlive them. TfrmDVBVSearch keeps xTN and dTN, the two sides
 * handed to DoPair, and TfrmPairSearch extends it with a second search whose result also goes
 * through SetXMLTVNode. TfrmXMLTVSearch stores no node and reads the window's XMLTV focus instead.
 * Handlers change the state first and call RefreshControls afterwards, which derives labels and
 * enabled buttons from it.
 */
#include "ui/PairingSearch.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "pairing/ChannelLists.h"
#include "ui/Accessible.h"
#include "ui/HelpWindows.h"
#include "ui/PairingWindow.h"

namespace orvex::ui {

namespace {

// The box starts checked, so both ignore options and the auto paste are on when a dialog opens.
// The dialogs listen to clicked, which setChecked does not emit, so presetting a box starts no
// search.
QCheckBox* CheckBox(const QString& caption, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setChecked(true);
    NameAfterCaption(box, caption);
    return box;
}

// Channel names come from outside data, so plain text format is forced; with the label's automatic
// detection a name containing tags could be rendered as rich text.
QLabel* NameLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet("font-weight: bold");
    label->setMinimumWidth(360);
    return label;
}

// A function key that presses button when the button is enabled.
void KeyPresses(Qt::Key key, QPushButton* button, QWidget* dialog)
{
    // The shortcut belongs to the dialog, so it works whichever field has the focus. Passing
    // button as the context object ends the connection when the button is destroyed.
    auto* shortcut = new QShortcut(QKeySequence(key), dialog);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isEnabled())
            button->click();
    });
}

QString XMLTVName(const TPairingNode* node)
{
    return node && node->XMLTV ? FullXMLTVChannelName(*node->XMLTV) : QString("<none>");
}

} // namespace

// Only supplies the captions of the plain search; the protected constructor does the building for
// this dialog and for TfrmPairSearch.
TfrmDVBVSearch::TfrmDVBVSearch(TfrmPairing& window, QWidget* parent)
    : TfrmDVBVSearch(window, "DVBViewer Channel Search", "&Search:", "Found DVBViewer:", parent)
{
}

// The window flags leave a title bar without a close button. xTN starts as the window's current
// XMLTV channel and may be null; dTN stays null until a search finds something.
TfrmDVBVSearch::TfrmDVBVSearch(TfrmPairing& window, const QString& title, const QString& searchCaption,
                               const QString& hitCaption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      FPF(window),
      xTN(window.XMLTVFocusNode())
{
    setWindowTitle(title);
    edtSearch = new QLineEdit(this);
    auto* searchLabel = new QLabel(searchCaption, this);
    LabelFor(searchLabel, edtSearch);
    btnPrev = NamedButton("P&rev    F1", this);
    btnNext = NamedButton("&Next    F2", this);
    cbIgnoreSpaces = CheckBox("&Ignore Spaces and -", this);
    cbIgnoreCase = CheckBox("Ignore Upper/Lower &Case", this);
    lblDVBV = NameLabel(this);
    lblDVBV->setText("<None>");
    lblXMLTV = NameLabel(this);
    btnPAIR = NamedButton("&PAIR!", this);
    btnPrevUnpairedXMLTV = NamedButton("Prev unpaired     F7", this);
    btnNextUnpairedXMLTV = NamedButton("Next unpaired     F8", this);
    btnPrevXMLTV = NamedButton("Prev    F5", this);
    btnNextXMLTV = NamedButton("Next    F6", this);
    btnOK = NamedButton("&OK", this);
    // Return in the search field presses the default button and so closes the dialog; stepping
    // through hits needs the buttons or their function keys.
    btnOK->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(searchLabel, 0, 0);
    grid->addWidget(edtSearch, 0, 1);
    grid->addWidget(btnPrev, 0, 2);
    grid->addWidget(btnNext, 0, 3);
    grid->addWidget(cbIgnoreSpaces, 1, 1);
    grid->addWidget(cbIgnoreCase, 2, 1);
    grid->addWidget(new QLabel(hitCaption, this), 3, 0);
    grid->addWidget(lblDVBV, 3, 1, 1, 3);
    grid->addWidget(new QLabel("XMLTV:", this), 4, 0);
    grid->addWidget(lblXMLTV, 4, 1, 1, 3);
    grid->setColumnStretch(1, 1);

    auto* panel = new QGroupBox("XMLTV Channels:", this);
    NameAfterCaption(panel, panel->title());
    panel->setStyleSheet("QGroupBox { background-color: #fff3a0; }");
    // Kept as a member because TfrmPairSearch appends its own rows to this panel below the step
    // buttons.
    FXMLTVPanel = new QVBoxLayout(panel);
    auto* steps = new QGridLayout;
    steps->addWidget(btnPrevUnpairedXMLTV, 0, 0);
    steps->addWidget(btnNextUnpairedXMLTV, 0, 1);
    steps->addWidget(btnPrevXMLTV, 1, 0);
    steps->addWidget(btnNextXMLTV, 1, 1);
    FXMLTVPanel->addLayout(steps);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnPAIR);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(panel);
    // The button row has to stay the last item of the dialog's layout: TfrmPairSearch looks it up
    // by that position to add its Help button.
    layout->addLayout(buttons);

    // Continues from the current hit, unlike SearchTextChanged, which resets the search first. The
    // lambda is copied into both button connections, so it may outlive this constructor.
    const auto search = [this](bool forward) {
        dTN = FPF.FindDVBVPartialMatch(edtSearch->text(), cbIgnoreSpaces->isChecked(), cbIgnoreCase->isChecked(),
                                       forward);
        RefreshControls();
    };
    connect(edtSearch, &QLineEdit::textChanged, this, [this] { SearchTextChanged(); });
    connect(cbIgnoreSpaces, &QCheckBox::clicked, this, [this] { SearchTextChanged(); });
    connect(cbIgnoreCase, &QCheckBox::clicked, this, [this] { SearchTextChanged(); });
    connect(btnPrev, &QPushButton::clicked, this, [search] { search(false); });
    connect(btnNext, &QPushButton::clicked, this, [search] { search(true); });
    // DoPair gets the remembered nodes, not the present selection of the trees. RefreshControls
    // may set the button either way, so the explicit disabling has to come after it; the next
    // search or XMLTV step evaluates the button again.
    connect(btnPAIR, &QPushButton::clicked, this, [this] {
        FPF.DoPair(xTN, dTN);
        RefreshControls();
        btnPAIR->setEnabled(false);
    });
    // The find methods only return a node, null when there is none; SetXMLTVNode then moves the
    // window's focus to it. The plain step buttons below work the other way round: the window
    // moves its focus first and the dialog reads it back.
    connect(btnPrevUnpairedXMLTV, &QPushButton::clicked, this,
            [this] { SetXMLTVNode(FPF.FindPrevXMLTVUnpairedNode(xTN)); });
    connect(btnNextUnpairedXMLTV, &QPushButton::clicked, this,
            [this] { SetXMLTVNode(FPF.FindNextXMLTVUnpairedNode(xTN)); });
    connect(btnPrevXMLTV, &QPushButton::clicked, this, [this] {
        FPF.DoXMLTVPrev();
        SetXMLTVNode(FPF.XMLTVFocusNode());
    });
    connect(btnNextXMLTV, &QPushButton::clicked, this, [this] {
        FPF.DoXMLTVNext();
        SetXMLTVNode(FPF.XMLTVFocusNode());
    });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    KeyPresses(Qt::Key_F1, btnPrev, this);
    KeyPresses(Qt::Key_F2, btnNext, this);
    KeyPresses(Qt::Key_F5, btnPrevXMLTV, this);
    KeyPresses(Qt::Key_F6, btnNextXMLTV, this);
    KeyPresses(Qt::Key_F7, btnPrevUnpairedXMLTV, this);
    KeyPresses(Qt::Key_F8, btnNextUnpairedXMLTV, this);

    // Plain stepping needs a channel to start from. These two states are set just once here, while
    // the unpaired buttons are recomputed at each change of xTN.
    btnPrevXMLTV->setEnabled(xTN != nullptr);
    btnNextXMLTV->setEnabled(xTN != nullptr);
    RefreshUnpairedButtons();
    // During construction a virtual call reaches this class's version, even when a TfrmPairSearch
    // is being built. That is why the derived constructor calls RefreshControls again once its own
    // widgets exist.
    RefreshControls();
    lblDVBV->setText("<None>");
}

// A changed text or option makes the old hit meaningless, so the window's search state is reset
// before looking forward again. Without the reset the search would carry on from the earlier hit.
void TfrmDVBVSearch::SearchTextChanged()
{
    FPF.ResetDVBVSearching();
    dTN = FPF.FindDVBVPartialMatch(edtSearch->text(), cbIgnoreSpaces->isChecked(), cbIgnoreCase->isChecked(), true);
    RefreshControls();
}

// Keeps xTN and the window's XMLTV focus in step. A focus that already matches is not set again,
// and a null node clears xTN but leaves the window's focus where it is. Both refreshes read xTN,
// so they come after the assignment.
void TfrmDVBVSearch::SetXMLTVNode(TPairingNode* node)
{
    if (node && node != FPF.XMLTVFocusNode())
        FPF.SetXMLTVFocusNode(node);
    xTN = node;
    RefreshUnpairedButtons();
    RefreshControls();
}

// Runs the same lookups as the two buttons, without moving anything, so a button is enabled
// exactly when its click would find a node.
void TfrmDVBVSearch::RefreshUnpairedButtons()
{
    btnPrevUnpairedXMLTV->setEnabled(FPF.FindPrevXMLTVUnpairedNode(xTN) != nullptr);
    btnNextUnpairedXMLTV->setEnabled(FPF.FindNextXMLTVUnpairedNode(xTN) != nullptr);
}

void TfrmDVBVSearch::RefreshControls()
{
    // Pairing needs both sides and a pair that does not exist yet. The null tests come first so
    // that IsDVBVPairedVisual is called with two real nodes.
    btnPAIR->setEnabled(xTN && dTN && !FPF.IsDVBVPairedVisual(xTN, dTN));
    lblDVBV->setText(dTN && dTN->DVBV ? FullDVBVChannelName(*dTN->DVBV) : QString("<none>"));
    lblXMLTV->setText(XMLTVName(xTN));
    const QString text = edtSearch->text();
    // The window is asked with the present text and options, so both buttons follow typing as well
    // as stepping.
    btnNext->setEnabled(FPF.ThereIsANextDVBV(text, cbIgnoreSpaces->isChecked(), cbIgnoreCase->isChecked()));
    btnPrev->setEnabled(FPF.ThereIsAPrevDVBV(text, cbIgnoreSpaces->isChecked(), cbIgnoreCase->isChecked()));
}

// Resets the window's search state however the dialog goes away, by OK, by Escape or by being
// hidden from code.
void TfrmDVBVSearch::hideEvent(QHideEvent* event)
{
    FPF.ResetDVBVSearching();
    QDialog::hideEvent(event);
}

// The base constructor has already built and connected the DVBViewer half; this one adds the XMLTV
// half to the finished layout.
TfrmPairSearch::TfrmPairSearch(TfrmPairing& window, QWidget* parent)
    : TfrmDVBVSearch(window, "Pairing Search", "&Search (DVBViewer):", "DVBViewer:", parent)
{
    edtXMLTVSearch = new QLineEdit(this);
    auto* searchLabel = new QLabel("S&earch:", this);
    LabelFor(searchLabel, edtXMLTVSearch);
    chbAutoPaste = CheckBox("&Auto Paste", this);
    btnPrevMatch = NamedButton("Prev &Match    F11", this);
    btnNextMatch = NamedButton("Next Ma&tch    F12", this);
    btnHelp = NamedButton("&Help", this);
    auto* row = new QHBoxLayout;
    row->addWidget(searchLabel);
    row->addWidget(edtXMLTVSearch, 1);
    row->addWidget(chbAutoPaste);
    auto* matches = new QHBoxLayout;
    matches->addWidget(btnPrevMatch);
    matches->addWidget(btnNextMatch);
    FXMLTVPanel->addLayout(row);
    FXMLTVPanel->addLayout(matches);
    // Fetches the button row as the last layout item, and the cast checks that it really is a box
    // layout. Help therefore lands to the right of OK.
    if (auto* buttons = qobject_cast<QBoxLayout*>(layout()->itemAt(layout()->count() - 1)->layout()))
        buttons->addWidget(btnHelp);

    connect(edtXMLTVSearch, &QLineEdit::textChanged, this, &TfrmPairSearch::XMLTVSearchChanged);
    connect(btnPrevMatch, &QPushButton::clicked, this, [this] { XMLTVSearch(false); });
    connect(btnNextMatch, &QPushButton::clicked, this, [this] { XMLTVSearch(true); });
    connect(btnHelp, &QPushButton::clicked, this, [] { HelpWindows().ShowHelpTopic(THelpTopic::PairSearch); });
    KeyPresses(Qt::Key_F11, btnPrevMatch, this);
    KeyPresses(Qt::Key_F12, btnNextMatch, this);
    RefreshControls();
    // The refresh above has overwritten the opening text of the label, so it is set once more.
    lblDVBV->setText("<None>");
}

// Copying the text makes edtXMLTVSearch emit textChanged, which runs XMLTVSearchChanged; one
// keystroke thus searches both trees. QLineEdit emits nothing when the text stays the same. The
// copy goes one way: typing in the XMLTV field leaves the DVBViewer field alone.
void TfrmPairSearch::SearchTextChanged()
{
    TfrmDVBVSearch::SearchTextChanged();
    if (chbAutoPaste->isChecked())
        edtXMLTVSearch->setText(edtSearch->text());
}

// Moves the focus to the first top-level node so that each new text is searched from the top of
// the tree, not from the last hit. An empty tree has no such node, hence the test before front().
// The focus that results becomes xTN and so the side that PAIR! uses.
void TfrmPairSearch::XMLTVSearchChanged()
{
    TPairingTreeModel* model = FPF.XMLTVModel();
    if (!model->Root()->Children.empty())
        FPF.SetXMLTVFocusNode(model->Root()->Children.front().get());
    FPF.FindXMLTVPartialMatch(edtXMLTVSearch->text(), cbIgnoreSpaces->isChecked(), cbIgnoreCase->isChecked(), true,
                              true);
    SetXMLTVNode(FPF.XMLTVFocusNode());
}

// Starts at the present focus, so repeated presses walk from match to match in the given
// direction.
void TfrmPairSearch::XMLTVSearch(bool forward)
{
    FPF.FindXMLTVPartialMatch(edtXMLTVSearch->text(), cbIgnoreSpaces->isChecked(), cbIgnoreCase->isChecked(), forward,
                              true);
    SetXMLTVNode(FPF.XMLTVFocusNode());
}

// Extends the base refresh with the two match buttons. SetXMLTVNode and the base handlers call it
// virtually, so the added buttons stay current without handlers of their own.
void TfrmPairSearch::RefreshControls()
{
    TfrmDVBVSearch::RefreshControls();
    if (!edtXMLTVSearch)
        return;
    const QString text = edtXMLTVSearch->text();
    btnPrevMatch->setEnabled(FPF.ThereIsAPrevXMLTV(text, cbIgnoreSpaces->isChecked(), cbIgnoreCase->isChecked()));
    btnNextMatch->setEnabled(FPF.ThereIsANextXMLTV(text, cbIgnoreSpaces->isChecked(), cbIgnoreCase->isChecked()));
}

// Stands apart from TfrmDVBVSearch because it pairs nothing: its only effect on the window is a
// moved XMLTV focus, which remains after OK.
TfrmXMLTVSearch::TfrmXMLTVSearch(TfrmPairing& window, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), FPF(window)
{
    setWindowTitle("XMLTV Channel Search");
    edtSearch = new QLineEdit(this);
    auto* searchLabel = new QLabel("&Search:", this);
    LabelFor(searchLabel, edtSearch);
    lblXMLTV = NameLabel(this);
    cbIgnoreSpaces = CheckBox("&Ignore Spaces and -", this);
    cbIgnoreCase = CheckBox("Ignore Upper/Lower &Case", this);
    btnPrev = NamedButton("P&rev    F1", this);
    btnNext = NamedButton("&Next    F2", this);
    btnOK = NamedButton("&OK", this);
    btnOK->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(searchLabel, 0, 0);
    grid->addWidget(edtSearch, 0, 1);
    grid->addWidget(btnPrev, 0, 2);
    grid->addWidget(btnNext, 0, 3);
    grid->addWidget(cbIgnoreSpaces, 1, 1);
    grid->addWidget(cbIgnoreCase, 2, 1);
    grid->addWidget(new QLabel("XMLTV:", this), 3, 0);
    grid->addWidget(lblXMLTV, 3, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Typing restarts at the first node, while the two buttons continue from the current one.
    connect(edtSearch, &QLineEdit::textChanged, this, [this] { Search(true, true); });
    connect(btnPrev, &QPushButton::clicked, this, [this] { Search(false, false); });
    connect(btnNext, &QPushButton::clicked, this, [this] { Search(false, true); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    KeyPresses(Qt::Key_F1, btnPrev, this);
    KeyPresses(Qt::Key_F2, btnNext, this);
    RefreshControls();
}

// With fromFirst the focus goes to the first top-level node before the search, provided the tree
// has one. The focus is the only memory between two calls, so Prev and Next also follow a focus
// that was moved elsewhere.
void TfrmXMLTVSearch::Search(bool fromFirst, bool forward)
{
    TPairingTreeModel* model = FPF.XMLTVModel();
    if (fromFirst && !model->Root()->Children.empty())
        FPF.SetXMLTVFocusNode(model->Root()->Children.front().get());
    FPF.FindXMLTVPartialMatch(edtSearch->text(), cbIgnoreSpaces->isChecked(), cbIgnoreCase->isChecked(), forward, true);
    RefreshControls();
}

void TfrmXMLTVSearch::RefreshControls()
{
    const QString text = edtSearch->text();
    btnPrev->setEnabled(FPF.ThereIsAPrevXMLTV(text, cbIgnoreSpaces->isChecked(), cbIgnoreCase->isChecked()));
    btnNext->setEnabled(FPF.ThereIsANextXMLTV(text, cbIgnoreSpaces->isChecked(), cbIgnoreCase->isChecked()));
    lblXMLTV->setText(XMLTVName(FPF.XMLTVFocusNode()));
}

} // namespace orvex::ui
