// The pairing window over a small satellite list, with a few pairings, and its dialogs.
#include "PairingShots.h"

#include "Shoot.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTextStream>
#include <QTreeView>

#include <iostream>
#include <unordered_map>
#include <unordered_set>

#include "automation/BestMatchRun.h"
#include "pairing/ChannelLists.h"
#include "ui/AutoPairDialog.h"
#include "ui/BestMatchReviewWindow.h"
#include "ui/PairingDialogs.h"
#include "ui/PairingSearch.h"
#include "ui/PairingWindow.h"

namespace {

// The order of the rows below is relied on: the pair table and savePairingScreenshots take
// channels and pairs by position. Inserting or moving a row shifts the indices 0, 2, 3, 6 and 9
// used for services, so they must move along with it.
void fillLists(orvex::ChannelLists& lists)
{
    const struct {
        const char* name;
        const char* category;
        bool encrypted, favorite, radio;
    } channels[] = {
        {"Das Erste HD", "ARD", false, true, false}, {"tagesschau24", "ARD", false, false, false},
        {"arte HD", "ARD", false, true, false},      {"ZDF HD", "ZDF", false, true, false},
        {"3sat HD", "ZDF", false, false, false},     {"RTL Television", "RTL", false, false, false},
        {"VOX", "RTL", false, false, false},         {"Sky Cinema", "Sky", true, false, false},
        {"Sky Sport 1", "Sky", true, true, false},   {"Deutschlandfunk", "Radio", false, false, true},
        {"Bayern 3", "Radio", false, true, true},    {"Klassik Radio", "Radio", true, false, true},
    };
    // Counting up gives the services distinct ids: the twelve rows take 28106 to 28117, while the
    // other three arguments of fromChannel stay the same.
    std::uint16_t sid = 28106;
    int number = 1;
    for (const auto& c : channels) {
        auto channel = std::make_unique<orvex::DVBVChannel>();
        channel->rEPGChannelID = orvex::EPGChannelID::fromChannel(sid++, 1101, 1, 1);
        channel->channelNo = number++;
        channel->name = c.name;
        channel->category = c.category;
        channel->root = "Astra 19.2E";
        channel->isEncrypted = c.encrypted;
        channel->isFavorite = c.favorite;
        channel->isRadio = c.radio;
        lists.m_dvbvChannels.add(std::move(channel));
    }
    // The last entry has an empty name, so the list also holds a guide channel without one; it is
    // in no pair.
    const std::pair<const char*, const char*> xmltv[] = {{"daserste.de", "Das Erste"},
                                                         {"zdf.de", "ZDF"},
                                                         {"arte.de", "ARTE"},
                                                         {"rtl.de", "RTL"},
                                                         {"vox.de", "VOX"},
                                                         {"skycinema.de", "Sky Cinema"},
                                                         {"dlf.de", "Deutschlandfunk"},
                                                         {"kika.de", ""}};
    for (const auto& [id, name] : xmltv)
        lists.m_xmltvChannels.add(std::make_unique<orvex::XMLTVChannel>(orvex::XMLTVChannel{id, name}));
    // The numbers are rows of the service table counted from 0: 0 is Das Erste HD, 3 ZDF HD, 6 VOX
    // and 9 Deutschlandfunk. The result of find is dereferenced at once, so each id must be in the
    // guide table above.
    const std::pair<int, const char*> pairs[] = {{0, "daserste.de"}, {3, "zdf.de"}, {6, "vox.de"}, {9, "dlf.de"}};
    for (const auto& [channel, id] : pairs)
        orvex::addChannelPair(lists.m_pairs, *lists.m_dvbvChannels[channel], *lists.m_xmltvChannels.find(id));
    // The third pair, VOX, gets a time range in minutes of the day: 20 * 60 + 15 is 1215 for 20:15
    // and 6 * 60 is 360 for 06:00. The end is smaller than the start, so the range runs over
    // midnight.
    lists.m_pairs[2]->tsFrom = 20 * 60 + 15;
    lists.m_pairs[2]->tsTo = 6 * 60;
}

// The rows of a tab-separated file with a header line, by column name; empty when the file cannot be read.
std::vector<std::unordered_map<std::string, std::string>> readTable(const QString& fileName)
{
    std::vector<std::unordered_map<std::string, std::string>> rows;
    QFile file(fileName);
    // An unreadable file and one with just a header line give the same empty result, and
    // fillRealLists takes both as absent data.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&file);
    const QStringList header = in.readLine().split('\t');
    while (!in.atEnd()) {
        const QStringList cells = in.readLine().split('\t');
        std::unordered_map<std::string, std::string> row;
        // Cells are matched to the header by position. With five header names and a line of three
        // cells the row gets three entries; cells beyond the header are dropped.
        for (qsizetype i = 0; i < header.size() && i < cells.size(); ++i)
            row[header[i].toStdString()] = cells[i].toStdString();
        rows.push_back(std::move(row));
    }
    return rows;
}

// The real Astra list as DVBViewer reads it (services without audio or video left out, the first of an id kept)
// against the channels of a real German guide, from $ORVEX_AUTOPAIR_DATA when set. False when the data is absent.
bool fillRealLists(orvex::ChannelLists& lists)
{
    // The environment variable wins over the macro of the same name, which is the path compiled
    // in.
    const QString folder =
        qEnvironmentVariable("ORVEX_AUTOPAIR_DATA", QString::fromLocal8Bit(ORVEX_AUTOPAIR_DATA)) + "/";
    auto services = readTable(folder + "channels-astra.tsv");
    auto guide = readTable(folder + "xmltv-takealug.tsv");
    // Checked before anything is added, so lists is untouched on false and the caller can fill it
    // from the small table instead.
    if (services.empty() || guide.empty())
        return false;
    std::unordered_set<std::int64_t> seen;
    int number = 0;
    for (auto& row : services) {
        // The [] of the map adds an empty string for a column the row lacks, so such a row is
        // skipped here rather than failing.
        if (row["kind"] != "tv" && row["kind"] != "radio")
            continue;
        auto channel = std::make_unique<orvex::DVBVChannel>();
        channel->rEPGChannelID = orvex::EPGChannelID::fromChannel(
            static_cast<std::uint16_t>(std::stoi(row["sid"])), static_cast<std::uint16_t>(std::stoi(row["tsid"])),
            static_cast<std::uint16_t>(std::stoi(row["onid"])), 1);
        // insert reports false for an id already seen, and the channel just built is discarded.
        // This comes before number++, so the channel numbers stay without gaps.
        if (!seen.insert(channel->rEPGChannelID.id()).second)
            continue;
        channel->channelNo = number++;
        channel->name = row["name"];
        channel->category = row["provider"];
        channel->root = "Astra 19.2E";
        channel->isRadio = row["kind"] == "radio";
        channel->isEncrypted = row["encrypted"] == "yes";
        lists.m_dvbvChannels.add(std::move(channel));
    }
    for (auto& row : guide)
        lists.m_xmltvChannels.add(
            std::make_unique<orvex::XMLTVChannel>(orvex::XMLTVChannel{row["xmltv_id"], row["display_name_1"]}));
    return true;
}

bool saveBestMatchScreenshots(const QString& folder)
{
    orvex::ChannelLists lists;
    if (!fillRealLists(lists)) {
        std::cerr << "The real channel lists are absent; the best-match review is rendered over the small list\n";
        fillLists(lists);
    }
    // Both vectors borrow pointers from the channels that lists owns, so they are valid just as
    // long as lists keeps those channels.
    std::vector<const orvex::XMLTVChannel*> xmltv;
    std::vector<const orvex::DVBVChannel*> dvbv;
    for (const auto& channel : lists.m_xmltvChannels)
        xmltv.push_back(channel.get());
    for (const auto& channel : lists.m_dvbvChannels)
        dvbv.push_back(channel.get());
    // Warnings go to standard error, apart from the names of the written files that save prints on
    // standard output.
    const std::vector<orvex::MatchProposal> proposals =
        orvex::runBestMatch(lists.m_xmltvChannels, lists.m_dvbvChannels, {},
                            [](const std::string& warning) { std::cerr << warning << '\n'; });
    orvex::ui::BestMatchReviewWindow review(
        orvex::ui::buildReviewRows(proposals, xmltv, dvbv, lists.m_pairs, lists.m_dvbvChannels, false));
    bool ok = shoot(review, folder + "pairing-best-match-review.png");
    review.findChild<QComboBox*>("filter")->setCurrentIndex(1);
    // shoot has hidden the window again, and the drop-down has to be opened in a visible table. So
    // the window is shown by hand here and saved with save.
    review.show();
    // An unsure row with its drop-down of candidates open.
    auto* table = review.findChild<QTableView*>("table");
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        const QModelIndex index = table->model()->index(row, orvex::ui::BestMatchReviewModel::ProposedColumn);
        // The first row whose proposal can be edited is taken. When there is none, the loop ends
        // without opening an editor and the picture shows the plain table.
        if (index.flags() & Qt::ItemIsEditable) {
            table->setCurrentIndex(index);
            table->edit(index);
            break;
        }
    }
    ok = save(review, folder + "pairing-best-match-unsure.png") && ok;
    review.hide();

    orvex::ui::AutoPairDialog criteria;
    criteria.findChild<QRadioButton*>("bestMatch")->setChecked(true);
    return shoot(criteria, folder + "pairing-auto-pair-best-match.png") && ok;
}

} // namespace

// Each shot is taken before its result is combined with ok, so one that cannot be written does not
// keep the later ones from being tried.
bool savePairingScreenshots(const QString& folder)
{
    orvex::ChannelLists lists;
    fillLists(lists);
    orvex::ui::PairingWindow window(lists);
    window.resize(1000, 620);
    window.findChild<QTreeView*>("xmltvTree")->expandAll();
    window.findChild<QTreeView*>("dvbViewerTree")->expandAll();
    bool ok = shoot(window, folder + "pairing-group-view.png");
    window.setListView(true);
    window.setDVBVPathMode(orvex::ui::PathMode::Small);
    // expandAll acts on the rows present at the time of the call, so it is repeated after the
    // switch of view and path mode.
    window.findChild<QTreeView*>("dvbViewerTree")->expandAll();
    ok = shoot(window, folder + "pairing-list-view.png") && ok;

    // Pair 2, vox.de and service 6 belong together in fillLists; this is the pair with the range
    // from 20:15 to 06:00.
    orvex::ui::TimeShareDialog timings(*lists.m_pairs[2], *lists.m_xmltvChannels.find("vox.de"),
                                       *lists.m_dvbvChannels[6], &window);
    ok = shoot(timings, folder + "pairing-timings.png") && ok;
    // translate looks a text up by context and exact source text and returns the source text when
    // it finds none. The strings must therefore be kept letter for letter, unusual spelling
    // included.
    const char* context = "orvex::ui::PairingWindow";
    orvex::ui::AskPairDialog ask(QCoreApplication::translate(context, "PAIR?    (Match type: %1)")
                                     .arg(QCoreApplication::translate(context, "XMLTV name in DVBVierwer name")),
                                 *lists.m_xmltvChannels.find("arte.de"), *lists.m_dvbvChannels[2],
                                 orvex::ui::AskPairDialog::Mode::AutoPair, &window);
    ok = shoot(ask, folder + "pairing-auto-pair-question.png") && ok;
    orvex::ui::AutoPairDialog criteria(&window);
    ok = shoot(criteria, folder + "pairing-auto-pair-criteria.png") && ok;
    // A name no XMLTV channel has: nothing is chosen and the dialog says so.
    orvex::ui::PairSearchDialog search(window, &window);
    search.show();
    search.findChild<QLineEdit*>("search")->setText("RTLZWEI");
    ok = save(search, folder + "pairing-search-no-hit.png") && ok;
    search.hide();
    return saveBestMatchScreenshots(folder) && ok;
}
