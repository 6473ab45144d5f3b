// What laying out a label costs against the length of its text: the game's longest spoken line
// taken 1, 2, 4 and 8 times over, laid out with the game's font on one line (no box) and in
// the bubble's 350 × 100 box with shrink-to-fit, as a story line starts. The fonts are warmed
// at every size first and the remembered widths are forgotten before each layout, so every
// word and line is measured afresh: the cost of a line never shown before. The fitted Big-O
// says how the cost grows with the length.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "BenchRuntime.h"
#include "engine/Label.h"
#include "engine/sdl/TtfMeasurer.h"
#include "game/shell/VoiceCatalog.h"

namespace {

std::string longestLine()
{
    std::string longest;
    for (const game::VoiceLine& line : game::voiceCatalog())
        if (line.text.size() > longest.size()) longest = line.text;
    return longest;
}

void layOut(benchmark::State& state, engine::Size box, bool shrink)
{
    auto runtime = bench::makeRuntime(bench::gameAssets(), false);
    auto* fonts = dynamic_cast<engine::sdl::TtfMeasurer*>(&runtime->context().fonts());
    if (!fonts) return state.SkipWithError("no TrueType measurer");
    bench::warmFonts(*fonts);
    const std::string line = longestLine();
    std::string text;
    for (long i = 0; i < state.range(0); ++i) text += (i ? " " : "") + line;
    int size = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fonts->forgetWidths();
        state.ResumeTiming();
        auto label = engine::Label::createWithTTF(runtime->context(), text, "ARLRDBD.ttf", 50, box,
                                                  engine::HAlign::Center, engine::VAlign::Top);
        if (shrink) label->setOverflow(engine::Overflow::Shrink);
        size = label->renderedFontSize();
    }
    state.SetComplexityN(long(text.size()));
    state.counters["bytes"] = double(text.size());
    state.counters["size"] = size;
}

void BM_LabelOneLine(benchmark::State& state) { layOut(state, {}, false); }
void BM_LabelShrunkIntoTheBubble(benchmark::State& state) { layOut(state, {350, 100}, true); }

BENCHMARK(BM_LabelOneLine)->RangeMultiplier(2)->Range(1, 8)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_LabelShrunkIntoTheBubble)->RangeMultiplier(2)->Range(1, 8)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
