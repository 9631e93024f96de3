// Selecting N objects one by one in multi-select mode, against reading every value text of the
// same N objects through their value objects. Both grow linearly in N when an addition only
// narrows the old shared names; the ratio table at the end shows it.
// The history: undoing one edit of N selected objects, against the edit itself (recorded, and
// without a history).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/run.h"
#include "bench/support/sized_ratios.h"
#include "model/untProp.h"
#include "platform/rtl/classes.h"
#include "platform/rtl/uitypes.h"
#include "selection/untHistory.h"
#include "selection/untPGData.h"

namespace zedra {
namespace {

// Forty published properties of the kinds a control has.
#define ZEDRA_BENCH_PROPERTIES(X)                                                                  \
  X(int32_t, Left) X(int32_t, Top) X(int32_t, Width) X(int32_t, Height) X(int32_t, ClientWidth)    \
  X(int32_t, ClientHeight) X(int32_t, TabOrder) X(int32_t, HelpContext) X(int32_t, MaxLength)      \
  X(int32_t, BorderWidth) X(int32_t, Margin) X(int32_t, Spacing) X(int32_t, ImageIndex)            \
  X(int32_t, Position) X(std::string, Caption) X(std::string, Hint) X(std::string, Text)           \
  X(std::string, HelpKeyword) X(std::string, ImeName) X(std::string, Title) X(std::string, Category) \
  X(std::string, Description) X(std::string, Filter) X(std::string, DefaultExt) X(bool, Visible)  \
  X(bool, Enabled) X(bool, ParentColor) X(bool, ParentFont) X(bool, ParentShowHint) X(bool, ShowHint) \
  X(bool, TabStop) X(bool, AutoSize) X(bool, Transparent) X(bool, WordWrap) X(bool, ReadOnly)      \
  X(bool, Default) X(TColor, Color) X(TColor, FontColor) X(TColor, BorderColor) X(TColor, HighlightColor)

class TBenchControl : public TComponent {
  ZEDRA_CLASS(TBenchControl, TComponent)

  using TComponent::TComponent;

 private:
#define ZEDRA_BENCH_FIELD(Type, Name) Type Name{};
  ZEDRA_BENCH_PROPERTIES(ZEDRA_BENCH_FIELD)
#undef ZEDRA_BENCH_FIELD
};

ZEDRA_PUBLISH(TBenchControl, "bench_selection") {
#define ZEDRA_BENCH_PROP(Type, Name) p.Prop(#Name, &TBenchControl::Name, &TBenchControl::Name);
  ZEDRA_BENCH_PROPERTIES(ZEDRA_BENCH_PROP)
#undef ZEDRA_BENCH_PROP
}

std::vector<std::unique_ptr<TBenchControl>> MakeControls(int64_t n) {
  std::vector<std::unique_ptr<TBenchControl>> controls;
  for (int64_t i = 0; i < n; ++i) controls.push_back(std::make_unique<TBenchControl>());
  return controls;
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The baseline: every value text of N objects, read through holders built beforehand.
void BM_ReadTexts(benchmark::State& state) {
  const auto controls = MakeControls(state.range(0));
  std::vector<std::unique_ptr<TPropertyHolder>> holders;
  for (const auto& control : controls) {
    holders.push_back(std::make_unique<TPropertyHolder>());
    holders.back()->SetCurrentObject(control.get());
  }
  for (auto _ : state) {
    const auto start = Clock::now();
    for (const auto& holder : holders)
      for (int i = 0; i < holder->GetPropertyCount(); ++i)
        benchmark::DoNotOptimize(holder->GetItems(i)->GetPropertyValue());
    state.SetIterationTime(SecondsSince(start));
  }
  state.SetComplexityN(state.range(0));
}

// N objects selected one by one in multi-select mode; releasing the selection is not timed.
void BM_AddOneByOne(benchmark::State& state) {
  const auto controls = MakeControls(state.range(0));
  for (auto _ : state) {
    TPGDataList list;
    list.SetMultiSelect(true);
    const auto start = Clock::now();
    for (const auto& control : controls) list.AddObject(control.get());
    state.SetIterationTime(SecondsSince(start));
    benchmark::DoNotOptimize(list.GetPropertyCount());
  }
  state.SetComplexityN(state.range(0));
}

// N objects selected together, for an edit of all of them.
struct TSelected {
  explicit TSelected(int64_t n, bool history) : Controls(MakeControls(n)) {
    List.GetHistory()->SetActive(history);
    List.GetHistory()->SetDepth(1);
    List.SetMultiSelect(true);
    for (const auto& control : Controls) List.AddObject(control.get());
  }
  ~TSelected() { List.ClearAll(); }
  // "1" and "2" in turn, so that every edit changes every object.
  const char* NextLeft() { return (++Edits % 2 != 0) ? "1" : "2"; }

  std::vector<std::unique_ptr<TBenchControl>> Controls;
  TPGDataList List;
  int Edits = 0;
};

void TimeEdit(benchmark::State& state, bool history) {
  TSelected selected(state.range(0), history);
  for (auto _ : state) {
    const char* left = selected.NextLeft();
    const auto start = Clock::now();
    selected.List.ChangeProperty("Left", left);
    state.SetIterationTime(SecondsSince(start));
  }
  state.SetComplexityN(state.range(0));
}

// The edit of Left on N objects through their value objects, without a history.
void BM_EditUnrecorded(benchmark::State& state) { TimeEdit(state, false); }
// The same edit, recorded as one step.
void BM_EditRecorded(benchmark::State& state) { TimeEdit(state, true); }

// Undoing that step; the edit before it is not timed.
void BM_Undo(benchmark::State& state) {
  TSelected selected(state.range(0), true);
  for (auto _ : state) {
    selected.List.ChangeProperty("Left", selected.NextLeft());
    const auto start = Clock::now();
    selected.List.GetHistory()->Undo();
    state.SetIterationTime(SecondsSince(start));
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_EditUnrecorded)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Complexity(benchmark::oN);
BENCHMARK(BM_EditRecorded)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Complexity(benchmark::oN);
BENCHMARK(BM_Undo)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Complexity(benchmark::oN);
BENCHMARK(BM_ReadTexts)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Complexity(benchmark::oN);
BENCHMARK(BM_AddOneByOne)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Complexity(benchmark::oN);

// Prints, after the usual table, each N's selection cost as a multiple of the same run's baseline.
class TRatioReporter : public bench::TSizedRatioReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    PrintRatios("select one by one, multi-select", "BM_AddOneByOne", "BM_ReadTexts", "N");
    PrintRatios("undo of an edit of N objects, to the recorded edit", "BM_Undo", "BM_EditRecorded", "N");
    PrintRatios("undo of an edit of N objects, to the edit without a history", "BM_Undo", "BM_EditUnrecorded", "N");
  }
};

}  // namespace
}  // namespace zedra

int main(int argc, char** argv) {
  return zedra::bench::RunBenchmarks<zedra::TRatioReporter>(argc, argv);
}
