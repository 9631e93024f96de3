// The class library's text conversions: integers, floats, colours, cursors and variants. Each input
// is a text that every conversion reads. A refused text raises the class library's exception
// (anything else escapes and libFuzzer reports it); an accepted one is shown as a text that reads
// back to the value shown.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/uitypes.h"
#include "platform/rtl/variants.h"

namespace zedra::fuzz {
namespace {

template <class T>
struct TConversion {
  const char* Name;
  T (*Read)(std::string_view);
  std::string (*Show)(T);
};

template <class T>
void CheckRoundTrip(const TConversion<T>& Conversion, const std::string& Text) {
  std::string shown;
  try {
    shown = Conversion.Show(Conversion.Read(Text));
  } catch (const Exception&) {
    return;  // refused as it should be
  }
  std::string again;
  try {
    again = Conversion.Show(Conversion.Read(shown));
  } catch (const Exception& e) {
    Fail(std::string(Conversion.Name) + ": '" + Text + "' shows as '" + shown + "', which is refused: " + e.Message());
  }
  if (again != shown)
    Fail(std::string(Conversion.Name) + ": '" + Text + "' shows as '" + shown + "', which shows as '" + again + "'");
}

const TConversion<int64_t> kInteger{
    "StrToInt", [](std::string_view t) { return int64_t(StrToInt(t)); }, [](int64_t v) { return IntToStr(v); }};
const TConversion<int64_t> kInt64{
    "StrToInt64", [](std::string_view t) { return StrToInt64(t); }, [](int64_t v) { return IntToStr(v); }};
const TConversion<long double> kFloat{
    "StrToFloat", [](std::string_view t) { return StrToFloat(t); }, [](long double v) { return FloatToStr(v); }};
const TConversion<TColor> kColor{
    "StringToColor", [](std::string_view t) { return StringToColor(t); }, [](TColor v) { return ColorToString(v); }};
const TConversion<TCursor> kCursor{
    "StringToCursor", [](std::string_view t) { return StringToCursor(t); }, [](TCursor v) { return CursorToString(v); }};
const TConversion<int64_t> kVariantInteger{
    "Variant::AsInt64", [](std::string_view t) { return Variant(std::string(t)).AsInt64(); },
    [](int64_t v) { return Variant(v).AsString(); }};
const TConversion<double> kVariantFloat{
    "Variant::AsDouble", [](std::string_view t) { return Variant(std::string(t)).AsDouble(); },
    [](double v) { return Variant(v).AsString(); }};
const TConversion<bool> kVariantBoolean{
    "Variant::AsBoolean", [](std::string_view t) { return Variant(std::string(t)).AsBoolean(); },
    [](bool v) { return Variant(v).AsString(); }};

}  // namespace
}  // namespace zedra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  using namespace zedra::fuzz;
  const std::string text(reinterpret_cast<const char*>(Data), Size);
  CheckRoundTrip(kInteger, text);
  CheckRoundTrip(kInt64, text);
  CheckRoundTrip(kFloat, text);
  CheckRoundTrip(kColor, text);
  CheckRoundTrip(kCursor, text);
  CheckRoundTrip(kVariantInteger, text);
  CheckRoundTrip(kVariantFloat, text);
  CheckRoundTrip(kVariantBoolean, text);
  return 0;
}
