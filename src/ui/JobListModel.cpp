#include "ui/JobListModel.h"

#include <QtGlobal>

#include <array>

#include "core/Folders.h"

namespace orvex::ui {

namespace {

struct ColumnInfo {
    const char* Caption;
    int Width;
};

constexpr std::array<ColumnInfo, JobListModel::ColumnCount> kColumns{{
    {QT_TRANSLATE_NOOP("orvex::ui::JobListModel", "XMLTV data"), 110},
    {QT_TRANSLATE_NOOP("orvex::ui::JobListModel", "Grabber Executable/URL"), 160},
    {QT_TRANSLATE_NOOP("orvex::ui::JobListModel", "Parameters"), 120},
    {QT_TRANSLATE_NOOP("orvex::ui::JobListModel", "Working Directory"), 120},
}};

} // namespace

JobListModel::JobListModel(TJobList& jobs, QObject* parent) : QAbstractTableModel(parent), m_jobs(jobs) {}

int JobListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_jobs.Jobs.size());
}

int JobListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant JobListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const TJobRow& row = m_jobs.Jobs[static_cast<std::size_t>(index.row())].Row;
    switch (index.column()) {
    case XMLTVData: {
        // The file name is what tells jobs apart; the whole path, as the import opens it, is the tooltip.
        const QString path = QString::fromStdString(row.XMLTVData);
        if (role == Qt::ToolTipRole)
            return QString::fromStdString(ExpandDataRelative(row.XMLTVData));
        const qsizetype slash = path.lastIndexOf('/');
        return slash >= 0 && slash + 1 < path.size() ? path.mid(slash + 1) : path;
    }
    case Grabber: return QString::fromStdString(row.Grabber);
    case Parameters: return QString::fromStdString(row.Parameters);
    case WorkingDirectory: return QString::fromStdString(row.WorkingDirectory);
    default: return {};
    }
}

QVariant JobListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    return tr(kColumns[static_cast<std::size_t>(section)].Caption);
}

Qt::ItemFlags JobListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

int JobListModel::ColumnWidth(int column)
{
    return column >= 0 && column < ColumnCount ? kColumns[static_cast<std::size_t>(column)].Width : 0;
}

void JobListModel::Append(TJob job)
{
    const int row = rowCount();
    beginInsertRows({}, row, row);
    m_jobs.Jobs.push_back(std::move(job));
    endInsertRows();
}

void JobListModel::Replace(int row, TJob job)
{
    if (row < 0 || row >= rowCount())
        return;
    m_jobs.Jobs[static_cast<std::size_t>(row)] = std::move(job);
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void JobListModel::Remove(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    m_jobs.Jobs.erase(m_jobs.Jobs.begin() + row);
    endRemoveRows();
}

} // namespace orvex::ui
