/*
 * Turns channels into the texts the pairing trees and dialogs show, decides whether a hide filter
 * leaves a channel out, and normalises text for searching. The functions keep no state: display
 * options, filter and pair list come in as arguments, so a hide answer holds for the pairs as they
 * are at that moment.
 */
#include "ui/PairingTexts.h"

#include "pairing/ChannelLists.h"

namespace orvex::ui {

QString xmltvChannelText(const XMLTVChannel& channel, const PairingDisplay& display)
{
    QString text = QString::fromStdString(channel.displayName);
    if (channel.displayName.empty() || display.showXMLTVID)
        text += " [" + QString::fromStdString(channel.id) + "]";
    return text;
}

// The path runs from the inside out: name "Arte", category "Culture" and root "Sat" give
// "Arte\Culture" for Small and "Arte\Culture\Sat" for Full.
QString dvbvChannelText(const DVBVChannel& channel, PathMode mode, const PairingDisplay& display)
{
    QString text = QString::fromStdString(channel.name);
    if (mode != PathMode::None)
        text += "\\" + QString::fromStdString(channel.category);
    if (mode == PathMode::Full)
        text += "\\" + QString::fromStdString(channel.root);
    if (display.showEPGChannelID)
        text += QString::fromStdString(epgChannelIDText(channel.rEPGChannelID));
    // Done last because it puts the number in front of the finished text.
    if (display.showChannelNo)
        text = "[" + QString::number(channel.channelNo) + "] " + text;
    return text;
}

QString fullXMLTVChannelName(const XMLTVChannel& channel)
{
    return QString::fromStdString(channel.displayName) + "   [" + QString::fromStdString(channel.id) + "]";
}

QString fullDVBVChannelName(const DVBVChannel& channel)
{
    return "[" + QString::number(channel.channelNo) + "] " + QString::fromStdString(channel.name) + "   (" +
           QString::fromStdString(channel.category) + "\\" + QString::fromStdString(channel.root) + " " +
           QString::fromStdString(epgChannelIDText(channel.rEPGChannelID)) + ")";
}

bool isDVBVChannelHidden(const DVBVChannel& channel, std::uint16_t filter, const ChannelPairList& pairs)
{
    // With no bit set nothing can match, so the pairs need not be counted.
    if (filter == 0)
        return false;
    const int count = pairs.pairCountOfEPGChannelID(channel.rEPGChannelID);
    // One matching bit is enough to hide. A channel with one pair is caught by HbPaired and by
    // HbNotShared; one without pairs is caught by HbNotPaired and also by HbNotShared.
    return (filter & HbFTA && !channel.isEncrypted) || (filter & HbEncrypted && channel.isEncrypted) ||
           (filter & HbFavorites && channel.isFavorite) || (filter & HbNonFavorites && !channel.isFavorite) ||
           (filter & HbRadio && channel.isRadio) || (filter & HbTV && !channel.isRadio) ||
           (filter & HbPaired && count > 0) || (filter & HbNotPaired && count == 0) ||
           (filter & HbShared && count >= 2) || (filter & HbNotShared && count < 2);
}

bool isXMLTVChannelHidden(const XMLTVChannel& channel, std::uint16_t filter, const ChannelPairList& pairs)
{
    if (filter == 0)
        return false;
    const int count = pairs.pairCountOfXMLTVID(channel.id);
    return (filter & HbPaired && count > 0) || (filter & HbNotPaired && count == 0) ||
           (filter & HbShared && count >= 2) || (filter & HbNotShared && count < 2);
}

QString prepareSearchText(const QString& text, bool ignoreSpaces, bool ignoreCase)
{
    QString prepared;
    prepared.reserve(text.size());
    for (QChar c : text) {
        if (ignoreSpaces && (c == u' ' || c == u'-'))
            continue;
        // Letters outside a to z keep their case, so "ä" and "Ä" stay different. With both options
        // on, "Sky-One hd" becomes "SKYONEHD".
        if (ignoreCase && c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
        prepared += c;
    }
    return prepared;
}

} // namespace orvex::ui
