#include "ui/PairingTreeModel.h"

#include <QCollator>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

#include "pairing/ChannelLists.h"

namespace orvex::ui {

namespace {

// Small drawn pictures: a shape for the kind of node, a colour for its state.
QIcon DrawIcon(int number)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool radio = number == piRadio || (number >= piRadioFavorite && number <= piRadioEncryptedFavorite);
    const bool encrypted = number == piTVEncrypted || number == piTVEncryptedFavorite || number == piRadioEncrypted ||
                           number == piRadioEncryptedFavorite;
    const bool favorite = number == piTVFavorite || number == piTVEncryptedFavorite || number == piRadioFavorite ||
                          number == piRadioEncryptedFavorite;
    // The node pictures that are one filled shape.
    struct Plain {
        int number;
        QColor colour;
        bool round;
        QRect area;
    };
    static const Plain plains[] = {
        {piRoot, QColor(0xd9, 0xa4, 0x41), false, QRect(1, 3, 14, 11)},
        {piCategory, QColor(0xf2, 0xd0, 0x7a), false, QRect(2, 5, 12, 9)},
        {piXMLTV, QColor(0x4a, 0x86, 0xc8), true, QRect(3, 3, 10, 10)},
        {piSearchHit, QColor(0xff, 0xd6, 0x00), true, QRect(1, 1, 14, 14)},
    };
    for (const Plain& plain : plains) {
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
    case piXMLTVCurrent:
        painter.setBrush(QColor(0x2e, 0xa0, 0x43));
        painter.drawPolygon(QPolygon({QPoint(3, 2), QPoint(14, 8), QPoint(3, 14)}));
        break;
    case piPairTimed:
        painter.setBrush(QColor(0xe0, 0x6c, 0x1c));
        painter.drawEllipse(2, 2, 12, 12);
        painter.drawLine(8, 8, 8, 4);
        painter.drawLine(8, 8, 11, 8);
        break;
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

const QIcon& Icon(int number)
{
    static const std::array<QIcon, 15> icons = [] {
        std::array<QIcon, 15> all;
        for (int i = 1; i < 15; ++i)
            all[static_cast<std::size_t>(i)] = DrawIcon(i);
        return all;
    }();
    static const QIcon none;
    return number > 0 && number < 15 ? icons[static_cast<std::size_t>(number)] : none;
}

} // namespace

int ChannelKindIcon(const TDVBVChannel& channel)
{
    if (channel.IsRadio) {
        if (channel.IsEncrypted)
            return channel.IsFavorite ? piRadioEncryptedFavorite : piRadioEncrypted;
        return channel.IsFavorite ? piRadioFavorite : piRadio;
    }
    if (channel.IsEncrypted)
        return channel.IsFavorite ? piTVEncryptedFavorite : piTVEncrypted;
    return channel.IsFavorite ? piTVFavorite : piTV;
}

int PairingNode::Level() const
{
    int level = -1;
    for (const PairingNode* node = Parent; node; node = node->Parent)
        ++level;
    return level;
}

PairingTreeModel::PairingTreeModel(QObject* parent) : QAbstractItemModel(parent), m_root(new PairingNode) {}

PairingTreeModel::~PairingTreeModel() = default;

PairingNode* PairingTreeModel::Node(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<PairingNode*>(index.internalPointer()) : nullptr;
}

QModelIndex PairingTreeModel::IndexOf(const PairingNode* node) const
{
    if (!node || node == m_root.get())
        return {};
    return createIndex(node->Row, 0, const_cast<PairingNode*>(node));
}

QModelIndex PairingTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const PairingNode* owner = parent.isValid() ? Node(parent) : m_root.get();
    if (column != 0 || row < 0 || row >= static_cast<int>(owner->Children.size()))
        return {};
    return createIndex(row, 0, owner->Children[static_cast<std::size_t>(row)].get());
}

QModelIndex PairingTreeModel::parent(const QModelIndex& child) const
{
    const PairingNode* node = Node(child);
    return node ? IndexOf(node->Parent) : QModelIndex();
}

int PairingTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    const PairingNode* owner = parent.isValid() ? Node(parent) : m_root.get();
    return static_cast<int>(owner->Children.size());
}

int PairingTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant PairingTreeModel::data(const QModelIndex& index, int role) const
{
    const PairingNode* node = Node(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return node->Text;
    case Qt::DecorationRole: return Icon(node->Icon);
    case IconRole: return node->Icon;
    default: return {};
    }
}

void PairingTreeModel::BeginRebuild()
{
    beginResetModel();
    m_rebuilding = true;
    m_root->Children.clear();
}

void PairingTreeModel::EndRebuild()
{
    m_rebuilding = false;
    endResetModel();
}

PairingNode* PairingTreeModel::Add(PairingNode* parent, const QString& text, int icon, TXMLTVChannel* xmltv,
                                   TDVBVChannel* dvbv)
{
    PairingNode* owner = parent ? parent : m_root.get();
    const int row = static_cast<int>(owner->Children.size());
    auto node = std::make_unique<PairingNode>();
    node->Parent = owner;
    node->Row = row;
    node->Text = text;
    node->Icon = icon;
    node->XMLTV = xmltv;
    node->DVBV = dvbv;
    PairingNode* added = node.get();
    if (!m_rebuilding)
        beginInsertRows(IndexOf(owner), row, row);
    owner->Children.push_back(std::move(node));
    if (!m_rebuilding)
        endInsertRows();
    return added;
}

void PairingTreeModel::Remove(PairingNode* node)
{
    PairingNode* owner = node->Parent;
    const int row = node->Row;
    if (!m_rebuilding)
        beginRemoveRows(IndexOf(owner), row, row);
    owner->Children.erase(owner->Children.begin() + row);
    Renumber(owner, row);
    if (!m_rebuilding)
        endRemoveRows();
}

void PairingTreeModel::SetText(PairingNode* node, const QString& text)
{
    if (node->Text == text)
        return;
    node->Text = text;
    const QModelIndex at = IndexOf(node);
    emit dataChanged(at, at, {Qt::DisplayRole});
}

void PairingTreeModel::SetIcon(PairingNode* node, int icon)
{
    if (node->Icon == icon)
        return;
    node->Icon = icon;
    const QModelIndex at = IndexOf(node);
    emit dataChanged(at, at, {Qt::DecorationRole, IconRole});
}

void PairingTreeModel::SortChildren(PairingNode* parent, bool deep)
{
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<PairingNode*> nodes;
    for (const QModelIndex& index : before)
        nodes.push_back(Node(index));
    SortLevel(parent ? parent : m_root.get(), deep);
    QModelIndexList after;
    for (PairingNode* node : nodes)
        after << IndexOf(node);
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

void PairingTreeModel::SortLevel(PairingNode* parent, bool deep)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(parent->Children.begin(), parent->Children.end(),
                     [&](const auto& a, const auto& b) { return collator.compare(a->Text, b->Text) < 0; });
    Renumber(parent, 0);
    if (deep)
        for (auto& child : parent->Children)
            SortLevel(child.get(), true);
}

void PairingTreeModel::Renumber(PairingNode* parent, int from)
{
    for (std::size_t i = static_cast<std::size_t>(from); i < parent->Children.size(); ++i)
        parent->Children[i]->Row = static_cast<int>(i);
}

std::vector<PairingNode*> PairingTreeModel::AllNodes() const
{
    std::vector<PairingNode*> nodes;
    std::vector<PairingNode*> stack;
    for (auto it = m_root->Children.rbegin(); it != m_root->Children.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        PairingNode* node = stack.back();
        stack.pop_back();
        nodes.push_back(node);
        for (auto it = node->Children.rbegin(); it != node->Children.rend(); ++it)
            stack.push_back(it->get());
    }
    return nodes;
}

} // namespace orvex::ui
