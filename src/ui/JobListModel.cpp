/*
 * Presents the job vector as a table, one row per job, reading the texts straight from it on each
 * request. Row numbers are indexes into that vector, and append, replace and remove pair each
 * change with the notification the views rely on.
 */
#include "ui/JobListModel.h"

#include <QtGlobal>

#include <array>

#include "core/Folders.h"

namespace orvex::ui {

namespace {

struct ColumnInfo {
    const char* caption;
    int width;
};

// Indexed by the Column enum, so the order must match it. The captions are only marked for
// translation here; headerData translates them when asked, and the context has to stay this
// class's name for tr to find them.
constexpr std::array<ColumnInfo, JobListModel::ColumnCount> kColumns{{
    {QT_TRANSLATE_NOOP("orvex::ui::JobListModel", "XMLTV data"), 110},
    {QT_TRANSLATE_NOOP("orvex::ui::JobListModel", "Grabber Executable/URL"), 160},
    {QT_TRANSLATE_NOOP("orvex::ui::JobListModel", "Parameters"), 120},
    {QT_TRANSLATE_NOOP("orvex::ui::JobListModel", "Working Directory"), 120},
}};

} // namespace

JobListModel::JobListModel(JobList& jobs, QObject* parent) : QAbstractTableModel(parent), m_jobs(jobs) {}

int JobListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_jobs.m_jobs.size());
}

int JobListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant JobListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const JobRow& row = m_jobs.m_jobs[static_cast<std::size_t>(index.row())].row;
    switch (index.column()) {
    case XMLTVData: {
        // The file name is what tells jobs apart; the whole path, as the import opens it, is the tooltip.
        const QString path = QString::fromStdString(row.xmltvData);
        if (role == Qt::ToolTipRole)
            return QString::fromStdString(expandDataRelative(row.xmltvData));
        // "guide/uk.xml" shows as "uk.xml". Without a slash, or with nothing after the last one as
        // in "guide/", the whole text is shown so the cell is not blank.
        const qsizetype slash = path.lastIndexOf('/');
        return slash >= 0 && slash + 1 < path.size() ? path.mid(slash + 1) : path;
    }
    case Grabber: return QString::fromStdString(row.grabber);
    case Parameters: return QString::fromStdString(row.parameters);
    case WorkingDirectory: return QString::fromStdString(row.workingDirectory);
    default: return {};
    }
}

QVariant JobListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    return tr(kColumns[static_cast<std::size_t>(section)].caption);
}

Qt::ItemFlags JobListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

int JobListModel::columnWidth(int column)
{
    return column >= 0 && column < ColumnCount ? kColumns[static_cast<std::size_t>(column)].width : 0;
}

void JobListModel::append(Job job)
{
    const int row = rowCount();
    // Views must hear of the new row before the vector grows; the first and last row are equal
    // because one row is added.
    beginInsertRows({}, row, row);
    m_jobs.m_jobs.push_back(std::move(job));
    endInsertRows();
}

void JobListModel::replace(int row, Job job)
{
    if (row < 0 || row >= rowCount())
        return;
    m_jobs.m_jobs[static_cast<std::size_t>(row)] = std::move(job);
    // Covers the whole row, as an edit may change each of its columns.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void JobListModel::remove(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // Announced while the row still exists, so views can drop their selection and indexes for it.
    beginRemoveRows({}, row, row);
    m_jobs.m_jobs.erase(m_jobs.m_jobs.begin() + row);
    endRemoveRows();
}

} // namespace orvex::ui
