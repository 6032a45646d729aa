/*
 * Lets the user decide which proposed channel pairings to accept, in a table that can be sorted,
 * filtered and searched. The rows live in one model and the table shows them through a proxy, so a
 * row number on screen is not a row number in the model and has to be mapped before the model is
 * touched. Checks are stored only in the model; its signal and the proxy's row signals both lead
 * to the counter line and the state of the pair button. Accepting merely closes the dialog, and
 * the caller then reads the checked pairs from the model.
 */
#include "ui/BestMatchReviewWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <set>
#include <utility>

#include "ui/CandidateDelegate.h"
#include "widgets/Accessible.h"
#include "widgets/ObjectNames.h"

namespace orvex::ui {

// The rows are moved into the model, but they hold plain pointers to channels, so the channel
// lists must outlive the window. Signals are connected last, when every control they touch exists.
BestMatchReviewWindow::BestMatchReviewWindow(std::vector<ReviewRow> rows, const QStringList& warnings, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("Best Match: Review the Proposed Pairings"));
    m_model = new BestMatchReviewModel(std::move(rows), this);
    m_filterModel = new BestMatchReviewFilter(this);
    m_filterModel->setSourceModel(m_model);

    m_filter = new QComboBox(this);
    // Each entry carries its filter value as data, so the handler depends neither on the order nor
    // on the translated text. The first entry becomes current by itself and must match the value
    // the proxy starts with, Unpaired: the handler is not connected yet and does not hear of this
    // selection.
    m_filter->addItem(tr("Unpaired channels"), static_cast<int>(ReviewFilter::Unpaired));
    m_filter->addItem(tr("Unsure proposals"), static_cast<int>(ReviewFilter::Unsure));
    m_filter->addItem(tr("All channels"), static_cast<int>(ReviewFilter::All));
    auto* filterLabel = new QLabel(tr("S&how:"), this);
    labelFor(filterLabel, m_filter);
    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(tr("Name or ID"));
    auto* searchLabel = new QLabel(tr("S&earch:"), this);
    labelFor(searchLabel, m_search);

    m_table = new QTableView(this);
    m_table->setAccessibleName(tr("Proposed pairings"));
    m_table->setModel(m_filterModel);
    // The view does not take ownership of a delegate, so the table is made its parent.
    m_table->setItemDelegateForColumn(BestMatchReviewModel::ProposedColumn, new CandidateDelegate(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::SelectedClicked);
    m_table->setSortingEnabled(true);
    // Enabling sorting sorts at once by the header's current column. Column -1 undoes that and
    // shows the rows in the order they were passed in until a header is clicked, so this call has
    // to come after the one above.
    m_table->sortByColumn(-1, Qt::AscendingOrder);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    // QTableView offers no accessor for its corner button, so it is looked up among the children.
    for (QAbstractButton* corner : m_table->findChildren<QAbstractButton*>())
        corner->setAccessibleName(tr("Select all rows"));
    // Fixed row heights and no content-sized columns: thousands of rows open and scroll at once.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    QHeaderView* header = m_table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    // The proposed channels take the room that is left: their names are the longest texts.
    header->setSectionResizeMode(BestMatchReviewModel::ProposedColumn, QHeaderView::Stretch);
    const int em = fontMetrics().horizontalAdvance('M');
    const std::pair<int, int> widths[] = {{BestMatchReviewModel::XMLTVColumn, 16},
                                          {BestMatchReviewModel::XMLTVIDColumn, 12},
                                          {BestMatchReviewModel::ConfidenceColumn, 6},
                                          {BestMatchReviewModel::ReasonColumn, 20},
                                          {BestMatchReviewModel::PairedColumn, 14}};
    // The proposed column is left out because a stretched section takes its width from the header.
    // Example: with an em of 10 pixels the confidence column asks for 60; a caption 70 pixels wide
    // needs 70 + 30 = 100, so it gets 100.
    for (const auto& [column, ems] : widths) {
        // Never narrower than the caption with room for the sort arrow.
        const QString caption = m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        m_table->setColumnWidth(column, std::max(ems * em, header->fontMetrics().horizontalAdvance(caption) + 3 * em));
    }
    m_table->installEventFilter(this);

    m_checkedCount = new QLabel(this);
    m_checkShown = namedButton(tr("Check &shown"), this);
    m_uncheckShown = namedButton(tr("&Uncheck shown"), this);
    m_pairChecked = namedButton(tr("&Pair checked"), this);
    m_pairChecked->setDefault(true);
    m_cancel = namedButton(tr("&Cancel"), this);

    setObjectNames({{m_table, "table"},
                    {m_filter, "filter"},
                    {m_search, "search"},
                    {m_checkedCount, "checkedCount"},
                    {m_checkShown, "checkShown"},
                    {m_uncheckShown, "uncheckShown"},
                    {m_pairChecked, "pairChecked"},
                    {m_cancel, "cancel"}});

    auto* layout = new QVBoxLayout(this);
    for (const QString& warning : warnings) {
        auto* label = new QLabel(warning, this);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto* hint = new QLabel(tr("Checked rows are paired. Space checks or unchecks the selected rows; double-click a "
                               "proposed channel (or press F2) to choose another candidate."),
                            this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto* filters = new QHBoxLayout;
    filters->addWidget(filterLabel);
    filters->addWidget(m_filter);
    filters->addSpacing(em);
    filters->addWidget(searchLabel);
    filters->addWidget(m_search, 1);
    layout->addLayout(filters);
    layout->addWidget(m_table, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_checkedCount);
    buttons->addStretch();
    for (QPushButton* button : {m_checkShown, m_uncheckShown, m_pairChecked, m_cancel})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    resize(110 * em, 55 * em);

    connect(m_filter, &QComboBox::currentIndexChanged, this,
            [this] { m_filterModel->setFilter(static_cast<ReviewFilter>(m_filter->currentData().toInt())); });
    connect(m_search, &QLineEdit::textChanged, m_filterModel, &BestMatchReviewFilter::setSearch);
    // A new filter or search text changes how many rows are shown without changing a check, so the
    // model's own signal would not be enough to keep the counter line right.
    connect(m_filterModel, &QAbstractItemModel::rowsInserted, this, &BestMatchReviewWindow::updateCheckedCount);
    connect(m_filterModel, &QAbstractItemModel::rowsRemoved, this, &BestMatchReviewWindow::updateCheckedCount);
    connect(m_filterModel, &QAbstractItemModel::modelReset, this, &BestMatchReviewWindow::updateCheckedCount);
    connect(m_filterModel, &QAbstractItemModel::layoutChanged, this, &BestMatchReviewWindow::updateCheckedCount);
    connect(m_model, &BestMatchReviewModel::checkedCountChanged, this, &BestMatchReviewWindow::updateCheckedCount);
    connect(m_checkShown, &QPushButton::clicked, this, [this] { setShownRowsChecked(true); });
    connect(m_uncheckShown, &QPushButton::clicked, this, [this] { setShownRowsChecked(false); });
    connect(m_pairChecked, &QPushButton::clicked, this, &BestMatchReviewWindow::accept);
    connect(m_cancel, &QPushButton::clicked, this, &BestMatchReviewWindow::reject);
    // Rows may already be checked when the window opens, and no signal has reported them, so the
    // text and the pair button are set once by hand.
    updateCheckedCount();
    m_table->setFocus();
    // A current row lets Space work straight away. With the starting filter there may be no row to
    // select.
    if (m_filterModel->rowCount() > 0)
        m_table->setCurrentIndex(m_filterModel->index(0, BestMatchReviewModel::XMLTVColumn));
}

// Takes plain Space from the table before the table sees it. Returning true keeps the view from
// also handling the key for the current cell; Space with a modifier such as Ctrl still goes to the
// view.
bool BestMatchReviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        toggleSelectedRows();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Gives all the selected rows one common state instead of flipping each. Example: with the cursor
// on an unchecked row and two checked rows selected as well, one press leaves all three checked.
void BestMatchReviewWindow::toggleSelectedRows()
{
    // Model rows are gathered before the first check changes, so a proxy that sorts or filters
    // again meanwhile cannot alter which rows are meant. The set also drops the duplicate when the
    // current row is selected too.
    std::set<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        rows.insert(m_filterModel->mapToSource(index).row());
    // The current row can lie outside the selection, for example after Ctrl+click has deselected
    // it; it is toggled all the same.
    const QModelIndex current = m_filterModel->mapToSource(m_table->currentIndex());
    if (current.isValid())
        rows.insert(current.row());
    if (rows.empty())
        return;
    // The row under the cursor decides, so that Space twice gives back what was there.
    const int lead = current.isValid() ? current.row() : *rows.begin();
    // The list is indexed by model row, which is why the lead was mapped first. Without a current
    // row the lowest model row decides, which need not be the topmost one on screen.
    const bool checked = !m_model->rows()[static_cast<std::size_t>(lead)].checked;
    for (const int row : rows)
        m_model->setChecked(row, checked);
}

// Walks the proxy's rows, so rows hidden by the filter or the search keep their checks.
void BestMatchReviewWindow::setShownRowsChecked(bool checked)
{
    for (int row = 0; row < m_filterModel->rowCount(); ++row)
        m_model->setChecked(m_filterModel->mapToSource(m_filterModel->index(row, 0)).row(), checked);
}

// The first two numbers come from the model and the third from the proxy: 40 checks among 300 rows
// with 12 passing the filter read "40 of 300 channels checked, 12 shown". The button follows the
// model's count, so it stays enabled when the checked rows are all hidden.
void BestMatchReviewWindow::updateCheckedCount()
{
    m_checkedCount->setText(tr("%1 of %2 channels checked, %3 shown")
                                .arg(m_model->checkedCount())
                                .arg(m_model->rowCount())
                                .arg(m_filterModel->rowCount()));
    m_pairChecked->setEnabled(m_model->checkedCount() > 0);
}

} // namespace orvex::ui
