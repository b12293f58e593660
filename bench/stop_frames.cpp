// Reading a movie's stop list (".stops") of n frame numbers: the time must grow as n log n (the
// sort), not as n squared; the fit to n log n and its RMS error are printed at the end (a few per
// cent when it fits). Before the list was sorted once, 100,000 numbers took seconds.
#include "platform/AnimationPlayer.h"

#include <benchmark/benchmark.h>

namespace {

// n frame numbers, every tenth one a repeat, in no order, ten to a line.
QString stopList(int n)
{
    QString text;
    for (int i = 0; i < n; ++i) {
        const int frame = i % 10 == 9 ? i / 2 : (i * 7919) % (2 * n);
        text += QString::number(frame) + (i % 10 == 9 ? QLatin1Char('\n') : QLatin1Char(' '));
    }
    return text;
}

void BM_ParseStopFrames(benchmark::State& state)
{
    const QString text = stopList(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(pel::AnimationPlayer::parseStopFrames(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseStopFrames)->RangeMultiplier(4)->Range(1 << 10, 1 << 17)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
