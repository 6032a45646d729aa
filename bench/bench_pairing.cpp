// The pairing window on a large satellite list: 10,000 DVBViewer channels and 2,000 XMLTV channels. Opening the
// window, a DVBViewer and an XMLTV search, a hide filter, and an auto-pair session of all five passes without
// questions; the best-match review window over one proposal of five candidates per XMLTV channel: opening it (rows
// built, filtered and shown), a search that matches nothing and the change of its filter.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include "pairing/ChannelLists.h"
#include "ui/BestMatchReviewWindow.h"
#include "ui/PairingWindow.h"

namespace {

using orvex::ChannelLists;
using orvex::ui::PairingWindow;

constexpr int kDVBVCount = 10000;
constexpr int kXMLTVCount = 2000;

// Gives names such as "Sport-News 1234" or "Kino Max 77 HD"; about one in three ends in " HD".
// Each name takes a fixed sequence of draws from rng, so adding or moving a draw changes all the
// names after it.
std::string randomName(std::mt19937& rng)
{
    static const std::vector<std::string> kWords = {"Sport",   "News",    "Kino",     "Musik",  "Welt",    "Doku",
                                                    "Kids",    "Serie",   "Film",     "Info",   "Plus",    "Max",
                                                    "Gold",    "Premium", "Action",   "Comedy", "Travel",  "Food",
                                                    "History", "Nature",  "Regional", "Shop",   "Classic", "Live"};
    std::string name = kWords[rng() % kWords.size()];
    name += rng() % 2 ? " " : "-";
    name += kWords[rng() % kWords.size()];
    name += " " + std::to_string(rng() % 5000);
    if (rng() % 3 == 0)
        name += " HD";
    return name;
}

// Half of the XMLTV channels carry a DVBViewer name (some with another case or a suffix), half names of their own.
void fillLists(ChannelLists& lists)
{
    // The fixed seed gives the same lists on every run, which keeps timings comparable.
    std::mt19937 rng(7);
    const char* categories[] = {"TV", "Radio", "Sport", "News", "Kids", "Movies", "Music", "Regional"};
    const char* roots[] = {"Astra 19.2E", "Hotbird 13.0E", "Astra 28.2E"};
    for (int i = 0; i < kDVBVCount; ++i) {
        auto channel = std::make_unique<orvex::DVBVChannel>();
        // i stays below 10,000, so i % 60000 is i itself and every channel gets a different first
        // number. Channel 1234 gets 1234 and 1234 / 500 = 2.
        channel->rEPGChannelID = orvex::EPGChannelID::fromChannel(static_cast<std::uint16_t>(i % 60000),
                                                                  static_cast<std::uint16_t>(i / 500), 1, 1);
        channel->channelNo = i + 1;
        channel->name = randomName(rng);
        channel->root = roots[i % 3];
        channel->category = categories[rng() % 8];
        channel->isEncrypted = rng() % 3 == 0;
        channel->isRadio = channel->category == "Radio";
        lists.m_dvbvChannels.add(std::move(channel));
    }
    for (int i = 0; i < kXMLTVCount; ++i) {
        // Odd channels get a name of their own, even ones the name of a DVBViewer channel drawn at
        // random, so the DVBViewer list must be filled first. The same channel can be drawn more
        // than once.
        std::string name = i % 2 ? randomName(rng) : lists.m_dvbvChannels[static_cast<int>(rng() % kDVBVCount)]->name;
        // Matches i = 2, 8, 14 and so on, all of them even, so the suffix only goes to copied
        // names, one in three of them.
        if (i % 6 == 2)
            name += " Germany";
        lists.m_xmltvChannels.add(std::make_unique<orvex::XMLTVChannel>(
            orvex::XMLTVChannel{"channel" + std::to_string(i) + ".example.org", name}));
    }
}

// One pair of lists serves all benchmarks here and is filled on the first call. The pairs in it
// are shared too, so a benchmark that needs none must clear them first.
ChannelLists& lists()
{
    static ChannelLists lists;
    if (lists.m_dvbvChannels.empty())
        fillLists(lists);
    return lists;
}

void BM_OpenWindow(benchmark::State& state)
{
    for (auto _ : state) {
        PairingWindow window(lists());
        benchmark::DoNotOptimize(window.dvbvModel());
    }
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);

void BM_DVBVSearchToTheEnd(benchmark::State& state)
{
    PairingWindow window(lists());
    for (auto _ : state) {
        window.resetDVBVSearching();
        // Generated names hold only words from kWords, a number and perhaps "HD", so none contains
        // this text and the search cannot end early on a hit.
        benchmark::DoNotOptimize(window.findDVBVPartialMatch("no such channel", true, true, true));
    }
}
BENCHMARK(BM_DVBVSearchToTheEnd)->Unit(benchmark::kMillisecond);

void BM_XMLTVSearchToTheEnd(benchmark::State& state)
{
    PairingWindow window(lists());
    for (auto _ : state)
        benchmark::DoNotOptimize(window.findXMLTVPartialMatch("no such channel", true, true, true, true));
}
BENCHMARK(BM_XMLTVSearchToTheEnd)->Unit(benchmark::kMillisecond);

void BM_DVBVHideFilter(benchmark::State& state)
{
    PairingWindow window(lists());
    std::uint16_t filter = orvex::ui::HbEncrypted;
    for (auto _ : state) {
        window.setDVBVHideFilter(filter);
        // Flips both bits, so the filter alternates between encrypted only and radio only. Each
        // call therefore brings a real change.
        filter ^= orvex::ui::HbEncrypted | orvex::ui::HbRadio;
    }
}
BENCHMARK(BM_DVBVHideFilter)->Unit(benchmark::kMillisecond);

void BM_AutoPairFivePasses(benchmark::State& state)
{
    orvex::AutoPairCriteria criteria;
    criteria.matchFirst = true;
    criteria.askX = criteria.askD = criteria.askF = criteria.askA = false;
    for (auto _ : state) {
        state.PauseTiming();
        // The previous iteration left its pairs in the shared lists. Clearing them and building a
        // new window gives every session the same start, and the pause keeps that work out of the
        // time.
        lists().m_pairs.clear();
        auto window = std::make_unique<PairingWindow>(lists());
        state.ResumeTiming();
        window->runAutoPairSession(criteria, [](const auto&, const auto&, auto) { return orvex::AutoPairAnswer::Yes; });
        state.PauseTiming();
        state.counters["pairs"] = lists().m_pairs.count();
        // The window is destroyed here, while the timing is paused; left to the end of the scope,
        // its destruction would be counted.
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutoPairFivePasses)->Unit(benchmark::kMillisecond)->Iterations(3);

// The channel pointers are not owned; they point into lists(), whose channels must stay in place
// as long as this is used. Proposals refer to channels by their index in these vectors.
struct ReviewInput {
    std::vector<orvex::MatchProposal> proposals;
    std::vector<const orvex::XMLTVChannel*> xmltv;
    std::vector<const orvex::DVBVChannel*> dvbv;
};

// Every XMLTV channel gets five candidates, every third proposal is sure.
const ReviewInput& review()
{
    static ReviewInput input;
    if (!input.proposals.empty())
        return input;
    std::mt19937 rng(11);
    for (const auto& channel : lists().m_xmltvChannels)
        input.xmltv.push_back(channel.get());
    for (const auto& channel : lists().m_dvbvChannels)
        input.dvbv.push_back(channel.get());
    for (int i = 0; i < kXMLTVCount; ++i) {
        orvex::MatchProposal proposal{i, {}, i % 3 == 0};
        for (int c = 0; c < 5; ++c)
            proposal.candidates.push_back(
                {static_cast<int>(rng() % kDVBVCount), 90 - 10 * c, c == 0 ? "same name" : "similar name", c == 0});
        input.proposals.push_back(std::move(proposal));
    }
    return input;
}

std::vector<orvex::ui::ReviewRow> reviewRows()
{
    // Drops the pairs that BM_AutoPairFivePasses leaves behind, so the rows do not depend on which
    // benchmarks ran before.
    lists().m_pairs.clear();
    return orvex::ui::buildReviewRows(review().proposals, review().xmltv, review().dvbv, lists().m_pairs,
                                      lists().m_dvbvChannels, false);
}

void BM_ReviewOpen(benchmark::State& state)
{
    for (auto _ : state) {
        // reviewRows() is called inside the loop, so building the rows is part of the measured
        // time.
        orvex::ui::BestMatchReviewWindow review(reviewRows());
        review.show();
        // Showing a window only queues much of its work; handling the events here brings that work
        // into the iteration.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(review.model()->checkedCount());
    }
}
BENCHMARK(BM_ReviewOpen)->Unit(benchmark::kMillisecond);

void BM_ReviewSearchNothing(benchmark::State& state)
{
    orvex::ui::BestMatchReviewWindow review(reviewRows());
    review.show();
    bool odd = false;
    for (auto _ : state) {
        // QLineEdit reports no change when it is given the text it already holds, so two texts
        // without a match take turns.
        review.findChild<QLineEdit*>("search")->setText(odd ? "no such channel" : "no such channel!");
        odd = !odd;
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ReviewSearchNothing)->Unit(benchmark::kMillisecond);

void BM_ReviewFilterChange(benchmark::State& state)
{
    orvex::ui::BestMatchReviewWindow review(reviewRows());
    review.show();
    int filter = 0;
    for (auto _ : state) {
        // Runs through 1, 2, 0, 1 and so on, since setting a combo box to its current index
        // signals no change.
        filter = (filter + 1) % 3;
        review.findChild<QComboBox*>("filter")->setCurrentIndex(filter);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ReviewFilterChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, which is when Qt picks its platform plugin.
    // With "offscreen" the windows need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
