/*
 * Shows the program's TJobList as a flat table without keeping a copy: data() reads straight from
 * the list, and Append, Replace and Remove change it while sending the notifications that attached
 * views rely on. Rows are positions in FJobs.Jobs, so a change made behind the model's back would
 * leave views with stale rows.
 */
#include "ui/JobListModel.h"

#include <array>

namespace orvex::ui {

namespace {

struct TColumnInfo {
    const char* Caption;
    int Width;
};

// The order must match TColumn, because the enum value is the index into this array.
constexpr std::array<TColumnInfo, TJobListModel::ColumnCount> kColumns{{
    {"XMLTV data", 110},
    {"Grabber Executable/URL", 160},
    {"Parameters", 120},
    {"Working Directory", 120},
}};

} // namespace

TJobListModel::TJobListModel(TJobList& jobs, QObject* parent) : QAbstractTableModel(parent), FJobs(jobs) {}

int TJobListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children in a table.
    return parent.isValid() ? 0 : static_cast<int>(FJobs.Jobs.size());
}

int TJobListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TJobListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const TJobRow& row = FJobs.Jobs[static_cast<std::size_t>(index.row())].Row;
    switch (index.column()) {
    case XMLTVData: return QString::fromStdString(row.XMLTVData);
    case Grabber: return QString::fromStdString(row.Grabber);
    case Parameters: return QString::fromStdString(row.Parameters);
    case WorkingDirectory: return QString::fromStdString(row.WorkingDirectory);
    default: return {};
    }
}

QVariant TJobListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    return QString::fromLatin1(kColumns[static_cast<std::size_t>(section)].Caption);
}

Qt::ItemFlags TJobListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

int TJobListModel::ColumnWidth(int column)
{
    return column >= 0 && column < ColumnCount ? kColumns[static_cast<std::size_t>(column)].Width : 0;
}

void TJobListModel::Append(TJob job)
{
    const int row = rowCount();
    // The row number is the one the new job will have: with 3 jobs it is 3. The list may change
    // only between the begin and end calls.
    beginInsertRows({}, row, row);
    FJobs.Jobs.push_back(std::move(job));
    endInsertRows();
}

void TJobListModel::Replace(int row, TJob job)
{
    if (row < 0 || row >= rowCount())
        return;
    FJobs.Jobs[static_cast<std::size_t>(row)] = std::move(job);
    // Covers the whole row, since any of the four texts may differ.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void TJobListModel::Remove(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    // Jobs below move up by one, so row numbers kept by callers are outdated afterwards.
    FJobs.Jobs.erase(FJobs.Jobs.begin() + row);
    endRemoveRows();
}

} // namespace orvex::ui
