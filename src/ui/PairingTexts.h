#pragma once

#include <QString>

#include <cstdint>

namespace orvex {
class TChannelPairList;
struct TDVBVChannel;
struct TXMLTVChannel;
} // namespace orvex

namespace orvex::ui {

enum class PathMode { Full, Small, None };

// What the pairing window's menus choose about the texts and the order of its trees.
struct PairingDisplay {
    bool ShowXMLTVID = false;
    PathMode XMLTVPath = PathMode::Small; // pairing nodes of the XMLTV tree
    bool XMLTVSorted = false;
    bool ShowEPGChannelID = false;
    bool ShowChannelNo = true;
    PathMode DVBVPath = PathMode::None; // channel nodes of the DVBViewer tree
    bool DVBVSorted = false;
    bool ListView = false;
};

// The display name, followed by " [id]" when it is empty or the id is asked for.
QString XMLTVChannelText(const TXMLTVChannel& channel, const PairingDisplay& display);
// Name, then "\Category" and "\Root" by path mode, the EPG channel id and "[No] " in front when asked for.
QString DVBVChannelText(const TDVBVChannel& channel, PathMode mode, const PairingDisplay& display);
// The names the dialogs show: "Name   [id]" and "[No] Name   (Category\Root [NID-TID-SID-Tuner])".
QString FullXMLTVChannelName(const TXMLTVChannel& channel);
QString FullDVBVChannelName(const TDVBVChannel& channel);

// Hide bits: a set bit hides every channel for which its condition holds. The XMLTV tree uses bits 6 to 9.
enum HideBit : std::uint16_t {
    hbFTA = 1 << 0,
    hbEncrypted = 1 << 1,
    hbFavorites = 1 << 2,
    hbNonFavorites = 1 << 3,
    hbRadio = 1 << 4,
    hbTV = 1 << 5,
    hbPaired = 1 << 6,
    hbNotPaired = 1 << 7,
    hbShared = 1 << 8, // time shared (DVBViewer) or EPG shared (XMLTV)
    hbNotShared = 1 << 9,
};
bool IsDVBVChannelHidden(const TDVBVChannel& channel, std::uint16_t filter, const TChannelPairList& pairs);
bool IsXMLTVChannelHidden(const TXMLTVChannel& channel, std::uint16_t filter, const TChannelPairList& pairs);

// A text as the searches compare it: blanks and hyphen-minus dropped when asked, ASCII letters upper-cased when
// case is ignored.
QString PrepareSearchText(const QString& text, bool ignoreSpaces, bool ignoreCase);

} // namespace orvex::ui
