#include "platform/rtl/system.h"

#include "platform/rtl/typinfo.h"

namespace zedra {

// The root is written out by hand: it has no parent for ZEDRA_CLASS to name.
TClass TObject::StaticClass() {
  static const TMetaClass meta(TMetaClass::Definition{
      .Name = "TObject",
      .Parent = nullptr,
      .UnitName = "System",
      .Publish = nullptr,
      .CreateDefault = [] { return new TObject(); },
  });
  return &meta;
}

TClass TObject::ClassType() const { return StaticClass(); }

const std::string& TObject::ClassName() const { return ClassType()->ClassName(); }

TClass TObject::ClassParent() const { return ClassType()->ClassParent(); }

bool TObject::InheritsFrom(TClass ancestor) const { return ClassType()->InheritsFrom(ancestor); }

PTypeInfo TObject::ClassInfo() const { return ClassType()->ClassInfo(); }

}  // namespace zedra
