/*
 * Holds a pairing tree as PairingNode objects and presents it to Qt's views through the item model
 * interface. Each parent owns its children, and a model index carries the node's address plus its
 * row, so m_row must match the node's position in its parent whenever an index is made; renumber()
 * restores that after a removal or a sort. Single changes announce themselves to the views, while
 * those between beginRebuild() and endRebuild() are covered by one model reset. Node addresses
 * survive adding, sorting and the removal of siblings, so callers may keep them until the node
 * itself is removed or a rebuild starts.
 */
#include "ui/PairingTreeModel.h"

#include <QCollator>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

#include "pairing/ChannelLists.h"

namespace orvex::ui {

namespace {

// Small drawn pictures: a shape for the kind of node, a colour for its state.
QIcon drawIcon(int number)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Relies on the order of the enum: 8 to 10 are the radio variants, while plain radio is 4,
    // among the TV numbers.
    const bool radio = number == PiRadio || (number >= PiRadioFavorite && number <= PiRadioEncryptedFavorite);
    const bool encrypted = number == PiTVEncrypted || number == PiTVEncryptedFavorite || number == PiRadioEncrypted ||
                           number == PiRadioEncryptedFavorite;
    const bool favorite = number == PiTVFavorite || number == PiTVEncryptedFavorite || number == PiRadioFavorite ||
                          number == PiRadioEncryptedFavorite;
    // The node pictures that are one filled shape.
    struct Plain {
        int number;
        QColor colour;
        bool round;
        QRect area;
    };
    static const Plain kPlains[] = {
        {PiRoot, QColor(0xd9, 0xa4, 0x41), false, QRect(1, 3, 14, 11)},
        {PiCategory, QColor(0xf2, 0xd0, 0x7a), false, QRect(2, 5, 12, 9)},
        {PiXMLTV, QColor(0x4a, 0x86, 0xc8), true, QRect(3, 3, 10, 10)},
        {PiSearchHit, QColor(0xff, 0xd6, 0x00), true, QRect(1, 1, 14, 14)},
    };
    // Numbers found in the table are finished here; the rest go on to the switch.
    for (const Plain& plain : kPlains) {
        if (plain.number != number)
            continue;
        painter.setBrush(plain.colour);
        if (plain.round)
            painter.drawEllipse(plain.area);
        else
            painter.drawRect(plain.area);
        return QIcon(pixmap);
    }
    switch (number) {
    case PiXMLTVCurrent:
        painter.setBrush(QColor(0x2e, 0xa0, 0x43));
        painter.drawPolygon(QPolygon({QPoint(3, 2), QPoint(14, 8), QPoint(3, 14)}));
        break;
    case PiPairTimed:
        painter.setBrush(QColor(0xe0, 0x6c, 0x1c));
        painter.drawEllipse(2, 2, 12, 12);
        painter.drawLine(8, 8, 8, 4);
        painter.drawLine(8, 8, 11, 8);
        break;
    // The channel kinds: colour tells encrypted from free, shape tells radio from TV, and a yellow
    // dot in the top right corner marks a favourite. PiRadioEncryptedFavorite gives a red ellipse
    // with the dot.
    default: {
        painter.setBrush(encrypted ? QColor(0xc0, 0x39, 0x2b) : QColor(0x7f, 0x8c, 0x8d));
        if (radio)
            painter.drawEllipse(2, 4, 12, 10);
        else
            painter.drawRect(1, 3, 14, 10);
        if (favorite) {
            painter.setBrush(QColor(0xff, 0xd6, 0x00));
            painter.drawEllipse(9, 0, 7, 7);
        }
    }
    }
    return QIcon(pixmap);
}

const QIcon& icon(int number)
{
    // Drawn once, at the first call, and not at program start, because a QPixmap needs the running
    // GUI application. Slot 0 stays an empty icon; a new picture number above 14 needs the array
    // size and both bounds raised.
    static const std::array<QIcon, 15> kIcons = [] {
        std::array<QIcon, 15> all;
        for (int i = 1; i < 15; ++i)
            all[static_cast<std::size_t>(i)] = drawIcon(i);
        return all;
    }();
    static const QIcon kNone;
    return number > 0 && number < 15 ? kIcons[static_cast<std::size_t>(number)] : kNone;
}

} // namespace

int channelKindIcon(const DVBVChannel& channel)
{
    if (channel.isRadio) {
        if (channel.isEncrypted)
            return channel.isFavorite ? PiRadioEncryptedFavorite : PiRadioEncrypted;
        return channel.isFavorite ? PiRadioFavorite : PiRadio;
    }
    if (channel.isEncrypted)
        return channel.isFavorite ? PiTVEncryptedFavorite : PiTVEncrypted;
    return channel.isFavorite ? PiTVFavorite : PiTV;
}

int PairingNode::level() const
{
    // Starts at -1 to discount the hidden root: a top-level node has one ancestor and gets 0, its
    // child gets 1, and the root itself gets -1.
    int level = -1;
    for (const PairingNode* node = m_parent; node; node = node->m_parent)
        ++level;
    return level;
}

PairingTreeModel::PairingTreeModel(QObject* parent) : QAbstractItemModel(parent), m_root(new PairingNode) {}

PairingTreeModel::~PairingTreeModel() = default;

PairingNode* PairingTreeModel::node(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<PairingNode*>(index.internalPointer()) : nullptr;
}

QModelIndex PairingTreeModel::indexOf(const PairingNode* node) const
{
    // The hidden root is represented by the invalid index, as Qt expects for the top of a tree.
    // That is why parent() of a top-level node comes out invalid.
    if (!node || node == m_root.get())
        return {};
    return createIndex(node->m_row, 0, const_cast<PairingNode*>(node));
}

QModelIndex PairingTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const PairingNode* owner = parent.isValid() ? node(parent) : m_root.get();
    if (column != 0 || row < 0 || row >= static_cast<int>(owner->m_children.size()))
        return {};
    return createIndex(row, 0, owner->m_children[static_cast<std::size_t>(row)].get());
}

QModelIndex PairingTreeModel::parent(const QModelIndex& child) const
{
    const PairingNode* nodeValue = node(child);
    return nodeValue ? indexOf(nodeValue->m_parent) : QModelIndex();
}

int PairingTreeModel::rowCount(const QModelIndex& parent) const
{
    // By Qt's convention just column 0 has children.
    if (parent.column() > 0)
        return 0;
    const PairingNode* owner = parent.isValid() ? node(parent) : m_root.get();
    return static_cast<int>(owner->m_children.size());
}

int PairingTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant PairingTreeModel::data(const QModelIndex& index, int role) const
{
    const PairingNode* nodeValue = node(index);
    if (!nodeValue)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return nodeValue->m_text;
    case Qt::DecorationRole: return icon(nodeValue->m_icon);
    case kIconRole: return nodeValue->m_icon;
    default: return {};
    }
}

void PairingTreeModel::beginRebuild()
{
    beginResetModel();
    m_rebuilding = true;
    // Frees every node, so node pointers kept elsewhere must be dropped before this call.
    m_root->m_children.clear();
}

void PairingTreeModel::endRebuild()
{
    m_rebuilding = false;
    endResetModel();
}

PairingNode* PairingTreeModel::add(PairingNode* parent, const QString& text, int icon, XMLTVChannel* xmltv,
                                   DVBVChannel* dvbv)
{
    PairingNode* owner = parent ? parent : m_root.get();
    const int row = static_cast<int>(owner->m_children.size());
    auto node = std::make_unique<PairingNode>();
    node->m_parent = owner;
    node->m_row = row;
    node->m_text = text;
    node->m_icon = icon;
    node->m_xmltv = xmltv;
    node->m_dvbv = dvbv;
    // Taken before the move below, which leaves the local pointer null. The node itself does not
    // move when the vector grows.
    PairingNode* added = node.get();
    // beginInsertRows() has to come before the change and endInsertRows() after it. During a
    // rebuild the reset covers the change, and row signals must not be nested in it.
    if (!m_rebuilding)
        beginInsertRows(indexOf(owner), row, row);
    owner->m_children.push_back(std::move(node));
    if (!m_rebuilding)
        endInsertRows();
    return added;
}

void PairingTreeModel::remove(PairingNode* node)
{
    // Parent and row are copied first because erase() destroys the node. The hidden root has no
    // parent and must not be passed here.
    PairingNode* owner = node->m_parent;
    const int row = node->m_row;
    if (!m_rebuilding)
        beginRemoveRows(indexOf(owner), row, row);
    owner->m_children.erase(owner->m_children.begin() + row);
    // The later siblings have moved up: after row 2 of 5 is removed, the former rows 3 and 4
    // become 2 and 3. This must be done before endRemoveRows(), when views start asking for
    // indexes again.
    renumber(owner, row);
    if (!m_rebuilding)
        endRemoveRows();
}

void PairingTreeModel::setText(PairingNode* node, const QString& text)
{
    if (node->m_text == text)
        return;
    node->m_text = text;
    const QModelIndex at = indexOf(node);
    emit dataChanged(at, at, {Qt::DisplayRole});
}

void PairingTreeModel::setIcon(PairingNode* node, int icon)
{
    if (node->m_icon == icon)
        return;
    node->m_icon = icon;
    const QModelIndex at = indexOf(node);
    emit dataChanged(at, at, {Qt::DecorationRole, kIconRole});
}

void PairingTreeModel::sortChildren(PairingNode* parent, bool deep)
{
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    // Views keep persistent indexes for such things as the selection and expanded nodes. Each is
    // remembered by its node, since sorting changes rows but not addresses, and is then mapped to
    // the node's new row. The new list must keep the order of the old one.
    std::vector<PairingNode*> nodes;
    for (const QModelIndex& index : before)
        nodes.push_back(node(index));
    sortLevel(parent ? parent : m_root.get(), deep);
    QModelIndexList after;
    for (PairingNode* node : nodes)
        after << indexOf(node);
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

void PairingTreeModel::sortLevel(PairingNode* parent, bool deep)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable, so nodes whose texts compare equal keep their previous order.
    std::stable_sort(parent->m_children.begin(), parent->m_children.end(),
                     [&](const auto& a, const auto& b) { return collator.compare(a->m_text, b->m_text) < 0; });
    renumber(parent, 0);
    if (deep)
        for (auto& child : parent->m_children)
            sortLevel(child.get(), true);
}

void PairingTreeModel::renumber(PairingNode* parent, int from)
{
    for (std::size_t i = static_cast<std::size_t>(from); i < parent->m_children.size(); ++i)
        parent->m_children[i]->m_row = static_cast<int>(i);
}

std::vector<PairingNode*> PairingTreeModel::allNodes() const
{
    // Walks depth first with its own stack. Children are pushed last to first so that the first is
    // popped first: for A with children a1 and a2, followed by B, the result is A, a1, a2, B.
    std::vector<PairingNode*> nodes;
    std::vector<PairingNode*> stack;
    for (auto it = m_root->m_children.rbegin(); it != m_root->m_children.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        PairingNode* node = stack.back();
        stack.pop_back();
        nodes.push_back(node);
        for (auto it = node->m_children.rbegin(); it != node->m_children.rend(); ++it)
            stack.push_back(it->get());
    }
    return nodes;
}

} // namespace orvex::ui
