#include "selection/untHistory.h"

#include <algorithm>
#include <unordered_set>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/rtl/typinfo.h"
#include "platform/rtl/variants.h"
#include "platform/ui/controls.h"
#include "selection/untPGData.h"

// Sections: 1. captured values  2. changes  3. TPGHistory  4. TPGHistoryRecord

namespace zedra {

ZEDRA_REGISTER_CLASS(TPGFreeWatcher, "untHistory")

void TPGFreeWatcher::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove) OnFreed(AComponent);
}

// The slots of the history, for the changes below.
struct TPGHistoryAccess {
  static TPGSlotRef SlotOf(TPGHistory& AHistory, TObject* AObject) { return AHistory.SlotOf(AObject); }
  static void Revive(TPGHistory& AHistory, const TPGSlotRef& ASlot, TComponent* AComponent) {
    AHistory.Revive(ASlot, AComponent);
  }
};

// ---- 1. captured values ------------------------------------------------------------------------

namespace {

bool IsOrdinalKind(TTypeKind AKind) {
  return AKind == tkInteger || AKind == tkChar || AKind == tkEnumeration || AKind == tkSet ||
         AKind == tkWChar || AKind == tkInt64;
}

// A copy of a sub-object that the owning object keeps to itself (a font, lines, a picture), or
// nullptr when its class cannot be made without its owner.
std::shared_ptr<TPersistent> CopyOf(TPersistent* ASource) {
  std::shared_ptr<TPersistent> copy;
  if (Is<TStrings>(ASource)) {
    copy = std::make_shared<TStringList>();
  } else if (auto* collection = As<TCollection>(ASource)) {
    copy = std::make_shared<TCollection>(collection->ItemClass());
  } else if (TMetaClass::CreateDefaultFn make = ASource->ClassType()->CreateDefault()) {
    std::unique_ptr<TObject> made(make());
    if (!Is<TPersistent>(made.get())) return nullptr;
    copy.reset(static_cast<TPersistent*>(made.release()));
  } else {
    return nullptr;
  }
  copy->Assign(ASource);
  return copy;
}

bool SameContents(TObject* A, TObject* B);

// Whether two objects' published properties hold the same values; sub-objects that are no
// components by their contents, references by identity.
bool SamePublishedValues(TObject* A, TObject* B) {
  const TPropTable* table = A->ClassType()->ClassInfo()->Props;
  if (table == nullptr) return true;
  for (PPropInfo prop : table->All()) {
    const TPropAccess& access = *prop->Access;
    const TTypeKind kind = prop->PropType()->Kind;
    bool same = true;
    if (IsOrdinalKind(kind)) same = access.GetOrd(A) == access.GetOrd(B);
    else if (kind == tkFloat) same = access.GetFloat(A) == access.GetFloat(B);
    else if (kind == tkString || kind == tkLString) same = access.GetStr(A) == access.GetStr(B);
    else if (kind == tkWString) same = access.GetWideStr(A) == access.GetWideStr(B);
    else if (kind == tkVariant) same = access.GetVariant(A) == access.GetVariant(B);
    else if (kind == tkMethod) same = access.GetMethod(A) == access.GetMethod(B);
    else if (kind == tkClass) same = SameContents(access.GetObject(A), access.GetObject(B));
    if (!same) return false;
  }
  return true;
}

// Lines by their texts, collections item by item, other sub-objects by their published values.
bool SameContents(TObject* A, TObject* B) {
  if (A == B) return true;
  if (A == nullptr || B == nullptr || Is<TComponent>(A) || Is<TComponent>(B)) return false;
  if (auto* a = As<TStrings>(A)) {
    auto* b = As<TStrings>(B);
    if (b == nullptr || a->Count() != b->Count()) return false;
    for (int i = 0; i < a->Count(); ++i)
      if (a->Get(i) != b->Get(i)) return false;
    return true;
  }
  if (auto* a = As<TCollection>(A)) {
    auto* b = As<TCollection>(B);
    if (b == nullptr || a->Count() != b->Count()) return false;
    for (int i = 0; i < a->Count(); ++i)
      if (!SameContents(a->Items(i), b->Items(i))) return false;
    return true;
  }
  return A->ClassType() == B->ClassType() && SamePublishedValues(A, B);
}

// One published property's value, as its own kind holds it: restoring it converts nothing. A
// reference is kept by its slot, a sub-object of no component by a copy of its contents.
class TPGValue {
 public:
  // False when the value cannot be kept: a sub-object that cannot be copied, or an event (the
  // type information tells an event's identity, not the event itself).
  bool Capture(TPGHistory& AHistory, TObject* AInstance, PPropInfo AProp) {
    const TTypeKind kind = AProp->PropType()->Kind;
    const TPropAccess& access = *AProp->Access;
    if (IsOrdinalKind(kind)) value_ = access.GetOrd(AInstance);
    else if (kind == tkFloat) value_ = access.GetFloat(AInstance);
    else if (kind == tkString || kind == tkLString) value_ = access.GetStr(AInstance);
    else if (kind == tkWString) value_ = access.GetWideStr(AInstance);
    else if (kind == tkVariant) value_ = access.GetVariant(AInstance);
    else if (kind == tkClass) return CaptureObject(AHistory, access.GetObject(AInstance));
    else return false;
    return true;
  }

  void Restore(TObject* AInstance, PPropInfo AProp) const {
    const TPropAccess& access = *AProp->Access;
    if (const auto* copy = std::get_if<TCopy>(&value_)) {
      // The object keeps its own sub-object and takes the kept contents.
      if (auto* target = As<TPersistent>(access.GetObject(AInstance))) target->Assign(copy->get());
      return;
    }
    if (!AProp->Writable) return;
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, int64_t>) access.SetOrd(AInstance, v);
          else if constexpr (std::is_same_v<V, long double>) access.SetFloat(AInstance, v);
          else if constexpr (std::is_same_v<V, std::string>) access.SetStr(AInstance, v);
          else if constexpr (std::is_same_v<V, std::u16string>) access.SetWideStr(AInstance, v);
          else if constexpr (std::is_same_v<V, Variant>) access.SetVariant(AInstance, v);
          else if constexpr (std::is_same_v<V, TPGSlotRef>) access.SetObject(AInstance, v != nullptr ? v->Object : nullptr);
        },
        value_);
  }

  bool operator==(const TPGValue& AOther) const {
    const auto* copy = std::get_if<TCopy>(&value_);
    const auto* other = std::get_if<TCopy>(&AOther.value_);
    if (copy != nullptr && other != nullptr) return SameContents(copy->get(), other->get());
    return value_ == AOther.value_;
  }

  bool Refers(const TPGObjectSlot* ASlot) const {
    const auto* ref = std::get_if<TPGSlotRef>(&value_);
    return ref != nullptr && ref->get() == ASlot;
  }

 private:
  using TCopy = std::shared_ptr<TPersistent>;

  bool CaptureObject(TPGHistory& AHistory, TObject* AObject) {
    if (AObject == nullptr || Is<TComponent>(AObject)) {
      value_ = TPGHistoryAccess::SlotOf(AHistory, AObject);
      return true;
    }
    auto* persistent = As<TPersistent>(AObject);
    TCopy copy = persistent != nullptr ? CopyOf(persistent) : nullptr;
    if (copy == nullptr) return false;
    value_ = std::move(copy);
    return true;
  }

  std::variant<std::monostate, int64_t, long double, std::string, std::u16string, Variant, TPGSlotRef, TCopy> value_;
};

std::vector<PPropInfo> PublishedProperties(const TObject* AObject) {
  const TPropTable* table = AObject->ClassType()->ClassInfo()->Props;
  return table != nullptr ? table->All() : std::vector<PPropInfo>{};
}

}  // namespace

// ---- 2. changes --------------------------------------------------------------------------------

// One object's part of a step: captured before the action, finished after it.
class TPGChange {
 public:
  virtual ~TPGChange() = default;
  // Takes the state after the action; false when nothing changed (or the object went).
  virtual bool Finish(TPGHistory& AHistory) = 0;
  virtual void Undo(TPGHistory& AHistory) = 0;
  virtual void Redo(TPGHistory& AHistory) = 0;
  virtual bool Uses(const TPGObjectSlot* ASlot) const = 0;
};

namespace {

// One property of one object, or of a sub-object that it holds, at a path of names.
class TPGPropertyChange final : public TPGChange {
 public:
  TPGPropertyChange(TPGSlotRef AObject, std::vector<std::string> APath)
      : object_(std::move(AObject)), path_(std::move(APath)) {}

  // False when the object has no such property or its value cannot be kept.
  bool Start(TPGHistory& AHistory) {
    TObject* target = Target();
    prop_ = target != nullptr && !path_.empty() ? GetPropInfo(target, path_.back()) : nullptr;
    return prop_ != nullptr && before_.Capture(AHistory, target, prop_);
  }

  bool Finish(TPGHistory& AHistory) override {
    TObject* target = Target();
    if (target == nullptr || GetPropInfo(target, prop_->Name) != prop_) return false;
    return after_.Capture(AHistory, target, prop_) && !(after_ == before_);
  }
  void Undo(TPGHistory&) override { Put(before_); }
  void Redo(TPGHistory&) override { Put(after_); }
  bool Uses(const TPGObjectSlot* ASlot) const override {
    return object_.get() == ASlot || before_.Refers(ASlot) || after_.Refers(ASlot);
  }

 private:
  // The object that holds the path's last property, found again by its names.
  TObject* Target() const {
    TObject* object = object_->Object;
    for (size_t i = 0; object != nullptr && i + 1 < path_.size(); ++i) {
      PPropInfo holder = GetPropInfo(object, path_[i]);
      object = holder != nullptr && holder->PropType()->Kind == tkClass ? holder->Access->GetObject(object) : nullptr;
    }
    return object;
  }
  void Put(const TPGValue& AValue) const {
    if (TObject* target = Target()) AValue.Restore(target, prop_);
  }

  TPGSlotRef object_;
  std::vector<std::string> path_;
  PPropInfo prop_ = nullptr;
  TPGValue before_;
  TPGValue after_;
};

TControl* ControlOf(const TPGSlotRef& ASlot) { return As<TControl>(ASlot->Object); }

// A control's bounds.
class TPGBoundsChange final : public TPGChange {
 public:
  explicit TPGBoundsChange(TPGSlotRef AControl)
      : control_(std::move(AControl)), before_(ControlOf(control_)->GetBoundsRect()) {}

  bool Finish(TPGHistory&) override {
    const TControl* control = ControlOf(control_);
    if (control == nullptr) return false;
    after_ = control->GetBoundsRect();
    return after_ != before_;
  }
  void Undo(TPGHistory&) override { Put(before_); }
  void Redo(TPGHistory&) override { Put(after_); }
  bool Uses(const TPGObjectSlot* ASlot) const override { return control_.get() == ASlot; }

 private:
  void Put(const TRect& ABounds) const {
    if (TControl* control = ControlOf(control_)) control->SetBoundsRect(ABounds);
  }

  TPGSlotRef control_;
  TRect before_;
  TRect after_;
};

// The order of a control's siblings (its z-order). The siblings are only compared, never reached
// through the kept pointers, so one freed meanwhile does no harm.
class TPGOrderChange final : public TPGChange {
 public:
  TPGOrderChange(TPGHistory& AHistory, TPGSlotRef AControl)
      : control_(std::move(AControl)),
        parent_(TPGHistoryAccess::SlotOf(AHistory, ControlOf(control_)->GetParent())),
        before_(OrderNow()) {}

  bool Finish(TPGHistory&) override {
    if (ParentNow() == nullptr) return false;
    after_ = OrderNow();
    return after_ != before_;
  }
  void Undo(TPGHistory&) override { Put(before_); }
  void Redo(TPGHistory&) override { Put(after_); }
  bool Uses(const TPGObjectSlot* ASlot) const override { return control_.get() == ASlot || parent_.get() == ASlot; }

 private:
  TWinControl* ParentNow() const {
    TControl* control = ControlOf(control_);
    return parent_ != nullptr && control != nullptr && control->GetParent() == parent_->Object
               ? control->GetParent()
               : nullptr;
  }
  std::vector<const TControl*> OrderNow() const {
    std::vector<const TControl*> order;
    if (TWinControl* parent = ParentNow())
      for (int i = 0; i < parent->ControlCount(); ++i) order.push_back(parent->Controls(i));
    return order;
  }
  // Children that the order does not know keep their places above the known ones.
  void Put(const std::vector<const TControl*>& AOrder) const {
    TWinControl* parent = ParentNow();
    if (parent == nullptr) return;
    std::vector<std::pair<size_t, TControl*>> ranked;
    for (int i = 0; i < parent->ControlCount(); ++i) {
      TControl* child = parent->Controls(i);
      const auto known = std::find(AOrder.begin(), AOrder.end(), child);
      ranked.emplace_back(known != AOrder.end() ? size_t(known - AOrder.begin()) : AOrder.size() + i, child);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [rank, child] : ranked) child->BringToFront();
  }

  TPGSlotRef control_;
  TPGSlotRef parent_;
  std::vector<const TControl*> before_;
  std::vector<const TControl*> after_;
};

// Components deleted together: each with its class, owner, parent, name and published
// properties, and the references that the other components of their owners held to them.
class TPGDeletion final : public TPGChange {
 public:
  // The owners' references are read once for all of ARoots.
  void Add(TPGHistory& AHistory, const std::vector<TComponent*>& ARoots) {
    const size_t first = images_.size();
    for (TComponent* root : ARoots) Collect(AHistory, root, root->GetOwner());
    for (size_t i = first; i < images_.size(); ++i) CaptureProperties(AHistory, images_[i]);
    references_.clear();
    scanned_.clear();
    for (TComponent* root : ARoots)
      if (root->GetOwner() != nullptr) CaptureReferences(AHistory, root->GetOwner());
  }

  // Keeps what was really freed: a spared component stays out of the step.
  bool Finish(TPGHistory&) override {
    std::erase_if(images_, [](const TImage& image) { return image.Self->Object != nullptr; });
    // A deleted holder gets its references back with its own properties.
    std::erase_if(references_, [this](const TReference& reference) {
      return !Deleted(reference.Target.get()) || Deleted(reference.Holder.get());
    });
    return !images_.empty();
  }

  void Undo(TPGHistory& AHistory) override {
    Create(AHistory);
    for (const TImage& image : images_) {
      if (auto* control = As<TControl>(image.Self->Object); control != nullptr && image.Parent != nullptr)
        control->SetParent(As<TWinControl>(image.Parent->Object));
    }
    for (const TImage& image : images_)
      for (const auto& [prop, value] : image.Properties) Restore(image, prop, value);
    for (const TReference& reference : references_)
      if (reference.Holder->Object != nullptr)
        reference.Prop->Access->SetObject(reference.Holder->Object, reference.Target->Object);
  }

  void Redo(TPGHistory&) override {
    // Children before their containers: each goes by itself, none twice.
    for (auto it = images_.rbegin(); it != images_.rend(); ++it) delete it->Self->Object;
  }

  bool IsEmpty() const { return images_.empty(); }

  bool Uses(const TPGObjectSlot* ASlot) const override {
    for (const TImage& image : images_) {
      if (image.Self.get() == ASlot || image.Owner.get() == ASlot || image.Parent.get() == ASlot) return true;
      for (const auto& property : image.Properties)
        if (property.second.Refers(ASlot)) return true;
    }
    for (const TReference& reference : references_)
      if (reference.Holder.get() == ASlot) return true;
    return false;
  }

 private:
  struct TImage {
    TPGSlotRef Self;
    TPGSlotRef Owner;
    TPGSlotRef Parent;
    TClass Class = nullptr;
    std::string Name;
    std::vector<std::pair<PPropInfo, TPGValue>> Properties;
  };
  struct TReference {
    TPGSlotRef Holder;
    PPropInfo Prop = nullptr;
    TPGSlotRef Target;
  };

  // AComponent, what it owns and its children of the design (owned by ADesign or by what is
  // collected), owners and containers first. Grab handles and other helpers of a designer are
  // owned elsewhere and stay out.
  void Collect(TPGHistory& AHistory, TComponent* AComponent, const TComponent* ADesign) {
    if (collected_.contains(AComponent)) return;
    if (AComponent->ClassType()->CreateComponent() == nullptr)
      throw EInvalidOperation("A " + AComponent->ClassName() + " cannot be made again after a deletion");
    collected_.insert(AComponent);
    TImage image;
    image.Self = TPGHistoryAccess::SlotOf(AHistory, AComponent);
    image.Owner = TPGHistoryAccess::SlotOf(AHistory, AComponent->GetOwner());
    image.Class = AComponent->ClassType();
    image.Name = AComponent->GetName();
    auto* control = As<TControl>(AComponent);
    if (control != nullptr) image.Parent = TPGHistoryAccess::SlotOf(AHistory, control->GetParent());
    images_.push_back(std::move(image));
    for (int i = 0; i < AComponent->ComponentCount(); ++i) Collect(AHistory, AComponent->Components(i), ADesign);
    if (auto* container = As<TWinControl>(control)) {
      for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* child = container->Controls(i);
        if (child->GetOwner() == ADesign || collected_.contains(child->GetOwner())) Collect(AHistory, child, ADesign);
      }
    }
  }

  void CaptureProperties(TPGHistory& AHistory, TImage& AImage) {
    TComponent* component = AImage.Self->Object;
    for (PPropInfo prop : PublishedProperties(component)) {
      // The name is given first, when the component is made again.
      if (prop->Name == "Name") continue;
      TPGValue value;
      if (value.Capture(AHistory, component, prop)) AImage.Properties.emplace_back(prop, std::move(value));
    }
  }

  // The references that AOwner and the components it owns (at any depth) hold to collected ones,
  // collected holders too: one of them may be spared while what it refers to goes.
  void CaptureReferences(TPGHistory& AHistory, TComponent* AOwner) {
    std::vector<TComponent*> work{AOwner};
    while (!work.empty()) {
      TComponent* holder = work.back();
      work.pop_back();
      if (scanned_.insert(holder).second) {
        for (PPropInfo prop : PublishedProperties(holder)) {
          if (prop->PropType()->Kind != tkClass || !prop->Writable) continue;
          auto* target = As<TComponent>(prop->Access->GetObject(holder));
          if (target != nullptr && collected_.contains(target))
            references_.push_back({TPGHistoryAccess::SlotOf(AHistory, holder), prop,
                                   TPGHistoryAccess::SlotOf(AHistory, target)});
        }
      }
      for (int i = 0; i < holder->ComponentCount(); ++i) work.push_back(holder->Components(i));
    }
  }

  static void Restore(const TImage& AImage, PPropInfo AProp, const TPGValue& AValue) {
    try {
      AValue.Restore(AImage.Self->Object, AProp);
    } catch (const Exception& e) {
      throw EInvalidOperation(AImage.Name + "." + AProp->Name + " cannot take its value back: " + e.Message());
    }
  }

  bool Deleted(const TPGObjectSlot* ASlot) const {
    return std::any_of(images_.begin(), images_.end(), [ASlot](const TImage& i) { return i.Self.get() == ASlot; });
  }

  // Makes every component again, each after its owner.
  void Create(TPGHistory& AHistory) {
    std::vector<const TImage*> pending;
    for (const TImage& image : images_) pending.push_back(&image);
    while (!pending.empty()) {
      const size_t before = pending.size();
      std::erase_if(pending, [&](const TImage* image) {
        if (image->Owner != nullptr && image->Owner->Object == nullptr) return false;
        TComponent* owner = image->Owner != nullptr ? image->Owner->Object : nullptr;
        TComponent* component = image->Class->CreateComponent()(owner);
        TPGHistoryAccess::Revive(AHistory, image->Self, component);
        component->SetName(image->Name);
        // Made again on a design surface, it is designed as its owner is.
        if (owner != nullptr && owner->IsDesigning()) component->SetDesigning(true);
        return true;
      });
      if (pending.size() == before) throw EInvalidOperation("The owner of " + pending.front()->Name + " is gone");
    }
  }

  std::vector<TImage> images_;
  std::vector<TReference> references_;
  std::unordered_set<const TComponent*> collected_;
  std::unordered_set<const TComponent*> scanned_;
};

// Components that the action made (a paste): undone, they go again; redone, they come back as
// they were made. The inverse of a deletion.
class TPGCreation final : public TPGChange {
 public:
  TPGCreation(TPGHistory& AHistory, const std::vector<TComponent*>& AComponents) {
    made_.Add(AHistory, AComponents);
  }
  bool Finish(TPGHistory&) override { return !made_.IsEmpty(); }
  void Undo(TPGHistory& AHistory) override { made_.Redo(AHistory); }
  void Redo(TPGHistory& AHistory) override { made_.Undo(AHistory); }
  bool Uses(const TPGObjectSlot* ASlot) const override { return made_.Uses(ASlot); }

 private:
  TPGDeletion made_;
};

}  // namespace

// ---- 3. TPGHistory -----------------------------------------------------------------------------

struct TPGHistory::TStep {
  std::string Caption;
  std::vector<std::unique_ptr<TPGChange>> Changes;
  // A change reached an object that the history cannot follow.
  bool Untrackable = false;

  bool Uses(const TPGObjectSlot* ASlot) const {
    return std::any_of(Changes.begin(), Changes.end(), [ASlot](const auto& c) { return c->Uses(ASlot); });
  }
};

TPGHistory::TPGHistory(TPGDataList* AList)
    : list_(AList), watcher_(MakeWatcher()) {}

TPGHistory::~TPGHistory() {
  undo_.clear();
  redo_.clear();
  open_.reset();
  watcher_.reset();
}

void TPGHistory::SetActive(bool Value) {
  if (Value == active_) return;
  active_ = Value;
  if (!active_) Clear();
}

void TPGHistory::SetDepth(int Value) {
  if (Value < 1) throw EInvalidOperation("A history keeps at least 1 step, not " + std::to_string(Value));
  depth_ = Value;
  if (int(undo_.size()) <= depth_) return;
  undo_.erase(undo_.begin(), undo_.end() - depth_);
  ForgetUnusedSlots();
  Changed();
}

std::string TPGHistory::UndoCaption() const { return undo_.empty() ? std::string() : undo_.back()->Caption; }
std::string TPGHistory::RedoCaption() const { return redo_.empty() ? std::string() : redo_.back()->Caption; }

void TPGHistory::Undo() { Apply(true); }
void TPGHistory::Redo() { Apply(false); }

void TPGHistory::Clear() {
  undo_.clear();
  redo_.clear();
  ForgetUnusedSlots();
  Changed();
}

TPGSlotRef TPGHistory::SlotOf(TObject* AObject) {
  auto* component = As<TComponent>(AObject);
  if (component == nullptr) return nullptr;
  TPGSlotRef& slot = slots_[component];
  if (slot == nullptr) {
    slot = std::make_shared<TPGObjectSlot>(TPGObjectSlot{component});
    component->FreeNotification(watcher_.get());
  }
  return slot;
}

void TPGHistory::Revive(const TPGSlotRef& ASlot, TComponent* AComponent) {
  ASlot->Object = AComponent;
  slots_[AComponent] = ASlot;
  AComponent->FreeNotification(watcher_.get());
}

void TPGHistory::Push(std::unique_ptr<TStep> AStep) {
  redo_.clear();
  undo_.push_back(std::move(AStep));
  if (int(undo_.size()) > depth_) undo_.erase(undo_.begin());
  ForgetUnusedSlots();
  Changed();
}

void TPGHistory::Apply(bool AUndo) {
  std::vector<std::unique_ptr<TStep>>& from = AUndo ? undo_ : redo_;
  if (from.empty() || recordDepth_ > 0) return;
  std::unique_ptr<TStep> step = std::move(from.back());
  from.pop_back();
  ++deleting_;
  applying_ = true;
  try {
    if (AUndo) {
      for (auto it = step->Changes.rbegin(); it != step->Changes.rend(); ++it) (*it)->Undo(*this);
    } else {
      for (const auto& change : step->Changes) change->Redo(*this);
    }
  } catch (...) {
    --deleting_;
    applying_ = false;
    step.reset();
    Clear();
    if (list_ != nullptr) list_->ObjectsChanged();
    throw;
  }
  --deleting_;
  applying_ = false;
  (AUndo ? redo_ : undo_).push_back(std::move(step));
  if (list_ != nullptr) list_->ObjectsChanged();
  Changed();
}

void TPGHistory::ComponentFreed(TComponent* AComponent) {
  const auto it = slots_.find(AComponent);
  if (it == slots_.end()) return;
  const TPGSlotRef slot = it->second;
  slots_.erase(it);
  slot->Object = nullptr;
  // A deletion that a step records or replays makes the component again on undo.
  if (deleting_ > 0) return;
  const auto uses = [&slot](const std::unique_ptr<TStep>& step) { return step->Uses(slot.get()); };
  const size_t steps = undo_.size() + redo_.size();
  std::erase_if(undo_, uses);
  std::erase_if(redo_, uses);
  if (undo_.size() + redo_.size() == steps) return;
  ForgetUnusedSlots();
  Changed();
}

void TPGHistory::ForgetUnusedSlots() {
  const size_t before = slots_.size();
  std::erase_if(slots_, [](const auto& entry) { return entry.second.use_count() == 1; });
  if (slots_.size() == before) return;
  // A new watcher: taking many components off the old one's list one by one would scan it each time.
  watcher_ = MakeWatcher();
  for (const auto& [component, slot] : slots_) slot->Object->FreeNotification(watcher_.get());
}

std::unique_ptr<TPGFreeWatcher> TPGHistory::MakeWatcher() {
  return std::make_unique<TPGFreeWatcher>([this](TComponent* AComponent) { ComponentFreed(AComponent); });
}

void TPGHistory::Changed() {
  if (OnChange) OnChange(nullptr);
}

// ---- 4. TPGHistoryRecord -----------------------------------------------------------------------

TPGHistoryRecord::TPGHistoryRecord(TPGHistory* AHistory, const std::string& ACaption)
    : history_(AHistory != nullptr && AHistory->active_ && !AHistory->applying_ ? AHistory : nullptr) {
  if (history_ == nullptr) return;
  if (history_->recordDepth_++ == 0) {
    history_->open_ = std::make_unique<TPGHistory::TStep>();
    history_->open_->Caption = ACaption;
  }
}

TPGHistoryRecord::~TPGHistoryRecord() {
  if (history_ == nullptr) return;
  for (auto& change : watched_) {
    try {
      if (change->Finish(*history_)) history_->open_->Changes.push_back(std::move(change));
    } catch (...) {
      untrackable_ = true;
    }
  }
  watched_.clear();
  if (untrackable_) history_->open_->Untrackable = true;
  if (deletion_ != nullptr) --history_->deleting_;
  if (--history_->recordDepth_ > 0) return;
  std::unique_ptr<TPGHistory::TStep> step = std::move(history_->open_);
  if (!step->Untrackable && !step->Changes.empty()) history_->Push(std::move(step));
  else history_->ForgetUnusedSlots();
}

void TPGHistoryRecord::Watch(std::unique_ptr<TPGChange> AChange) { watched_.push_back(std::move(AChange)); }

void TPGHistoryRecord::WatchProperty(TObject* AObject, const std::vector<std::string>& APath) {
  if (history_ == nullptr) return;
  TPGSlotRef slot = history_->SlotOf(AObject);
  if (slot == nullptr) {
    untrackable_ = true;
    return;
  }
  auto change = std::make_unique<TPGPropertyChange>(std::move(slot), APath);
  // An object without the property is not written either.
  if (change->Start(*history_)) Watch(std::move(change));
}

void TPGHistoryRecord::WatchBounds(TControl* AControl) {
  if (history_ == nullptr || AControl == nullptr) return;
  Watch(std::make_unique<TPGBoundsChange>(history_->SlotOf(AControl)));
}

void TPGHistoryRecord::WatchOrder(TControl* AControl) {
  if (history_ == nullptr || AControl == nullptr || AControl->GetParent() == nullptr) return;
  Watch(std::make_unique<TPGOrderChange>(*history_, history_->SlotOf(AControl)));
}

void TPGHistoryRecord::WatchCreation(const std::vector<TComponent*>& AComponents) {
  if (history_ == nullptr || AComponents.empty()) return;
  try {
    Watch(std::make_unique<TPGCreation>(*history_, AComponents));
  } catch (const Exception&) {
    untrackable_ = true;
  }
}

void TPGHistoryRecord::WatchDeletion(const std::vector<TComponent*>& AComponents) {
  if (history_ == nullptr || AComponents.empty()) return;
  // One deletion per record: its components are made again together, owners first.
  if (deletion_ == nullptr) {
    ++history_->deleting_;
    auto deletion = std::make_unique<TPGDeletion>();
    deletion_ = deletion.get();
    Watch(std::move(deletion));
  }
  try {
    static_cast<TPGDeletion*>(deletion_)->Add(*history_, AComponents);
  } catch (const Exception&) {
    untrackable_ = true;
  }
}

}  // namespace zedra
