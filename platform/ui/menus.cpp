/*
 * Keeps menu items in a tree and runs a popup menu on top of it. Each item holds plain pointers to
 * its sub-items and one back to its parent; Insert and Remove change both sides together, and the
 * destructor relies on that. A popup menu owns a hidden root item whose sub-items are its entries.
 * Popup fires OnPopup, hands the menu to the seam functions for display and tracking, and then
 * clicks the item they return.
 */
#include "platform/ui/menus.h"

#include <algorithm>

#include "platform/ui/seam_p.h"

namespace zedra {

ZEDRA_PUBLISH(TMenuItem, "Menus") {
  p.Prop<TCaption>("Caption", &TMenuItem::GetCaption, &TMenuItem::SetCaption)
      .Prop("Checked", &TMenuItem::GetChecked, &TMenuItem::SetChecked, false)
      .Prop("Enabled", &TMenuItem::GetEnabled, &TMenuItem::SetEnabled, true)
      .Prop("Visible", &TMenuItem::GetVisible, &TMenuItem::SetVisible, true)
      .Prop("OnClick", &TMenuItem::OnClick, &TMenuItem::OnClick);
}
ZEDRA_PUBLISH(TPopupMenu, "Menus") {
  p.Prop("AutoPopup", &TPopupMenu::GetAutoPopup, &TPopupMenu::SetAutoPopup, true)
      .Prop("OnPopup", &TPopupMenu::OnPopup, &TPopupMenu::OnPopup);
}

// ---- TMenuItem ---------------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

// Each deleted sub-item removes itself from items_ through its parent_, which is what ends the
// loop. In the same way an item freed before its parent leaves no pointer behind.
TMenuItem::~TMenuItem() {
  while (!items_.empty()) delete items_.back();
  if (parent_ != nullptr) parent_->Remove(this);
}

TMenuItem* TMenuItem::Items(int Index) const {
  if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  return items_[size_t(Index)];
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

void TMenuItem::Insert(int Index, TMenuItem* Item) {
  if (Item == nullptr) throw EInvalidOperation("Cannot insert an absent menu item");
  // Checks this item and its ancestors. Inserting one of them would close a circle, and this walk
  // up the parents would then not end.
  for (const TMenuItem* p = this; p != nullptr; p = p->parent_)
    if (p == Item) throw EInvalidOperation("A menu item cannot contain itself");
  if (Index < 0 || Index > Count()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  if (Item->parent_ != nullptr) Item->parent_->Remove(Item);
  // Index was checked before the item left its old place. If that was in this same list, the count
  // has dropped by one: moving the first of three items to index 3 finds two left and is capped to
  // 2, the new end.
  items_.insert(items_.begin() + std::min(Index, Count()), Item);
  Item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* Item) {
  auto it = std::find(items_.begin(), items_.end(), Item);
  if (it == items_.end()) return;
  items_.erase(it);
  Item->parent_ = nullptr;
}

// Despite the name the item is not freed, just taken out. Items raises EListError for a bad index.
void TMenuItem::Delete(int Index) { Remove(Items(Index)); }

int TMenuItem::IndexOf(const TMenuItem* Item) const {
  auto it = std::find(items_.begin(), items_.end(), Item);
  return it == items_.end() ? -1 : int(it - items_.begin());
}

void TMenuItem::Click() { OnClick(this); }

// ---- TPopupMenu --------------------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* AOwner)
    : TComponent(AOwner), items_(std::make_unique<TMenuItem>(nullptr)) {}

// The menu is closed while items_ still exists, since members are destroyed after this body.
TPopupMenu::~TPopupMenu() { seam::ClosePopupMenu(this); }

void TPopupMenu::SetPopupComponent(TComponent* Value) {
  if (Value == popupComponent_) return;
  // The free notification moves along with the pointer; through it Notification learns that the
  // component is going and clears popupComponent_.
  if (popupComponent_ != nullptr) popupComponent_->RemoveFreeNotification(this);
  popupComponent_ = Value;
  if (Value != nullptr) Value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == popupComponent_) popupComponent_ = nullptr;
}

bool TPopupMenu::IsOpen() const { return seam::IsPopupOpen(this); }

void TPopupMenu::Popup(int X, int Y) {
  // A call while the menu is open, such as from a handler, does nothing.
  if (IsOpen()) return;
  seam::EnsureApplication();
  // Fired before tracking starts, so a handler can still adjust the items for this opening.
  OnPopup(this);
  if (TMenuItem* chosen = seam::TrackPopupMenu(this, X, Y)) chosen->Click();
}

}  // namespace zedra
