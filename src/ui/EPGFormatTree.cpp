/*
 * Lets the user put information pieces into places by drag and drop. Both widgets describe the
 * dragged piece as a short text under one private mime type: InfoList sends an id to insert,
 * PlacesTree the position of a piece to move. A drop ends in dropPiece, which parses the text,
 * changes the nodes itself and emits changed(). addPiece emits nothing, so a caller can fill the
 * tree without reporting an edit.
 */
#include "ui/EPGFormatTree.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include "format/EPGParse.h"
#include "format/FormatFiles.h"
#include "ui/EPGFormatNames.h"

namespace orvex::ui {

InfoList::InfoList(QWidget* parent) : QListWidget(parent)
{
    for (const EditorItem& item : editorItems()) {
        // Passing this as the parent appends the row to the list. The id is stored with it, so a
        // drag does not depend on the translated caption.
        auto* row = new QListWidgetItem(pieceCaption(item.id), this);
        row->setData(Qt::UserRole, item.id);
    }
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
}

QStringList InfoList::mimeTypes() const
{
    return {kPieceMimeType};
}

QMimeData* InfoList::mimeData(const QList<QListWidgetItem*>& items) const
{
    // Without mime data the item view starts no drag.
    if (items.isEmpty())
        return nullptr;
    auto* mime = new QMimeData;
    // Single selection means the front item is the one dragged. Id 12 gives "new:12".
    mime->setData(kPieceMimeType, "new:" + QByteArray::number(items.front()->data(Qt::UserRole).toInt()));
    return mime;
}

PlacesTree::PlacesTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setAutoScroll(true);
    setAutoScrollMargin(15);
    // Nodes are created in the order of the places, so the top-level index of a node is its place
    // number. addPiece, places and dropPiece rely on this.
    for (int place = 0; place < kPlaceCount; ++place) {
        auto* node = new QTreeWidgetItem(this, {placeCaption(place)});
        // ItemIsDragEnabled is left out, so a place cannot be dragged away.
        node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled);
    }
}

void PlacesTree::addPiece(int place, int id, int row)
{
    // An unknown place gives no node and an unknown id an empty caption; either way nothing is
    // inserted.
    QTreeWidgetItem* node = topLevelItem(place);
    const QString name = pieceCaption(id);
    if (!node || name.isEmpty())
        return;
    auto* piece = new QTreeWidgetItem({name});
    piece->setData(0, Qt::UserRole, id);
    piece->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    // With 3 children, rows 0 to 3 are used as given, while -1 or 7 becomes 3, the end.
    if (row < 0 || row > node->childCount())
        row = node->childCount();
    node->insertChild(row, piece);
    node->setExpanded(true);
}

bool PlacesTree::clearPieces()
{
    bool any = false;
    for (int place = 0; place < topLevelItemCount(); ++place) {
        QTreeWidgetItem* node = topLevelItem(place);
        // Must be read before takeChildren() empties the node. That call hands the pieces over to
        // the caller, so they are deleted here.
        any = any || node->childCount() > 0;
        qDeleteAll(node->takeChildren());
    }
    return any;
}

bool PlacesTree::deleteCurrentPiece()
{
    QTreeWidgetItem* current = currentItem();
    // A node without a parent is a place, and places stay.
    if (!current || !current->parent())
        return false;
    // The destructor of the item also takes it out of its parent and the tree.
    delete current;
    return true;
}

PlacesTree::Places PlacesTree::places() const
{
    // The order of the children becomes the order of the ids. kPlaceCount must not exceed 16, the
    // size of the array.
    Places places;
    for (int place = 0; place < kPlaceCount; ++place) {
        const QTreeWidgetItem* node = topLevelItem(place);
        for (int row = 0; row < node->childCount(); ++row)
            places[static_cast<std::size_t>(place)].push_back(
                static_cast<std::uint16_t>(node->child(row)->data(0, Qt::UserRole).toInt()));
    }
    return places;
}

bool PlacesTree::dropPiece(const QMimeData& mime, const QPoint& pos)
{
    // There is no item under the empty area below the nodes, so a drop there is refused.
    QTreeWidgetItem* target = itemAt(pos);
    if (!target || !mime.hasFormat(kPieceMimeType))
        return false;
    const QList<QByteArray> parts = mime.data(kPieceMimeType).split(':');
    // On a place: its last child; on a placed piece: before that piece.
    QTreeWidgetItem* node = target->parent() ? target->parent() : target;
    int row = target->parent() ? node->indexOfChild(target) : node->childCount();
    const int place = indexOfTopLevelItem(node);

    if (parts.size() == 2 && parts[0] == "new") {
        addPiece(place, parts[1].toInt(), row);
    } else if (parts.size() == 3 && parts[0] == "move") {
        // A place or row that does not exist gives null. Such a drop, or one of a piece on itself,
        // changes nothing and emits nothing.
        QTreeWidgetItem* fromNode = topLevelItem(parts[1].toInt());
        QTreeWidgetItem* piece = fromNode ? fromNode->child(parts[2].toInt()) : nullptr;
        if (!piece || piece == target)
            return false;
        // Taking the piece out moves its later siblings up by one. With children A B C D, dragging
        // A onto D gives row 3; once A is out, D is at row 2, so A must go in at 2 to land just
        // before it.
        if (fromNode == node && fromNode->indexOfChild(piece) < row)
            --row;
        // removeChild() does not delete the item, so the same node, id included, can be inserted
        // again.
        fromNode->removeChild(piece);
        node->insertChild(row, piece);
        node->setExpanded(true);
        setCurrentItem(piece);
    } else {
        return false;
    }
    emit changed();
    return true;
}

QStringList PlacesTree::mimeTypes() const
{
    return {kPieceMimeType};
}

QMimeData* PlacesTree::mimeData(const QList<QTreeWidgetItem*>& items) const
{
    if (items.isEmpty() || !items.front()->parent())
        return nullptr;
    QTreeWidgetItem* piece = items.front();
    auto* mime = new QMimeData;
    // "move:2:0" is the first piece of place 2. The text names a position and not the piece
    // itself, so it holds only while the tree stays unchanged during the drag.
    mime->setData(kPieceMimeType, "move:" + QByteArray::number(indexOfTopLevelItem(piece->parent())) + ":" +
                                      QByteArray::number(piece->parent()->indexOfChild(piece)));
    return mime;
}

void PlacesTree::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(kPieceMimeType))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PlacesTree::dragMoveEvent(QDragMoveEvent* event)
{
    QTreeWidget::dragMoveEvent(event); // keeps the automatic scrolling near the edges
    // Replaces the answer of the base class: any node under the pointer will do, since dropPiece
    // takes both places and placed pieces.
    if (event->mimeData()->hasFormat(kPieceMimeType) && itemAt(event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PlacesTree::dropEvent(QDropEvent* event)
{
    if (dropPiece(*event->mimeData(), event->position().toPoint())) {
        // If a move were reported, the item view would remove the selected source row when the
        // drag ends, and with it the piece just moved.
        event->setDropAction(Qt::CopyAction); // the tree has moved the piece itself
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace orvex::ui
