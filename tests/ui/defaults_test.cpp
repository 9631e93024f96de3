// The class library's published defaults are the values of a freshly made object, so that nothing
// of an untouched control counts as changed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/rtl/db.h"
#include "platform/rtl/graphics.h"
#include "platform/ui/checklst.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"

namespace zedra {
namespace {

// Makes a fresh object of every listed class and checks that its published properties hold the
// defaults stated in their type information. A case pairs a name with a function that makes the
// object, and two helpers build such cases for classes constructed with an owner or without one.
// The test walks the object's property list, skips properties that state no default and compares
// the rest.
struct MadeObject {
  const char* name;
  std::function<TObject*(TComponent*)> make;
};

class PublishedDefaultsTest : public ::testing::TestWithParam<MadeObject> {};

TEST_P(PublishedDefaultsTest, AFreshObjectHasEveryPublishedDefault) {
  TForm owner(nullptr);
  // Declared after the form, so it is destroyed first. In the other order the form would free the
  // component it owns and this pointer would delete it again.
  std::unique_ptr<TObject> made(GetParam().make(&owner));
  PTypeInfo info = made->ClassInfo();
  int withDefault = 0;
  for (PPropInfo prop : info->Props->All()) {
    if (!prop->HasDefault()) continue;
    ++withDefault;
    EXPECT_EQ(GetOrdProp(made.get(), prop), prop->Default) << GetParam().name << "." << prop->Name;
  }
  // A class whose properties state no default would get through the loop without a comparison, so
  // at least one is required.
  EXPECT_GT(withDefault, 0) << GetParam().name;
}

template <class T>
MadeObject Component(const char* Name) {
  return {Name, [](TComponent* Owner) -> TObject* { return new T(Owner); }};
}
template <class T>
MadeObject Persistent(const char* Name) {
  return {Name, [](TComponent*) -> TObject* { return new T(); }};
}

// The names end up in the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Library, PublishedDefaultsTest,
    ::testing::Values(Component<TComponent>("TComponent"), Persistent<TFont>("TFont"),
                      Persistent<TPen>("TPen"), Persistent<TBrush>("TBrush"),
                      Component<TDataSet>("TDataSet"), Component<TDataSource>("TDataSource"),
                      Component<TEdit>("TEdit"), Component<TMemo>("TMemo"), Component<TButton>("TButton"),
                      Component<TCheckBox>("TCheckBox"), Component<TLabel>("TLabel"),
                      Component<TListBox>("TListBox"), Component<TCheckListBox>("TCheckListBox"),
                      Component<TMenuItem>("TMenuItem"), Component<TPopupMenu>("TPopupMenu"),
                      Component<TPanel>("TPanel"), Component<TShape>("TShape"),
                      Component<TSplitter>("TSplitter"), Component<TImage>("TImage"),
                      Component<TToolBar>("TToolBar"), Component<TToolButton>("TToolButton"),
                      Component<TForm>("TForm")),
    [](const ::testing::TestParamInfo<MadeObject>& Info) { return std::string(Info.param.name); });

}  // namespace
}  // namespace zedra
