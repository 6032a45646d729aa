#pragma once

#include <QDialog>

#include <vector>

#include "ui/BestMatchReviewModel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace orvex::ui {

class BestMatchReviewFilter;

// "Best Match": every XMLTV channel with the DVBViewer channel(s) best match proposes, its confidence and reason.
// Sure rows start checked; Space checks or unchecks the selected rows, the proposed channel's drop-down chooses
// another candidate, a filter and a search narrow the rows. "Pair checked" accepts; the window pairs nothing
// itself: the caller takes checkedPairs(). Tests find the controls by their object names (the member names without
// "m_").
class BestMatchReviewWindow final : public QDialog {
    Q_OBJECT
public:
    // warnings: what went wrong with the alias table or the channel maps, shown above the table.
    explicit BestMatchReviewWindow(std::vector<ReviewRow> rows, const QStringList& warnings = {},
                                   QWidget* parent = nullptr);

    std::vector<ProposedPair> checkedPairs() const { return m_model->checkedPairs(); }
    BestMatchReviewModel* model() const { return m_model; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toggleSelectedRows();
    void setShownRowsChecked(bool checked);
    void updateCheckedCount();

    BestMatchReviewModel* m_model = nullptr;
    BestMatchReviewFilter* m_filterModel = nullptr;
    QTableView* m_table = nullptr;
    QComboBox* m_filter = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_checkedCount = nullptr;
    QPushButton* m_checkShown = nullptr;
    QPushButton* m_uncheckShown = nullptr;
    QPushButton* m_pairChecked = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace orvex::ui
