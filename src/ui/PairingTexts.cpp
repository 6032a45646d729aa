#include "ui/PairingTexts.h"

#include "pairing/ChannelLists.h"

namespace orvex::ui {

QString XMLTVChannelText(const TXMLTVChannel& channel, const PairingDisplay& display)
{
    QString text = QString::fromStdString(channel.DisplayName);
    if (channel.DisplayName.empty() || display.ShowXMLTVID)
        text += " [" + QString::fromStdString(channel.ID) + "]";
    return text;
}

QString DVBVChannelText(const TDVBVChannel& channel, PathMode mode, const PairingDisplay& display)
{
    QString text = QString::fromStdString(channel.Name);
    if (mode != PathMode::None)
        text += "\\" + QString::fromStdString(channel.Category);
    if (mode == PathMode::Full)
        text += "\\" + QString::fromStdString(channel.Root);
    if (display.ShowEPGChannelID)
        text += QString::fromStdString(EPGChannelIDText(channel.rEPGChannelID));
    if (display.ShowChannelNo)
        text = "[" + QString::number(channel.ChannelNo) + "] " + text;
    return text;
}

QString FullXMLTVChannelName(const TXMLTVChannel& channel)
{
    return QString::fromStdString(channel.DisplayName) + "   [" + QString::fromStdString(channel.ID) + "]";
}

QString FullDVBVChannelName(const TDVBVChannel& channel)
{
    return "[" + QString::number(channel.ChannelNo) + "] " + QString::fromStdString(channel.Name) + "   (" +
           QString::fromStdString(channel.Category) + "\\" + QString::fromStdString(channel.Root) + " " +
           QString::fromStdString(EPGChannelIDText(channel.rEPGChannelID)) + ")";
}

bool IsDVBVChannelHidden(const TDVBVChannel& channel, std::uint16_t filter, const TChannelPairList& pairs)
{
    if (filter == 0)
        return false;
    const int count = pairs.PairCountOfEPGChannelID(channel.rEPGChannelID);
    return (filter & hbFTA && !channel.IsEncrypted) || (filter & hbEncrypted && channel.IsEncrypted) ||
           (filter & hbFavorites && channel.IsFavorite) || (filter & hbNonFavorites && !channel.IsFavorite) ||
           (filter & hbRadio && channel.IsRadio) || (filter & hbTV && !channel.IsRadio) ||
           (filter & hbPaired && count > 0) || (filter & hbNotPaired && count == 0) ||
           (filter & hbShared && count >= 2) || (filter & hbNotShared && count < 2);
}

bool IsXMLTVChannelHidden(const TXMLTVChannel& channel, std::uint16_t filter, const TChannelPairList& pairs)
{
    if (filter == 0)
        return false;
    const int count = pairs.PairCountOfXMLTVID(channel.ID);
    return (filter & hbPaired && count > 0) || (filter & hbNotPaired && count == 0) ||
           (filter & hbShared && count >= 2) || (filter & hbNotShared && count < 2);
}

QString PrepareSearchText(const QString& text, bool ignoreSpaces, bool ignoreCase)
{
    QString prepared;
    prepared.reserve(text.size());
    for (QChar c : text) {
        if (ignoreSpaces && (c == u' ' || c == u'-'))
            continue;
        if (ignoreCase && c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
        prepared += c;
    }
    return prepared;
}

} // namespace orvex::ui
