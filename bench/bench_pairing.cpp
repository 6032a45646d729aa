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

using orvex::TChannelLists;
using orvex::ui::PairingWindow;

constexpr int DVBVCount = 10000;
constexpr int XMLTVCount = 2000;

std::string RandomName(std::mt19937& rng)
{
    static const std::vector<std::string> words = {"Sport",   "News",    "Kino",     "Musik",  "Welt",    "Doku",
                                                   "Kids",    "Serie",   "Film",     "Info",   "Plus",    "Max",
                                                   "Gold",    "Premium", "Action",   "Comedy", "Travel",  "Food",
                                                   "History", "Nature",  "Regional", "Shop",   "Classic", "Live"};
    std::string name = words[rng() % words.size()];
    name += rng() % 2 ? " " : "-";
    name += words[rng() % words.size()];
    name += " " + std::to_string(rng() % 5000);
    if (rng() % 3 == 0)
        name += " HD";
    return name;
}

// Half of the XMLTV channels carry a DVBViewer name (some with another case or a suffix), half names of their own.
void FillLists(TChannelLists& lists)
{
    std::mt19937 rng(7);
    const char* categories[] = {"TV", "Radio", "Sport", "News", "Kids", "Movies", "Music", "Regional"};
    const char* roots[] = {"Astra 19.2E", "Hotbird 13.0E", "Astra 28.2E"};
    for (int i = 0; i < DVBVCount; ++i) {
        auto channel = std::make_unique<orvex::TDVBVChannel>();
        channel->rEPGChannelID = orvex::TEPGChannelID::FromChannel(static_cast<std::uint16_t>(i % 60000),
                                                                   static_cast<std::uint16_t>(i / 500), 1, 1);
        channel->ChannelNo = i + 1;
        channel->Name = RandomName(rng);
        channel->Root = roots[i % 3];
        channel->Category = categories[rng() % 8];
        channel->IsEncrypted = rng() % 3 == 0;
        channel->IsRadio = channel->Category == "Radio";
        lists.DVBVChannels.Add(std::move(channel));
    }
    for (int i = 0; i < XMLTVCount; ++i) {
        std::string name = i % 2 ? RandomName(rng) : lists.DVBVChannels[static_cast<int>(rng() % DVBVCount)]->Name;
        if (i % 6 == 2)
            name += " Germany";
        lists.XMLTVChannels.Add(std::make_unique<orvex::TXMLTVChannel>(
            orvex::TXMLTVChannel{"channel" + std::to_string(i) + ".example.org", name}));
    }
}

TChannelLists& Lists()
{
    static TChannelLists lists;
    if (lists.DVBVChannels.Empty())
        FillLists(lists);
    return lists;
}

void BM_OpenWindow(benchmark::State& state)
{
    for (auto _ : state) {
        PairingWindow window(Lists());
        benchmark::DoNotOptimize(window.DVBVModel());
    }
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);

void BM_DVBVSearchToTheEnd(benchmark::State& state)
{
    PairingWindow window(Lists());
    for (auto _ : state) {
        window.ResetDVBVSearching();
        benchmark::DoNotOptimize(window.FindDVBVPartialMatch("no such channel", true, true, true));
    }
}
BENCHMARK(BM_DVBVSearchToTheEnd)->Unit(benchmark::kMillisecond);

void BM_XMLTVSearchToTheEnd(benchmark::State& state)
{
    PairingWindow window(Lists());
    for (auto _ : state)
        benchmark::DoNotOptimize(window.FindXMLTVPartialMatch("no such channel", true, true, true, true));
}
BENCHMARK(BM_XMLTVSearchToTheEnd)->Unit(benchmark::kMillisecond);

void BM_DVBVHideFilter(benchmark::State& state)
{
    PairingWindow window(Lists());
    std::uint16_t filter = orvex::ui::hbEncrypted;
    for (auto _ : state) {
        window.SetDVBVHideFilter(filter);
        filter ^= orvex::ui::hbEncrypted | orvex::ui::hbRadio;
    }
}
BENCHMARK(BM_DVBVHideFilter)->Unit(benchmark::kMillisecond);

void BM_AutoPairFivePasses(benchmark::State& state)
{
    orvex::TAutoPairCriteria criteria;
    criteria.MatchFirst = true;
    criteria.AskX = criteria.AskD = criteria.AskF = criteria.AskA = false;
    for (auto _ : state) {
        state.PauseTiming();
        Lists().Pairs.Clear();
        auto window = std::make_unique<PairingWindow>(Lists());
        state.ResumeTiming();
        window->RunAutoPairSession(criteria,
                                   [](const auto&, const auto&, auto) { return orvex::TAutoPairAnswer::Yes; });
        state.PauseTiming();
        state.counters["pairs"] = Lists().Pairs.Count();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutoPairFivePasses)->Unit(benchmark::kMillisecond)->Iterations(3);

struct ReviewInput {
    std::vector<orvex::MatchProposal> proposals;
    std::vector<const orvex::TXMLTVChannel*> xmltv;
    std::vector<const orvex::TDVBVChannel*> dvbv;
};

// Every XMLTV channel gets five candidates, every third proposal is sure.
const ReviewInput& Review()
{
    static ReviewInput input;
    if (!input.proposals.empty())
        return input;
    std::mt19937 rng(11);
    for (const auto& channel : Lists().XMLTVChannels)
        input.xmltv.push_back(channel.get());
    for (const auto& channel : Lists().DVBVChannels)
        input.dvbv.push_back(channel.get());
    for (int i = 0; i < XMLTVCount; ++i) {
        orvex::MatchProposal proposal{i, {}, i % 3 == 0};
        for (int c = 0; c < 5; ++c)
            proposal.candidates.push_back(
                {static_cast<int>(rng() % DVBVCount), 90 - 10 * c, c == 0 ? "same name" : "similar name", c == 0});
        input.proposals.push_back(std::move(proposal));
    }
    return input;
}

std::vector<orvex::ui::ReviewRow> ReviewRows()
{
    Lists().Pairs.Clear();
    return orvex::ui::buildReviewRows(Review().proposals, Review().xmltv, Review().dvbv, Lists().Pairs,
                                      Lists().DVBVChannels, false);
}

void BM_ReviewOpen(benchmark::State& state)
{
    for (auto _ : state) {
        orvex::ui::BestMatchReviewWindow review(ReviewRows());
        review.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(review.model()->checkedCount());
    }
}
BENCHMARK(BM_ReviewOpen)->Unit(benchmark::kMillisecond);

void BM_ReviewSearchNothing(benchmark::State& state)
{
    orvex::ui::BestMatchReviewWindow review(ReviewRows());
    review.show();
    bool odd = false;
    for (auto _ : state) {
        review.search()->setText(odd ? "no such channel" : "no such channel!");
        odd = !odd;
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ReviewSearchNothing)->Unit(benchmark::kMillisecond);

void BM_ReviewFilterChange(benchmark::State& state)
{
    orvex::ui::BestMatchReviewWindow review(ReviewRows());
    review.show();
    int filter = 0;
    for (auto _ : state) {
        filter = (filter + 1) % 3;
        review.filter()->setCurrentIndex(filter);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ReviewFilterChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
