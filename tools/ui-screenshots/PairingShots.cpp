// The pairing window over a small satellite list, with a few pairings, and its dialogs.
#include "PairingShots.h"

#include "Shoot.h"

#include <QApplication>
#include <QTreeView>

#include "pairing/ChannelLists.h"
#include "ui/AutoPairDialog.h"
#include "ui/PairingDialogs.h"
#include "ui/PairingWindow.h"

namespace {

void FillLists(orvex::TChannelLists& lists)
{
    const struct {
        const char* Name;
        const char* Category;
        bool Encrypted, Favorite, Radio;
    } channels[] = {
        {"Das Erste HD", "ARD", false, true, false}, {"tagesschau24", "ARD", false, false, false},
        {"arte HD", "ARD", false, true, false},      {"ZDF HD", "ZDF", false, true, false},
        {"3sat HD", "ZDF", false, false, false},     {"RTL Television", "RTL", false, false, false},
        {"VOX", "RTL", false, false, false},         {"Sky Cinema", "Sky", true, false, false},
        {"Sky Sport 1", "Sky", true, true, false},   {"Deutschlandfunk", "Radio", false, false, true},
        {"Bayern 3", "Radio", false, true, true},    {"Klassik Radio", "Radio", true, false, true},
    };
    std::uint16_t sid = 28106;
    int number = 1;
    for (const auto& c : channels) {
        auto channel = std::make_unique<orvex::TDVBVChannel>();
        channel->rEPGChannelID = orvex::TEPGChannelID::FromChannel(sid++, 1101, 1, 1);
        channel->ChannelNo = number++;
        channel->Name = c.Name;
        channel->Category = c.Category;
        channel->Root = "Astra 19.2E";
        channel->IsEncrypted = c.Encrypted;
        channel->IsFavorite = c.Favorite;
        channel->IsRadio = c.Radio;
        lists.DVBVChannels.Add(std::move(channel));
    }
    const std::pair<const char*, const char*> xmltv[] = {{"daserste.de", "Das Erste"},
                                                         {"zdf.de", "ZDF"},
                                                         {"arte.de", "ARTE"},
                                                         {"rtl.de", "RTL"},
                                                         {"vox.de", "VOX"},
                                                         {"skycinema.de", "Sky Cinema"},
                                                         {"dlf.de", "Deutschlandfunk"},
                                                         {"kika.de", ""}};
    for (const auto& [id, name] : xmltv)
        lists.XMLTVChannels.Add(std::make_unique<orvex::TXMLTVChannel>(orvex::TXMLTVChannel{id, name}));
    const std::pair<int, const char*> pairs[] = {{0, "daserste.de"}, {3, "zdf.de"}, {6, "vox.de"}, {9, "dlf.de"}};
    for (const auto& [channel, id] : pairs)
        orvex::AddChannelPair(lists.Pairs, *lists.DVBVChannels[channel], *lists.XMLTVChannels.Find(id));
    lists.Pairs[2]->tsFrom = 20 * 60 + 15;
    lists.Pairs[2]->tsTo = 6 * 60;
}

} // namespace

bool SavePairingScreenshots(const QString& folder)
{
    orvex::TChannelLists lists;
    FillLists(lists);
    orvex::ui::PairingWindow window(lists);
    window.resize(1000, 620);
    window.m_xmltvTree->expandAll();
    window.m_dvbViewerTree->expandAll();
    bool ok = Shoot(window, folder + "pairing-group-view.png");
    window.SetListView(true);
    window.SetDVBVPathMode(orvex::ui::PathMode::Small);
    window.m_dvbViewerTree->expandAll();
    ok = Shoot(window, folder + "pairing-list-view.png") && ok;

    orvex::ui::TimeShareDialog timings(*lists.Pairs[2], *lists.XMLTVChannels.Find("vox.de"), *lists.DVBVChannels[6],
                                       &window);
    ok = Shoot(timings, folder + "pairing-timings.png") && ok;
    orvex::ui::AskPairDialog ask("PAIR?    (Match type: XMLTV name in DVBVierwer name)",
                                 *lists.XMLTVChannels.Find("arte.de"), *lists.DVBVChannels[2],
                                 orvex::ui::AskPairDialog::TMode::AutoPair, &window);
    ok = Shoot(ask, folder + "pairing-auto-pair-question.png") && ok;
    orvex::ui::AutoPairDialog criteria(&window);
    return Shoot(criteria, folder + "pairing-auto-pair-criteria.png") && ok;
}
