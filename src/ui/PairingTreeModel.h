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
struct PairingNode {
    PairingNode* Parent = nullptr;
    int Row = 0;
    QString Text;
    int Icon = 0;
    TXMLTVChannel* XMLTV = nullptr;
    TDVBVChannel* DVBV = nullptr;
    std::vector<std::unique_ptr<PairingNode>> Children;

    bool HasData() const { return XMLTV || DVBV; }
    int Level() const;
};

// A tree of PairingNode for a QTreeView, changed node by node as the pairing window keeps it in step with the
// pairs. The hidden root node holds the top-level nodes.
class PairingTreeModel final : public QAbstractItemModel {
    Q_OBJECT
public:
    // The picture number of a node, for tests and the window.
    static constexpr int IconRole = Qt::UserRole + 1;

    explicit PairingTreeModel(QObject* parent = nullptr);
    ~PairingTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    PairingNode* Root() { return m_root.get(); }
    PairingNode* Node(const QModelIndex& index) const;
    QModelIndex IndexOf(const PairingNode* node) const;

    // Starts a rebuild: the tree is empty until EndRebuild; nodes added meanwhile announce nothing.
    void BeginRebuild();
    void EndRebuild();
    // Appends a node under parent (the root for a top-level node) and returns it.
    PairingNode* Add(PairingNode* parent, const QString& text, int icon, TXMLTVChannel* xmltv = nullptr,
                     TDVBVChannel* dvbv = nullptr);
    // Removes and frees node with its children.
    void Remove(PairingNode* node);
    void SetText(PairingNode* node, const QString& text);
    void SetIcon(PairingNode* node, int icon);
    // Sorts the children of parent by their texts (the platform's order for display); deep sorts every level.
    void SortChildren(PairingNode* parent, bool deep);
    // Every node top to bottom, whether expanded or not.
    std::vector<PairingNode*> AllNodes() const;

private:
    void Renumber(PairingNode* parent, int from);
    void SortLevel(PairingNode* parent, bool deep);

    std::unique_ptr<PairingNode> m_root;
    bool m_rebuilding = false;
};

} // namespace orvex::ui
