// TObject, the root of every class of the class library, and the class declaration macro.
#pragma once

#include <string>

namespace zedra {

struct TTypeInfo;
class TMetaClass;
using PTypeInfo = const TTypeInfo*;
using TClass = const TMetaClass*;
template <class C>
class TPublisher;

// First in the body of every class that takes part in the run-time type information:
//   class TShape : public TGraphicControl { ZEDRA_CLASS(TShape, TGraphicControl) ... };
// It leaves the access at public. The class's source file defines it with ZEDRA_REGISTER_CLASS or
// ZEDRA_PUBLISH (typinfo.h).
#define ZEDRA_CLASS(Self, Parent)                                  \
 public:                                                           \
  using inherited = Parent;                                        \
  static ::zedra::TClass StaticClass();                            \
  ::zedra::TClass ClassType() const override;                      \
  static void PublishProperties(::zedra::TPublisher<Self>& p);

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static TClass StaticClass();
  virtual TClass ClassType() const;

  const std::string& ClassName() const;
  TClass ClassParent() const;
  // True for this object's class and its descendants; false for nullptr.
  bool InheritsFrom(TClass ancestor) const;
  PTypeInfo ClassInfo() const;
};

// The instance test of the class library (`obj is T`): false for an absent object.
template <class T>
bool Is(const TObject* obj) {
  return obj != nullptr && obj->InheritsFrom(T::StaticClass());
}

// `obj as T` without the failure: the object as a T, or nullptr.
template <class T>
T* As(TObject* obj) {
  return Is<T>(obj) ? static_cast<T*>(obj) : nullptr;
}
template <class T>
const T* As(const TObject* obj) {
  return Is<T>(obj) ? static_cast<const T*>(obj) : nullptr;
}

}  // namespace zedra
