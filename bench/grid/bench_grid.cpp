// The property grid's costs against the value objects' own reads and writes, measured in one run:
//   repaint   one full repaint of a grid showing 30 rows, against reading the 30 shown texts of
//             all N selected objects (N = 1 .. 10,000 controls with about 40 published properties);
//   commit    one committed edit that reaches all N objects, against writing the same text to them;
//   select    SetCurrentObject plus the first paint for one object with P = 100 .. 10,000
//             published properties, against reading each of its P texts once.
// The ratio table at the end divides each grid cost by its baseline of the same size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/gui_run.h"
#include "bench/support/sized_ratios.h"
#include "grid/untPropertyGrid.h"
#include "model/untProp.h"
#include "platform/rtl/classes.h"
#include "platform/rtl/uitypes.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "selection/untPGData.h"

namespace zedra {
namespace {

constexpr int kShownRows = 30;
constexpr int kRowHeight = 18;

// A graphic control with published properties of its own on top of the control's, about forty
// in all.
#define ZEDRA_BENCH_PROPERTIES(X)                                                                   \
  X(int32_t, HelpContext) X(int32_t, MaxLength) X(int32_t, BorderWidth) X(int32_t, Margin)          \
  X(int32_t, Spacing) X(int32_t, ImageIndex) X(int32_t, Position) X(std::string, Text)              \
  X(std::string, HelpKeyword) X(std::string, Title) X(std::string, Category)                        \
  X(std::string, Description) X(std::string, Filter) X(bool, ParentColor) X(bool, ParentShowHint)  \
  X(bool, AutoSize) X(bool, Transparent) X(bool, WordWrap) X(bool, ReadOnly) X(bool, Default)       \
  X(TColor, BorderColor) X(TColor, HighlightColor)

class TBenchControl : public TGraphicControl {
  ZEDRA_CLASS(TBenchControl, TGraphicControl)

  using TGraphicControl::TGraphicControl;

 private:
#define ZEDRA_BENCH_FIELD(Type, Name) Type Name{};
  ZEDRA_BENCH_PROPERTIES(ZEDRA_BENCH_FIELD)
#undef ZEDRA_BENCH_FIELD
};

ZEDRA_PUBLISH(TBenchControl, "bench_grid") {
#define ZEDRA_BENCH_PROP(Type, Name) p.Prop(#Name, &TBenchControl::Name, &TBenchControl::Name);
  ZEDRA_BENCH_PROPERTIES(ZEDRA_BENCH_PROP)
#undef ZEDRA_BENCH_PROP
}

// Objects with P published integer properties "P00000" ... of one field.
template <int P>
std::vector<std::string> WideNames() {
  std::vector<std::string> names;
  for (int i = 0; i < P; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "P%05d", (i * 7919) % P);  // published out of order
    names.push_back(name);
  }
  return names;
}

#define ZEDRA_BENCH_WIDE(Name, P)                                              \
  class Name : public TPersistent {                                            \
    ZEDRA_CLASS(Name, TPersistent)                                             \
    int32_t Value = 0;                                                         \
  };                                                                           \
  ZEDRA_PUBLISH(Name, "bench_grid") {                                          \
    for (const std::string& name : WideNames<P>()) p.Prop(name, &Name::Value, &Name::Value); \
  }

ZEDRA_BENCH_WIDE(TWide100, 100)
ZEDRA_BENCH_WIDE(TWide1000, 1000)
ZEDRA_BENCH_WIDE(TWide10000, 10000)

// A shown form whose grid shows the header and 30 value rows.
struct TGridHost {
  TGridHost() : Form(new TForm(nullptr)), Grid(new TPropertyGrid(Form.get())) {
    Grid->SetParent(Form.get());
    Form->SetBounds(0, 0, 400, (kShownRows + 1) * (kRowHeight + 1) + 80);
    Grid->SetBounds(0, 0, 380, (kShownRows + 1) * (kRowHeight + 1) + 4);
    Grid->SetColWidths(1, 250);
    Form->Show();
    Application->ProcessMessages();
  }
  std::unique_ptr<TForm> Form;
  TPropertyGrid* Grid;  // owned by the form
};

std::vector<std::unique_ptr<TBenchControl>> MakeControls(int64_t n) {
  std::vector<std::unique_ptr<TBenchControl>> controls;
  for (int64_t i = 0; i < n; ++i) controls.push_back(std::make_unique<TBenchControl>(nullptr));
  return controls;
}

// Every selected object's value object of each of the first Rows shared names.
std::vector<TPropertyValue*> ValuesOfRows(TPGDataList& list, int Rows) {
  std::vector<TPropertyValue*> values;
  TStringList* names = list.GetCommonProperties();
  for (int row = 0; row < Rows && row < names->Count(); ++row)
    for (int i = 0; i < list.Count(); ++i)
      values.push_back(list.GetItems(i)->GetHolder()->PropertyValueByName(names->Get(row)));
  return values;
}

// N controls selected in a host's grid.
struct TSelection {
  explicit TSelection(int64_t n) : Controls(MakeControls(n)) {
    Host.Grid->SetMultiSelect(true);
    for (const auto& control : Controls) Host.Grid->SetCurrentObject(control.get());
  }
  // Outlive the grid that shows them.
  std::vector<std::unique_ptr<TBenchControl>> Controls;
  TGridHost Host;
};

void BM_ReadShownTexts(benchmark::State& state) {
  TSelection selection(state.range(0));
  const std::vector<TPropertyValue*> values = ValuesOfRows(*selection.Host.Grid->DataList, kShownRows);
  for (auto _ : state)
    for (TPropertyValue* value : values) benchmark::DoNotOptimize(value->GetPropertyValue());
  state.counters["texts"] = double(values.size());
}

void BM_Repaint(benchmark::State& state) {
  TSelection selection(state.range(0));
  TPropertyGrid* grid = selection.Host.Grid;
  for (auto _ : state) grid->Repaint();
  state.counters["rows"] = double(grid->GetVisibleRowCount());
}

// The written property and the two texts that alternate, so that every write changes the value.
const char* const kWrittenProperty = "HelpContext";
const char* const kTexts[2] = {"17", "42"};

void BM_WriteTexts(benchmark::State& state) {
  TSelection selection(state.range(0));
  std::vector<TPropertyValue*> values;
  TPGDataList& list = *selection.Host.Grid->DataList;
  for (int i = 0; i < list.Count(); ++i)
    values.push_back(list.GetItems(i)->GetHolder()->PropertyValueByName(kWrittenProperty));
  int turn = 0;
  for (auto _ : state) {
    for (TPropertyValue* value : values) value->SetPropertyValue(kTexts[turn]);
    turn ^= 1;
  }
}

void BM_Commit(benchmark::State& state) {
  TSelection selection(state.range(0));
  TPropertyGrid* grid = selection.Host.Grid;
  grid->SetRow(grid->GetVisibleProperties()->IndexOf(kWrittenProperty) + 1);
  int turn = 0;
  for (auto _ : state) {
    grid->InternalSetPVValue(kTexts[turn]);
    turn ^= 1;
  }
}

template <class TWide>
void BM_ReadAllTexts(benchmark::State& state) {
  TWide object;
  TPropertyHolder holder;
  holder.SetCurrentObject(&object);
  for (auto _ : state)
    for (int i = 0; i < holder.GetPropertyCount(); ++i)
      benchmark::DoNotOptimize(holder.GetItems(i)->GetPropertyValue());
  state.counters["P"] = holder.GetPropertyCount();
}

// Two objects take turns, so every selection replaces the previous one as a host would.
template <class TWide>
void BM_SelectAndPaint(benchmark::State& state) {
  TWide objects[2];  // outlive the grid that shows them
  TGridHost host;
  int turn = 0;
  for (auto _ : state) {
    host.Grid->SetCurrentObject(&objects[turn]);
    host.Grid->Repaint();
    turn ^= 1;
  }
  state.counters["P"] = host.Grid->DataList->GetPropertyCount();
}

// Each case runs three times; the ratio table takes the fastest, the run least disturbed.
constexpr int kRepetitions = 3;
BENCHMARK(BM_ReadShownTexts)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->Repetitions(kRepetitions);
BENCHMARK(BM_Repaint)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->Repetitions(kRepetitions);
BENCHMARK(BM_WriteTexts)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->Repetitions(kRepetitions);
BENCHMARK(BM_Commit)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->Repetitions(kRepetitions);
BENCHMARK(BM_ReadAllTexts<TWide100>)->Name("BM_ReadAllTexts/100")->Repetitions(kRepetitions);
BENCHMARK(BM_ReadAllTexts<TWide1000>)->Name("BM_ReadAllTexts/1000")->Repetitions(kRepetitions);
BENCHMARK(BM_ReadAllTexts<TWide10000>)->Name("BM_ReadAllTexts/10000")->Repetitions(kRepetitions);
BENCHMARK(BM_SelectAndPaint<TWide100>)->Name("BM_SelectAndPaint/100")->Repetitions(kRepetitions);
BENCHMARK(BM_SelectAndPaint<TWide1000>)->Name("BM_SelectAndPaint/1000")->Repetitions(kRepetitions);
BENCHMARK(BM_SelectAndPaint<TWide10000>)->Name("BM_SelectAndPaint/10000")->Repetitions(kRepetitions);

// Prints, after the usual table, each grid cost as a multiple of its baseline of the same size.
class TRatioReporter : public bench::TSizedRatioReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    PrintRatios("repaint of 30 rows", "BM_Repaint", "BM_ReadShownTexts", "N");
    PrintRatios("commit to every object", "BM_Commit", "BM_WriteTexts", "N");
    PrintRatios("select one object and paint", "BM_SelectAndPaint", "BM_ReadAllTexts", "P");
  }
};

}  // namespace
}  // namespace zedra

int main(int argc, char** argv) { return zedra::bench::RunGuiBenchmarks<zedra::TRatioReporter>(argc, argv); }
