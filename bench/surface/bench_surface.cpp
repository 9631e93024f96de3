// The design surface's rubber band over N = 250 .. 2,000 controls on one design form, measured in
// one run: the band's release (the controls it touches found and selected, with their handles),
// against selecting the same controls in code, one call for all of them. Both should grow
// linearly in N; the ratio table shows what finding them by the band adds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/gui_run.h"
#include "bench/support/sized_ratios.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/forms.h"
#include "selection/untPGData.h"
#include "selection/untSurface.h"

namespace zedra {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A shown form whose design panel owns N small shapes in rows of 50.
struct TDesign {
  explicit TDesign(int64_t n) : Form(std::make_unique<TForm>(nullptr)) {
    Form->SetBounds(0, 0, 1300, 900);
    Design = new TPanel(Form.get());
    Design->SetParent(Form.get());
    Design->SetBounds(0, 0, 1300, 900);
    for (int64_t i = 0; i < n; ++i) {
      auto* shape = new TShape(Design);
      shape->SetParent(Design);
      shape->SetBounds(int32_t(10 + (i % 50) * 25), int32_t(10 + (i / 50) * 20), 16, 12);
      Shapes.push_back(shape);
    }
    Surface = new TPGDesignSurface(Form.get(), Design, &List);
    Form->Show();
    Application->ProcessMessages();
  }
  ~TDesign() {
    List.ClearAll();
    Form.reset();
  }

  std::unique_ptr<TForm> Form;
  TPanel* Design = nullptr;
  std::vector<TShape*> Shapes;
  TPGDataList List;
  TPGDesignSurface* Surface = nullptr;
};

// The band drawn over every shape and released; clearing the selection is not timed.
void BM_BandRelease(benchmark::State& state) {
  TDesign design(state.range(0));
  for (auto _ : state) {
    design.Surface->BeginBand(design.Design, {2, 2}, false);
    design.Surface->MoveBand({1290, 890});
    const auto start = Clock::now();
    design.Surface->EndBand();
    state.SetIterationTime(SecondsSince(start));
    design.List.ClearAll();
  }
  state.SetComplexityN(state.range(0));
}

// The baseline: the same shapes selected in code.
void BM_SelectInCode(benchmark::State& state) {
  TDesign design(state.range(0));
  const std::vector<TObject*> objects(design.Shapes.begin(), design.Shapes.end());
  for (auto _ : state) {
    const auto start = Clock::now();
    design.Surface->SelectObjects(objects, false);
    state.SetIterationTime(SecondsSince(start));
    design.List.ClearAll();
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_SelectInCode)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->UseManualTime()->Complexity(benchmark::oN);
BENCHMARK(BM_BandRelease)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->UseManualTime()->Complexity(benchmark::oN);

class TRatioReporter : public bench::TSizedRatioReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    PrintRatios("rubber band over N controls, to selecting them in code", "BM_BandRelease", "BM_SelectInCode", "N");
  }
};

}  // namespace
}  // namespace zedra

int main(int argc, char** argv) { return zedra::bench::RunGuiBenchmarks<zedra::TRatioReporter>(argc, argv); }
