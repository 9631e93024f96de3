// Saving and opening a design of N controls, against creating the same controls in code with the
// same names, parents, bounds and texts. Saving and opening grow linearly in N; the ratio table at
// the end shows opening as a multiple of creating in code.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/support/gui_run.h"
#include "bench/support/sized_ratios.h"
#include "design/untDesignFile.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/stdctrls.h"

namespace zedra {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A panel with N controls: buttons, edits and labels in turn, in rows of ten on group boxes of a
// hundred, as a large form lays them out.
std::unique_ptr<TPanel> MakeDesign(int64_t N) {
  auto root = std::make_unique<TPanel>(nullptr);
  root->SetName("Form1");
  root->SetBounds(0, 0, 1200, 900);
  TGroupBox* group = nullptr;
  for (int64_t i = 0; i < N; ++i) {
    const std::string number = std::to_string(i + 1);
    if (i % 100 == 0) {
      group = new TGroupBox(root.get());
      group->SetName("GroupBox" + number);
      group->SetParent(root.get());
      group->SetBounds(8, 8, 1180, 880);
      group->SetCaption("Group " + number);
      continue;
    }
    const int32_t left = int32_t(i % 10) * 110 + 8;
    const int32_t top = int32_t(i % 100 / 10) * 30 + 20;
    switch (i % 3) {
      case 0: {
        auto* button = new TButton(root.get());
        button->SetName("Button" + number);
        button->SetParent(group);
        button->SetBounds(left, top, 100, 25);
        button->SetCaption("Button " + number);
        break;
      }
      case 1: {
        auto* edit = new TEdit(root.get());
        edit->SetName("Edit" + number);
        edit->SetParent(group);
        edit->SetBounds(left, top, 100, 23);
        edit->SetText("Text " + number);
        break;
      }
      default: {
        auto* label = new TLabel(root.get());
        label->SetName("Label" + number);
        label->SetParent(group);
        label->SetBounds(left, top, 100, 15);
        label->SetCaption("Label " + number);
        break;
      }
    }
  }
  return root;
}

// The baseline: the design created in code; freeing it is not timed.
void BM_CreateInCode(benchmark::State& state) {
  for (auto _ : state) {
    const auto start = Clock::now();
    std::unique_ptr<TPanel> design = MakeDesign(state.range(0));
    state.SetIterationTime(SecondsSince(start));
  }
  state.SetComplexityN(state.range(0));
}

void BM_Save(benchmark::State& state) {
  const std::unique_ptr<TPanel> design = MakeDesign(state.range(0));
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(DesignToText(design.get()));
    state.SetIterationTime(SecondsSince(start));
  }
  state.SetComplexityN(state.range(0));
}

// Opening the saved text; freeing the opened design is not timed.
void BM_Open(benchmark::State& state) {
  const std::string text = DesignToText(MakeDesign(state.range(0)).get());
  for (auto _ : state) {
    const auto start = Clock::now();
    std::unique_ptr<TComponent> design = DesignFromText(text, TPanel::StaticClass());
    state.SetIterationTime(SecondsSince(start));
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_CreateInCode)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->UseManualTime()->Complexity(benchmark::oN);
BENCHMARK(BM_Save)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->UseManualTime()->Complexity(benchmark::oN);
BENCHMARK(BM_Open)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->UseManualTime()->Complexity(benchmark::oN);

class TRatioReporter : public bench::TSizedRatioReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    PrintRatios("open a design of N controls, against creating them in code", "BM_Open", "BM_CreateInCode", "N");
    PrintRatios("save a design of N controls, against creating them in code", "BM_Save", "BM_CreateInCode", "N");
  }
};

}  // namespace
}  // namespace zedra

int main(int argc, char** argv) {
  return zedra::bench::RunGuiBenchmarks<zedra::TRatioReporter>(argc, argv, [] {
    zedra::RegisterClasses({zedra::TPanel::StaticClass(), zedra::TGroupBox::StaticClass(),
                            zedra::TButton::StaticClass(), zedra::TEdit::StaticClass(),
                            zedra::TLabel::StaticClass()});
  });
}
