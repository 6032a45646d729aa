/*
 * Finds channels by part of their name in the trees of a PairingWindow and lets the user pair what
 * was found. The window does the matching, the stepping and the pairing, while the dialogs pass it
 * the text and options and show the outcome. ChannelSearchDialog holds one DVBViewer node and one
 * XMLTV node as the candidates for PAIR!, and PairSearchDialog extends it with a text search on
 * the XMLTV side. XmltvSearchDialog keeps no node and shows the window's XMLTV focus node instead.
 * After each search or step the controls are refreshed, since the names and enabled states follow
 * from the nodes, the text and the window.
 */
#include "ui/PairingSearch.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "pairing/ChannelLists.h"
#include "ui/HelpWindows.h"
#include "ui/PairingTexts.h"
#include "ui/PairingWindow.h"
#include "ui/SearchGrid.h"
#include "widgets/Accessible.h"
#include "widgets/ObjectNames.h"

namespace orvex::ui {

namespace {

// The rows of found names in the search grids.
constexpr int kDVBViewerRow = 0;
constexpr int kXMLTVRow = 1;

// Accepts null, so callers can pass a missing node directly; a node that carries no XMLTV channel
// shows the same "none" text.
QString xmltvName(const PairingNode* node)
{
    return node && node->m_xmltv ? fullXMLTVChannelName(*node->m_xmltv) : SearchGrid::noneText();
}

} // namespace

ChannelSearchDialog::ChannelSearchDialog(PairingWindow& window, QWidget* parent)
    : ChannelSearchDialog(window, tr("DVBViewer Channel Search"), tr("&Search:"), tr("Found DVBViewer:"), parent)
{
}

// Does the work for both dialogs, which differ in their captions and in what the derived one adds.
// The XMLTV side starts at the window's current focus node, which may be null.
ChannelSearchDialog::ChannelSearchDialog(PairingWindow& window, const QString& title, const QString& searchCaption,
                                         const QString& hitCaption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_pairingWindow(window),
      m_xmltvNode(window.xmltvFocusNode())
{
    setWindowTitle(title);
    // The order of these two entries has to agree with kDVBViewerRow and kXMLTVRow, which later
    // address the rows by index.
    m_grid = new SearchGrid(searchCaption, {{hitCaption, "dvbViewerLabel"}, {tr("XMLTV:"), "xmltvLabel"}}, this);
    m_pairButton = namedButton(tr("&PAIR!"), this);
    m_prevUnpairedXmltvButton = namedButton(tr("Prev unpaired     F7"), this);
    m_nextUnpairedXmltvButton = namedButton(tr("Next unpaired     F8"), this);
    m_prevXmltvButton = namedButton(tr("Prev    F5"), this);
    m_nextXmltvButton = namedButton(tr("Next    F6"), this);
    m_okButton = namedButton(tr("&OK"), this);
    m_okButton->setDefault(true);
    setObjectNames({{m_pairButton, "pairButton"},
                    {m_prevUnpairedXmltvButton, "prevUnpairedXmltvButton"},
                    {m_nextUnpairedXmltvButton, "nextUnpairedXmltvButton"},
                    {m_prevXmltvButton, "prevXmltvButton"},
                    {m_nextXmltvButton, "nextXmltvButton"},
                    {m_okButton, "okButton"}});

    auto* panel = new QGroupBox(tr("XMLTV Channels:"), this);
    nameAfterCaption(panel, panel->title());
    panel->setStyleSheet("QGroupBox { background-color: #fff3a0; }");
    m_xmltvPanel = new QVBoxLayout(panel);
    auto* steps = new QGridLayout;
    steps->addWidget(m_prevUnpairedXmltvButton, 0, 0);
    steps->addWidget(m_nextUnpairedXmltvButton, 0, 1);
    steps->addWidget(m_prevXmltvButton, 1, 0);
    steps->addWidget(m_nextXmltvButton, 1, 1);
    m_xmltvPanel->addLayout(steps);

    m_buttons = new QHBoxLayout;
    m_buttons->addWidget(m_pairButton);
    m_buttons->addStretch();
    m_buttons->addWidget(m_okButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addWidget(panel);
    layout->addLayout(m_buttons);

    // Steps to the previous or next hit for the unchanged text. The result is taken over even when
    // it is null, which empties the DVBViewer side and disables PAIR!.
    const auto search = [this](bool forward) {
        m_dvbViewerNode =
            m_pairingWindow.findDVBVPartialMatch(m_grid->text(), m_grid->ignoreSpaces(), m_grid->ignoreCase(), forward);
        refreshControls();
    };
    connect(m_grid, &SearchGrid::textChanged, this, [this] { searchTextChanged(); });
    // Changing an ignore option can change which names match, so it is handled like a new text and
    // not as a step from the current hit.
    connect(m_grid, &SearchGrid::ignoreClicked, this, [this] { searchTextChanged(); });
    connect(m_grid, &SearchGrid::prevClicked, this, [search] { search(false); });
    connect(m_grid, &SearchGrid::nextClicked, this, [search] { search(true); });
    // PAIR! is enabled only while both nodes are set, so neither is null here. The explicit
    // disabling comes after refreshControls(), which computes the button's state itself and would
    // otherwise have the last word.
    connect(m_pairButton, &QPushButton::clicked, this, [this] {
        m_pairingWindow.doPair(m_xmltvNode, m_dvbViewerNode);
        refreshControls();
        m_pairButton->setEnabled(false);
    });
    connect(m_prevUnpairedXmltvButton, &QPushButton::clicked, this,
            [this] { setXMLTVNode(m_pairingWindow.findPrevXMLTVUnpairedNode(m_xmltvNode)); });
    connect(m_nextUnpairedXmltvButton, &QPushButton::clicked, this,
            [this] { setXMLTVNode(m_pairingWindow.findNextXMLTVUnpairedNode(m_xmltvNode)); });
    // Here the window moves its own focus first and the dialog then adopts the new focus node. The
    // unpaired buttons work the other way round: the node is looked up and setXMLTVNode() moves
    // the focus to it.
    connect(m_prevXmltvButton, &QPushButton::clicked, this, [this] {
        m_pairingWindow.doXMLTVPrev();
        setXMLTVNode(m_pairingWindow.xmltvFocusNode());
    });
    connect(m_nextXmltvButton, &QPushButton::clicked, this, [this] {
        m_pairingWindow.doXMLTVNext();
        setXMLTVNode(m_pairingWindow.xmltvFocusNode());
    });
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    // The button captions spell out these keys, so a key and its caption have to be changed
    // together.
    pressOnKey(Qt::Key_F5, m_prevXmltvButton, this);
    pressOnKey(Qt::Key_F6, m_nextXmltvButton, this);
    pressOnKey(Qt::Key_F7, m_prevUnpairedXmltvButton, this);
    pressOnKey(Qt::Key_F8, m_nextUnpairedXmltvButton, this);

    // These two are set once, by whether the window had an XMLTV focus node on opening, and
    // refreshControls() leaves them alone. They therefore still work after a search without a hit
    // has cleared m_xmltvNode, and bring the dialog back to the window's focus node.
    m_prevXmltvButton->setEnabled(m_xmltvNode != nullptr);
    m_nextXmltvButton->setEnabled(m_xmltvNode != nullptr);
    refreshUnpairedButtons();
    refreshControls();
    // Has to follow refreshControls(), which writes this row too and would replace the opening
    // text.
    m_grid->setName(kDVBViewerRow, tr("<None>"));
}

// Lets a derived dialog put its rows below the step buttons inside the coloured panel.
void ChannelSearchDialog::addToXmltvPanel(QLayout* rows)
{
    m_xmltvPanel->addLayout(rows);
}

// Appends to the right of OK, which the constructor added last.
void ChannelSearchDialog::addButton(QPushButton* button)
{
    m_buttons->addWidget(button);
}

// Resets the window's DVBViewer search first, so a new text does not continue from the hit of the
// old one. The node has to be assigned before showNoHits(), which tells a miss from the node being
// null.
void ChannelSearchDialog::searchTextChanged()
{
    m_pairingWindow.resetDVBVSearching();
    m_dvbViewerNode =
        m_pairingWindow.findDVBVPartialMatch(m_grid->text(), m_grid->ignoreSpaces(), m_grid->ignoreCase(), true);
    showNoHits();
    refreshControls();
}

// Puts the message together anew on each call, with up to two lines: one for the DVBViewer side,
// derived from the grid text and the current node, and one for the XMLTV text passed in. An empty
// grid text is no miss, and when neither side missed, the message is empty.
void ChannelSearchDialog::showNoHits(const QString& xmltvText)
{
    QStringList lines;
    if (!m_grid->text().isEmpty() && !m_dvbViewerNode)
        lines << tr("No DVBViewer channel contains \"%1\".").arg(m_grid->text());
    if (!xmltvText.isEmpty())
        lines << tr("No XMLTV channel contains \"%1\".").arg(xmltvText);
    m_grid->showNoHit(lines.join('\n'));
}

// Makes the node the XMLTV candidate and moves the window's focus along with it. Null clears only
// the candidate and leaves the window's focus where it is. A node that already has the focus is
// not set again. Both refreshes read m_xmltvNode, so it is assigned before them.
void ChannelSearchDialog::setXMLTVNode(PairingNode* node)
{
    if (node && node != m_pairingWindow.xmltvFocusNode())
        m_pairingWindow.setXMLTVFocusNode(node);
    m_xmltvNode = node;
    refreshUnpairedButtons();
    refreshControls();
}

// Tries the search in each direction from the current node and looks only at whether something is
// found. It is kept apart from refreshControls() because the answer is needed when the XMLTV node
// changes, not after each DVBViewer step.
void ChannelSearchDialog::refreshUnpairedButtons()
{
    m_prevUnpairedXmltvButton->setEnabled(m_pairingWindow.findPrevXMLTVUnpairedNode(m_xmltvNode) != nullptr);
    m_nextUnpairedXmltvButton->setEnabled(m_pairingWindow.findNextXMLTVUnpairedNode(m_xmltvNode) != nullptr);
}

// PAIR! needs a node on both sides that are not yet shown as paired with each other. The previous
// and next buttons depend on the text, the two options and the window's search position, so they
// are asked for again each time.
void ChannelSearchDialog::refreshControls()
{
    m_pairButton->setEnabled(m_xmltvNode && m_dvbViewerNode &&
                             !m_pairingWindow.isDVBVPairedVisual(m_xmltvNode, m_dvbViewerNode));
    m_grid->setName(kDVBViewerRow, m_dvbViewerNode && m_dvbViewerNode->m_dvbv
                                       ? fullDVBVChannelName(*m_dvbViewerNode->m_dvbv)
                                       : SearchGrid::noneText());
    m_grid->setName(kXMLTVRow, xmltvName(m_xmltvNode));
    const QString text = m_grid->text();
    m_grid->setNextEnabled(m_pairingWindow.thereIsANextDVBV(text, m_grid->ignoreSpaces(), m_grid->ignoreCase()));
    m_grid->setPrevEnabled(m_pairingWindow.thereIsAPrevDVBV(text, m_grid->ignoreSpaces(), m_grid->ignoreCase()));
}

// Runs for OK as well as Escape, so the window does not keep a search position from a dialog that
// is no longer shown.
void ChannelSearchDialog::hideEvent(QHideEvent* event)
{
    m_pairingWindow.resetDVBVSearching();
    QDialog::hideEvent(event);
}

PairSearchDialog::PairSearchDialog(PairingWindow& window, QWidget* parent)
    : ChannelSearchDialog(window, tr("Pairing Search"), tr("&Search (DVBViewer):"), tr("DVBViewer:"), parent)
{
    m_xmltvSearch = new QLineEdit(this);
    auto* searchLabel = new QLabel(tr("S&earch:"), this);
    labelFor(searchLabel, m_xmltvSearch);
    m_autoPaste = namedCheckBox(tr("&Auto Paste"), this);
    // On by default, so a text typed for DVBViewer is looked for in the XMLTV channels too until
    // the user unchecks the box.
    m_autoPaste->setChecked(true);
    m_prevMatchButton = namedButton(tr("Prev &Match    F11"), this);
    m_nextMatchButton = namedButton(tr("Next Ma&tch    F12"), this);
    m_helpButton = namedButton(tr("&Help"), this);
    setObjectNames({{m_xmltvSearch, "xmltvSearch"},
                    {m_autoPaste, "autoPaste"},
                    {m_prevMatchButton, "prevMatchButton"},
                    {m_nextMatchButton, "nextMatchButton"},
                    {m_helpButton, "helpButton"}});
    auto* row = new QHBoxLayout;
    row->addWidget(searchLabel);
    row->addWidget(m_xmltvSearch, 1);
    row->addWidget(m_autoPaste);
    auto* matches = new QHBoxLayout;
    matches->addWidget(m_prevMatchButton);
    matches->addWidget(m_nextMatchButton);
    addToXmltvPanel(row);
    addToXmltvPanel(matches);
    addButton(m_helpButton);

    connect(m_xmltvSearch, &QLineEdit::textChanged, this, &PairSearchDialog::xmltvSearchChanged);
    connect(m_prevMatchButton, &QPushButton::clicked, this, [this] { xmltvSearch(false); });
    connect(m_nextMatchButton, &QPushButton::clicked, this, [this] { xmltvSearch(true); });
    connect(m_helpButton, &QPushButton::clicked, this, [] { helpWindows().showHelpTopic(HelpTopic::PairSearch); });
    pressOnKey(Qt::Key_F11, m_prevMatchButton, this);
    pressOnKey(Qt::Key_F12, m_nextMatchButton, this);
    // The base constructor could reach only its own refreshControls(), so the match buttons get
    // their first state here. That call rewrites the DVBViewer row, which is why the opening text
    // is set once more after it.
    refreshControls();
    grid().setName(kDVBViewerRow, tr("<None>"));
}

// The base class searches first, then the text is copied, and the change of the field starts
// xmltvSearchChanged(). The other order would lose the XMLTV line of a miss, because the base
// class calls showNoHits() without an XMLTV text.
void PairSearchDialog::searchTextChanged()
{
    ChannelSearchDialog::searchTextChanged();
    if (m_autoPaste->isChecked())
        m_xmltvSearch->setText(grid().text());
}

// A text that no XMLTV channel contains leaves no XMLTV channel chosen, so PAIR! cannot pair one nobody asked for.
void PairSearchDialog::xmltvSearchChanged()
{
    const QString text = m_xmltvSearch->text();
    PairingWindow& window = pairingWindow();
    PairingNode* found = window.findXMLTVFromTop(text, grid().ignoreSpaces(), grid().ignoreCase());
    // A text of which prepareSearchText() leaves nothing is not a miss: there was nothing to look
    // for.
    const bool noHit = !found && !prepareSearchText(text, grid().ignoreSpaces(), grid().ignoreCase()).isEmpty();
    // Three outcomes: a miss clears the candidate, a hit becomes the candidate, and a text with
    // nothing to search for falls back to the window's focus node.
    setXMLTVNode(noHit ? nullptr : found ? found : window.xmltvFocusNode());
    showNoHits(noHit ? text : QString());
}

// Steps from match to match. Without a further match the candidate and the message stay as they
// are; a hit drops the XMLTV line from the message, while the DVBViewer line is worked out again.
void PairSearchDialog::xmltvSearch(bool forward)
{
    if (PairingNode* found = pairingWindow().findXMLTVPartialMatch(m_xmltvSearch->text(), grid().ignoreSpaces(),
                                                                   grid().ignoreCase(), forward, true)) {
        setXMLTVNode(found);
        showNoHits();
    }
}

void PairSearchDialog::refreshControls()
{
    ChannelSearchDialog::refreshControls();
    // Without the search field this dialog's own controls are not there yet, so only the base part
    // is refreshed.
    if (!m_xmltvSearch)
        return;
    const QString text = m_xmltvSearch->text();
    PairingWindow& window = pairingWindow();
    m_prevMatchButton->setEnabled(window.thereIsAPrevXMLTV(text, grid().ignoreSpaces(), grid().ignoreCase()));
    m_nextMatchButton->setEnabled(window.thereIsANextXMLTV(text, grid().ignoreSpaces(), grid().ignoreCase()));
}

// Works on the window's focus node directly, so closing the dialog has nothing to hand back: the
// channel found is already the window's current one.
XmltvSearchDialog::XmltvSearchDialog(PairingWindow& window, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_pairingWindow(window)
{
    setWindowTitle(tr("XMLTV Channel Search"));
    m_grid = new SearchGrid(tr("&Search:"), {{tr("XMLTV:"), "xmltvLabel"}}, this);
    m_okButton = namedButton(tr("&OK"), this);
    m_okButton->setObjectName("okButton");
    m_okButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);

    connect(m_grid, &SearchGrid::textChanged, this, [this] { search(true, true); });
    connect(m_grid, &SearchGrid::prevClicked, this, [this] { search(false, false); });
    connect(m_grid, &SearchGrid::nextClicked, this, [this] { search(false, true); });
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    refreshControls();
}

// A new text is looked for from the first channel on; when no channel contains it, the one current before stays
// where it was, the dialog shows none as found and says so.
void XmltvSearchDialog::search(bool fromFirst, bool forward)
{
    const QString text = m_grid->text();
    const bool ignoreSpaces = m_grid->ignoreSpaces();
    const bool ignoreCase = m_grid->ignoreCase();
    // The direction matters only for a step; a search from the first channel ignores it.
    if (fromFirst) {
        const bool found = m_pairingWindow.findXMLTVFromTop(text, ignoreSpaces, ignoreCase) != nullptr;
        m_noHit = !found && !prepareSearchText(text, ignoreSpaces, ignoreCase).isEmpty();
    } else if (m_pairingWindow.findXMLTVPartialMatch(text, ignoreSpaces, ignoreCase, forward, true)) {
        m_noHit = false;
    }
    m_grid->showNoHit(m_noHit ? tr("No XMLTV channel contains \"%1\".").arg(text) : QString());
    refreshControls();
}

void XmltvSearchDialog::refreshControls()
{
    const QString text = m_grid->text();
    m_grid->setPrevEnabled(m_pairingWindow.thereIsAPrevXMLTV(text, m_grid->ignoreSpaces(), m_grid->ignoreCase()));
    m_grid->setNextEnabled(m_pairingWindow.thereIsANextXMLTV(text, m_grid->ignoreSpaces(), m_grid->ignoreCase()));
    // The grid has a single row here, hence index 0 and not kXMLTVRow. After a miss the focus node
    // is still the earlier channel, so it must not be shown as found; search() therefore sets
    // m_noHit before it refreshes.
    m_grid->setName(0, xmltvName(m_noHit ? nullptr : m_pairingWindow.xmltvFocusNode()));
}

} // namespace orvex::ui
