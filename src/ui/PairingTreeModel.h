#pragma once

#include <QAbstractItemModel>
#include <QIcon>

#include <array>
#include <memory>
#include <vector>

namespace orvex {
struct DVBVChannel;
struct XMLTVChannel;
} // namespace orvex

namespace orvex::ui {

// The node pictures of the pairing trees, by their fixed numbers.
enum PairingIcon : int {
    PiRoot = 1,
    PiCategory = 2,
    PiTV = 3,
    PiRadio = 4,
    PiTVFavorite = 5,
    PiTVEncrypted = 6,
    PiTVEncryptedFavorite = 7,
    PiRadioFavorite = 8,
    PiRadioEncrypted = 9,
    PiRadioEncryptedFavorite = 10,
    PiXMLTV = 11,
    PiXMLTVCurrent = 12,
    PiSearchHit = 13,
    PiPairTimed = 14,
};

// The picture number of a DVBViewer channel's kind (3 to 10).
int channelKindIcon(const DVBVChannel& channel);

// One node of a pairing tree. A node carries at most one channel: an XMLTV channel (XMLTV channel nodes and
// DVBViewer pairing nodes) or a DVBViewer channel (DVBViewer channel nodes and XMLTV pairing nodes).
struct PairingNode {
    PairingNode* m_parent = nullptr;
    int m_row = 0;
    QString m_text;
    int m_icon = 0;
    XMLTVChannel* m_xmltv = nullptr;
    DVBVChannel* m_dvbv = nullptr;
    std::vector<std::unique_ptr<PairingNode>> m_children;

    bool hasData() const { return m_xmltv || m_dvbv; }
    int level() const;
};

// A tree of PairingNode for a QTreeView, changed node by node as the pairing window keeps it in step with the
// pairs. The hidden root node holds the top-level nodes.
class PairingTreeModel final : public QAbstractItemModel {
    Q_OBJECT
public:
    // The picture number of a node, for tests and the window.
    static constexpr int kIconRole = Qt::UserRole + 1;

    explicit PairingTreeModel(QObject* parent = nullptr);
    ~PairingTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    PairingNode* root() { return m_root.get(); }
    PairingNode* node(const QModelIndex& index) const;
    QModelIndex indexOf(const PairingNode* node) const;

    // Starts a rebuild: the tree is empty until EndRebuild; nodes added meanwhile announce nothing.
    void beginRebuild();
    void endRebuild();
    // Appends a node under parent (the root for a top-level node) and returns it.
    PairingNode* add(PairingNode* parent, const QString& text, int icon, XMLTVChannel* xmltv = nullptr,
                     DVBVChannel* dvbv = nullptr);
    // Removes and frees node with its children.
    void remove(PairingNode* node);
    void setText(PairingNode* node, const QString& text);
    void setIcon(PairingNode* node, int icon);
    // Sorts the children of parent by their texts (the platform's order for display); deep sorts every level.
    void sortChildren(PairingNode* parent, bool deep);
    // Every node top to bottom, whether expanded or not.
    std::vector<PairingNode*> allNodes() const;

private:
    void renumber(PairingNode* parent, int from);
    void sortLevel(PairingNode* parent, bool deep);

    std::unique_ptr<PairingNode> m_root;
    bool m_rebuilding = false;
};

} // namespace orvex::ui
