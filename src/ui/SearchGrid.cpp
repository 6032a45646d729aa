/*
 * Lays out the search line with its buttons, the ignore boxes and the rows of found names, and
 * leaves the searching to its owner. User input goes out as signals; the owner reads the text and
 * the boxes, then answers through setName(), showNoHit() and the two enable setters. F1 and F2
 * click the same buttons, so disabling a button also silences its key.
 */
#include "ui/SearchGrid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "widgets/Accessible.h"
#include "widgets/ObjectNames.h"

namespace orvex::ui {

namespace {

QCheckBox* ignoreBox(const QString& caption, QWidget* parent)
{
    QCheckBox* box = namedCheckBox(caption, parent);
    box->setChecked(true);
    return box;
}

} // namespace

void pressOnKey(Qt::Key key, QPushButton* button, QWidget* parent)
{
    // The shortcut belongs to parent and works throughout its window, whichever widget there has
    // the focus. The button is the context of the connection, so the lambda is dropped when the
    // button is destroyed.
    auto* shortcut = new QShortcut(QKeySequence(key), parent);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isEnabled())
            button->click();
    });
}

SearchGrid::SearchGrid(const QString& searchCaption, std::initializer_list<NameRow> nameRows, QWidget* parent)
    : QWidget(parent)
{
    m_search = new QLineEdit(this);
    auto* searchLabel = new QLabel(searchCaption, this);
    labelFor(searchLabel, m_search);
    m_prevButton = namedButton(tr("P&rev    F1"), this);
    m_nextButton = namedButton(tr("&Next    F2"), this);
    m_ignoreSpaces = ignoreBox(tr("&Ignore Spaces and -"), this);
    m_ignoreCase = ignoreBox(tr("Ignore Upper/Lower &Case"), this);
    m_noHitLabel = new QLabel(this);
    m_noHitLabel->setTextFormat(Qt::PlainText);
    m_noHitLabel->setStyleSheet("color: #b42318");
    m_noHitLabel->setWordWrap(true);
    m_noHitLabel->hide();
    setObjectNames({{m_search, "search"},
                    {m_prevButton, "prevButton"},
                    {m_nextButton, "nextButton"},
                    {m_ignoreSpaces, "ignoreSpaces"},
                    {m_ignoreCase, "ignoreCase"},
                    {m_noHitLabel, "noHitLabel"}});

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(searchLabel, 0, 0);
    grid->addWidget(m_search, 0, 1);
    grid->addWidget(m_prevButton, 0, 2);
    grid->addWidget(m_nextButton, 0, 3);
    grid->addWidget(m_ignoreSpaces, 1, 1);
    grid->addWidget(m_ignoreCase, 2, 1);
    // Rows 0 to 2 are taken above. Two name rows would get 3 and 4, and the no-hit line would
    // follow on 5.
    int row = 3;
    for (const NameRow& nameRow : nameRows) {
        auto* name = new QLabel(this);
        // Names appear literally, so the angle brackets of noneText() are not taken for markup.
        name->setTextFormat(Qt::PlainText);
        name->setStyleSheet("font-weight: bold");
        name->setMinimumWidth(360);
        name->setObjectName(nameRow.labelName);
        exposeValue(name, nameRow.caption);
        m_names << name;
        grid->addWidget(new QLabel(nameRow.caption, this), row, 0);
        grid->addWidget(name, row++, 1, 1, 3);
    }
    grid->addWidget(m_noHitLabel, row, 1, 1, 3);
    grid->setColumnStretch(1, 1);

    connect(m_search, &QLineEdit::textChanged, this, &SearchGrid::textChanged);
    // Unlike toggled, clicked is not emitted by setChecked(), so ticking a box from code starts no
    // new search.
    connect(m_ignoreSpaces, &QCheckBox::clicked, this, &SearchGrid::ignoreClicked);
    connect(m_ignoreCase, &QCheckBox::clicked, this, &SearchGrid::ignoreClicked);
    connect(m_prevButton, &QPushButton::clicked, this, &SearchGrid::prevClicked);
    connect(m_nextButton, &QPushButton::clicked, this, &SearchGrid::nextClicked);
    pressOnKey(Qt::Key_F1, m_prevButton, this);
    pressOnKey(Qt::Key_F2, m_nextButton, this);
}

QString SearchGrid::text() const
{
    return m_search->text();
}

bool SearchGrid::ignoreSpaces() const
{
    return m_ignoreSpaces->isChecked();
}

bool SearchGrid::ignoreCase() const
{
    return m_ignoreCase->isChecked();
}

void SearchGrid::setPrevEnabled(bool enabled)
{
    m_prevButton->setEnabled(enabled);
}

void SearchGrid::setNextEnabled(bool enabled)
{
    m_nextButton->setEnabled(enabled);
}

void SearchGrid::setName(int row, const QString& name)
{
    // at() does not extend the list: row must be 0 or more and below the number of name rows given
    // to the constructor.
    m_names.at(row)->setText(name);
}

QString SearchGrid::noneText()
{
    return tr("<none>");
}

void SearchGrid::showNoHit(const QString& text)
{
    m_noHitLabel->setText(text);
    m_noHitLabel->setAccessibleName(text);
    // Hiding the label when there is no message also gives its row's height back to the layout.
    m_noHitLabel->setVisible(!text.isEmpty());
}

} // namespace orvex::ui
