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
#include "ui/HelpWindows.h"
#include "ui/PairingTexts.h"
#include "ui/PairingWindow.h"
#include "widgets/Accessible.h"

namespace orvex::ui {

namespace {

QCheckBox* CheckBox(const QString& caption, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setChecked(true);
    NameAfterCaption(box, caption);
    return box;
}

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
    auto* shortcut = new QShortcut(QKeySequence(key), dialog);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isEnabled())
            button->click();
    });
}

// A label that tells a search without a hit, hidden while there is none to tell.
QLabel* NoHitLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet("color: #b42318");
    label->setWordWrap(true);
    label->hide();
    return label;
}

void ShowNoHitText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setAccessibleName(text);
    label->setVisible(!text.isEmpty());
}

QString XMLTVName(const PairingNode* node)
{
    return node && node->XMLTV ? FullXMLTVChannelName(*node->XMLTV) : QString("<none>");
}

} // namespace

ChannelSearchDialog::ChannelSearchDialog(PairingWindow& window, QWidget* parent)
    : ChannelSearchDialog(window, "DVBViewer Channel Search", "&Search:", "Found DVBViewer:", parent)
{
}

ChannelSearchDialog::ChannelSearchDialog(PairingWindow& window, const QString& title, const QString& searchCaption,
                                         const QString& hitCaption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_pairingWindow(window),
      m_xmltvNode(window.XMLTVFocusNode())
{
    setWindowTitle(title);
    m_search = new QLineEdit(this);
    auto* searchLabel = new QLabel(searchCaption, this);
    LabelFor(searchLabel, m_search);
    m_prevButton = NamedButton(tr("P&rev    F1"), this);
    m_nextButton = NamedButton(tr("&Next    F2"), this);
    m_ignoreSpaces = CheckBox("&Ignore Spaces and -", this);
    m_ignoreCase = CheckBox("Ignore Upper/Lower &Case", this);
    m_dvbViewerLabel = NameLabel(this);
    m_dvbViewerLabel->setText(tr("<None>"));
    m_xmltvLabel = NameLabel(this);
    m_noHitLabel = NoHitLabel(this);
    exposeValue(m_dvbViewerLabel, hitCaption);
    exposeValue(m_xmltvLabel, "XMLTV:");
    m_pairButton = NamedButton(tr("&PAIR!"), this);
    m_prevUnpairedXmltvButton = NamedButton(tr("Prev unpaired     F7"), this);
    m_nextUnpairedXmltvButton = NamedButton(tr("Next unpaired     F8"), this);
    m_prevXmltvButton = NamedButton(tr("Prev    F5"), this);
    m_nextXmltvButton = NamedButton(tr("Next    F6"), this);
    m_okButton = NamedButton(tr("&OK"), this);
    m_okButton->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(searchLabel, 0, 0);
    grid->addWidget(m_search, 0, 1);
    grid->addWidget(m_prevButton, 0, 2);
    grid->addWidget(m_nextButton, 0, 3);
    grid->addWidget(m_ignoreSpaces, 1, 1);
    grid->addWidget(m_ignoreCase, 2, 1);
    grid->addWidget(new QLabel(hitCaption, this), 3, 0);
    grid->addWidget(m_dvbViewerLabel, 3, 1, 1, 3);
    grid->addWidget(new QLabel(tr("XMLTV:"), this), 4, 0);
    grid->addWidget(m_xmltvLabel, 4, 1, 1, 3);
    grid->addWidget(m_noHitLabel, 5, 1, 1, 3);
    grid->setColumnStretch(1, 1);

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

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pairButton);
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(panel);
    layout->addLayout(buttons);

    const auto search = [this](bool forward) {
        m_dvbViewerNode = m_pairingWindow.FindDVBVPartialMatch(m_search->text(), m_ignoreSpaces->isChecked(),
                                                               m_ignoreCase->isChecked(), forward);
        RefreshControls();
    };
    connect(m_search, &QLineEdit::textChanged, this, [this] { SearchTextChanged(); });
    connect(m_ignoreSpaces, &QCheckBox::clicked, this, [this] { SearchTextChanged(); });
    connect(m_ignoreCase, &QCheckBox::clicked, this, [this] { SearchTextChanged(); });
    connect(m_prevButton, &QPushButton::clicked, this, [search] { search(false); });
    connect(m_nextButton, &QPushButton::clicked, this, [search] { search(true); });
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
    KeyPresses(Qt::Key_F1, m_prevButton, this);
    KeyPresses(Qt::Key_F2, m_nextButton, this);
    KeyPresses(Qt::Key_F5, m_prevXmltvButton, this);
    KeyPresses(Qt::Key_F6, m_nextXmltvButton, this);
    KeyPresses(Qt::Key_F7, m_prevUnpairedXmltvButton, this);
    KeyPresses(Qt::Key_F8, m_nextUnpairedXmltvButton, this);

    m_prevXmltvButton->setEnabled(m_xmltvNode != nullptr);
    m_nextXmltvButton->setEnabled(m_xmltvNode != nullptr);
    RefreshUnpairedButtons();
    RefreshControls();
    m_dvbViewerLabel->setText(tr("<None>"));
}

void ChannelSearchDialog::SearchTextChanged()
{
    m_pairingWindow.ResetDVBVSearching();
    m_dvbViewerNode = m_pairingWindow.FindDVBVPartialMatch(m_search->text(), m_ignoreSpaces->isChecked(),
                                                           m_ignoreCase->isChecked(), true);
    ShowNoHits();
    RefreshControls();
}

void ChannelSearchDialog::ShowNoHits(const QString& xmltvText)
{
    QStringList lines;
    if (!m_search->text().isEmpty() && !m_dvbViewerNode)
        lines << tr("No DVBViewer channel contains \"%1\".").arg(m_search->text());
    if (!xmltvText.isEmpty())
        lines << tr("No XMLTV channel contains \"%1\".").arg(xmltvText);
    ShowNoHitText(m_noHitLabel, lines.join('\n'));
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
    m_dvbViewerLabel->setText(m_dvbViewerNode && m_dvbViewerNode->DVBV ? FullDVBVChannelName(*m_dvbViewerNode->DVBV)
                                                                       : QString("<none>"));
    m_xmltvLabel->setText(XMLTVName(m_xmltvNode));
    const QString text = m_search->text();
    m_nextButton->setEnabled(
        m_pairingWindow.ThereIsANextDVBV(text, m_ignoreSpaces->isChecked(), m_ignoreCase->isChecked()));
    m_prevButton->setEnabled(
        m_pairingWindow.ThereIsAPrevDVBV(text, m_ignoreSpaces->isChecked(), m_ignoreCase->isChecked()));
}

void ChannelSearchDialog::hideEvent(QHideEvent* event)
{
    m_pairingWindow.ResetDVBVSearching();
    QDialog::hideEvent(event);
}

PairSearchDialog::PairSearchDialog(PairingWindow& window, QWidget* parent)
    : ChannelSearchDialog(window, "Pairing Search", "&Search (DVBViewer):", "DVBViewer:", parent)
{
    m_xmltvSearch = new QLineEdit(this);
    auto* searchLabel = new QLabel(tr("S&earch:"), this);
    LabelFor(searchLabel, m_xmltvSearch);
    m_autoPaste = CheckBox("&Auto Paste", this);
    m_prevMatchButton = NamedButton(tr("Prev &Match    F11"), this);
    m_nextMatchButton = NamedButton(tr("Next Ma&tch    F12"), this);
    m_helpButton = NamedButton(tr("&Help"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(searchLabel);
    row->addWidget(m_xmltvSearch, 1);
    row->addWidget(m_autoPaste);
    auto* matches = new QHBoxLayout;
    matches->addWidget(m_prevMatchButton);
    matches->addWidget(m_nextMatchButton);
    m_xmltvPanel->addLayout(row);
    m_xmltvPanel->addLayout(matches);
    if (auto* buttons = qobject_cast<QBoxLayout*>(layout()->itemAt(layout()->count() - 1)->layout()))
        buttons->addWidget(m_helpButton);

    connect(m_xmltvSearch, &QLineEdit::textChanged, this, &PairSearchDialog::XMLTVSearchChanged);
    connect(m_prevMatchButton, &QPushButton::clicked, this, [this] { XMLTVSearch(false); });
    connect(m_nextMatchButton, &QPushButton::clicked, this, [this] { XMLTVSearch(true); });
    connect(m_helpButton, &QPushButton::clicked, this, [] { HelpWindows().ShowHelpTopic(HelpTopic::PairSearch); });
    KeyPresses(Qt::Key_F11, m_prevMatchButton, this);
    KeyPresses(Qt::Key_F12, m_nextMatchButton, this);
    RefreshControls();
    m_dvbViewerLabel->setText(tr("<None>"));
}

void PairSearchDialog::SearchTextChanged()
{
    ChannelSearchDialog::SearchTextChanged();
    if (m_autoPaste->isChecked())
        m_xmltvSearch->setText(m_search->text());
}

// A text that no XMLTV channel contains leaves no XMLTV channel chosen, so PAIR! cannot pair one nobody asked for.
void PairSearchDialog::XMLTVSearchChanged()
{
    const QString text = m_xmltvSearch->text();
    PairingNode* found = m_pairingWindow.FindXMLTVFromTop(text, m_ignoreSpaces->isChecked(), m_ignoreCase->isChecked());
    const bool noHit =
        !found && !PrepareSearchText(text, m_ignoreSpaces->isChecked(), m_ignoreCase->isChecked()).isEmpty();
    SetXMLTVNode(noHit ? nullptr : found ? found : m_pairingWindow.XMLTVFocusNode());
    ShowNoHits(noHit ? text : QString());
}

void PairSearchDialog::XMLTVSearch(bool forward)
{
    if (PairingNode* found = m_pairingWindow.FindXMLTVPartialMatch(m_xmltvSearch->text(), m_ignoreSpaces->isChecked(),
                                                                   m_ignoreCase->isChecked(), forward, true)) {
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
    m_prevMatchButton->setEnabled(
        m_pairingWindow.ThereIsAPrevXMLTV(text, m_ignoreSpaces->isChecked(), m_ignoreCase->isChecked()));
    m_nextMatchButton->setEnabled(
        m_pairingWindow.ThereIsANextXMLTV(text, m_ignoreSpaces->isChecked(), m_ignoreCase->isChecked()));
}

XmltvSearchDialog::XmltvSearchDialog(PairingWindow& window, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_pairingWindow(window)
{
    setWindowTitle(tr("XMLTV Channel Search"));
    m_search = new QLineEdit(this);
    auto* searchLabel = new QLabel(tr("&Search:"), this);
    LabelFor(searchLabel, m_search);
    m_xmltvLabel = NameLabel(this);
    m_noHitLabel = NoHitLabel(this);
    exposeValue(m_xmltvLabel, "XMLTV:");
    m_ignoreSpaces = CheckBox("&Ignore Spaces and -", this);
    m_ignoreCase = CheckBox("Ignore Upper/Lower &Case", this);
    m_prevButton = NamedButton(tr("P&rev    F1"), this);
    m_nextButton = NamedButton(tr("&Next    F2"), this);
    m_okButton = NamedButton(tr("&OK"), this);
    m_okButton->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(searchLabel, 0, 0);
    grid->addWidget(m_search, 0, 1);
    grid->addWidget(m_prevButton, 0, 2);
    grid->addWidget(m_nextButton, 0, 3);
    grid->addWidget(m_ignoreSpaces, 1, 1);
    grid->addWidget(m_ignoreCase, 2, 1);
    grid->addWidget(new QLabel(tr("XMLTV:"), this), 3, 0);
    grid->addWidget(m_xmltvLabel, 3, 1, 1, 3);
    grid->addWidget(m_noHitLabel, 4, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(m_search, &QLineEdit::textChanged, this, [this] { Search(true, true); });
    connect(m_prevButton, &QPushButton::clicked, this, [this] { Search(false, false); });
    connect(m_nextButton, &QPushButton::clicked, this, [this] { Search(false, true); });
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    KeyPresses(Qt::Key_F1, m_prevButton, this);
    KeyPresses(Qt::Key_F2, m_nextButton, this);
    RefreshControls();
}

// A new text is looked for from the first channel on; when no channel contains it, the one current before stays
// where it was, the dialog shows none as found and says so.
void XmltvSearchDialog::Search(bool fromFirst, bool forward)
{
    const QString text = m_search->text();
    const bool ignoreSpaces = m_ignoreSpaces->isChecked();
    const bool ignoreCase = m_ignoreCase->isChecked();
    if (fromFirst) {
        const bool found = m_pairingWindow.FindXMLTVFromTop(text, ignoreSpaces, ignoreCase) != nullptr;
        m_noHit = !found && !PrepareSearchText(text, ignoreSpaces, ignoreCase).isEmpty();
    } else if (m_pairingWindow.FindXMLTVPartialMatch(text, ignoreSpaces, ignoreCase, forward, true)) {
        m_noHit = false;
    }
    ShowNoHitText(m_noHitLabel, m_noHit ? tr("No XMLTV channel contains \"%1\".").arg(text) : QString());
    RefreshControls();
}

void XmltvSearchDialog::RefreshControls()
{
    const QString text = m_search->text();
    m_prevButton->setEnabled(
        m_pairingWindow.ThereIsAPrevXMLTV(text, m_ignoreSpaces->isChecked(), m_ignoreCase->isChecked()));
    m_nextButton->setEnabled(
        m_pairingWindow.ThereIsANextXMLTV(text, m_ignoreSpaces->isChecked(), m_ignoreCase->isChecked()));
    m_xmltvLabel->setText(XMLTVName(m_noHit ? nullptr : m_pairingWindow.XMLTVFocusNode()));
}

} // namespace orvex::ui
