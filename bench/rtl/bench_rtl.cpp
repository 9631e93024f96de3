// Reading a published property by name against calling its getter directly. The by-name read is
// what the property grid does for every cell; the goal is within 10x of the direct call.
#include <benchmark/benchmark.h>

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

}  // namespace
}  // namespace zedra

BENCHMARK_MAIN();
