/*
 * Implements object ownership, lists, string lists, collections and a name-to-class table.
 * Components form a tree in which the owner frees what it owns, and both ownership changes and
 * destruction travel through Notification. String lists and collections funnel their edits through
 * a few private steps that raise change events, which BeginUpdate and EndUpdate fold into one.
 * Copying starts at the target's Assign, which falls back to the source's AssignTo when the target
 * does not know the source's type. Collection items link and unlink themselves, so deleting an
 * item is also how it leaves its collection.
 */
#include "platform/rtl/classes.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

namespace zedra {

namespace {
// Removes every occurrence of the pointer and does nothing when it is absent. The object itself is
// not freed.
template <class T>
void EraseValue(std::vector<T*>& list, const T* value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

[[noreturn]] void ThrowIndex(int index) {
  throw EListError("List index out of bounds (" + IntToStr(index) + ")");
}

// Accepts ASCII letters, digits and underscores, with no digit in front: "Edit_1" passes, "1Edit"
// and the empty string fail. SetName lets the empty name through before asking here.
bool IsValidIdent(std::string_view name) {
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (name.empty() || !letter(name[0])) return false;
  return std::all_of(name.begin() + 1, name.end(),
                     [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}
}  // namespace

// ---- TPersistent -------------------------------------------------------------------------------

ZEDRA_REGISTER_CLASS(TPersistent, "Classes")

void TPersistent::Assign(TPersistent* Source) {
  // First half of a double dispatch: the target did not recognise the source, so the source may
  // write itself into the target through AssignTo. A null source has nobody to ask and fails at
  // once, with "nil" as its name.
  if (Source != nullptr) Source->AssignTo(this);
  else AssignError(nullptr);
}

// Reaching this base version means that neither side knew the other. The error is raised on Dest,
// so that its class name appears as the target of the failed copy.
void TPersistent::AssignTo(TPersistent* Dest) { Dest->AssignError(this); }

void TPersistent::AssignError(TPersistent* Source) {
  const std::string source = Source != nullptr ? Source->ClassName() : "nil";
  throw EConvertError("Cannot assign a " + source + " to a " + ClassName());
}

// ---- TComponent --------------------------------------------------------------------------------

ZEDRA_PUBLISH(TComponent, "Classes") {
  // Writes to the published name go through SetName, so they meet the same identifier and sibling
  // checks as a call from code.
  p.Prop("Name", &TComponent::GetName, &TComponent::SetName)
   .Prop("Tag", &TComponent::GetTag, &TComponent::SetTag);
}

TComponent::TComponent(TComponent* AOwner) {
  // Runs before any descendant constructor body. The owner's Notification therefore receives a
  // component that is still just a TComponent, and virtual calls on it, such as DesigningChanged,
  // do not reach the descendant's overrides yet.
  if (AOwner != nullptr) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Set before anything else, so that the handlers called below can see through IsDestroying that
  // this component is going away.
  destroying_ = true;
  // Each partner forgets this component before it hears of the removal, so no list keeps it.
  while (!freeNotifies_.empty()) {
    // The list is read afresh from the back in each round, because a partner's handler may change
    // it, for instance by freeing another partner.
    TComponent* partner = freeNotifies_.back();
    freeNotifies_.pop_back();
    EraseValue(partner->freeNotifies_, this);
    partner->Notification(this, opRemove);
  }
  DestroyComponents();
  // Comes last: the owner's handlers hear of the removal when the owned components are already
  // gone. DestroyComponents clears owner_ beforehand, so a component freed by its owner skips this
  // step.
  if (owner_ != nullptr) owner_->RemoveComponent(this);
}

TComponentState TComponent::GetComponentState() const {
  TComponentState state;
  if (destroying_) state.Include(csDestroying);
  if (designing_) state.Include(csDesigning);
  return state;
}

// DesigningChanged fires on a real change of the flag, but the children are visited even when this
// component already has the value, since they may differ from it.
void TComponent::SetDesigning(bool Value, bool SetChildren) {
  if (Value != designing_) {
    designing_ = Value;
    DesigningChanged();
  }
  if (SetChildren)
    for (TComponent* component : components_) component->SetDesigning(Value, true);
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount()) ThrowIndex(Index);
  return components_[size_t(Index)];
}

int TComponent::GetComponentIndex() const {
  if (owner_ == nullptr) return -1;
  auto it = std::find(owner_->components_.begin(), owner_->components_.end(), this);
  return it != owner_->components_.end() ? int(it - owner_->components_.begin()) : -1;
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
  // Unnamed components all share the empty name. Without this exit, a second unnamed component
  // would look like a name clash to InsertComponent, and clearing a name could fail in SetName.
  if (AName.empty()) return nullptr;
  for (TComponent* c : components_)
    if (SameText(c->name_, AName)) return c;
  return nullptr;
}

void TComponent::SetName(const std::string& NewName) {
  if (NewName == name_) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError("'" + NewName + "' is not a valid component name");
  if (owner_ != nullptr) {
    TComponent* other = owner_->FindComponent(NewName);
    // The lookup ignores case, so changing "button1" to "Button1" finds the component itself; that
    // must not count as a clash.
    if (other != nullptr && other != this)
      throw EComponentError("A component named " + NewName + " already exists");
  }
  name_ = NewName;
}

// Takes over ownership, moving the component away from a previous owner if it has one. The checks
// that can refuse it come before the detaching, so a refused component stays with its old owner
// and under its old name.
void TComponent::InsertComponent(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent->owner_ == this) return;
  // An ownership cycle would free its members twice.
  for (const TComponent* c = this; c != nullptr; c = c->owner_)
    if (c == AComponent)
      throw EComponentError("A component cannot own itself or one of its owners");
  if (FindComponent(AComponent->name_) != nullptr)
    throw EComponentError("A component named " + AComponent->name_ + " already exists");
  if (AComponent->owner_ != nullptr) AComponent->owner_->RemoveComponent(AComponent);
  components_.push_back(AComponent);
  AComponent->owner_ = this;
  // What joins a designed component is designed with it.
  if (designing_) AComponent->SetDesigning(true);
  // Sent when the link is complete in both directions, so a handler can already rely on GetOwner
  // and Components.
  Notification(AComponent, opInsert);
}

// Releases the component without freeing it; the caller becomes responsible for it. A component
// owned by someone else is left alone.
void TComponent::RemoveComponent(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent->owner_ != this) return;
  EraseValue(components_, AComponent);
  AComponent->owner_ = nullptr;
  Notification(AComponent, opRemove);
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent == this) return;
  // The two lists mirror each other, so looking in one is enough to know that the pair exists. A
  // second entry would outlive the first notification's cleanup only by luck of EraseValue
  // removing all copies; keeping pairs single avoids relying on that.
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), AComponent) != freeNotifies_.end()) return;
  // Both sides hear of the other's destruction, so neither keeps a dangling partner.
  freeNotifies_.push_back(AComponent);
  AComponent->freeNotifies_.push_back(this);
}

// Ends the link for both sides, whichever of them asked for it, since a pair is stored once and
// has no record of who requested it.
void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (AComponent == nullptr) return;
  EraseValue(freeNotifies_, AComponent);
  EraseValue(AComponent->freeNotifies_, this);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  // Owned components hear of every insertion and removal in their owner; a handler may free
  // components, so the list is read by position.
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i] != AComponent) components_[i]->Notification(AComponent, Operation);
}

// Frees the last component first. Each one is unlinked before its delete, so its destructor does
// not call back into this owner's list, and the owner sends no opRemove for it. Reading the back
// anew each time allows a destructor to free its siblings.
void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* last = components_.back();
    components_.pop_back();
    last->owner_ = nullptr;
    delete last;
  }
}

// ---- TList -------------------------------------------------------------------------------------

ZEDRA_REGISTER_CLASS(TList, "Classes")

void TList::Error(int Index) { ThrowIndex(Index); }

void* TList::Get(int Index) const {
  if (Index < 0 || Index >= Count()) Error(Index);
  return items_[size_t(Index)];
}

void TList::Put(int Index, void* Item) {
  if (Index < 0 || Index >= Count()) Error(Index);
  items_[size_t(Index)] = Item;
}

int TList::Add(void* Item) {
  items_.push_back(Item);
  return Count() - 1;
}

void TList::Insert(int Index, void* Item) {
  // Index may equal Count, which appends; the other positional calls stop at Count - 1.
  if (Index < 0 || Index > Count()) Error(Index);
  items_.insert(items_.begin() + Index, Item);
}

void TList::Delete(int Index) {
  if (Index < 0 || Index >= Count()) Error(Index);
  items_.erase(items_.begin() + Index);
}

int TList::Remove(void* Item) {
  const int index = IndexOf(Item);
  if (index >= 0) Delete(index);
  return index;
}

int TList::IndexOf(const void* Item) const {
  auto it = std::find(items_.begin(), items_.end(), Item);
  return it != items_.end() ? int(it - items_.begin()) : -1;
}

void TList::Exchange(int Index1, int Index2) {
  if (Index1 < 0 || Index1 >= Count()) Error(Index1);
  if (Index2 < 0 || Index2 >= Count()) Error(Index2);
  std::swap(items_[size_t(Index1)], items_[size_t(Index2)]);
}

// NewIndex is the position after the move. With A B C D, Move(0, 2) first leaves B C D and then
// inserts at 2, giving B C A D. Both positions are checked before the erase, but equal ones return
// without any check.
void TList::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  if (NewIndex < 0 || NewIndex >= Count()) Error(NewIndex);
  void* item = Get(CurIndex);
  items_.erase(items_.begin() + CurIndex);
  items_.insert(items_.begin() + NewIndex, item);
}

void TList::Clear() { items_.clear(); }

namespace {
// Exactly max(Value, size) elements of room, also when that is less than the vector has.
template <class T>
void SetExactCapacity(std::vector<T>& Items, int Value) {
  // A negative Value is raised to 0 before the cast, which would otherwise turn it into a huge
  // size. With 10 elements held, a Value of 4 gives 10, so no element is lost.
  const size_t wanted = std::max(size_t(std::max(Value, 0)), Items.size());
  if (wanted == Items.capacity()) return;
  // A new vector is needed because reserve does not shrink, and shrink_to_fit is merely a request.
  std::vector<T> resized;
  resized.reserve(wanted);
  std::move(Items.begin(), Items.end(), std::back_inserter(resized));
  Items.swap(resized);
}
}  // namespace

void TList::SetCapacity(int Value) { SetExactCapacity(items_, Value); }

// ---- TStrings ----------------------------------------------------------------------------------

ZEDRA_REGISTER_CLASS(TStrings, "Classes")

void TStrings::Put(int Index, const std::string& S) {
  // The fallback for lists without a replace of their own: the line is deleted and inserted again,
  // so its object must be fetched first or the delete would lose it.
  TObject* object = GetObject(Index);
  BeginUpdate();
  Delete(Index);
  InsertObject(Index, S, object);
  EndUpdate();
}

void TStrings::InsertObject(int Index, const std::string& S, TObject* AObject) {
  Insert(Index, S);
  PutObject(Index, AObject);
}

int TStrings::Add(const std::string& S) {
  const int index = Count();
  Insert(index, S);
  return index;
}

int TStrings::AddObject(const std::string& S, TObject* AObject) {
  const int index = Add(S);
  PutObject(index, AObject);
  return index;
}

void TStrings::AddStrings(const TStrings& Strings) {
  BeginUpdate();
  // The count is taken once, so that adding a list to itself appends its original lines and then
  // stops instead of chasing its own growth.
  const int count = Strings.Count();
  for (int i = 0; i < count; ++i) AddObject(Strings.Get(i), Strings.GetObject(i));
  EndUpdate();
}

void TStrings::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  const std::string text = Get(CurIndex);
  TObject* object = GetObject(CurIndex);
  // Tested before the delete, so a bad target position leaves the line in place.
  if (NewIndex < 0 || NewIndex >= Count()) ThrowIndex(NewIndex);
  BeginUpdate();
  Delete(CurIndex);
  InsertObject(NewIndex, text, object);
  EndUpdate();
}

void TStrings::Exchange(int Index1, int Index2) {
  const std::string text1 = Get(Index1), text2 = Get(Index2);
  TObject* object1 = GetObject(Index1);
  TObject* object2 = GetObject(Index2);
  BeginUpdate();
  Put(Index1, text2);
  PutObject(Index1, object2);
  Put(Index2, text1);
  PutObject(Index2, object1);
  EndUpdate();
}

int TStrings::IndexOf(std::string_view S) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(Get(i), S)) return i;
  return -1;
}

int TStrings::IndexOfObject(const TObject* AObject) const {
  for (int i = 0; i < Count(); ++i)
    if (GetObject(i) == AObject) return i;
  return -1;
}

std::string TStrings::GetText() const {
  std::string text;
  for (int i = 0; i < Count(); ++i) {
    text += Get(i);
    text += '\n';
  }
  return text;
}

// Accepts CR, LF and CR LF as one break each. A break ends a line and does not start another:
// "a\n\nb\n" gives "a", an empty line and "b", with nothing after it.
void TStrings::SetText(std::string_view Text) {
  BeginUpdate();
  Clear();
  size_t start = 0;
  while (start < Text.size()) {
    size_t end = Text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = Text.size();
    Add(std::string(Text.substr(start, end - start)));
    start = end;
    if (start < Text.size() && Text[start] == '\r') ++start;
    if (start < Text.size() && Text[start] == '\n') ++start;
  }
  EndUpdate();
}

std::string TStrings::GetCommaText() const {
  const int count = Count();
  // A single empty line would otherwise yield the same empty text as a list with no lines.
  if (count == 1 && Get(0).empty()) return "\"\"";
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ',';
    const std::string line = Get(i);
    // The cast to uint8_t matters where char is signed: bytes above 127, as in UTF-8 text, would
    // be negative there and count as blanks.
    const bool quote = std::any_of(line.begin(), line.end(),
                                   [](char c) { return uint8_t(c) <= ' ' || c == ',' || c == '"'; });
    if (!quote) {
      text += line;
      continue;
    }
    text += '"';
    for (char c : line) {
      // Quotes inside a quoted line are doubled, so the line a"b is written as "a""b".
      if (c == '"') text += '"';
      text += c;
    }
    text += '"';
  }
  return text;
}

void TStrings::SetCommaText(std::string_view Text) {
  const auto blank = [](char c) { return c != '\0' && uint8_t(c) <= ' '; };
  size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < Text.size() && blank(Text[i])) ++i;
  };
  BeginUpdate();
  Clear();
  skipBlanks();
  while (i < Text.size()) {
    std::string item;
    if (Text[i] == '"') {
      // A quoted item; a doubled quote stands for one quote.
      ++i;
      while (i < Text.size()) {
        if (Text[i] == '"') {
          if (i + 1 < Text.size() && Text[i + 1] == '"') {
            item += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += Text[i++];
      }
    } else {
      const size_t start = i;
      while (i < Text.size() && uint8_t(Text[i]) > ' ' && Text[i] != ',') ++i;
      item = std::string(Text.substr(start, i - start));
    }
    Add(item);
    skipBlanks();
    if (i < Text.size() && Text[i] == ',') {
      ++i;
      skipBlanks();
    }
  }
  EndUpdate();
}

void TStrings::BeginUpdate() {
  // The state change is announced while the count is still 0, because Changing stays silent once
  // Updating is true. EndUpdate mirrors this by lowering the count first. Nested blocks pass
  // through both without a call.
  if (updateCount_ == 0) SetUpdateState(true);
  ++updateCount_;
}

void TStrings::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored, so the count cannot go negative.
  if (updateCount_ == 0) return;
  if (--updateCount_ == 0) SetUpdateState(false);
}

void TStrings::Assign(TPersistent* Source) {
  auto* source = As<TStrings>(Source);
  if (source == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  if (source == this) return;
  // A refused line (a duplicate in a sorted list) must not leave the list half replaced.
  std::vector<std::pair<std::string, TObject*>> previous;
  // Holds copies of the texts, since Clear destroys the originals. The objects are not owned, so
  // keeping their pointers is enough.
  for (int i = 0; i < Count(); ++i) previous.emplace_back(Get(i), GetObject(i));
  BeginUpdate();
  try {
    Clear();
    AddStrings(*source);
  } catch (...) {
    Clear();
    for (const auto& [text, object] : previous) AddObject(text, object);
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TStrings::SetUpdateState(bool) {}

// ---- TStringList -------------------------------------------------------------------------------

ZEDRA_REGISTER_CLASS(TStringList, "Classes")

namespace {
[[noreturn]] void ThrowSorted() {
  throw EStringListError("Operation not allowed on sorted string list");
}
}  // namespace

void TStringList::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count()) ThrowIndex(Index);
}

std::string TStringList::Get(int Index) const {
  CheckIndex(Index);
  return items_[size_t(Index)].Text;
}

TObject* TStringList::GetObject(int Index) const {
  CheckIndex(Index);
  return items_[size_t(Index)].Object;
}

void TStringList::Put(int Index, const std::string& S) {
  // Replacing a text in place could break the order that Find's binary search depends on.
  // PutObject has no such test, because objects play no part in the order.
  if (sorted_) ThrowSorted();
  CheckIndex(Index);
  // Fired after the checks, so a refused call raises no event, and before the edit, so that the
  // handler still sees the old text.
  Changing();
  items_[size_t(Index)].Text = S;
  Changed();
}

void TStringList::PutObject(int Index, TObject* AObject) {
  CheckIndex(Index);
  Changing();
  items_[size_t(Index)].Object = AObject;
  Changed();
}

void TStringList::Insert(int Index, const std::string& S) { InsertObject(Index, S, nullptr); }

void TStringList::InsertObject(int Index, const std::string& S, TObject* AObject) {
  if (sorted_) ThrowSorted();
  if (Index < 0 || Index > Count()) ThrowIndex(Index);
  InsertItem(Index, S, AObject);
}

// The one place where lines enter the list. It tests neither the sorted mode nor the range, so
// callers must pass a valid position; AddObject uses it to insert into a sorted list, which the
// public Insert refuses.
void TStringList::InsertItem(int Index, const std::string& S, TObject* AObject) {
  Changing();
  items_.insert(items_.begin() + Index, Item{S, AObject});
  Changed();
}

void TStringList::Delete(int Index) {
  CheckIndex(Index);
  Changing();
  items_.erase(items_.begin() + Index);
  Changed();
}

void TStringList::SetCapacity(int Value) { SetExactCapacity(items_, Value); }

void TStringList::Clear() {
  if (items_.empty()) return;
  Changing();
  items_.clear();
  Changed();
}

int TStringList::Add(const std::string& S) { return AddObject(S, nullptr); }

int TStringList::AddObject(const std::string& S, TObject* AObject) {
  int index = Count();
  if (sorted_ && Find(S, index)) {
    switch (duplicates_) {
      // Returns before InsertItem, so nothing changes and no event fires; AObject is dropped.
      case dupIgnore: return index;
      case dupError: throw EStringListError("String list does not allow duplicates");
      case dupAccept:
        // After the equal lines, so that equal lines keep the order in which they came.
        while (index < Count() && CompareText(items_[size_t(index)].Text, S) == 0) ++index;
        break;
    }
  }
  InsertItem(index, S, AObject);
  return index;
}

int TStringList::IndexOf(std::string_view S) const {
  if (!sorted_) return TStrings::IndexOf(S);
  int index;
  return Find(S, index) ? index : -1;
}

// Works by lower bound, so among equal lines it gives the first. On a miss Index is still set:
// looking for "b" in a, c returns false with Index 1, which AddObject uses as the insert position.
// The lines must already be in CompareText order.
bool TStringList::Find(std::string_view S, int& Index) const {
  auto it = std::lower_bound(items_.begin(), items_.end(), S,
                             [](const Item& item, std::string_view s) { return CompareText(item.Text, s) < 0; });
  Index = int(it - items_.begin());
  return it != items_.end() && CompareText(it->Text, S) == 0;
}

void TStringList::Sort() {
  if (Count() < 2) return;
  Changing();
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return CompareText(a.Text, b.Text) < 0; });
  Changed();
}

void TStringList::SetSorted(bool Value) {
  if (Value == sorted_) return;
  // Existing lines are ordered before the flag makes Find and IndexOf depend on it. Duplicates
  // already present stay, as the duplicate mode applies to additions. An overriding Sort must keep
  // CompareText order.
  if (Value) Sort();
  sorted_ = Value;
}

void TStringList::Changed() {
  if (!Updating()) OnChange(this);
}

void TStringList::Changing() {
  if (!Updating()) OnChanging(this);
}

void TStringList::SetUpdateState(bool Updating) {
  if (Updating) Changing();
  else Changed();
}

// ---- TCollection -------------------------------------------------------------------------------

ZEDRA_REGISTER_CLASS(TCollectionItem, "Classes")

TCollectionItem::TCollectionItem(TCollection* Collection) { SetCollection(Collection); }

TCollectionItem::~TCollectionItem() { SetCollection(nullptr); }

// RemoveItem and InsertItem set collection_ themselves, so the item's pointer and the collection's
// list change together. The item joins at the end of the new collection.
void TCollectionItem::SetCollection(TCollection* Value) {
  if (Value == collection_) return;
  if (collection_ != nullptr) collection_->RemoveItem(this);
  if (Value != nullptr) Value->InsertItem(this);
}

int TCollectionItem::GetIndex() const {
  if (collection_ == nullptr) return -1;
  const auto& items = collection_->items_;
  auto it = std::find(items.begin(), items.end(), this);
  return it != items.end() ? int(it - items.begin()) : -1;
}

void TCollectionItem::SetIndex(int Value) {
  const int current = GetIndex();
  // An item outside a collection has no position, and the call is then ignored rather than
  // refused.
  if (current < 0 || current == Value) return;
  auto& items = collection_->items_;
  if (Value < 0 || Value >= int(items.size())) ThrowIndex(Value);
  items.erase(items.begin() + current);
  // Value is the final position, as the item has already been taken out. The items are moved
  // directly and not through SetCollection, so a single change is reported.
  items.insert(items.begin() + Value, this);
  collection_->Changed(nullptr);
}

std::string TCollectionItem::GetDisplayName() const { return ClassName(); }

void TCollectionItem::Changed() {
  if (collection_ != nullptr) collection_->Changed(this);
}

ZEDRA_REGISTER_CLASS(TCollection, "Classes")

TCollection::TCollection(TClass ItemClass) : itemClass_(ItemClass) {
  // Add depends on this: it calls the class's factory without testing it, and a null factory means
  // that the class cannot be created this way.
  if (ItemClass == nullptr || !ItemClass->InheritsFrom(TCollectionItem::StaticClass()) ||
      ItemClass->CreateItem() == nullptr)
    throw EInvalidOperation((ItemClass != nullptr ? ItemClass->ClassName() : std::string("nil")) +
                            " is not a collection item class");
}

TCollection::~TCollection() {
  updateCount_ = 1;  // no change notifications while the items go
  while (!items_.empty()) delete items_.back();
}

TCollectionItem* TCollection::Items(int Index) const {
  if (Index < 0 || Index >= Count()) ThrowIndex(Index);
  return items_[size_t(Index)];
}

TCollectionItem* TCollection::Add() {
  // The change is reported once the item is fully built.
  BeginUpdate();
  TCollectionItem* item;
  try {
    // The item's constructor puts it into items_, so it is not added here. If a descendant's
    // constructor throws, the TCollectionItem destructor takes the item out again.
    item = itemClass_->CreateItem()(this);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
  return item;
}

// Appends and then moves the item. Unless it stays at the end, that gives two change reports; a
// caller who wants one opens an update block around the call.
TCollectionItem* TCollection::Insert(int Index) {
  if (Index < 0 || Index > Count()) ThrowIndex(Index);
  TCollectionItem* item = Add();
  item->SetIndex(Index);
  return item;
}

// The item's destructor removes it from items_, so no erase follows here. The loops that delete
// items_.back() end for the same reason.
void TCollection::Delete(int Index) { delete Items(Index); }

void TCollection::Clear() {
  if (items_.empty()) return;
  BeginUpdate();
  while (!items_.empty()) delete items_.back();
  EndUpdate();
}

void TCollection::Assign(TPersistent* Source) {
  auto* source = As<TCollection>(Source);
  if (source == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  if (source == this) return;
  // The copies are made behind the old items, which go only when every copy succeeded.
  BeginUpdate();
  // Marks the border between old items and copies. With 3 old items and 2 in the source, the list
  // grows to 5, and then the front item is deleted 3 times. On failure, everything behind the
  // border is deleted instead.
  const int old = Count();
  try {
    for (int i = 0; i < source->Count(); ++i) Add()->Assign(source->Items(i));
  } catch (...) {
    while (Count() > old) delete items_.back();
    EndUpdate();
    throw;
  }
  for (int i = 0; i < old; ++i) delete items_.front();
  EndUpdate();
}

void TCollection::BeginUpdate() { ++updateCount_; }

void TCollection::EndUpdate() {
  if (updateCount_ == 0) return;
  // Reports nullptr, the whole collection, even if one item or nothing changed, because Changed
  // keeps no record of what it held back.
  if (--updateCount_ == 0) Changed(nullptr);
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::InsertItem(TCollectionItem* Item) {
  items_.push_back(Item);
  Item->collection_ = this;
  Changed(nullptr);
}

// Also runs from the item's destructor. By then the descendant part of the item is gone, so the
// report names no item.
void TCollection::RemoveItem(TCollectionItem* Item) {
  EraseValue(items_, Item);
  Item->collection_ = nullptr;
  Changed(nullptr);
}

// A descendant's Update runs before the outside handler, so OnChange finds the collection's own
// reaction already done.
void TCollection::Changed(TCollectionItem* Item) {
  if (updateCount_ != 0) return;
  Update(Item);
  OnChange(this);
}

// ---- class registry ----------------------------------------------------------------------------

namespace {
// Built on first use, so registrations from static initialisers find it ready.
std::unordered_map<std::string, TClass>& Registry() {
  static std::unordered_map<std::string, TClass> registry;
  return registry;
}
}  // namespace

void RegisterClass(TClass AClass) {
  if (AClass == nullptr) throw EInvalidOperation("No class given to register");
  // As the class library does, the ancestors down to TPersistent come along.
  for (TClass c = AClass; c != nullptr; c = c->ClassParent()) {
    // Names are stored in upper case, which is what makes the lookups ignore case. Registering the
    // same class again is harmless; a different class under the same name is refused.
    auto [it, added] = Registry().emplace(UpperCase(c->ClassName()), c);
    if (!added && it->second != c)
      throw EInvalidOperation("A class named " + c->ClassName() + " already exists");
    // Stops after TPersistent, so TStringList brings in TStrings and TPersistent but not TObject.
    // A class outside that branch, such as TList, is registered alone.
    if (c == TPersistent::StaticClass() || !c->InheritsFrom(TPersistent::StaticClass())) break;
  }
}

void RegisterClasses(std::initializer_list<TClass> Classes) {
  for (TClass c : Classes) RegisterClass(c);
}

void UnRegisterClass(TClass AClass) {
  if (AClass == nullptr) return;
  auto it = Registry().find(UpperCase(AClass->ClassName()));
  // The entry goes only if it belongs to this very class, not to a namesake. Ancestors that
  // RegisterClass added along with it stay registered.
  if (it != Registry().end() && it->second == AClass) Registry().erase(it);
}

TClass GetClass(std::string_view ClassName) {
  auto it = Registry().find(UpperCase(ClassName));
  return it != Registry().end() ? it->second : nullptr;
}

TClass FindClass(std::string_view ClassName) {
  TClass found = GetClass(ClassName);
  if (found == nullptr) throw EClassNotFound("Class " + std::string(ClassName) + " not found");
  return found;
}

}  // namespace zedra
