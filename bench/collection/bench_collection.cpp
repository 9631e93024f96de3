// The collection grids' costs, both orientations, over N items of 10 published properties:
//   bind      SetCollection plus the first paint, for N = 100 .. 10,000 (per item: linear in N);
//   repaint   one repaint of the visible cells of 10,000 items, against a plain grid of the same
//             size that paints each cell's text read directly through the item's value object
//             (and, for information, against those reads alone, without any painting);
//   drag      the first item line dragged onto the last one, for N = 100 .. 10,000.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/gui_run.h"
#include "bench/support/sized_ratios.h"
#include "grid/untCollPG2.h"
#include "platform/ui/grids.h"
#include "model/untProp.h"
#include "platform/rtl/classes.h"
#include "platform/rtl/uitypes.h"
#include "platform/ui/forms.h"

namespace zedra {
namespace {

#define ZEDRA_BENCH_ITEM_PROPERTIES(X)                                                  \
  X(int32_t, Index) X(int32_t, Width) X(int32_t, Height) X(int32_t, Tag) X(std::string, Caption) \
  X(std::string, Hint) X(std::string, Category) X(bool, Visible) X(bool, Enabled) X(TColor, Color)

class TBenchItem : public TCollectionItem {
  ZEDRA_CLASS(TBenchItem, TCollectionItem)

  explicit TBenchItem(TCollection* Collection) : TCollectionItem(Collection) {}
  void Assign(TPersistent* Source) override {
    auto* source = As<TBenchItem>(Source);
    if (source == nullptr) return TCollectionItem::Assign(Source);
#define ZEDRA_BENCH_COPY(Type, Name) Name = source->Name;
    ZEDRA_BENCH_ITEM_PROPERTIES(ZEDRA_BENCH_COPY)
#undef ZEDRA_BENCH_COPY
  }

#define ZEDRA_BENCH_FIELD(Type, Name) Type Name{};
  ZEDRA_BENCH_ITEM_PROPERTIES(ZEDRA_BENCH_FIELD)
#undef ZEDRA_BENCH_FIELD
};

ZEDRA_PUBLISH(TBenchItem, "bench_collection") {
#define ZEDRA_BENCH_PROP(Type, Name) p.Prop(#Name, &TBenchItem::Name, &TBenchItem::Name);
  ZEDRA_BENCH_ITEM_PROPERTIES(ZEDRA_BENCH_PROP)
#undef ZEDRA_BENCH_PROP
}

std::unique_ptr<TCollection> MakeItems(int64_t n) {
  auto items = std::make_unique<TCollection>(TBenchItem::StaticClass());
  for (int64_t i = 0; i < n; ++i) {
    auto* item = static_cast<TBenchItem*>(items->Add());
    item->Index = int32_t(i);
    item->Caption = "Item number " + std::to_string(i);
  }
  return items;
}

// A shown form with a collection grid of 800 by 500 pixels; the grid is made on demand.
template <class TGrid>
struct TCollHost {
  TCollHost() : Form(new TForm(nullptr)) {
    Form->SetBounds(0, 0, 840, 560);
    Form->Show();
    Application->ProcessMessages();
  }
  TGrid* NewGrid(TCollection* Items) {
    auto* grid = new TGrid(Form.get());
    grid->SetParent(Form.get());
    grid->SetBounds(0, 0, 800, 500);
    grid->SetCollection(Items);
    return grid;
  }
  std::unique_ptr<TForm> Form;
};

template <class TGrid>
void BM_Bind(benchmark::State& state) {
  auto items = MakeItems(state.range(0));
  TCollHost<TGrid> host;
  for (auto _ : state) {
    TGrid* grid = host.NewGrid(items.get());
    grid->Repaint();
    state.PauseTiming();
    delete grid;
    state.ResumeTiming();
  }
}

template <class TGrid>
void BM_Repaint(benchmark::State& state) {
  auto items = MakeItems(state.range(0));
  TCollHost<TGrid> host;
  TGrid* grid = host.NewGrid(items.get());
  grid->Repaint();
  for (auto _ : state) grid->Repaint();
}

// The value objects behind the cells that a collection grid shows, by cell.
template <class TGrid>
std::vector<std::vector<TPropertyValue*>> VisibleValues(TGrid* Grid) {
  std::vector<std::vector<TPropertyValue*>> values(size_t(Grid->GetColCount()));
  const int lastCol = std::min(Grid->GetColCount() - 1, Grid->GetLeftCol() + Grid->GetVisibleColCount());
  const int lastRow = std::min(Grid->GetRowCount() - 1, Grid->GetTopRow() + Grid->GetVisibleRowCount());
  for (int col = 0; col <= lastCol; ++col) {
    values[size_t(col)].resize(size_t(lastRow + 1));
    for (int row = 0; row <= lastRow; ++row) values[size_t(col)][size_t(row)] = Grid->GetCurrentPV(row, col);
  }
  return values;
}

// The painting floor: a plain grid of the same lines that writes each cell's text read straight
// from the value object that the collection grid would find for it.
class TDirectGrid : public TCustomGrid {
 public:
  template <class TGrid>
  TDirectGrid(TComponent* AOwner, TGrid* Like) : TCustomGrid(AOwner), values_(VisibleValues(Like)) {
    SetParent(Like->GetParent());
    SetBoundsRect(Like->GetBoundsRect());
    SetColCount(Like->GetColCount());
    SetRowCount(Like->GetRowCount());
    SetFixedCols(1);
    SetFixedRows(1);
    SetDefaultColWidth(Like->GetDefaultColWidth());
    SetDefaultRowHeight(Like->GetDefaultRowHeight());
    SetOptions(Like->GetOptions());
  }

 protected:
  void DrawCell(int32_t ACol, int32_t ARow, const TRect& ARect, TGridDrawState) override {
    if (size_t(ACol) >= values_.size() || size_t(ARow) >= values_[size_t(ACol)].size()) return;
    const TPropertyValue* value = values_[size_t(ACol)][size_t(ARow)];
    GetCanvas()->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, value != nullptr ? value->GetPropertyValue() : "Item");
  }

 private:
  std::vector<std::vector<TPropertyValue*>> values_;
};

template <class TGrid>
void BM_RepaintDirect(benchmark::State& state) {
  auto items = MakeItems(state.range(0));
  TCollHost<TGrid> host;
  TGrid* grid = host.NewGrid(items.get());
  grid->SetVisible(false);
  auto* direct = new TDirectGrid(host.Form.get(), grid);
  direct->Repaint();
  for (auto _ : state) direct->Repaint();
}

// The same texts read without any painting.
template <class TGrid>
void BM_ReadVisibleTexts(benchmark::State& state) {
  auto items = MakeItems(state.range(0));
  TCollHost<TGrid> host;
  TGrid* grid = host.NewGrid(items.get());
  std::vector<TPropertyValue*> values;
  for (const auto& column : VisibleValues(grid))
    for (TPropertyValue* value : column)
      if (value != nullptr) values.push_back(value);
  for (auto _ : state)
    for (TPropertyValue* value : values) benchmark::DoNotOptimize(value->GetPropertyValue());
  state.counters["cells"] = double(values.size());
}

// Vertical grids move columns, horizontal ones rows; the grid's own line move is what a drag ends in.
void MoveFirstToLast(TVertCollPropertyGrid* Grid) { Grid->MoveColumn(1, Grid->GetColCount() - 1); }
void MoveFirstToLast(THorzCollPropertyGrid* Grid) { Grid->MoveRow(1, Grid->GetRowCount() - 1); }

template <class TGrid>
void BM_Drag(benchmark::State& state) {
  auto items = MakeItems(state.range(0));
  TCollHost<TGrid> host;
  TGrid* grid = host.NewGrid(items.get());
  for (auto _ : state) MoveFirstToLast(grid);
}

using TVert = TVertCollPropertyGrid;
using THorz = THorzCollPropertyGrid;
constexpr int kRepetitions = 3;
#define ZEDRA_BENCH_SIZES ->Arg(100)->Arg(1000)->Arg(10000)->Repetitions(kRepetitions)
BENCHMARK(BM_Bind<TVert>)->Name("BM_BindVert") ZEDRA_BENCH_SIZES;
BENCHMARK(BM_Bind<THorz>)->Name("BM_BindHorz") ZEDRA_BENCH_SIZES;
BENCHMARK(BM_Repaint<TVert>)->Name("BM_RepaintVert")->Arg(10000)->Repetitions(kRepetitions);
BENCHMARK(BM_RepaintDirect<TVert>)->Name("BM_RepaintDirectVert")->Arg(10000)->Repetitions(kRepetitions);
BENCHMARK(BM_ReadVisibleTexts<TVert>)->Name("BM_ReadVisibleVert")->Arg(10000)->Repetitions(kRepetitions);
BENCHMARK(BM_Repaint<THorz>)->Name("BM_RepaintHorz")->Arg(10000)->Repetitions(kRepetitions);
BENCHMARK(BM_RepaintDirect<THorz>)->Name("BM_RepaintDirectHorz")->Arg(10000)->Repetitions(kRepetitions);
BENCHMARK(BM_ReadVisibleTexts<THorz>)->Name("BM_ReadVisibleHorz")->Arg(10000)->Repetitions(kRepetitions);
BENCHMARK(BM_Drag<TVert>)->Name("BM_DragVert") ZEDRA_BENCH_SIZES;
BENCHMARK(BM_Drag<THorz>)->Name("BM_DragHorz") ZEDRA_BENCH_SIZES;

// Prints, after the usual table, the per-item costs and the repaints against their direct reads.
class TRatioReporter : public bench::TSizedRatioReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    PrintRatios("bind and first paint, vertical (per unit: per item; baseline: itself)", "BM_BindVert",
                "BM_BindVert", "N");
    PrintRatios("bind and first paint, horizontal", "BM_BindHorz", "BM_BindHorz", "N");
    PrintRatios("repaint of the visible cells, vertical, against the direct painting", "BM_RepaintVert",
                "BM_RepaintDirectVert", "N");
    PrintRatios("repaint of the visible cells, horizontal, against the direct painting", "BM_RepaintHorz",
                "BM_RepaintDirectHorz", "N");
    PrintRatios("repaint, vertical, against the bare reads", "BM_RepaintVert", "BM_ReadVisibleVert", "N");
    PrintRatios("repaint, horizontal, against the bare reads", "BM_RepaintHorz", "BM_ReadVisibleHorz", "N");
    PrintRatios("drag of the first item line to the last, vertical", "BM_DragVert", "BM_DragVert", "N");
    PrintRatios("drag of the first item line to the last, horizontal", "BM_DragHorz", "BM_DragHorz", "N");
  }
};

}  // namespace
}  // namespace zedra

int main(int argc, char** argv) { return zedra::bench::RunGuiBenchmarks<zedra::TRatioReporter>(argc, argv); }
