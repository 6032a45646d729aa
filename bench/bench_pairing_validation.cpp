// Validation of pairings against the channel list when nearly all of them name no known channel: the time per
// run grows with the number of pairings, which it should do in proportion.
#include "pairing/PairingRun.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace orvex;

void ValidateNonMatchingPairings(benchmark::State& state)
{
    const auto known = TEPGChannelID::FromChannel(1, 2, 3, 0);
    TDVBVChannelList channels;
    auto channel = std::make_unique<TDVBVChannel>();
    channel->rEPGChannelID = known;
    channels.Add(std::move(channel));
    const TPairingRunLink link;
    for (auto _ : state) {
        state.PauseTiming();
        TChannelPairList pairs;
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            auto pair = std::make_unique<TChannelPair>();
            pair->rEPGChannelID = TEPGChannelID::FromID(i == 0 ? known.ID() : 1000 + i);
            pair->ID = "channel";
            pairs.Add(std::move(pair));
        }
        state.ResumeTiming();
        ValidatePairings(pairs, channels, link);
        benchmark::DoNotOptimize(pairs.Count());
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(ValidateNonMatchingPairings)
    ->RangeMultiplier(10)
    ->Range(10'000, 1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
