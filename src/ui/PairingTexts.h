#pragma once

#include <QString>

#include <cstdint>

namespace orvex {
class ChannelPairList;
struct DVBVChannel;
struct XMLTVChannel;
} // namespace orvex

namespace orvex::ui {

enum class PathMode { Full, Small, None };

// What the pairing window's menus choose about the texts and the order of its trees.
struct PairingDisplay {
    bool showXMLTVID = false;
    PathMode xmltvPath = PathMode::Small; // pairing nodes of the XMLTV tree
    bool xmltvSorted = false;
    bool showEPGChannelID = false;
    bool showChannelNo = true;
    PathMode dvbvPath = PathMode::None; // channel nodes of the DVBViewer tree
    bool dvbvSorted = false;
    bool listView = false;
};

// The display name, followed by " [id]" when it is empty or the id is asked for.
QString xmltvChannelText(const XMLTVChannel& channel, const PairingDisplay& display);
// Name, then "\Category" and "\Root" by path mode, the EPG channel id and "[No] " in front when asked for.
QString dvbvChannelText(const DVBVChannel& channel, PathMode mode, const PairingDisplay& display);
// The names the dialogs show: "Name   [id]" and "[No] Name   (Category\Root [NID-TID-SID-Tuner])".
QString fullXMLTVChannelName(const XMLTVChannel& channel);
QString fullDVBVChannelName(const DVBVChannel& channel);

// Hide bits: a set bit hides every channel for which its condition holds. The XMLTV tree uses bits 6 to 9.
enum HideBit : std::uint16_t {
    HbFTA = 1 << 0,
    HbEncrypted = 1 << 1,
    HbFavorites = 1 << 2,
    HbNonFavorites = 1 << 3,
    HbRadio = 1 << 4,
    HbTV = 1 << 5,
    HbPaired = 1 << 6,
    HbNotPaired = 1 << 7,
    HbShared = 1 << 8, // time shared (DVBViewer) or EPG shared (XMLTV)
    HbNotShared = 1 << 9,
};
bool isDVBVChannelHidden(const DVBVChannel& channel, std::uint16_t filter, const ChannelPairList& pairs);
bool isXMLTVChannelHidden(const XMLTVChannel& channel, std::uint16_t filter, const ChannelPairList& pairs);

// A text as the searches compare it: blanks and hyphen-minus dropped when asked, ASCII letters upper-cased when
// case is ignored.
QString prepareSearchText(const QString& text, bool ignoreSpaces, bool ignoreCase);

} // namespace orvex::ui
