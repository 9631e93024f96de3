// Reading a published property by name against calling its getter directly. The by-name read is
// what the property grid does for every cell; the goal is within 10x of the direct call.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "bench/support/run.h"
#include "platform/rtl/classes.h"

namespace zedra {
namespace {

// A component with a realistic number of published properties, so the look-up is not trivial.
class TBenchSubject : public TComponent {
  ZEDRA_CLASS(TBenchSubject, TComponent)

  using TComponent::TComponent;

  [[gnu::noinline]] int32_t GetWidth() const { return width_; }
  void SetWidth(const int32_t& v) { width_ = v; }
  [[gnu::noinline]] std::string GetCaption() const { return caption_; }
  void SetCaption(const std::string& v) { caption_ = v; }

  int32_t left = 0, top = 0, height = 0, helpContext = 0, tabOrder = 0;
  bool visible = true, enabled = true, tabStop = false;
  std::string hint, text;

 private:
  int32_t width_ = 120;
  std::string caption_ = "Caption";
};

ZEDRA_PUBLISH(TBenchSubject, "Bench") {
  p.Prop("Left", &TBenchSubject::left, &TBenchSubject::left)
   .Prop("Top", &TBenchSubject::top, &TBenchSubject::top)
   .Prop("Width", &TBenchSubject::GetWidth, &TBenchSubject::SetWidth)
   .Prop("Height", &TBenchSubject::height, &TBenchSubject::height)
   .Prop("Caption", &TBenchSubject::GetCaption, &TBenchSubject::SetCaption)
   .Prop("HelpContext", &TBenchSubject::helpContext, &TBenchSubject::helpContext)
   .Prop("TabOrder", &TBenchSubject::tabOrder, &TBenchSubject::tabOrder)
   .Prop("Visible", &TBenchSubject::visible, &TBenchSubject::visible)
   .Prop("Enabled", &TBenchSubject::enabled, &TBenchSubject::enabled)
   .Prop("TabStop", &TBenchSubject::tabStop, &TBenchSubject::tabStop)
   .Prop("Hint", &TBenchSubject::hint, &TBenchSubject::hint)
   .Prop("Text", &TBenchSubject::text, &TBenchSubject::text);
}

// The object is reached through a pointer the optimiser cannot see through.
TBenchSubject* Subject() {
  static TBenchSubject subject(nullptr);
  TBenchSubject* p = &subject;
  benchmark::DoNotOptimize(p);
  return p;
}

void BM_IntegerDirect(benchmark::State& state) {
  TBenchSubject* s = Subject();
  for (auto _ : state) {
    int32_t v = s->GetWidth();
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_IntegerDirect);

void BM_IntegerByName(benchmark::State& state) {
  TBenchSubject* s = Subject();
  std::string name = "Width";
  benchmark::DoNotOptimize(name);
  for (auto _ : state) {
    int32_t v = GetOrdProp(s, GetPropInfo(s, name));
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_IntegerByName);

void BM_StringDirect(benchmark::State& state) {
  TBenchSubject* s = Subject();
  for (auto _ : state) {
    std::string v = s->GetCaption();
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_StringDirect);

void BM_StringByName(benchmark::State& state) {
  TBenchSubject* s = Subject();
  std::string name = "Caption";
  benchmark::DoNotOptimize(name);
  for (auto _ : state) {
    std::string v = GetStrProp(s, GetPropInfo(s, name));
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_StringByName);

// Prints the usual table, then each by-name read as a ratio to its direct call of the same run.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
        times_[run.run_name.function_name] = run.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    PrintRatio("BM_IntegerByName", "BM_IntegerDirect");
    PrintRatio("BM_StringByName", "BM_StringDirect");
  }

 private:
  void PrintRatio(const std::string& measured, const std::string& baseline) {
    if (!times_.count(measured) || !times_.count(baseline) || times_[baseline] <= 0) return;
    std::printf("%s / %s = %.1fx (goal: within 10x)\n", measured.c_str(), baseline.c_str(),
                times_[measured] / times_[baseline]);
  }
  std::map<std::string, double> times_;
};

}  // namespace
}  // namespace zedra

int main(int argc, char** argv) {
  return zedra::bench::RunBenchmarks<zedra::TRatioReporter>(argc, argv);
}
