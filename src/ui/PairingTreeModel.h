#pragma once

#include <QAbstractItemModel>
#include <QIcon>

#include <array>
#include <memory>
#include <vector>

namespace orvex {
struct TDVBVChannel;
struct TXMLTVChannel;
} // namespace orvex

namespace orvex::ui {

// The node pictures of the pairing trees, by their fixed numbers.
enum TPairingIcon : int {
    piRoot = 1,
    piCategory = 2,
    piTV = 3,
    piRadio = 4,
    piTVFavorite = 5,
    piTVEncrypted = 6,
    piTVEncryptedFavorite = 7,
    piRadioFavorite = 8,
    piRadioEncrypted = 9,
    piRadioEncryptedFavorite = 10,
    piXMLTV = 11,
    piXMLTVCurrent = 12,
    piSearchHit = 13,
    piPairTimed = 14,
};

// The picture number of a DVBViewer channel's kind (3 to 10).
int ChannelKindIcon(const TDVBVChannel& channel);

// One node of a pairing tree. A node carries at most one channel: an XMLTV channel (XMLTV channel nodes and
// DVBViewer pairing nodes) or a DVBViewer channel (DVBViewer channel nodes and XMLTV pairing nodes).
struct TPairingNode {
    TPairingNode* Parent = nullptr;
    int Row = 0;
    QString Text;
    int Icon = 0;
    TXMLTVChannel* XMLTV = nullptr;
    TDVBVChannel* DVBV = nullptr;
    std::vector<std::unique_ptr<TPairingNode>> Children;

    bool HasData() const { return XMLTV || DVBV; }
    int Level() const;
};

// A tree of TPairingNode for a QTreeView, changed node by node as the pairing window keeps it in step with the
// pairs. The hidden root node holds the top-level nodes.
class TPairingTreeModel final : public QAbstractItemModel {
    Q_OBJECT
public:
    // The picture number of a node, for tests and the window.
    static constexpr int IconRole = Qt::UserRole + 1;

    explicit TPairingTreeModel(QObject* parent = nullptr);
    ~TPairingTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    TPairingNode* Root() { return FRoot.get(); }
    TPairingNode* Node(const QModelIndex& index) const;
    QModelIndex IndexOf(const TPairingNode* node) const;

    // Starts a rebuild: the tree is empty until EndRebuild; nodes added meanwhile announce nothing.
    void BeginRebuild();
    void EndRebuild();
    // Appends a node under parent (the root for a top-level node) and returns it.
    TPairingNode* Add(TPairingNode* parent, const QString& text, int icon, TXMLTVChannel* xmltv = nullptr,
                      TDVBVChannel* dvbv = nullptr);
    // Removes and frees node with its children.
    void Remove(TPairingNode* node);
    void SetText(TPairingNode* node, const QString& text);
    void SetIcon(TPairingNode* node, int icon);
    // Sorts the children of parent by their texts (the platform's order for display); deep sorts every level.
    void SortChildren(TPairingNode* parent, bool deep);
    // Every node top to bottom, whether expanded or not.
    std::vector<TPairingNode*> AllNodes() const;

private:
    void Renumber(TPairingNode* parent, int from);
    void SortLevel(TPairingNode* parent, bool deep);

    std::unique_ptr<TPairingNode> FRoot;
    bool FRebuilding = false;
};

} // namespace orvex::ui
