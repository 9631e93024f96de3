// The value objects of every kind, over the model tests' classes that publish one property of each
// kind and the narrow integers.
// An input "Name=text" writes the text to that property through its value object: a refused text
// raises the class library's exception and leaves the property as it was; an accepted one reads
// back as a text that writes the same value.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "model/untProp.h"
#include "tests/model/kinds.h"

namespace zedra::fuzz {
namespace {

// The property's name before the first '=', the text after it.
struct TInput {
  std::string Name;
  std::string Text;
};

TInput SplitInput(const uint8_t* Data, size_t Size) {
  const std::string all(reinterpret_cast<const char*>(Data), Size);
  const size_t at = all.find('=');
  if (at == std::string::npos) return {};
  return {all.substr(0, at), all.substr(at + 1)};
}

void CheckWrite(TPropertyValue& Value, const std::string& Text) {
  const std::string name = Value.GetPropName();
  const std::string before = Value.GetPropertyValue();
  try {
    Value.SetPropertyValue(Text);
  } catch (const Exception&) {
    const std::string after = Value.GetPropertyValue();
    if (after != before) Fail(name + ": refused '" + Text + "' yet changed '" + before + "' to '" + after + "'");
    return;
  }
  const std::string shown = Value.GetPropertyValue();
  try {
    Value.SetPropertyValue(shown);
  } catch (const Exception& e) {
    Fail(name + ": '" + Text + "' reads back as '" + shown + "', which is refused: " + e.Message());
  }
  const std::string again = Value.GetPropertyValue();
  if (again != shown) Fail(name + ": '" + Text + "' reads back as '" + shown + "', which writes '" + again + "'");
}

}  // namespace
}  // namespace zedra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  using namespace zedra;
  const fuzz::TInput input = fuzz::SplitInput(Data, Size);
  // Every kind, and the integers narrower than 32 bits; their property names differ.
  test::TKinds kinds;
  test::TNarrow narrow;
  for (TObject* object : {static_cast<TObject*>(&kinds), static_cast<TObject*>(&narrow)}) {
    TPropertyHolder holder;
    holder.SetCurrentObject(object);
    if (TPropertyValue* value = holder.PropertyValueByName(input.Name)) fuzz::CheckWrite(*value, input.Text);
  }
  return 0;
}
