#pragma once

#include <QAbstractTableModel>

#include "core/Jobs.h"

namespace orvex::ui {

// The main window's job list as a read-only table of the four row texts over the program's JobList; every change
// of the list goes through this model so the views follow. The XMLTV column shows the file name, its tooltip the
// full path; the other columns show their text, which is also their tooltip.
class JobListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { XMLTVData, Grabber, Parameters, WorkingDirectory, ColumnCount };

    explicit JobListModel(JobList& jobs, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The default width of a column in pixels.
    static int columnWidth(int column);

    const JobList& jobs() const { return m_jobs; }
    void append(Job job);
    // Nothing for a row outside the list.
    void replace(int row, Job job);
    void remove(int row);

private:
    JobList& m_jobs;
};

} // namespace orvex::ui
