#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QStringList>

#include <string>
#include <vector>

#include "pairing/ProposalPairs.h"

namespace orvex::ui {

// One DVBViewer channel proposed for a row.
struct ReviewCandidate {
    const DVBVChannel* channel = nullptr;
    int confidence = 0;
    std::string reason;
};

// One XMLTV channel of the review with its candidates and what the user chose.
struct ReviewRow {
    const XMLTVChannel* xmltv = nullptr;
    std::vector<ReviewCandidate> candidates;
    // The choices of the row's drop-down, each a set of candidates (positions in candidates): the proposal first
    // (its proposed services, or the best candidate), then every other candidate alone. Empty without candidates.
    std::vector<std::vector<int>> options;
    bool sure = false;
    QString pairedNow; // the DVBViewer channels the XMLTV channel is paired with now, empty when none
    bool checked = false;
    int option = 0;
};

// The rows of a review from best-match proposals over shown channels: xmltv and dvbv are the channels the
// proposals' indexes point into. Sure rows are checked when they pair without review (pairsWithoutReview).
std::vector<ReviewRow> buildReviewRows(const std::vector<MatchProposal>& proposals,
                                       const std::vector<const XMLTVChannel*>& xmltv,
                                       const std::vector<const DVBVChannel*>& dvbv, const ChannelPairList& pairs,
                                       const DVBVChannelList& allDVBV, bool timeSharing);

// The review rows as a table: the check box and the XMLTV name, the XMLTV id, the proposed channel(s) (editable
// through the candidate delegate), the confidence, the reason and the current pairs.
class BestMatchReviewModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { XMLTVColumn, XMLTVIDColumn, ProposedColumn, ConfidenceColumn, ReasonColumn, PairedColumn, Columns };
    enum Role {
        OptionsRole = Qt::UserRole + 1, // QStringList: the drop-down's choices
        SortRole,                       // what the column sorts by
        SureRole,                       // bool
        PairedRole,                     // bool: the XMLTV channel has a pair now
        SearchRole,                     // QString: the names and ids a search looks in, folded
    };

    explicit BestMatchReviewModel(std::vector<ReviewRow> rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const std::vector<ReviewRow>& rows() const { return m_rows; }
    int checkedCount() const { return m_checkedCount; }
    void setChecked(int row, bool checked);
    // The pairs of the checked rows with the services of their chosen option, in row order.
    std::vector<ProposedPair> checkedPairs() const;

signals:
    void checkedCountChanged(int count);

private:
    QString channelsText(const ReviewRow& row) const;
    const ReviewCandidate* leadCandidate(const ReviewRow& row) const;
    QString optionText(const ReviewRow& row, const std::vector<int>& option) const;

    std::vector<ReviewRow> m_rows;
    std::vector<QString> m_searchTexts;
    int m_checkedCount = 0;
};

// Which rows the review shows.
enum class ReviewFilter { Unpaired, Unsure, All };

// Shows the rows of a filter whose names or ids contain the search text (ignoring case); sorts by SortRole.
class BestMatchReviewFilter final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit BestMatchReviewFilter(QObject* parent = nullptr);
    void setFilter(ReviewFilter filter);
    void setSearch(const QString& text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    ReviewFilter m_filter = ReviewFilter::Unpaired;
    QString m_search;
};

} // namespace orvex::ui
