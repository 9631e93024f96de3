// The grid's options against the costs that they must stay near, measured in one run:
//   filter    one keystroke in the filter box over an object of 10,000 properties, against
//             rebuilding the visible rows from the name list alone;
//   view      switching between the categorized and the alphabetical view and painting, against
//             selecting the object and painting it first (no options);
//   repaint   one repaint of 30 rows with every option on, against the same repaint with none;
//             and laid out right to left, against left to right.
// The ratio table at the end divides each cost by its baseline.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/grid/grid_host.h"
#include "bench/support/gui_run.h"
#include "grid/untPGRows.h"
#include "grid/untPropertyGrid.h"
#include "model/untConst.h"
#include "platform/rtl/classes.h"
#include "platform/rtl/graphics.h"
#include "platform/rtl/uitypes.h"
#include "platform/ui/forms.h"
#include "selection/untPGData.h"

namespace zedra {
namespace {

constexpr int kProperties = 10000;
using bench::TGridHost;

std::string WideName(int I) {
  char name[16];
  std::snprintf(name, sizeof name, "P%05d", I);
  return name;
}

// An object of 10,000 published integer properties of one field.
class TWide : public TPersistent {
  ZEDRA_CLASS(TWide, TPersistent)
  int32_t Value = 0;
};

ZEDRA_PUBLISH(TWide, "bench_options") {
  for (int i = 0; i < kProperties; ++i) p.Prop(WideName(i), &TWide::Value, &TWide::Value);
}

ZEDRA_ENUM(TBenchFlag, bfOne, bfTwo, bfThree)
ZEDRA_SET(TBenchFlags, TBenchFlag)

// A control-like object whose rows show what every option draws: Booleans, colours, a set, a
// sub-object, values that differ from their defaults, long texts.
class TMixed : public TComponent {
  ZEDRA_CLASS(TMixed, TComponent)

  TMixed() : TComponent(nullptr), Font(std::make_unique<TFont>()) {}
  TFont* GetFont() const { return Font.get(); }
  std::unique_ptr<TFont> Font;
#define ZEDRA_MIXED_FIELDS(X)                                                                        \
  X(bool, B1, true) X(bool, B2, false) X(bool, B3, true) X(bool, B4, false) X(bool, B5, true)        \
  X(TColor, C1, clRed) X(TColor, C2, clWindow) X(TColor, C3, clBlue) X(TColor, C4, clLime)           \
  X(int32_t, I1, 1) X(int32_t, I2, 2) X(int32_t, I3, 3) X(int32_t, I4, 4) X(int32_t, I5, 5)          \
  X(int32_t, I6, 6) X(int32_t, I7, 7) X(int32_t, I8, 8) X(int32_t, I9, 9)                            \
  X(TBenchFlags, S1, TBenchFlags{bfOne}) X(TBenchFlags, S2, TBenchFlags{})
#define ZEDRA_MIXED_FIELD(Type, Name, Value) Type Name = Value;
  ZEDRA_MIXED_FIELDS(ZEDRA_MIXED_FIELD)
#undef ZEDRA_MIXED_FIELD
  std::string T1 = std::string(200, 't');
  std::string T2 = "short";
  std::string T3 = std::string(80, 'u');
};

ZEDRA_PUBLISH(TMixed, "bench_options") {
  // Half of them keep their default, half differ from it.
#define ZEDRA_MIXED_PROP(Type, Name, Value) p.Prop(#Name, &TMixed::Name, &TMixed::Name, Type(Value));
  ZEDRA_MIXED_FIELDS(ZEDRA_MIXED_PROP)
#undef ZEDRA_MIXED_PROP
  p.Prop("Font", &TMixed::GetFont);
  p.Prop("T1", &TMixed::T1, &TMixed::T1).Prop("T2", &TMixed::T2, &TMixed::T2).Prop("T3", &TMixed::T3, &TMixed::T3);
}

TPGOptions AllOptions() {
  TPGOptions all;
  for (int option = 0; option <= int(pgoHighDpi); ++option) all.Include(TPGOption(option));
  return all;
}

// The wide class's properties in the categories: every tenth one visual, every seventh input.
void MapWideCategories() {
  static const bool mapped = [] {
    std::vector<std::string> visual, input;
    for (int i = 0; i < kProperties; ++i) {
      if (i % 10 == 0) visual.push_back(WideName(i));
      if (i % 7 == 0) input.push_back(WideName(i));
    }
    ClassPropertyMapList->Add(TWide::StaticClass(), poVisual, false, visual);
    ClassPropertyMapList->Add(TWide::StaticClass(), poInput, false, input);
    return true;
  }();
  (void)mapped;
}

// --- filter

void BM_RebuildRows(benchmark::State& state) {
  TWide object;
  TPGDataList list;
  list.AddObject(&object);
  TPGRows rows;
  for (auto _ : state) {
    rows.Rebuild(*list.GetCommonProperties(), "");
    benchmark::DoNotOptimize(rows.Count());
  }
  state.counters["rows"] = rows.Count();
}

void BM_FilterKeystroke(benchmark::State& state) {
  TWide object;
  TGridHost host({pgoFilter}, 120);
  host.Grid->SetCurrentObject(&object);
  // Typing and taking back the last letter: "P0" keeps a tenth of the rows, "P01" a hundredth.
  const char* const texts[2] = {"P01", "P0"};
  int turn = 0;
  for (auto _ : state) {
    host.Grid->SetFilterText(texts[turn]);
    turn ^= 1;
  }
  state.counters["rows"] = host.Grid->GetRowCount() - 1;
}

// --- switching views

void BM_FirstPaint(benchmark::State& state) {
  TWide objects[2];
  TGridHost host({}, 120);
  int turn = 0;
  for (auto _ : state) {
    host.Grid->SetCurrentObject(&objects[turn]);
    host.Grid->Repaint();
    turn ^= 1;
  }
}

void BM_SwitchView(benchmark::State& state) {
  MapWideCategories();
  TWide object;
  TGridHost host({pgoCategories}, 120);
  host.Grid->SetCurrentObject(&object);
  for (auto _ : state) {
    host.Grid->SetCategorized(!host.Grid->GetCategorized());
    host.Grid->Repaint();
  }
  state.counters["rows"] = host.Grid->GetRowCount() - 1;
}

// --- repaint

// Arg 0: no options; 1: every option; 2: every option, laid out right to left.
void BM_Repaint(benchmark::State& state) {
  TMixed object;
  TGridHost host(state.range(0) == 0 ? TPGOptions{} : AllOptions(), 120);
  if (state.range(0) != 0) host.Grid->SetCategorized(false);  // the same rows in both
  if (state.range(0) == 2) host.Grid->SetBiDiMode(bdRightToLeft);
  host.Grid->SetCurrentObject(&object);
  host.Grid->SetRow(host.Grid->RowOfProperty("I5"));
  // The editor's put-off reload happens before the measuring.
  Application->ProcessMessages();
  for (auto _ : state) host.Grid->Repaint();
  state.counters["rows"] = host.Grid->GetVisibleRowCount();
}

constexpr int kRepetitions = 3;
BENCHMARK(BM_RebuildRows)->Repetitions(kRepetitions);
BENCHMARK(BM_FilterKeystroke)->Repetitions(kRepetitions);
BENCHMARK(BM_FirstPaint)->Repetitions(kRepetitions);
BENCHMARK(BM_SwitchView)->Repetitions(kRepetitions);
BENCHMARK(BM_Repaint)->Arg(0)->Arg(1)->Arg(2)->Repetitions(kRepetitions);

// Prints, after the usual table, each cost as a multiple of its baseline (the fastest run of each).
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::string name = run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
      const double us = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6;
      auto [slot, added] = fastest_.try_emplace(name, us);
      if (!added && us < slot->second) slot->second = us;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-36s %14s %14s %8s %6s\n", "case", "measured (us)", "baseline (us)", "ratio", "goal");
    Ratio("filter keystroke / rebuild rows", "BM_FilterKeystroke", "BM_RebuildRows", 1.5);
    Ratio("switch view / first paint", "BM_SwitchView", "BM_FirstPaint", 2.0);
    Ratio("repaint, every option / none", "BM_Repaint/1", "BM_Repaint/0", 1.5);
    Ratio("repaint, right to left / left", "BM_Repaint/2", "BM_Repaint/1", 1.1);
  }

 private:
  void Ratio(const char* title, const std::string& measured, const std::string& baseline, double goal) {
    const double m = fastest_[measured], b = fastest_[baseline];
    std::printf("%-36s %14.1f %14.1f %8.2f %6.1f\n", title, m, b, b > 0 ? m / b : 0.0, goal);
  }
  std::map<std::string, double> fastest_;
};

}  // namespace
}  // namespace zedra

int main(int argc, char** argv) { return zedra::bench::RunGuiBenchmarks<zedra::TRatioReporter>(argc, argv); }
