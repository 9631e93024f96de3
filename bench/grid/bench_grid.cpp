// The property grid's costs against floors measured in the same run:
//   select    N objects selected one by one in multi-select (SetCurrentObject), or at once
//             (SetAllSelectedObjects), against building one holder over each of them;
//   repaint   one full repaint with N objects selected, against reading the stored values of the
//             shown rows of all N objects through property records found beforehand;
//   commit    one committed edit that reaches all N objects, against writing the same text through
//             value objects found beforehand;
//   wide      SetCurrentObject plus the first paint for one object with P = 100 .. 10,000
//             published properties, against reading each of its P texts once.
// Selections and edits run over two classes: a component of seven properties and a control of
// about forty, whose grid shows 30 rows. Before the runs the program prints the heap that the grid
// keeps per property row. The ratio tables at the end divide each grid cost by its floor.
//
// Sections: 1. classes  2. hosts  3. heap per row  4. cases  5. report
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/grid/grid_host.h"
#include "bench/support/gui_run.h"
#include "bench/support/live_heap.h"
#include "bench/support/sized_ratios.h"
#include "grid/untPropertyGrid.h"
#include "model/untProp.h"
#include "platform/rtl/classes.h"
#include "platform/rtl/graphics.h"
#include "platform/rtl/uitypes.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "selection/untPGData.h"

namespace zedra {
namespace {

using bench::LiveHeapBytes;
using bench::StartCountingHeap;
using bench::StopCountingHeap;

// ---- 1. classes ---------------------------------------------------------------------------------

using bench::kRowHeight;
using bench::kShownRows;
using bench::TGridHost;

// A component of seven properties: Name and Tag, two integers, a caption, a Boolean, a colour.
class TSevenProps : public TComponent {
  ZEDRA_CLASS(TSevenProps, TComponent)

  using TComponent::TComponent;

 private:
  int32_t Left = 8;
  int32_t Top = 16;
  std::string Caption = "Caption";
  bool Visible = true;
  TColor Color = clBtnFace;
};

ZEDRA_PUBLISH(TSevenProps, "bench_grid") {
  p.Prop("Left", &TSevenProps::Left, &TSevenProps::Left);
  p.Prop("Top", &TSevenProps::Top, &TSevenProps::Top);
  p.Prop("Caption", &TSevenProps::Caption, &TSevenProps::Caption);
  p.Prop("Visible", &TSevenProps::Visible, &TSevenProps::Visible);
  p.Prop("Color", &TSevenProps::Color, &TSevenProps::Color);
}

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

// The property of each class that the commit cases write, and the two texts that alternate, so
// that every write changes the value.
template <class TObj> const char* const kWrittenProperty = "Left";
template <> const char* const kWrittenProperty<TBenchControl> = "HelpContext";
const char* const kTexts[2] = {"17", "42"};

// Objects with P published properties "P00000" ..., published out of order. A wide class backs
// all of them by one field; a mixed one cycles over six fields of six kinds.
std::string WideName(int i, int P) {
  char name[16];
  std::snprintf(name, sizeof name, "P%05d", (i * 7919) % P);
  return name;
}

#define ZEDRA_BENCH_WIDE(Name, P)                                              \
  class Name : public TPersistent {                                            \
    ZEDRA_CLASS(Name, TPersistent)                                             \
    int32_t Value = 0;                                                         \
  };                                                                           \
  ZEDRA_PUBLISH(Name, "bench_grid") {                                          \
    for (int i = 0; i < P; ++i) p.Prop(WideName(i, P), &Name::Value, &Name::Value); \
  }

ZEDRA_BENCH_WIDE(TWide100, 100)
ZEDRA_BENCH_WIDE(TWide1000, 1000)
ZEDRA_BENCH_WIDE(TWide10000, 10000)

#define ZEDRA_BENCH_MIXED(Name, P)                                                \
  class Name : public TPersistent {                                               \
    ZEDRA_CLASS(Name, TPersistent)                                                \
    int32_t Number = 0;                                                           \
    bool Flag = false;                                                            \
    TPenStyle Style = psDot;                                                      \
    std::string Text = "text";                                                    \
    TColor Color = clRed;                                                         \
    TFontStyles Styles = {fsBold};                                                \
  };                                                                              \
  ZEDRA_PUBLISH(Name, "bench_grid") {                                             \
    for (int i = 0; i < P; ++i) {                                                 \
      const std::string name = WideName(i, P);                                    \
      switch (i % 6) {                                                            \
        case 0: p.Prop(name, &Name::Number, &Name::Number); break;                \
        case 1: p.Prop(name, &Name::Flag, &Name::Flag); break;                    \
        case 2: p.Prop(name, &Name::Style, &Name::Style); break;                  \
        case 3: p.Prop(name, &Name::Text, &Name::Text); break;                    \
        case 4: p.Prop(name, &Name::Color, &Name::Color); break;                  \
        default: p.Prop(name, &Name::Styles, &Name::Styles); break;               \
      }                                                                           \
    }                                                                             \
  }

ZEDRA_BENCH_MIXED(TMixed100, 100)
ZEDRA_BENCH_MIXED(TMixed10000, 10000)

// ---- 2. hosts -----------------------------------------------------------------------------------

template <class TObj>
std::vector<std::unique_ptr<TObj>> MakeObjects(int64_t n) {
  std::vector<std::unique_ptr<TObj>> objects;
  for (int64_t i = 0; i < n; ++i) objects.push_back(std::make_unique<TObj>(nullptr));
  return objects;
}

// N objects selected in a host's grid and painted once, which finds their values of the shown rows.
template <class TObj>
struct TSelection {
  explicit TSelection(int64_t n) : Objects(MakeObjects<TObj>(n)) {
    Host.Grid->SetMultiSelect(true);
    for (const auto& object : Objects) Host.Grid->SetCurrentObject(object.get());
    Application->ProcessMessages();
    Host.Grid->Repaint();
  }
  // Outlive the grid that shows them.
  std::vector<std::unique_ptr<TObj>> Objects;
  TGridHost Host;
};

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// ---- 3. heap per row ----------------------------------------------------------------------------

// The live heap that Build adds, less what it frees.
template <class Build>
size_t HeapOf(Build build) {
  StartCountingHeap();
  const size_t before = LiveHeapBytes();
  build();
  const size_t bytes = LiveHeapBytes() - before;
  StopCountingHeap();
  return bytes;
}

// The heap that the grid keeps for each property row of one selected object: the live heap with an
// object of 10,000 properties selected and painted, less that with one of 100, per added row. The
// classes' type information (which lives for the process) is built before counting.
template <class TSmall, class TLarge>
void PrintHeapPerRow(const char* what) {
  TSmall small;
  TLarge large;
  TPropertyHolder().SetCurrentObject(&small);
  TPropertyHolder().SetCurrentObject(&large);
  TPropertyHolder smallHolder;
  TPropertyHolder largeHolder;
  // A look-up builds the holder's name index.
  const size_t holder = HeapOf([&] {
    largeHolder.SetCurrentObject(&large);
    largeHolder.PropertyValueByName("P00000");
  }) - HeapOf([&] {
    smallHolder.SetCurrentObject(&small);
    smallHolder.PropertyValueByName("P00000");
  });
  const int rows = largeHolder.GetPropertyCount() - smallHolder.GetPropertyCount();
  TGridHost host;
  host.Grid->SetCurrentObject(&small);
  host.Grid->Repaint();
  const size_t grid = HeapOf([&] {
    host.Grid->SetCurrentObject(&large);
    host.Grid->Repaint();
  });
  std::printf("heap per property row, %s: %.1f bytes (a holder's values and index %.1f, the rest %.1f)\n",
              what, double(grid) / rows, double(holder) / rows, (double(grid) - double(holder)) / rows);
}

// ---- 4. cases -----------------------------------------------------------------------------------

// The floor of a selection: a holder built over each object; releasing them is not timed.
template <class TObj>
void BM_BuildHolders(benchmark::State& state) {
  const auto objects = MakeObjects<TObj>(state.range(0));
  for (auto _ : state) {
    std::vector<std::unique_ptr<TPropertyHolder>> holders;
    holders.reserve(objects.size());
    const auto start = Clock::now();
    for (const auto& object : objects) {
      holders.push_back(std::make_unique<TPropertyHolder>());
      holders.back()->SetCurrentObject(object.get());
    }
    state.SetIterationTime(SecondsSince(start));
  }
}

// N objects selected one by one in the grid; clearing the selection is not timed.
template <class TObj>
void BM_SelectOneByOne(benchmark::State& state) {
  const auto objects = MakeObjects<TObj>(state.range(0));
  TGridHost host;
  host.Grid->SetMultiSelect(true);
  for (auto _ : state) {
    const auto start = Clock::now();
    for (const auto& object : objects) host.Grid->SetCurrentObject(object.get());
    state.SetIterationTime(SecondsSince(start));
    host.Grid->SetCurrentObject(nullptr);
    Application->ProcessMessages();
  }
}

// The same N objects set as a whole selection with one call.
template <class TObj>
void BM_SelectAtOnce(benchmark::State& state) {
  const auto objects = MakeObjects<TObj>(state.range(0));
  TList list;
  for (const auto& object : objects) list.Add(object.get());
  TGridHost host;
  for (auto _ : state) {
    const auto start = Clock::now();
    host.Grid->SetAllSelectedObjects(&list);
    state.SetIterationTime(SecondsSince(start));
    host.Grid->SetCurrentObject(nullptr);
    Application->ProcessMessages();
  }
}

// A stored value read as the platform's typed access gives it, without a text.
void ReadStored(TObject* Instance, PPropInfo Info) {
  switch (Info->PropType()->Kind) {
    case tkFloat: benchmark::DoNotOptimize(GetFloatProp(Instance, Info)); break;
    case tkString:
    case tkLString:
    case tkWString: benchmark::DoNotOptimize(GetStrProp(Instance, Info)); break;
    case tkInt64: benchmark::DoNotOptimize(GetInt64Prop(Instance, Info)); break;
    case tkVariant: benchmark::DoNotOptimize(GetVariantProp(Instance, Info)); break;
    case tkClass: benchmark::DoNotOptimize(GetObjectProp(Instance, Info)); break;
    default: benchmark::DoNotOptimize(GetOrdProp(Instance, Info)); break;
  }
}

// The floor of a repaint: every shown row's stored value of every selected object, through
// property records found beforehand.
template <class TObj>
void BM_ReadShownStored(benchmark::State& state) {
  TSelection<TObj> selection(state.range(0));
  struct TBound {
    TObject* Instance;
    PPropInfo Info;
  };
  std::vector<TBound> shown;
  const TStringList& names = *selection.Host.Grid->GetVisibleProperties();
  for (int row = 0; row < kShownRows && row < names.Count(); ++row)
    for (const auto& object : selection.Objects)
      shown.push_back({object.get(), GetPropInfo(object.get(), names.Get(row))});
  for (auto _ : state)
    for (const TBound& b : shown) ReadStored(b.Instance, b.Info);
  state.counters["values"] = double(shown.size());
}

template <class TObj>
void BM_Repaint(benchmark::State& state) {
  TSelection<TObj> selection(state.range(0));
  TPropertyGrid* grid = selection.Host.Grid;
  for (auto _ : state) grid->Repaint();
  state.counters["rows"] = double(grid->GetVisibleRowCount());
}

// The floor of a commit: the same texts written through value objects found beforehand.
template <class TObj>
void BM_WriteTexts(benchmark::State& state) {
  TSelection<TObj> selection(state.range(0));
  std::vector<TPropertyValue*> values;
  TPGDataList& list = *selection.Host.Grid->DataList;
  for (int i = 0; i < list.Count(); ++i)
    values.push_back(list.GetItems(i)->GetHolder()->PropertyValueByName(kWrittenProperty<TObj>));
  int turn = 0;
  for (auto _ : state) {
    for (TPropertyValue* value : values) value->SetPropertyValue(kTexts[turn]);
    turn ^= 1;
  }
}

template <class TObj>
void BM_Commit(benchmark::State& state) {
  TSelection<TObj> selection(state.range(0));
  TPropertyGrid* grid = selection.Host.Grid;
  grid->SetRow(grid->GetVisibleProperties()->IndexOf(kWrittenProperty<TObj>) + 1);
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

// Each case runs three times; the ratio tables take the fastest, the run least disturbed.
constexpr int kRepetitions = 3;

#define ZEDRA_BENCH_SIZED(Case, Class, Label)                                             \
  BENCHMARK_TEMPLATE(Case, Class)->Name(#Case Label)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000) \
      ->Repetitions(kRepetitions)

ZEDRA_BENCH_SIZED(BM_BuildHolders, TSevenProps, "Seven")->UseManualTime();
ZEDRA_BENCH_SIZED(BM_SelectOneByOne, TSevenProps, "Seven")->UseManualTime();
ZEDRA_BENCH_SIZED(BM_SelectAtOnce, TSevenProps, "Seven")->UseManualTime();
ZEDRA_BENCH_SIZED(BM_BuildHolders, TBenchControl, "Control")->UseManualTime();
ZEDRA_BENCH_SIZED(BM_SelectOneByOne, TBenchControl, "Control")->UseManualTime();
ZEDRA_BENCH_SIZED(BM_ReadShownStored, TSevenProps, "Seven");
ZEDRA_BENCH_SIZED(BM_Repaint, TSevenProps, "Seven");
ZEDRA_BENCH_SIZED(BM_ReadShownStored, TBenchControl, "Control");
ZEDRA_BENCH_SIZED(BM_Repaint, TBenchControl, "Control");
ZEDRA_BENCH_SIZED(BM_WriteTexts, TSevenProps, "Seven");
ZEDRA_BENCH_SIZED(BM_Commit, TSevenProps, "Seven");
ZEDRA_BENCH_SIZED(BM_WriteTexts, TBenchControl, "Control");
ZEDRA_BENCH_SIZED(BM_Commit, TBenchControl, "Control");
BENCHMARK(BM_ReadAllTexts<TWide100>)->Name("BM_ReadAllTexts/100")->Repetitions(kRepetitions);
BENCHMARK(BM_ReadAllTexts<TWide1000>)->Name("BM_ReadAllTexts/1000")->Repetitions(kRepetitions);
BENCHMARK(BM_ReadAllTexts<TWide10000>)->Name("BM_ReadAllTexts/10000")->Repetitions(kRepetitions);
BENCHMARK(BM_SelectAndPaint<TWide100>)->Name("BM_SelectAndPaint/100")->Repetitions(kRepetitions);
BENCHMARK(BM_SelectAndPaint<TWide1000>)->Name("BM_SelectAndPaint/1000")->Repetitions(kRepetitions);
BENCHMARK(BM_SelectAndPaint<TWide10000>)->Name("BM_SelectAndPaint/10000")->Repetitions(kRepetitions);

// ---- 5. report ----------------------------------------------------------------------------------

// Prints, after the usual table, each grid cost as a multiple of its floor of the same size.
class TRatioReporter : public bench::TSizedRatioReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const char* cls : {"Seven", "Control"}) {
      const std::string c = cls;
      const std::string of = std::string(" (") + (c == "Seven" ? "7 properties" : "about 40, 30 rows shown") + ")";
      PrintRatios(("select one by one, multi-select" + of).c_str(), "BM_SelectOneByOne" + c,
                  "BM_BuildHolders" + c, "N");
      PrintRatios(("select all at once" + of).c_str(), "BM_SelectAtOnce" + c, "BM_BuildHolders" + c, "N");
      PrintRatios(("repaint" + of).c_str(), "BM_Repaint" + c, "BM_ReadShownStored" + c, "N");
      PrintRatios(("commit to every object" + of).c_str(), "BM_Commit" + c, "BM_WriteTexts" + c, "N");
    }
    PrintRatios("select one object and paint", "BM_SelectAndPaint", "BM_ReadAllTexts", "P");
  }
};

}  // namespace
}  // namespace zedra

int main(int argc, char** argv) {
  return zedra::bench::RunGuiBenchmarks<zedra::TRatioReporter>(argc, argv, [] {
    std::printf("Qt platform: %s\n", std::getenv("QT_QPA_PLATFORM"));
    zedra::PrintHeapPerRow<zedra::TWide100, zedra::TWide10000>("10,000 integer properties");
    zedra::PrintHeapPerRow<zedra::TMixed100, zedra::TMixed10000>("10,000 properties of six kinds");
  });
}
