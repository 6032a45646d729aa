// Validation of pairings against the channel list when nearly all of them name no known channel: the time per
// run grows with the number of pairings, which it should do in proportion.
#include "pairing/PairingRun.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace orvex;

void validateNonMatchingPairings(benchmark::State& state)
{
    const auto known = EPGChannelID::fromChannel(1, 2, 3, 0);
    DVBVChannelList channels;
    auto channel = std::make_unique<DVBVChannel>();
    channel->rEPGChannelID = known;
    channels.add(std::move(channel));
    const PairingRunLink link;
    for (auto _ : state) {
        state.PauseTiming();
        ChannelPairList pairs;
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            auto pair = std::make_unique<ChannelPair>();
            pair->rEPGChannelID = EPGChannelID::fromID(i == 0 ? known.id() : 1000 + i);
            pair->id = "channel";
            pairs.add(std::move(pair));
        }
        state.ResumeTiming();
        validatePairings(pairs, channels, link);
        benchmark::DoNotOptimize(pairs.count());
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(validateNonMatchingPairings)
    ->RangeMultiplier(10)
    ->Range(10'000, 1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
