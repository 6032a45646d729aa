#pragma once

#include <QListWidget>
#include <QTreeWidget>

#include <array>
#include <cstdint>
#include <vector>

namespace orvex::ui {

// The mime type of a dragged piece: "new:<id>" from the information list, "move:<place>:<row>" from the tree.
inline constexpr const char* kPieceMimeType = "application/x-orvex-epg-piece";

// The information list: every piece by name, its identifier in Qt::UserRole; pieces are dragged out of it.
class InfoList : public QListWidget {
    Q_OBJECT
public:
    explicit InfoList(QWidget* parent = nullptr);

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
};

// The 16 places as fixed top-level nodes, their children the placed pieces (identifier in Qt::UserRole). Pieces are
// dropped here from the information list or moved within the tree; only nodes accept a drop.
class PlacesTree : public QTreeWidget {
    Q_OBJECT
public:
    using Places = std::array<std::vector<std::uint16_t>, 16>;

    explicit PlacesTree(QWidget* parent = nullptr);

    // Inserts a piece into place before row (at the end when row is out of range) and expands the place.
    void addPiece(int place, int id, int row = -1);
    // Removes every placed piece; true when there was any.
    bool clearPieces();
    // Deletes the current node when it is a placed piece; true when it did.
    bool deleteCurrentPiece();
    Places places() const;

    // Handles a drop of mime data on the node at pos (viewport coordinates); true when something was placed or
    // moved.
    bool dropPiece(const QMimeData& mime, const QPoint& pos);

signals:
    // A piece was placed, moved or deleted.
    void changed();

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

} // namespace orvex::ui
