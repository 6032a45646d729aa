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

QString XMLTVName(const PairingNode* node)
{
    return node && node->XMLTV ? FullXMLTVChannelName(*node->XMLTV) : SearchGrid::noneText();
}

} // namespace

ChannelSearchDialog::ChannelSearchDialog(PairingWindow& window, QWidget* parent)
    : ChannelSearchDialog(window, tr("DVBViewer Channel Search"), tr("&Search:"), tr("Found DVBViewer:"), parent)
{
}

ChannelSearchDialog::ChannelSearchDialog(PairingWindow& window, const QString& title, const QString& searchCaption,
                                         const QString& hitCaption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_pairingWindow(window),
      m_xmltvNode(window.XMLTVFocusNode())
{
    setWindowTitle(title);
    m_grid = new SearchGrid(searchCaption, {{hitCaption, "dvbViewerLabel"}, {tr("XMLTV:"), "xmltvLabel"}}, this);
    m_pairButton = NamedButton(tr("&PAIR!"), this);
    m_prevUnpairedXmltvButton = NamedButton(tr("Prev unpaired     F7"), this);
    m_nextUnpairedXmltvButton = NamedButton(tr("Next unpaired     F8"), this);
    m_prevXmltvButton = NamedButton(tr("Prev    F5"), this);
    m_nextXmltvButton = NamedButton(tr("Next    F6"), this);
    m_okButton = NamedButton(tr("&OK"), this);
    m_okButton->setDefault(true);
    setObjectNames({{m_pairButton, "pairButton"},
                    {m_prevUnpairedXmltvButton, "prevUnpairedXmltvButton"},
                    {m_nextUnpairedXmltvButton, "nextUnpairedXmltvButton"},
                    {m_prevXmltvButton, "prevXmltvButton"},
                    {m_nextXmltvButton, "nextXmltvButton"},
                    {m_okButton, "okButton"}});

    auto* panel = new QGroupBox(tr("XMLTV Channels:"), this);
    NameAfterCaption(panel, panel->title());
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

    const auto search = [this](bool forward) {
        m_dvbViewerNode =
            m_pairingWindow.FindDVBVPartialMatch(m_grid->text(), m_grid->ignoreSpaces(), m_grid->ignoreCase(), forward);
        RefreshControls();
    };
    connect(m_grid, &SearchGrid::textChanged, this, [this] { SearchTextChanged(); });
    connect(m_grid, &SearchGrid::ignoreClicked, this, [this] { SearchTextChanged(); });
    connect(m_grid, &SearchGrid::prevClicked, this, [search] { search(false); });
    connect(m_grid, &SearchGrid::nextClicked, this, [search] { search(true); });
    connect(m_pairButton, &QPushButton::clicked, this, [this] {
        m_pairingWindow.DoPair(m_xmltvNode, m_dvbViewerNode);
        RefreshControls();
        m_pairButton->setEnabled(false);
    });
    connect(m_prevUnpairedXmltvButton, &QPushButton::clicked, this,
            [this] { SetXMLTVNode(m_pairingWindow.FindPrevXMLTVUnpairedNode(m_xmltvNode)); });
    connect(m_nextUnpairedXmltvButton, &QPushButton::clicked, this,
            [this] { SetXMLTVNode(m_pairingWindow.FindNextXMLTVUnpairedNode(m_xmltvNode)); });
    connect(m_prevXmltvButton, &QPushButton::clicked, this, [this] {
        m_pairingWindow.DoXMLTVPrev();
        SetXMLTVNode(m_pairingWindow.XMLTVFocusNode());
    });
    connect(m_nextXmltvButton, &QPushButton::clicked, this, [this] {
        m_pairingWindow.DoXMLTVNext();
        SetXMLTVNode(m_pairingWindow.XMLTVFocusNode());
    });
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    pressOnKey(Qt::Key_F5, m_prevXmltvButton, this);
    pressOnKey(Qt::Key_F6, m_nextXmltvButton, this);
    pressOnKey(Qt::Key_F7, m_prevUnpairedXmltvButton, this);
    pressOnKey(Qt::Key_F8, m_nextUnpairedXmltvButton, this);

    m_prevXmltvButton->setEnabled(m_xmltvNode != nullptr);
    m_nextXmltvButton->setEnabled(m_xmltvNode != nullptr);
    RefreshUnpairedButtons();
    RefreshControls();
    m_grid->setName(kDVBViewerRow, tr("<None>"));
}

void ChannelSearchDialog::addToXmltvPanel(QLayout* rows)
{
    m_xmltvPanel->addLayout(rows);
}

void ChannelSearchDialog::addButton(QPushButton* button)
{
    m_buttons->addWidget(button);
}

void ChannelSearchDialog::SearchTextChanged()
{
    m_pairingWindow.ResetDVBVSearching();
    m_dvbViewerNode =
        m_pairingWindow.FindDVBVPartialMatch(m_grid->text(), m_grid->ignoreSpaces(), m_grid->ignoreCase(), true);
    ShowNoHits();
    RefreshControls();
}

void ChannelSearchDialog::ShowNoHits(const QString& xmltvText)
{
    QStringList lines;
    if (!m_grid->text().isEmpty() && !m_dvbViewerNode)
        lines << tr("No DVBViewer channel contains \"%1\".").arg(m_grid->text());
    if (!xmltvText.isEmpty())
        lines << tr("No XMLTV channel contains \"%1\".").arg(xmltvText);
    m_grid->showNoHit(lines.join('\n'));
}

void ChannelSearchDialog::SetXMLTVNode(PairingNode* node)
{
    if (node && node != m_pairingWindow.XMLTVFocusNode())
        m_pairingWindow.SetXMLTVFocusNode(node);
    m_xmltvNode = node;
    RefreshUnpairedButtons();
    RefreshControls();
}

void ChannelSearchDialog::RefreshUnpairedButtons()
{
    m_prevUnpairedXmltvButton->setEnabled(m_pairingWindow.FindPrevXMLTVUnpairedNode(m_xmltvNode) != nullptr);
    m_nextUnpairedXmltvButton->setEnabled(m_pairingWindow.FindNextXMLTVUnpairedNode(m_xmltvNode) != nullptr);
}

void ChannelSearchDialog::RefreshControls()
{
    m_pairButton->setEnabled(m_xmltvNode && m_dvbViewerNode &&
                             !m_pairingWindow.IsDVBVPairedVisual(m_xmltvNode, m_dvbViewerNode));
    m_grid->setName(kDVBViewerRow, m_dvbViewerNode && m_dvbViewerNode->DVBV
                                       ? FullDVBVChannelName(*m_dvbViewerNode->DVBV)
                                       : SearchGrid::noneText());
    m_grid->setName(kXMLTVRow, XMLTVName(m_xmltvNode));
    const QString text = m_grid->text();
    m_grid->setNextEnabled(m_pairingWindow.ThereIsANextDVBV(text, m_grid->ignoreSpaces(), m_grid->ignoreCase()));
    m_grid->setPrevEnabled(m_pairingWindow.ThereIsAPrevDVBV(text, m_grid->ignoreSpaces(), m_grid->ignoreCase()));
}

void ChannelSearchDialog::hideEvent(QHideEvent* event)
{
    m_pairingWindow.ResetDVBVSearching();
    QDialog::hideEvent(event);
}

PairSearchDialog::PairSearchDialog(PairingWindow& window, QWidget* parent)
    : ChannelSearchDialog(window, tr("Pairing Search"), tr("&Search (DVBViewer):"), tr("DVBViewer:"), parent)
{
    m_xmltvSearch = new QLineEdit(this);
    auto* searchLabel = new QLabel(tr("S&earch:"), this);
    LabelFor(searchLabel, m_xmltvSearch);
    m_autoPaste = NamedCheckBox(tr("&Auto Paste"), this);
    m_autoPaste->setChecked(true);
    m_prevMatchButton = NamedButton(tr("Prev &Match    F11"), this);
    m_nextMatchButton = NamedButton(tr("Next Ma&tch    F12"), this);
    m_helpButton = NamedButton(tr("&Help"), this);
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

    connect(m_xmltvSearch, &QLineEdit::textChanged, this, &PairSearchDialog::XMLTVSearchChanged);
    connect(m_prevMatchButton, &QPushButton::clicked, this, [this] { XMLTVSearch(false); });
    connect(m_nextMatchButton, &QPushButton::clicked, this, [this] { XMLTVSearch(true); });
    connect(m_helpButton, &QPushButton::clicked, this, [] { HelpWindows().ShowHelpTopic(HelpTopic::PairSearch); });
    pressOnKey(Qt::Key_F11, m_prevMatchButton, this);
    pressOnKey(Qt::Key_F12, m_nextMatchButton, this);
    RefreshControls();
    grid().setName(kDVBViewerRow, tr("<None>"));
}

void PairSearchDialog::SearchTextChanged()
{
    ChannelSearchDialog::SearchTextChanged();
    if (m_autoPaste->isChecked())
        m_xmltvSearch->setText(grid().text());
}

// A text that no XMLTV channel contains leaves no XMLTV channel chosen, so PAIR! cannot pair one nobody asked for.
void PairSearchDialog::XMLTVSearchChanged()
{
    const QString text = m_xmltvSearch->text();
    PairingWindow& window = pairingWindow();
    PairingNode* found = window.FindXMLTVFromTop(text, grid().ignoreSpaces(), grid().ignoreCase());
    const bool noHit = !found && !PrepareSearchText(text, grid().ignoreSpaces(), grid().ignoreCase()).isEmpty();
    SetXMLTVNode(noHit ? nullptr : found ? found : window.XMLTVFocusNode());
    ShowNoHits(noHit ? text : QString());
}

void PairSearchDialog::XMLTVSearch(bool forward)
{
    if (PairingNode* found = pairingWindow().FindXMLTVPartialMatch(m_xmltvSearch->text(), grid().ignoreSpaces(),
                                                                   grid().ignoreCase(), forward, true)) {
        SetXMLTVNode(found);
        ShowNoHits();
    }
}

void PairSearchDialog::RefreshControls()
{
    ChannelSearchDialog::RefreshControls();
    if (!m_xmltvSearch)
        return;
    const QString text = m_xmltvSearch->text();
    PairingWindow& window = pairingWindow();
    m_prevMatchButton->setEnabled(window.ThereIsAPrevXMLTV(text, grid().ignoreSpaces(), grid().ignoreCase()));
    m_nextMatchButton->setEnabled(window.ThereIsANextXMLTV(text, grid().ignoreSpaces(), grid().ignoreCase()));
}

XmltvSearchDialog::XmltvSearchDialog(PairingWindow& window, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_pairingWindow(window)
{
    setWindowTitle(tr("XMLTV Channel Search"));
    m_grid = new SearchGrid(tr("&Search:"), {{tr("XMLTV:"), "xmltvLabel"}}, this);
    m_okButton = NamedButton(tr("&OK"), this);
    m_okButton->setObjectName("okButton");
    m_okButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);

    connect(m_grid, &SearchGrid::textChanged, this, [this] { Search(true, true); });
    connect(m_grid, &SearchGrid::prevClicked, this, [this] { Search(false, false); });
    connect(m_grid, &SearchGrid::nextClicked, this, [this] { Search(false, true); });
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    RefreshControls();
}

// A new text is looked for from the first channel on; when no channel contains it, the one current before stays
// where it was, the dialog shows none as found and says so.
void XmltvSearchDialog::Search(bool fromFirst, bool forward)
{
    const QString text = m_grid->text();
    const bool ignoreSpaces = m_grid->ignoreSpaces();
    const bool ignoreCase = m_grid->ignoreCase();
    if (fromFirst) {
        const bool found = m_pairingWindow.FindXMLTVFromTop(text, ignoreSpaces, ignoreCase) != nullptr;
        m_noHit = !found && !PrepareSearchText(text, ignoreSpaces, ignoreCase).isEmpty();
    } else if (m_pairingWindow.FindXMLTVPartialMatch(text, ignoreSpaces, ignoreCase, forward, true)) {
        m_noHit = false;
    }
    m_grid->showNoHit(m_noHit ? tr("No XMLTV channel contains \"%1\".").arg(text) : QString());
    RefreshControls();
}

void XmltvSearchDialog::RefreshControls()
{
    const QString text = m_grid->text();
    m_grid->setPrevEnabled(m_pairingWindow.ThereIsAPrevXMLTV(text, m_grid->ignoreSpaces(), m_grid->ignoreCase()));
    m_grid->setNextEnabled(m_pairingWindow.ThereIsANextXMLTV(text, m_grid->ignoreSpaces(), m_grid->ignoreCase()));
    m_grid->setName(0, XMLTVName(m_noHit ? nullptr : m_pairingWindow.XMLTVFocusNode()));
}

} // namespace orvex::ui
