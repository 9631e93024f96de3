// The core classes: events, geometry, TPersistent, TComponent, lists, string lists, collections
// and the class registry.
//
// Sections: 1. events  2. geometry and shift state  3. TPersistent and TComponent  4. TList
//           5. TStrings and TStringList  6. TCollection  7. class registry
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/sysutils.h"
#include "platform/rtl/system.h"
#include "platform/rtl/typinfo.h"

namespace zedra {

// ---- 1. events ---------------------------------------------------------------------------------

// A callback bound to an object: empty when unassigned, comparable (same object and same routine),
// and skipped when fired empty.
//   button->OnClick = TNotifyEvent::Of<&TMainForm::ButtonClick>(this);
//   list->OnChange = TNotifyEvent::Of(this, [this](TObject*) { ... });  // equal only to its copies
template <class... Args>
class TEvent {
 public:
  TEvent() = default;
  TEvent(std::nullptr_t) {}

  template <auto Method, class C>
  static TEvent Of(C* object) {
    TEvent e;
    e.data_ = object;
    e.invoke_ = &InvokeMember<C, Method>;
    e.code_ = reinterpret_cast<const void*>(e.invoke_);
    return e;
  }

  static TEvent Of(void* object, std::function<void(Args...)> fn) {
    TEvent e;
    e.data_ = object;
    e.fn_ = std::make_shared<const std::function<void(Args...)>>(std::move(fn));
    e.code_ = e.fn_.get();
    return e;
  }

  explicit operator bool() const { return code_ != nullptr; }
  bool Assigned() const { return code_ != nullptr; }

  void operator()(Args... args) const {
    if (invoke_) {
      invoke_(data_, std::forward<Args>(args)...);
    } else if (fn_) {
      // The handler may free the object that holds this event: the function lives until it returns.
      const auto fn = fn_;
      (*fn)(std::forward<Args>(args)...);
    }
  }

  bool operator==(const TEvent& other) const { return code_ == other.code_ && data_ == other.data_; }
  TMethod AsMethod() const { return TMethod{code_, data_}; }

 private:
  template <class C, auto Method>
  static void InvokeMember(void* data, Args... args) {
    (static_cast<C*>(data)->*Method)(std::forward<Args>(args)...);
  }

  void* data_ = nullptr;
  const void* code_ = nullptr;
  void (*invoke_)(void*, Args...) = nullptr;
  std::shared_ptr<const std::function<void(Args...)>> fn_;
};

// Events are published with kind tkMethod; the grid never lists them.
template <class... Args>
PTypeInfo ZedraTypeInfo(TEvent<Args...>*) {
  static const PTypeInfo info = detail::MakeSimpleInfo(tkMethod, "TMethod");
  return info;
}

using TNotifyEvent = TEvent<TObject*>;
using TGetStrProc = TEvent<const std::string&>;

// ---- 2. geometry and shift state ---------------------------------------------------------------

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const TPoint&) const = default;
};

struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  TPoint TopLeft() const { return {Left, Top}; }
  TPoint BottomRight() const { return {Right, Bottom}; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  bool operator==(const TRect&) const = default;
};

inline TPoint Point(int32_t x, int32_t y) { return {x, y}; }
inline TRect Rect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return {left, top, right, bottom};
}
inline TRect Bounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  return {left, top, left + width, top + height};
}
inline bool PtInRect(const TRect& r, TPoint p) { return r.Contains(p); }

ZEDRA_ENUM(TShiftStateElement, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble)
ZEDRA_SET(TShiftState, TShiftStateElement)

// ---- 3. TPersistent and TComponent -------------------------------------------------------------

class TPersistent : public TObject {
  ZEDRA_CLASS(TPersistent, TObject)

  // Copies Source's contents into this object. The base asks Source (AssignTo); when neither side
  // knows the other it raises EConvertError "Cannot assign a <source> to a <target>".
  virtual void Assign(TPersistent* Source);

 protected:
  virtual void AssignTo(TPersistent* Dest);
  [[noreturn]] void AssignError(TPersistent* Source);
};

enum TOperation : uint8_t { opInsert, opRemove };

// csDestroying while the component's destructor runs; csDesigning while a designer shows it.
ZEDRA_ENUM(TComponentStateFlag, csDestroying, csDesigning)
ZEDRA_SET(TComponentState, TComponentStateFlag)

class TComponent : public TPersistent {
  ZEDRA_CLASS(TComponent, TPersistent)

  explicit TComponent(TComponent* AOwner = nullptr);
  // Frees the owned components, tells the free-notification partners, leaves the owner's list.
  ~TComponent() override;

  TComponent* GetOwner() const { return owner_; }
  int ComponentCount() const { return int(components_.size()); }
  // Raises EListError for a position outside 0..ComponentCount-1.
  TComponent* Components(int Index) const;
  int GetComponentIndex() const;
  // An owned component of that name (ignoring case), or nullptr.
  TComponent* FindComponent(std::string_view AName) const;

  const std::string& GetName() const { return name_; }
  // Raises EComponentError for a name that is no identifier or that a sibling already has; the
  // empty name is allowed.
  virtual void SetName(const std::string& NewName);
  int32_t GetTag() const { return tag_; }
  void SetTag(int32_t Value) { tag_ = Value; }

  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  // AComponent hears of this component's destruction through Notification(this, opRemove).
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  bool IsDestroying() const { return destroying_; }
  TComponentState GetComponentState() const;
  bool IsDesigning() const { return designing_; }
  // Marks the component as being designed, or no longer, and with SetChildren its owned components
  // too: a designed control draws as usual and leaves the user's input to the designer.
  void SetDesigning(bool Value, bool SetChildren = true);

 protected:
  // The component has just entered or left the design state.
  virtual void DesigningChanged() {}
  // Called for owned components on insertion and removal, and for free-notification partners.
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  // Frees the owned components now. A descendant whose owned components need its own state calls
  // this first in its destructor, while that state still exists.
  void DestroyComponents();

 private:
  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> freeNotifies_;
  std::string name_;
  int32_t tag_ = 0;
  bool destroying_ = false;
  bool designing_ = false;
};

using TComponentClass = TClass;

class EComponentError : public Exception { using Exception::Exception; };

// ---- 4. TList ----------------------------------------------------------------------------------

// A growable array of untyped references with positions from 0. Index errors raise EListError
// "List index out of bounds (<index>)".
class TList : public TObject {
  ZEDRA_CLASS(TList, TObject)

  TList() = default;
  ~TList() override = default;

  int Count() const { return int(items_.size()); }
  void* Get(int Index) const;
  void Put(int Index, void* Item);
  int Add(void* Item);
  void Insert(int Index, void* Item);
  void Delete(int Index);
  // Removes the first occurrence; returns its former position or -1.
  int Remove(void* Item);
  int IndexOf(const void* Item) const;
  void Exchange(int Index1, int Index2);
  void Move(int CurIndex, int NewIndex);
  virtual void Clear();
  // Room for exactly Value references (never fewer than Count), growing or shrinking.
  void SetCapacity(int Value);
  void* First() const { return Get(0); }
  void* Last() const { return Get(Count() - 1); }

 protected:
  [[noreturn]] static void Error(int Index);

 private:
  std::vector<void*> items_;
};

// ---- 5. TStrings and TStringList ---------------------------------------------------------------

enum TDuplicates : uint8_t { dupIgnore, dupAccept, dupError };

// Lines of text, each with an attached object that the list does not own.
class TStrings : public TPersistent {
  ZEDRA_CLASS(TStrings, TPersistent)

  virtual int Count() const = 0;
  virtual std::string Get(int Index) const = 0;
  virtual TObject* GetObject(int Index) const = 0;
  virtual void Put(int Index, const std::string& S);
  virtual void PutObject(int Index, TObject* AObject) = 0;
  virtual void Insert(int Index, const std::string& S) = 0;
  virtual void InsertObject(int Index, const std::string& S, TObject* AObject);
  virtual void Delete(int Index) = 0;
  virtual void Clear() = 0;
  virtual int Add(const std::string& S);
  virtual int AddObject(const std::string& S, TObject* AObject);
  void AddStrings(const TStrings& Strings);
  void Move(int CurIndex, int NewIndex);
  void Exchange(int Index1, int Index2);
  // The first line equal to S, ignoring case; -1 when none.
  virtual int IndexOf(std::string_view S) const;
  int IndexOfObject(const TObject* AObject) const;

  // The lines joined by line breaks, each line followed by one.
  std::string GetText() const;
  void SetText(std::string_view Text);
  // The lines separated by commas, quoted where they hold blanks, commas or quotes.
  std::string GetCommaText() const;
  void SetCommaText(std::string_view Text);

  void BeginUpdate();
  void EndUpdate();
  bool Updating() const { return updateCount_ > 0; }

  // Texts and objects of another TStrings.
  void Assign(TPersistent* Source) override;

 protected:
  // Called when an update block opens (true) and closes (false).
  virtual void SetUpdateState(bool Updating);

 private:
  int updateCount_ = 0;
};

class TStringList : public TStrings {
  ZEDRA_CLASS(TStringList, TStrings)

  TStringList() = default;
  ~TStringList() override = default;

  int Count() const override { return int(items_.size()); }
  std::string Get(int Index) const override;
  TObject* GetObject(int Index) const override;
  void Put(int Index, const std::string& S) override;
  void PutObject(int Index, TObject* AObject) override;
  // Raises EStringListError in sorted mode, where positions are the list's own.
  void Insert(int Index, const std::string& S) override;
  void InsertObject(int Index, const std::string& S, TObject* AObject) override;
  void Delete(int Index) override;
  void Clear() override;
  // Room for exactly Value lines (never fewer than Count), growing or shrinking.
  void SetCapacity(int Value);
  // In sorted mode, at its sorted place; the duplicate mode applies there only: dupIgnore keeps
  // the first and returns its position, dupError raises EStringListError "String list does not
  // allow duplicates".
  int Add(const std::string& S) override;
  // As Add; a line kept by dupIgnore keeps its own object.
  int AddObject(const std::string& S, TObject* AObject) override;
  int IndexOf(std::string_view S) const override;
  // Binary search of a sorted list; Index gets the position found or where S would go.
  bool Find(std::string_view S, int& Index) const;

  // Case-insensitive order; stable for equal texts.
  virtual void Sort();
  bool GetSorted() const { return sorted_; }
  void SetSorted(bool Value);
  TDuplicates GetDuplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates Value) { duplicates_ = Value; }

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  void Changed();
  void Changing();
  void SetUpdateState(bool Updating) override;

 private:
  struct Item {
    std::string Text;
    TObject* Object = nullptr;
  };
  void CheckIndex(int Index) const;
  void InsertItem(int Index, const std::string& S, TObject* AObject);

  std::vector<Item> items_;
  bool sorted_ = false;
  TDuplicates duplicates_ = dupIgnore;
};

// ---- 6. TCollection ----------------------------------------------------------------------------

class TCollection;

class TCollectionItem : public TPersistent {
  ZEDRA_CLASS(TCollectionItem, TPersistent)

  // Appends itself to Collection (when given).
  explicit TCollectionItem(TCollection* Collection);
  // Takes itself out of its collection.
  ~TCollectionItem() override;

  TCollection* GetCollection() const { return collection_; }
  void SetCollection(TCollection* Value);
  int GetIndex() const;
  // Moves the item to another position of its collection.
  void SetIndex(int Value);
  virtual std::string GetDisplayName() const;

 protected:
  void Changed();

 private:
  friend class TCollection;
  TCollection* collection_ = nullptr;
};

class TCollection : public TPersistent {
  ZEDRA_CLASS(TCollection, TPersistent)

  // ItemClass must be TCollectionItem or a descendant constructible from TCollection*.
  explicit TCollection(TClass ItemClass);
  ~TCollection() override;

  TClass ItemClass() const { return itemClass_; }
  int Count() const { return int(items_.size()); }
  // Raises EListError for a position outside 0..Count-1.
  TCollectionItem* Items(int Index) const;
  TCollectionItem* Add();
  TCollectionItem* Insert(int Index);
  void Delete(int Index);
  void Clear();
  // Replaces the items with copies of Source's items (each through the item's Assign).
  void Assign(TPersistent* Source) override;
  void BeginUpdate();
  void EndUpdate();

  TNotifyEvent OnChange;

 protected:
  // Item is the changed item, or nullptr when the whole collection changed.
  virtual void Update(TCollectionItem* Item);

 private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* Item);
  void RemoveItem(TCollectionItem* Item);
  // Update and OnChange, unless an update block is open.
  void Changed(TCollectionItem* Item);

  TClass itemClass_;
  std::vector<TCollectionItem*> items_;
  int updateCount_ = 0;
};

// ---- 7. class registry -------------------------------------------------------------------------

void RegisterClass(TClass AClass);
void RegisterClasses(std::initializer_list<TClass> Classes);
void UnRegisterClass(TClass AClass);
// The class registered under that name (ignoring case), or nullptr.
TClass GetClass(std::string_view ClassName);
// As GetClass, but raises EClassNotFound "Class <name> not found".
TClass FindClass(std::string_view ClassName);

class EClassNotFound : public Exception { using Exception::Exception; };

}  // namespace zedra
