// The grab handles' costs with N = 1 .. 1,000 selected controls on one parent, measured in one run:
//   move      one pointer move of a group drag (every frame erased and drawn again, the overlay
//             painted), against toggling the same 2N frames directly on the overlay and painting;
//   release   the release of a group drag (N SetBounds, the handles placed, one grid refresh),
//             against moving the same N controls by one pixel directly;
//   select    selecting the N controls one by one in multi-select mode with their handles,
//             against binding N handle sets alone (what the handles add per control).
// The "repaints" counter of the move counts the paintings of the selected controls during the
// moves: none is moved or repainted while the button is held.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/gui_run.h"
#include "bench/support/sized_ratios.h"
#include "grid/untPropertyGrid.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/forms.h"
#include "selection/untBlocks.h"
#include "selection/untPGData.h"

namespace zedra {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A small windowed control that counts its paintings.
class TBenchPanel : public TPanel {
 public:
  using TPanel::TPanel;
  int Paints = 0;

 protected:
  void Paint() override {
    ++Paints;
    TPanel::Paint();
  }
};

// A shown form: N panels in rows on one surface, and a grid beside it.
struct TSurface {
  explicit TSurface(int64_t n) : Form(std::make_unique<TForm>(nullptr)) {
    Form->SetBounds(0, 0, 1700, 900);
    Surface = new TPanel(Form.get());
    Surface->SetParent(Form.get());
    Surface->SetBounds(0, 0, 1300, 860);
    Grid = new TPropertyGrid(Form.get());
    Grid->SetParent(Form.get());
    Grid->SetBounds(1310, 0, 380, 860);
    for (int64_t i = 0; i < n; ++i) {
      auto* panel = new TBenchPanel(Form.get());
      panel->SetParent(Surface);
      panel->SetBounds(int32_t(10 + (i % 40) * 31), int32_t(10 + (i / 40) * 32), 22, 20);
      Panels.push_back(panel);
    }
    Form->Show();
    Application->ProcessMessages();
  }
  ~TSurface() { Grid->SetCurrentObject(nullptr); }

  // Every panel selected in the grid, the first one first.
  void SelectAll() {
    Grid->SetMultiSelect(true);
    for (TBenchPanel* panel : Panels) Grid->SetCurrentObject(panel);
    Grid->SetMultiSelect(false);
    Application->ProcessMessages();
  }
  TBlocks* FirstBlocks() const { return Grid->DataList->Items(0)->GetBlocks(); }
  int Paints() const {
    int paints = 0;
    for (const TBenchPanel* panel : Panels) paints += panel->Paints;
    return paints;
  }

  std::unique_ptr<TForm> Form;
  TPanel* Surface = nullptr;
  TPropertyGrid* Grid = nullptr;
  std::vector<TBenchPanel*> Panels;
};

TRect Shifted(const TRect& r, int dx) { return Rect(r.Left + dx, r.Top, r.Right + dx, r.Bottom); }

// The baseline of a move: the 2N toggles of the frames that it erases and draws, then the paint.
void BM_ToggleFrames(benchmark::State& state) {
  TSurface s(state.range(0));
  for (TBenchPanel* panel : s.Panels) s.Surface->ToggleOverlayFrame(panel->GetBoundsRect(), 2);
  int offset = 0;
  for (auto _ : state) {
    const int next = offset == 0 ? 1 : 0;
    const auto start = Clock::now();
    for (TBenchPanel* panel : s.Panels) {
      s.Surface->ToggleOverlayFrame(Shifted(panel->GetBoundsRect(), offset), 2);
      s.Surface->ToggleOverlayFrame(Shifted(panel->GetBoundsRect(), next), 2);
    }
    Application->ProcessMessages();
    state.SetIterationTime(SecondsSince(start));
    offset = next;
  }
}

// One pointer move of a group drag through the pressed control's own mouse handler.
void BM_DragMove(benchmark::State& state) {
  TSurface s(state.range(0));
  s.SelectAll();
  TBlocks* blocks = s.FirstBlocks();
  TControl* pressed = blocks->GetCurrentObject();
  blocks->ControlMouseDown(pressed, mbLeft, TShiftState{ssLeft}, 5, 5);
  Application->ProcessMessages();
  const int paints = s.Paints();
  int x = 5;
  for (auto _ : state) {
    x = x == 5 ? 4 : 5;
    const auto start = Clock::now();
    blocks->ControlMouseMove(pressed, TShiftState{ssLeft}, x, 5);
    Application->ProcessMessages();
    state.SetIterationTime(SecondsSince(start));
  }
  state.counters["repaints"] = double(s.Paints() - paints);
  // Ends the drag without moving anything.
  pressed->Perform(WM_CANCELMODE, 0, 0);
}

// The release of a one-pixel drag: every control takes its frame, the handles follow, the grid
// refreshes once. The press and the move before it are not timed.
void BM_Release(benchmark::State& state) {
  TSurface s(state.range(0));
  s.SelectAll();
  TBlocks* blocks = s.FirstBlocks();
  TControl* pressed = blocks->GetCurrentObject();
  int x = 5;
  for (auto _ : state) {
    blocks->ControlMouseDown(pressed, mbLeft, TShiftState{ssLeft}, 5, 5);
    x = x == 6 ? 4 : 6;  // back and forth, so that the controls stay on the surface
    blocks->ControlMouseMove(pressed, TShiftState{ssLeft}, x, 5);
    const auto start = Clock::now();
    blocks->ControlMouseUp(pressed, mbLeft, TShiftState{}, x, 5);
    state.SetIterationTime(SecondsSince(start));
    Application->ProcessMessages();
  }
  state.SetComplexityN(state.range(0));
}

// The release's baseline: the same N controls moved by one pixel directly, back and forth.
void BM_MoveDirectly(benchmark::State& state) {
  TSurface s(state.range(0));
  s.SelectAll();
  int dx = 1;
  for (auto _ : state) {
    dx = -dx;
    const auto start = Clock::now();
    for (TBenchPanel* panel : s.Panels) panel->SetLeft(panel->GetLeft() + dx);
    state.SetIterationTime(SecondsSince(start));
    Application->ProcessMessages();
  }
  state.SetComplexityN(state.range(0));
}

// Selecting the N controls one by one in multi-select mode, each with its handles.
void BM_SelectWithHandles(benchmark::State& state) {
  TSurface s(state.range(0));
  for (auto _ : state) {
    TPGDataList list;
    list.SetMultiSelect(true);
    const auto start = Clock::now();
    for (TBenchPanel* panel : s.Panels) list.AddObject(panel);
    state.SetIterationTime(SecondsSince(start));
  }
  state.SetComplexityN(state.range(0));
}

// What the handles alone cost: N handle sets created, given the parent and bound.
void BM_BindHandles(benchmark::State& state) {
  TSurface s(state.range(0));
  for (auto _ : state) {
    std::vector<std::unique_ptr<TBlocks>> handles;
    handles.reserve(s.Panels.size());
    const auto start = Clock::now();
    for (TBenchPanel* panel : s.Panels) {
      handles.push_back(std::make_unique<TBlocks>(nullptr));
      handles.back()->SetParent(s.Surface);
      handles.back()->SetCurrentObject(panel);
    }
    state.SetIterationTime(SecondsSince(start));
    for (auto& blocks : handles) {
      blocks->SetParent(nullptr);
      blocks->SetCurrentObject(nullptr);
    }
  }
  state.SetComplexityN(state.range(0));
}

// Each case runs three times; the ratio tables take the fastest, the run least disturbed.
constexpr int kRepetitions = 3;
BENCHMARK(BM_ToggleFrames)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Repetitions(kRepetitions);
BENCHMARK(BM_DragMove)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Repetitions(kRepetitions);
BENCHMARK(BM_MoveDirectly)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Complexity(benchmark::oN);
BENCHMARK(BM_Release)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Complexity(benchmark::oN);
BENCHMARK(BM_BindHandles)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Complexity(benchmark::oN);
BENCHMARK(BM_SelectWithHandles)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Complexity(benchmark::oN);

class TRatioReporter : public bench::TSizedRatioReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    PrintRatios("one move of a group drag", "BM_DragMove", "BM_ToggleFrames", "N");
    PrintRatios("release of a group drag, against moving the controls directly", "BM_Release",
                "BM_MoveDirectly", "N");
    PrintRatios("select one by one with handles, against the handles alone", "BM_SelectWithHandles",
                "BM_BindHandles", "N");
  }
};

}  // namespace
}  // namespace zedra

int main(int argc, char** argv) { return zedra::bench::RunGuiBenchmarks<zedra::TRatioReporter>(argc, argv); }
