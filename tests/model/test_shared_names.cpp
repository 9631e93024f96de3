// Enumeration, set and Boolean values share the names of their type: one list per type and range,
// made once, whichever holder or object the value belongs to.
#include <gtest/gtest.h>

#include "model/untProp.h"
#include "tests/model/kinds.h"

namespace zedra::test {
namespace {

const TStringList* NamesOf(const TPropertyHolder& holder, const char* prop) {
  return static_cast<const TCustomEnumPropertyValue*>(holder.PropertyValueByName(prop))->GetEnumNames();
}

TEST(SharedNames, ValuesOfOneTypeShareOneList) {
  TKinds first, second;
  TPropertyHolder a, b;
  a.SetCurrentObject(&first);
  b.SetCurrentObject(&second);
  for (const char* prop : {"Flag", "Align", "Side", "Letters"}) {
    SCOPED_TRACE(prop);
    EXPECT_EQ(NamesOf(a, prop), NamesOf(b, prop));
  }
  // A sub-range of the same enumeration has a list of its own range.
  EXPECT_NE(NamesOf(a, "Align"), NamesOf(a, "Side"));
  EXPECT_EQ(NamesOf(a, "Align")->GetCommaText(), "taNone,taTop,taBottom,taLeft,taRight");
  EXPECT_EQ(NamesOf(a, "Side")->GetCommaText(), "taBottom,taLeft,taRight");
}

TEST(SharedNames, OutliveTheValuesThatUsedThem) {
  TKinds kinds;
  const TStringList* names = nullptr;
  {
    TPropertyHolder holder;
    holder.SetCurrentObject(&kinds);
    names = NamesOf(holder, "Letters");
  }
  TPropertyHolder again;
  again.SetCurrentObject(&kinds);
  EXPECT_EQ(NamesOf(again, "Letters"), names);
  EXPECT_EQ(names->GetCommaText(), "la,lb,lc");
}

}  // namespace
}  // namespace zedra::test
