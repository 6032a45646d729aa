#pragma once

#include <QStyledItemDelegate>

namespace orvex::ui {

// The drop-down of a review row's proposed channel: the choices of the model's options role; choosing one sets the
// row's option at once.
class CandidateDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

} // namespace orvex::ui
