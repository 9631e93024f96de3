// The value model's costs as ratios to the direct path measured in the same run: a value's read or
// write against the object's own getter or setter with the same text conversion, and a holder's
// build against one direct text read of every property that it lists (sub-objects included), and
// the build over long chains and shared sub-objects against a direct read of every object reached.
// Also the size of each value class and the heap bytes that each value takes.
//
// Benchmarks come in pairs "<case>/Value" and "<case>/Direct"; the reporter prints their ratios.
// Run: bench_model --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <map>
#include <string>
#include <vector>

#include "bench/support/live_heap.h"
#include "bench/support/run.h"
#include "model/untProp.h"
#include "platform/rtl/graphics.h"
#include "platform/rtl/uitypes.h"

namespace zedra::bench {
namespace {

// ---- the object: 60 published properties, four of them sub-objects -------------------------------

#define SIX(M, P) M(P##0) M(P##1) M(P##2) M(P##3) M(P##4) M(P##5)
#define INT_FIELD(n) int32_t n = 12345;
#define COLOR_FIELD(n) TColor n = clBtnFace;
#define BOOL_FIELD(n) bool n = true;
#define ENUM_FIELD(n) TPenStyle n = psDashDot;
#define SET_FIELD(n) TFontStyles n = {fsBold, fsUnderline};
#define FLOAT_FIELD(n) double n = 1.0 / 3.0;
#define STR_FIELD(n) std::string n = "a text of some length";
#define INT64_FIELD(n) int64_t n = 1234567890123;
#define VARIANT_FIELD(n) Variant n = Variant(int32_t(42));

class TBenchObject : public TComponent {
  ZEDRA_CLASS(TBenchObject, TComponent)

  SIX(INT_FIELD, I)
  SIX(COLOR_FIELD, C)
  SIX(BOOL_FIELD, B)
  SIX(ENUM_FIELD, E)
  SIX(SET_FIELD, S)
  SIX(FLOAT_FIELD, D)
  SIX(STR_FIELD, T)
  SIX(INT64_FIELD, L)
  SIX(VARIANT_FIELD, V)
  TFont FontA, FontB;
  TPen PenA;
  TBrush BrushA;
  TFont* Font1 = &FontA;
  TFont* Font2 = &FontB;
  TPen* Pen = &PenA;
  TBrush* Brush = &BrushA;
};

// A link of a chain, and a fork whose two references share the next fork.
class TBenchNode : public TPersistent {
  ZEDRA_CLASS(TBenchNode, TPersistent)

  int32_t Id = 0;
  TBenchNode* Next = nullptr;
};

class TBenchFork : public TPersistent {
  ZEDRA_CLASS(TBenchFork, TPersistent)

  int32_t Id = 0;
  TBenchFork* Left = nullptr;
  TBenchFork* Right = nullptr;
};

}  // namespace

#define PUB(n) p.Prop(#n, &TBenchObject::n, &TBenchObject::n);
ZEDRA_PUBLISH(TBenchObject, "bench_model") {
  SIX(PUB, I) SIX(PUB, C) SIX(PUB, B) SIX(PUB, E) SIX(PUB, S) SIX(PUB, D) SIX(PUB, T) SIX(PUB, L) SIX(PUB, V)
  PUB(Font1) PUB(Font2) PUB(Pen) PUB(Brush)
}

ZEDRA_PUBLISH(TBenchNode, "bench_model") {
  p.Prop("Id", &TBenchNode::Id, &TBenchNode::Id);
  p.Prop("Next", &TBenchNode::Next, &TBenchNode::Next);
}

ZEDRA_PUBLISH(TBenchFork, "bench_model") {
  p.Prop("Id", &TBenchFork::Id, &TBenchFork::Id);
  p.Prop("Left", &TBenchFork::Left, &TBenchFork::Left);
  p.Prop("Right", &TBenchFork::Right, &TBenchFork::Right);
}

namespace {

// ---- the direct path: the same conversions without the model ---------------------------------------

std::string BoolText(bool b) { return GetEnumName(TypeInfoOf<bool>(), b); }
std::string EnumText(TPenStyle e) { return GetEnumName(TypeInfoOf<TPenStyle>(), e); }
std::string FloatText(long double d) { return FloatToStrF(d, ffFixed, 10, 2); }

void ReadFontDirect(const TFont& f) {
  benchmark::DoNotOptimize(ColorToString(f.GetColor()));
  benchmark::DoNotOptimize(IntToStr(f.GetHeight()));
  benchmark::DoNotOptimize(std::string(f.GetName()));
  benchmark::DoNotOptimize(GetEnumName(TypeInfoOf<TFontPitch>(), f.GetPitch()));
  benchmark::DoNotOptimize(IntToStr(f.GetSize()));
  benchmark::DoNotOptimize(TSetPropertyValue::SetToText(f.GetStyle().Mask(), TypeInfoOf<TFontStyle>()));
}

#define READ_INT(n) benchmark::DoNotOptimize(IntToStr(o.n));
#define READ_COLOR(n) benchmark::DoNotOptimize(ColorToString(o.n));
#define READ_BOOL(n) benchmark::DoNotOptimize(BoolText(o.n));
#define READ_ENUM(n) benchmark::DoNotOptimize(EnumText(o.n));
#define READ_SET(n) benchmark::DoNotOptimize(TSetPropertyValue::SetToText(o.n.Mask(), TypeInfoOf<TFontStyle>()));
#define READ_FLOAT(n) benchmark::DoNotOptimize(FloatText(o.n));
#define READ_STR(n) benchmark::DoNotOptimize(std::string(o.n));
#define READ_INT64(n) benchmark::DoNotOptimize(IntToStr(o.n));
#define READ_VARIANT(n) benchmark::DoNotOptimize(o.n.AsString());

// One text read of every property a holder over `o` lists, its sub-objects' included.
void ReadAllDirect(const TBenchObject& o) {
  benchmark::DoNotOptimize(std::string(o.GetName()));
  benchmark::DoNotOptimize(IntToStr(o.GetTag()));
  SIX(READ_INT, I) SIX(READ_COLOR, C) SIX(READ_BOOL, B) SIX(READ_ENUM, E) SIX(READ_SET, S)
  SIX(READ_FLOAT, D) SIX(READ_STR, T) SIX(READ_INT64, L) SIX(READ_VARIANT, V)
  for (const TFont* f : {o.Font1, o.Font2}) {
    benchmark::DoNotOptimize(std::string(f == nullptr ? "" : "(TFont)"));
    ReadFontDirect(*f);
  }
  benchmark::DoNotOptimize(std::string("(TPen)"));
  benchmark::DoNotOptimize(ColorToString(o.Pen->GetColor()));
  benchmark::DoNotOptimize(GetEnumName(TypeInfoOf<TPenMode>(), o.Pen->GetMode()));
  benchmark::DoNotOptimize(GetEnumName(TypeInfoOf<TPenStyle>(), o.Pen->GetStyle()));
  benchmark::DoNotOptimize(IntToStr(o.Pen->GetWidth()));
  benchmark::DoNotOptimize(std::string("(TBrush)"));
  benchmark::DoNotOptimize(ColorToString(o.Brush->GetColor()));
  benchmark::DoNotOptimize(GetEnumName(TypeInfoOf<TBrushStyle>(), o.Brush->GetStyle()));
}

// ---- holder build --------------------------------------------------------------------------------

// Sub-holders are built when first asked for; the build asks for all four.
void BuildSubHolders(const TPropertyHolder& holder) {
  for (const char* sub : {"Font1", "Font2", "Pen", "Brush"})
    benchmark::DoNotOptimize(static_cast<TClassPropertyValue*>(holder.PropertyValueByName(sub))->GetSubHolder());
}

void BuildHolderValue(benchmark::State& state) {
  TBenchObject o;
  TPropertyHolder holder;
  for (auto _ : state) {
    holder.SetCurrentObject(&o);
    BuildSubHolders(holder);
  }
}
BENCHMARK(BuildHolderValue)->Name("Build/Value");

void BuildHolderDirect(benchmark::State& state) {
  TBenchObject o;
  for (auto _ : state) ReadAllDirect(o);
}
BENCHMARK(BuildHolderDirect)->Name("Build/Direct");

// ---- long chains and shared sub-objects --------------------------------------------------------------

// A holder over the first object, every sub-holder along the `next` references reached once with
// both values read, and the whole tree freed; against the same texts read directly. The ratio
// stays the same for every length when the cost is linear in the objects reached.
template <class T>
void ReachValue(benchmark::State& state, std::vector<T>& objects, const char* next) {
  for (auto _ : state) {
    TPropertyHolder holder;
    holder.SetCurrentObject(&objects[0]);
    for (TPropertyHolder* at = &holder; at != nullptr;) {
      benchmark::DoNotOptimize(at->PropertyValueByName("Id")->GetPropertyValue());
      auto* link = static_cast<TClassPropertyValue*>(at->PropertyValueByName(next));
      benchmark::DoNotOptimize(link->GetPropertyValue());
      at = link->GetSubHolder();
    }
  }
}

template <class T, class Next>
void ReachDirect(benchmark::State& state, std::vector<T>& objects, Next next, const std::string& typeName) {
  for (auto _ : state) {
    for (const T* at = &objects[0]; at != nullptr; at = next(*at)) {
      benchmark::DoNotOptimize(IntToStr(at->Id));
      benchmark::DoNotOptimize(next(*at) != nullptr ? "(" + typeName + ")" : std::string());
    }
  }
}

std::vector<TBenchNode>& ChainOf(int length) {
  static std::map<int, std::vector<TBenchNode>> chains;
  std::vector<TBenchNode>& nodes = chains[length];
  if (nodes.empty()) {
    nodes = std::vector<TBenchNode>(size_t(length));
    for (int i = 0; i + 1 < length; ++i) nodes[size_t(i)].Next = &nodes[size_t(i) + 1];
  }
  return nodes;
}

// Every fork's two references share the next fork: 2^length paths, of which one is reached.
std::vector<TBenchFork>& ForksOf(int length) {
  static std::map<int, std::vector<TBenchFork>> forks;
  std::vector<TBenchFork>& all = forks[length];
  if (all.empty()) {
    all = std::vector<TBenchFork>(size_t(length));
    for (int i = 0; i + 1 < length; ++i) all[size_t(i)].Left = all[size_t(i)].Right = &all[size_t(i) + 1];
  }
  return all;
}

const TBenchNode* NextNode(const TBenchNode& n) { return n.Next; }
const TBenchFork* LeftFork(const TBenchFork& f) { return f.Left; }

#define REACH_PAIR(kind, length, objects, next, direct_next, type_name)                                   \
  BENCHMARK_CAPTURE(ReachValue, kind##length, objects(length), next)->Name(#kind "/" #length "/Value");    \
  BENCHMARK_CAPTURE(ReachDirect, kind##length, objects(length), direct_next, type_name)                   \
      ->Name(#kind "/" #length "/Direct");

REACH_PAIR(Chain, 1000, ChainOf, "Next", NextNode, "TBenchNode")
REACH_PAIR(Chain, 10000, ChainOf, "Next", NextNode, "TBenchNode")
REACH_PAIR(Chain, 50000, ChainOf, "Next", NextNode, "TBenchNode")
REACH_PAIR(Forks, 20, ForksOf, "Left", LeftFork, "TBenchFork")
REACH_PAIR(Forks, 200, ForksOf, "Left", LeftFork, "TBenchFork")
REACH_PAIR(Forks, 2000, ForksOf, "Left", LeftFork, "TBenchFork")

// ---- reads and writes per kind -------------------------------------------------------------------

struct TBound {
  TBenchObject Object;
  TPropertyHolder Holder;
  TBound() { Holder.SetCurrentObject(&Object); }
  TPropertyValue* Value(const char* name) { return Holder.PropertyValueByName(name); }
};

void ReadValue(benchmark::State& state, const char* prop) {
  TBound b;
  TPropertyValue* value = b.Value(prop);
  for (auto _ : state) benchmark::DoNotOptimize(value->GetPropertyValue());
}

void WriteValue(benchmark::State& state, const char* prop, const char* text) {
  TBound b;
  TPropertyValue* value = b.Value(prop);
  const std::string t = text;
  for (auto _ : state) value->SetPropertyValue(t);
}

template <class Read>
void ReadDirect(benchmark::State& state, Read read) {
  TBenchObject o;
  for (auto _ : state) benchmark::DoNotOptimize(read(o));
}

template <class Write>
void WriteDirect(benchmark::State& state, const char* text, Write write) {
  TBenchObject o;
  const std::string t = text;
  for (auto _ : state) {
    write(o, t);
    benchmark::ClobberMemory();
  }
}

#define KIND_PAIR(kind, prop, text, direct_read, direct_write)                                              \
  BENCHMARK_CAPTURE(ReadValue, kind, prop)->Name("Read/" #kind "/Value");                                   \
  BENCHMARK_CAPTURE(ReadDirect, kind, [](const TBenchObject& o) { return direct_read; })                    \
      ->Name("Read/" #kind "/Direct");                                                                      \
  BENCHMARK_CAPTURE(WriteValue, kind, prop, text)->Name("Write/" #kind "/Value");                           \
  BENCHMARK_CAPTURE(WriteDirect, kind, text, [](TBenchObject& o, const std::string& t) { direct_write; }) \
      ->Name("Write/" #kind "/Direct");

KIND_PAIR(Integer, "I0", "-4711", IntToStr(o.I0), o.I0 = StrToInt(t))
KIND_PAIR(Color, "C0", "clRed", ColorToString(o.C0), o.C0 = ColorToRGB(StringToColor(t)))
KIND_PAIR(Boolean, "B0", "False", BoolText(o.B0), o.B0 = GetEnumValue(TypeInfoOf<bool>(), t) != 0)
KIND_PAIR(Enumeration, "E0", "psDot", EnumText(o.E0), o.E0 = TPenStyle(GetEnumValue(TypeInfoOf<TPenStyle>(), t)))
KIND_PAIR(Set, "S0", "[fsBold,fsItalic]", TSetPropertyValue::SetToText(o.S0.Mask(), TypeInfoOf<TFontStyle>()),
          o.S0 = TFontStyles::FromMask(TSetPropertyValue::ParseSetText(t, TypeInfoOf<TFontStyle>())))
KIND_PAIR(Float, "D0", "2.75", FloatText(o.D0), o.D0 = double(StrToFloat(t)))
KIND_PAIR(String, "T0", "another text", std::string(o.T0), o.T0 = t)
KIND_PAIR(Int64, "L0", "-9000000000", IntToStr(o.L0), o.L0 = StrToInt64(t))
KIND_PAIR(Variant, "V0", "text", o.V0.AsString(), o.V0 = Variant(t))

// The same two cases through the platform's typed access alone, to show the model's own share.
void ReadEnumerationPlatform(benchmark::State& state) {
  TBenchObject o;
  PPropInfo info = GetPropInfo(&o, "E0");
  for (auto _ : state) benchmark::DoNotOptimize(EnumText(TPenStyle(GetOrdProp(&o, info))));
}
BENCHMARK(ReadEnumerationPlatform)->Name("Read/Enumeration/Platform");
void WriteStringPlatform(benchmark::State& state) {
  TBenchObject o;
  PPropInfo info = GetPropInfo(&o, "T0");
  const std::string t = "another text";
  for (auto _ : state) SetStrProp(&o, info, t);
}
BENCHMARK(WriteStringPlatform)->Name("Write/String/Platform");

void ReadClassValue(benchmark::State& state) { ReadValue(state, "Font1"); }
BENCHMARK(ReadClassValue)->Name("Read/Class/Value");
void ReadClassDirect(benchmark::State& state) {
  const std::string typeName = "TFont";
  ReadDirect(state, [&](const TBenchObject& o) {
    const TObject* obj = As<TPersistent>(o.Font1);
    if (const TComponent* component = As<TComponent>(obj)) return component->GetName();
    return obj != nullptr ? "(" + typeName + ")" : std::string();
  });
}
BENCHMARK(ReadClassDirect)->Name("Read/Class/Direct");

// ---- the report ----------------------------------------------------------------------------------

// The console report, followed by each case's ratio of value path to direct path.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With --benchmark_repetitions, the fastest repetition stands for the case: it is the least
    // disturbed by the rest of the machine.
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      const auto [it, fresh] = times_.emplace(run.benchmark_name(), run.GetAdjustedRealTime());
      if (!fresh) it->second = std::min(it->second, run.GetAdjustedRealTime());
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-22s %10s %10s %7s  %s\n", "case", "value ns", "direct ns", "ratio", "goal <= 3x");
    for (const auto& [name, valueTime] : times_) {
      const size_t slash = name.rfind("/Value");
      if (slash == std::string::npos || slash + 6 != name.size()) continue;
      const std::string kase = name.substr(0, slash);
      const auto direct = times_.find(kase + "/Direct");
      if (direct == times_.end()) continue;
      const double ratio = valueTime / direct->second;
      // Chains and forks are held to linearity: the same ratio for every length.
      const bool linearGoal = kase.starts_with("Chain/") || kase.starts_with("Forks/");
      std::printf("%-22s %10.1f %10.1f %7.2f  %s", kase.c_str(), valueTime, direct->second, ratio,
                  linearGoal ? "(same for every length)" : ratio <= 3.0 ? "met" : "MISSED");
      const auto platform = times_.find(kase + "/Platform");
      if (platform != times_.end())
        std::printf("  (platform access alone %.1f ns: value / platform %.2f)", platform->second,
                    valueTime / platform->second);
      std::printf("\n");
    }
  }

 private:
  std::map<std::string, double> times_;
};

template <class V>
void PrintSize(const char* name) {
  std::printf("  %-28s %4zu bytes\n", name, sizeof(V));
}

// Heap bytes of each value that the factory makes for the bench object, by property.
void PrintMemory() {
  std::printf("sizeof of each value class:\n");
  PrintSize<TPropertyValue>("TPropertyValue");
  PrintSize<TOrdPropertyValue>("TOrdPropertyValue");
  PrintSize<TIntegerPropertyValue>("TIntegerPropertyValue");
  PrintSize<TCharPropertyValue>("TCharPropertyValue");
  PrintSize<TWCharPropertyValue>("TWCharPropertyValue");
  PrintSize<TEnumPropertyValue>("TEnumPropertyValue");
  PrintSize<TSetPropertyValue>("TSetPropertyValue");
  PrintSize<TFloatPropertyValue>("TFloatPropertyValue");
  PrintSize<TShortStringPropertyValue>("TShortStringPropertyValue");
  PrintSize<TLongStringPropertyValue>("TLongStringPropertyValue");
  PrintSize<TWideStringPropertyValue>("TWideStringPropertyValue");
  PrintSize<TVariantPropertyValue>("TVariantPropertyValue");
  PrintSize<TInt64PropertyValue>("TInt64PropertyValue");
  PrintSize<TClassPropertyValue>("TClassPropertyValue");
  PrintSize<TPropertyHolder>("TPropertyHolder");

  TBenchObject o;
  TPropertyHolder holder;
  holder.SetCurrentObject(&o);
  BuildSubHolders(holder);  // the sub-objects' type records are built once, before counting
  StartCountingHeap();
  std::printf("live heap bytes per value (the object, its strings, names list or sub-holder):\n");
  for (const char* prop : {"I0", "C0", "B0", "E0", "S0", "D0", "T0", "L0", "V0", "Font1", "Pen"}) {
    PPropInfo info = GetPropInfo(&o, prop);
    const size_t before = LiveHeapBytes();
    auto value = holder.MakeTheObjects(info, GetTypeData(info->PropType()));
    // A cast that leaves the classes' type records alone: they are built once, on first use.
    if (auto* classValue = dynamic_cast<TClassPropertyValue*>(value.get())) classValue->GetSubHolder();
    const size_t total = LiveHeapBytes() - before;
    const size_t object = malloc_usable_size(value.get());
    std::printf("  %-6s %-26s %6zu = object %4zu + strings, names or sub-holder %5zu\n", prop,
                value->ClassName().c_str(), total, object, total - object);
  }
  holder.DestroyList();
  const size_t before = LiveHeapBytes();
  holder.SetCurrentObject(&o);
  BuildSubHolders(holder);
  std::printf("whole holder over %d values (and 4 sub-holders): %zu bytes\n\n", holder.GetPropertyCount(),
              LiveHeapBytes() - before);
  holder.DestroyList();
  StopCountingHeap();
}

}  // namespace
}  // namespace zedra::bench

int main(int argc, char** argv) {
  zedra::bench::PrintMemory();
  return zedra::bench::RunBenchmarks<zedra::bench::TRatioReporter>(argc, argv);
}
