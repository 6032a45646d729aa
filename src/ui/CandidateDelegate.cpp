/*
 * Edits a proposed channel in its cell with a drop-down: the view has the box created, filled from
 * the model and, after a choice, written back as the option's position.
 */
#include "ui/CandidateDelegate.h"

#include <QAbstractItemView>
#include <QComboBox>

#include "ui/BestMatchReviewModel.h"

namespace orvex::ui {

QWidget* CandidateDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* box = new QComboBox(parent);
    // The box keeps to its cell so that it never covers the neighbouring columns; its list shows the whole names.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    const QString xmltv = index.siblingAtColumn(BestMatchReviewModel::XMLTVColumn).data().toString();
    box->setAccessibleName(tr("Proposed DVBViewer channel for %1").arg(xmltv));
    // The activated signal comes only from the user's choice, so filling the box does not commit
    // anything. The casts are needed because this method is const and the signals are not.
    connect(box, &QComboBox::activated, this, [this, box] {
        emit const_cast<CandidateDelegate*>(this)->commitData(box);
        emit const_cast<CandidateDelegate*>(this)->closeEditor(box);
    });
    return box;
}

void CandidateDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* box = static_cast<QComboBox*>(editor);
    box->clear();
    box->addItems(index.data(BestMatchReviewModel::OptionsRole).toStringList());
    box->setCurrentIndex(index.data(Qt::EditRole).toInt());
    box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0));
}

void CandidateDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // The index is -1 when the box is empty, as for a row without options; an unchanged choice is
    // not written either.
    const int option = static_cast<QComboBox*>(editor)->currentIndex();
    if (option >= 0 && option != index.data(Qt::EditRole).toInt())
        model->setData(index, option, Qt::EditRole);
}

} // namespace orvex::ui
