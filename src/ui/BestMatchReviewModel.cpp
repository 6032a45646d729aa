/*
 * Turns match proposals into table rows, lets the user tick rows and choose among candidates, and
 * returns the ticked pairs. buildReviewRows resolves the indexes of the proposals to channel
 * pointers and prepares the options of each row. The model shows these rows and keeps the selected
 * option, the check mark and a running count, while the filter narrows and sorts the view through
 * the model's own roles. Rows borrow their channels from the lists passed in, so those channels
 * must outlive the model and the result of checkedPairs.
 */
#include "ui/BestMatchReviewModel.h"

#include <algorithm>

#include "ui/MatchReasons.h"
#include "ui/PairingTexts.h"

namespace orvex::ui {

namespace {

// A channel "News" in category "HD" becomes "News (HD)"; without a category the name stands alone.
QString shortName(const DVBVChannel& channel)
{
    const QString name = QString::fromStdString(channel.name);
    return channel.category.empty() ? name : name + " (" + QString::fromStdString(channel.category) + ")";
}

} // namespace

std::vector<ReviewRow> buildReviewRows(const std::vector<MatchProposal>& proposals,
                                       const std::vector<const XMLTVChannel*>& xmltv,
                                       const std::vector<const DVBVChannel*>& dvbv, const ChannelPairList& pairs,
                                       const DVBVChannelList& allDVBV, bool timeSharing)
{
    // Maps a proposal's index to its service, or to null when it lies outside dvbv, so that
    // callers can skip it.
    auto service = [&dvbv](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < dvbv.size() ? dvbv[static_cast<std::size_t>(index)]
                                                                           : nullptr;
    };
    std::vector<ReviewRow> rows;
    rows.reserve(proposals.size());
    for (const MatchProposal& proposal : proposals) {
        if (proposal.xmltvIndex < 0 || static_cast<std::size_t>(proposal.xmltvIndex) >= xmltv.size())
            continue;
        ReviewRow row;
        row.xmltv = xmltv[static_cast<std::size_t>(proposal.xmltvIndex)];
        row.sure = proposal.sure;
        // lead holds positions in row.candidates, not indexes into dvbv. leadServices lists the
        // same services as pointers for pairsWithoutReview.
        std::vector<int> lead;
        std::vector<const DVBVChannel*> leadServices;
        const std::vector<int> proposed = proposedServices(proposal);
        for (const MatchCandidate& candidate : proposal.candidates) {
            const DVBVChannel* channel = service(candidate.dvbvIndex);
            if (!channel)
                continue;
            // The position counts only the candidates that were kept. With dvbv of size 10 and
            // candidate indexes 4, 99 and 7, index 99 is skipped, 4 gets position 0 and 7 gets
            // position 1.
            const int position = static_cast<int>(row.candidates.size());
            row.candidates.push_back({channel, candidate.confidence, candidate.reason});
            if (std::find(proposed.begin(), proposed.end(), candidate.dvbvIndex) != proposed.end()) {
                lead.push_back(position);
                leadServices.push_back(channel);
            }
        }
        // The first option is the proposal itself, which may join several services, or the first
        // candidate if none was proposed. Each candidate then follows alone, except where that
        // would repeat the first option. Three candidates with lead {0, 1} give {0, 1}, {0}, {1},
        // {2}; with lead {0} they give {0}, {1}, {2}. A row without candidates has no options,
        // which the model checks before it reads one.
        if (!row.candidates.empty()) {
            if (lead.empty())
                lead.push_back(0);
            row.options.push_back(lead);
            for (int i = 0; i < static_cast<int>(row.candidates.size()); ++i)
                if (lead != std::vector<int>{i})
                    row.options.push_back({i});
        }
        QStringList paired;
        int next = 0;
        // next carries the search position from call to call until no further pair is found.
        // Services are looked up in allDVBV, because an existing pair may point to one that is not
        // in dvbv.
        while (const ChannelPair* pair = pairs.nextPairOf(row.xmltv->id, next))
            if (const DVBVChannel* channel = allDVBV.find(pair->rEPGChannelID))
                paired << shortName(*channel);
        row.pairedNow = paired.join(", ");
        // Decides whether the row starts ticked. When the first candidate only filled in as the
        // lead, leadServices is still empty here.
        row.checked = pairsWithoutReview(proposal, *row.xmltv, leadServices, pairs, timeSharing);
        rows.push_back(std::move(row));
    }
    return rows;
}

BestMatchReviewModel::BestMatchReviewModel(std::vector<ReviewRow> rows, QObject* parent)
    : QAbstractTableModel(parent), m_rows(std::move(rows))
{
    // The search texts are built once and run parallel to m_rows. They cover all candidates, not
    // just the chosen ones, so choosing another option does not outdate them. The newlines keep a
    // one-line search from matching across two names.
    m_searchTexts.reserve(m_rows.size());
    for (const ReviewRow& row : m_rows) {
        QString text = QString::fromStdString(row.xmltv->displayName) + '\n' + QString::fromStdString(row.xmltv->id);
        for (const ReviewCandidate& candidate : row.candidates)
            text += '\n' + QString::fromStdString(candidate.channel->name);
        m_searchTexts.push_back(text.toCaseFolded());
        if (row.checked)
            ++m_checkedCount;
    }
}

int BestMatchReviewModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent, which would be a cell, has none.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int BestMatchReviewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Columns;
}

// Finds the candidate whose confidence and reason stand for the whole row: the first one of the
// selected option. With options {0, 1}, {0}, {1} and option 2 this is candidates[1]. Null means
// that the row has no options.
const ReviewCandidate* BestMatchReviewModel::leadCandidate(const ReviewRow& row) const
{
    if (row.options.empty())
        return nullptr;
    return &row.candidates[static_cast<std::size_t>(row.options[static_cast<std::size_t>(row.option)].front())];
}

QString BestMatchReviewModel::optionText(const ReviewRow& row, const std::vector<int>& option) const
{
    QStringList names;
    for (const int candidate : option)
        names << shortName(*row.candidates[static_cast<std::size_t>(candidate)].channel);
    return names.join(" + ");
}

QString BestMatchReviewModel::channelsText(const ReviewRow& row) const
{
    if (row.options.empty())
        return tr("(no candidate)");
    return optionText(row, row.options[static_cast<std::size_t>(row.option)]);
}

QVariant BestMatchReviewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ReviewRow& row = m_rows[static_cast<std::size_t>(index.row())];
    const ReviewCandidate* lead = leadCandidate(row);
    switch (role) {
    // This role and the next three ignore the column, which lets the filter ask through column 0.
    case SureRole: return row.sure;
    case PairedRole: return !row.pairedNow.isEmpty();
    case SearchRole: return m_searchTexts[static_cast<std::size_t>(index.row())];
    // The texts keep the order of row.options, so a position in this list is the value that
    // setData expects for the proposed column. Confidence and reason are those of the option's
    // first candidate.
    case OptionsRole: {
        QStringList options;
        for (const std::vector<int>& option : row.options) {
            const ReviewCandidate& first = row.candidates[static_cast<std::size_t>(option.front())];
            options << tr("%1 (%2, %3)")
                           .arg(optionText(row, option))
                           .arg(first.confidence)
                           .arg(matchReasonText(first.reason));
        }
        return options;
    }
    case Qt::CheckStateRole:
        // An invalid value in the other columns keeps the view from drawing check boxes there.
        return index.column() == XMLTVColumn ? QVariant(row.checked ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::EditRole:
        // Editing this column works with the option's index, not its text. The other columns fall
        // through to their display text.
        if (index.column() == ProposedColumn)
            return row.option;
        [[fallthrough]];
    case Qt::DisplayRole:
    case SortRole:
        switch (index.column()) {
        case XMLTVColumn: return xmltvChannelText(*row.xmltv, PairingDisplay{});
        case XMLTVIDColumn: return QString::fromStdString(row.xmltv->id);
        case ProposedColumn: return channelsText(row);
        case ConfidenceColumn:
            // Doubling leaves room for the sure flag as a tie-breaker: 80 unsure gives 160, 80
            // sure 161 and 81 unsure 162. A row without candidates gets a negative key and sorts
            // below confidence 0.
            if (role == SortRole)
                return (lead ? lead->confidence : -1) * 2 + (row.sure ? 1 : 0);
            if (!lead)
                return QString();
            return row.sure ? tr("%1 (sure)").arg(lead->confidence) : QString::number(lead->confidence);
        case ReasonColumn: return lead ? matchReasonText(lead->reason) : QString();
        case PairedColumn: return row.pairedNow;
        default: return {};
        }
    case Qt::ToolTipRole:
        // The tooltip gives the full name of each service in the selected option, one per line,
        // where the cell joins the short ones.
        if (index.column() == ProposedColumn && lead) {
            QStringList names;
            for (const int candidate : row.options[static_cast<std::size_t>(row.option)])
                names << fullDVBVChannelName(*row.candidates[static_cast<std::size_t>(candidate)].channel);
            return names.join('\n');
        }
        if (index.column() == XMLTVColumn)
            return fullXMLTVChannelName(*row.xmltv);
        if (index.column() == ReasonColumn && lead)
            return matchReasonText(lead->reason);
        if (index.column() == PairedColumn)
            return row.pairedNow;
        return {};
    case Qt::TextAlignmentRole:
        return index.column() == ConfidenceColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default: return {};
    }
}

bool BestMatchReviewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= rowCount())
        return false;
    ReviewRow& row = m_rows[static_cast<std::size_t>(index.row())];
    if (role == Qt::CheckStateRole && index.column() == XMLTVColumn) {
        setChecked(index.row(), value.toInt() == Qt::Checked);
        return true;
    }
    if (role == Qt::EditRole && index.column() == ProposedColumn) {
        const int option = value.toInt();
        // For a row without options this refuses every value, so row.option never leaves the range
        // of row.options.
        if (option < 0 || option >= static_cast<int>(row.options.size()))
            return false;
        row.option = option;
        // Confidence and reason depend on the selected option, so the signal covers the columns
        // from proposed to reason. This relies on the confidence column lying between them.
        emit dataChanged(this->index(index.row(), ProposedColumn), this->index(index.row(), ReasonColumn));
        // Choosing a service is choosing to pair it.
        setChecked(index.row(), true);
        return true;
    }
    return false;
}

// After construction this is the only place that changes a check mark, which keeps m_checkedCount
// right. An unchanged state returns early, so nothing is counted twice, and a row without options
// cannot be ticked because it has nothing to pair.
void BestMatchReviewModel::setChecked(int row, bool checked)
{
    if (row < 0 || row >= rowCount())
        return;
    ReviewRow& data = m_rows[static_cast<std::size_t>(row)];
    if (data.checked == checked || (checked && data.options.empty()))
        return;
    data.checked = checked;
    m_checkedCount += checked ? 1 : -1;
    // Both signals go out after the row and the count are updated, so a receiver that reads the
    // model back sees the new state.
    const QModelIndex cell = index(row, XMLTVColumn);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
    emit checkedCountChanged(m_checkedCount);
}

Qt::ItemFlags BestMatchReviewModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const ReviewRow& row = m_rows[static_cast<std::size_t>(index.row())];
    // The flags follow the options: a check box needs at least one, and a choice in the proposed
    // column needs a second one.
    if (index.column() == XMLTVColumn && !row.options.empty())
        flags |= Qt::ItemIsUserCheckable;
    if (index.column() == ProposedColumn && row.options.size() > 1)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant BestMatchReviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The base class answers the rest, for instance the row numbers of the vertical header.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case XMLTVColumn: return tr("XMLTV channel");
    case XMLTVIDColumn: return tr("XMLTV ID");
    case ProposedColumn: return tr("Proposed DVBViewer channel");
    case ConfidenceColumn: return tr("Confidence");
    case ReasonColumn: return tr("Reason");
    case PairedColumn: return tr("Paired now with");
    default: return {};
    }
}

// Yields one pair for each service of the selected option, so a ticked row with option {0, 1}
// gives two pairs with the same XMLTV channel. It walks the model's own rows: ticked rows count
// even when the filter hides them, and sorting does not change the order.
std::vector<ProposedPair> BestMatchReviewModel::checkedPairs() const
{
    std::vector<ProposedPair> pairs;
    for (const ReviewRow& row : m_rows) {
        if (!row.checked || row.options.empty())
            continue;
        for (const int candidate : row.options[static_cast<std::size_t>(row.option)])
            pairs.push_back({row.xmltv, row.candidates[static_cast<std::size_t>(candidate)].channel});
    }
    return pairs;
}

BestMatchReviewFilter::BestMatchReviewFilter(QObject* parent) : QSortFilterProxyModel(parent)
{
    // Sorting by SortRole compares confidence as a number, while the text columns follow the rules
    // of the user's locale.
    setSortRole(BestMatchReviewModel::SortRole);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setSortLocaleAware(true);
}

void BestMatchReviewFilter::setFilter(ReviewFilter filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    invalidateRowsFilter();
}

void BestMatchReviewFilter::setSearch(const QString& text)
{
    // Folded like the model's search texts, so " News " is searched as "news". A change in the
    // surrounding spaces or in case alone does not filter again.
    const QString folded = text.trimmed().toCaseFolded();
    if (folded == m_search)
        return;
    m_search = folded;
    invalidateRowsFilter();
}

// A row must pass both the selected filter and the search. contains() can compare plainly because
// both sides are case-folded already, and an empty search accepts every row that is left.
bool BestMatchReviewFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (m_filter == ReviewFilter::Unpaired && index.data(BestMatchReviewModel::PairedRole).toBool())
        return false;
    if (m_filter == ReviewFilter::Unsure && index.data(BestMatchReviewModel::SureRole).toBool())
        return false;
    return m_search.isEmpty() || index.data(BestMatchReviewModel::SearchRole).toString().contains(m_search);
}

} // namespace orvex::ui
