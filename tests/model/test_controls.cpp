// Holders over the class library's own controls: every published property of a value kind is
// listed, whatever the control, and none of its events.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/untProp.h"
#include "platform/ui/checklst.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/forms.h"
#include "platform/ui/grids.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"

namespace zedra::test {
namespace {

// The kinds that have a value class.
bool HasValueKind(PPropInfo record) {
  // The range check depends on the declared order of the kinds: tkMethod lies between tkInteger
  // and tkVariant and has to be taken out, while tkInt64 lies outside and has to be added.
  const TTypeKind kind = record->PropType()->Kind;
  return (kind >= tkInteger && kind <= tkVariant && kind != tkMethod) || kind == tkInt64;
}

TEST(ControlHolders, ListEveryValuePropertyAndNoEvent) {
  // The form is created first and passed as owner to the other components, so freeing it frees
  // them too.
  auto form = std::make_unique<TForm>(nullptr);
  const std::function<TComponent*(TComponent*)> makers[] = {
      [](TComponent* o) { return new TButton(o); },      [](TComponent* o) { return new TCheckBox(o); },
      [](TComponent* o) { return new TEdit(o); },        [](TComponent* o) { return new TMemo(o); },
      [](TComponent* o) { return new TLabel(o); },       [](TComponent* o) { return new TGroupBox(o); },
      [](TComponent* o) { return new TListBox(o); },     [](TComponent* o) { return new TCheckListBox(o); },
      [](TComponent* o) { return new TPanel(o); },       [](TComponent* o) { return new TShape(o); },
      [](TComponent* o) { return new TPaintBox(o); },    [](TComponent* o) { return new TSplitter(o); },
      [](TComponent* o) { return new TToolBar(o); },     [](TComponent* o) { return new TPopupMenu(o); },
  };
  std::vector<TComponent*> components{form.get()};
  int events = 0;
  int booleans = 0;
  for (const auto& make : makers) components.push_back(make(form.get()));
  for (TComponent* component : components) {
    SCOPED_TRACE(component->ClassName());
    // As gives null for a component that is not a control, such as the popup menu, and the form
    // must not become its own parent.
    if (auto* control = As<TControl>(component); control != nullptr && control != form.get())
      control->SetParent(form.get());
    TPropertyHolder holder;
    holder.SetCurrentObject(component);
    int expected = 0;
    for (PPropInfo record : component->ClassType()->ClassInfo()->Props->All()) {
      TPropertyValue* value = holder.PropertyValueByName(record->Name);
      if (record->PropType()->Kind == tkMethod) {
        EXPECT_EQ(value, nullptr) << record->Name;
        ++events;
        continue;
      }
      if (!HasValueKind(record)) continue;
      ++expected;
      ASSERT_NE(value, nullptr) << record->Name;
      if (record->PropType()->Name == "Boolean") {
        EXPECT_TRUE(Is<TEnumPropertyValue>(value)) << record->Name;
        ++booleans;
      }
      // The values differ from control to control, so the test asks only that each can be read.
      EXPECT_NO_THROW(value->GetPropertyValue()) << record->Name;
    }
    // The loop looks for what should be there; the total also catches values listed beyond that.
    EXPECT_EQ(holder.GetPropertyCount(), expected);
  }
  // Without these two checks the test would pass even if no control published an event or a
  // Boolean.
  EXPECT_GT(events, 0);
  EXPECT_GT(booleans, 0);
}

}  // namespace
}  // namespace zedra::test
