#include "platform/ui/menus.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <map>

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
  for (const TMenuItem* p = this; p != nullptr; p = p->parent_)
    if (p == Item) throw EInvalidOperation("A menu item cannot contain itself");
  if (Index < 0 || Index > Count()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  if (Item->parent_ != nullptr) Item->parent_->Remove(Item);
  items_.insert(items_.begin() + std::min(Index, Count()), Item);
  Item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* Item) {
  auto it = std::find(items_.begin(), items_.end(), Item);
  if (it == items_.end()) return;
  items_.erase(it);
  Item->parent_ = nullptr;
}

void TMenuItem::Delete(int Index) { Remove(Items(Index)); }

int TMenuItem::IndexOf(const TMenuItem* Item) const {
  auto it = std::find(items_.begin(), items_.end(), Item);
  return it == items_.end() ? -1 : int(it - items_.begin());
}

void TMenuItem::Click() { OnClick(this); }

// ---- TPopupMenu --------------------------------------------------------------------------------

class TPopupMenuPrivate {
 public:
  QMenu* Open = nullptr;  // while the menu is shown
};

TPopupMenu::TPopupMenu(TComponent* AOwner)
    : TComponent(AOwner), items_(std::make_unique<TMenuItem>(nullptr)), d_(std::make_unique<TPopupMenuPrivate>()) {}

TPopupMenu::~TPopupMenu() {
  if (d_->Open != nullptr) d_->Open->close();
}

void TPopupMenu::SetPopupComponent(TComponent* Value) {
  if (Value == popupComponent_) return;
  if (popupComponent_ != nullptr) popupComponent_->RemoveFreeNotification(this);
  popupComponent_ = Value;
  if (Value != nullptr) Value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == popupComponent_) popupComponent_ = nullptr;
}

bool TPopupMenu::IsOpen() const { return d_->Open != nullptr; }

namespace {
void Build(QMenu* menu, const TMenuItem* parent, std::map<QAction*, TMenuItem*>& actions) {
  for (int i = 0; i < parent->Count(); ++i) {
    TMenuItem* item = parent->Items(i);
    if (!item->GetVisible()) continue;
    if (item->IsLine()) {
      menu->addSeparator();
      continue;
    }
    if (item->Count() > 0) {
      QMenu* sub = menu->addMenu(ToQString(item->GetCaption()));
      sub->setEnabled(item->GetEnabled());
      Build(sub, item, actions);
      continue;
    }
    QAction* a = menu->addAction(ToQString(item->GetCaption()));
    a->setEnabled(item->GetEnabled());
    a->setCheckable(item->GetChecked());
    a->setChecked(item->GetChecked());
    actions[a] = item;
  }
}
}  // namespace

void TPopupMenu::Popup(int X, int Y) {
  if (d_->Open != nullptr) return;
  EnsureQtApplication();
  OnPopup(this);
  QMenu menu;
  std::map<QAction*, TMenuItem*> actions;
  Build(&menu, items_.get(), actions);
  if (actions.empty() && menu.actions().isEmpty()) return;
  d_->Open = &menu;
  QAction* chosen = menu.exec(QPoint(X, Y));
  d_->Open = nullptr;
  auto it = actions.find(chosen);
  if (it != actions.end()) it->second->Click();
}

}  // namespace zedra
