// Popup menus and their items.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/classes.h"
#include "platform/ui/controls.h"

namespace zedra {


// One entry of a menu; the caption "-" makes a separator line. An item frees its sub-items.
class TMenuItem : public TComponent {
  ZEDRA_CLASS(TMenuItem, TComponent)

  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  const std::string& GetCaption() const { return caption_; }
  void SetCaption(const std::string& Value) { caption_ = Value; }
  bool GetEnabled() const { return enabled_; }
  void SetEnabled(bool Value) { enabled_ = Value; }
  bool GetVisible() const { return visible_; }
  void SetVisible(bool Value) { visible_ = Value; }
  bool GetChecked() const { return checked_; }
  void SetChecked(bool Value) { checked_ = Value; }
  bool IsLine() const { return caption_ == "-"; }

  int Count() const { return int(items_.size()); }
  // Raises EListError outside 0..Count-1.
  TMenuItem* Items(int Index) const;
  TMenuItem* GetParent() const { return parent_; }
  // Appends Item, taking it from the item that held it; raises EInvalidOperation for an item
  // that would contain itself.
  void Add(TMenuItem* Item);
  void Insert(int Index, TMenuItem* Item);
  // Takes the item out without freeing it.
  void Remove(TMenuItem* Item);
  void Delete(int Index);
  int IndexOf(const TMenuItem* Item) const;

  // As a choice by the user: fires OnClick.
  virtual void Click();

  TNotifyEvent OnClick;

 private:
  std::string caption_;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
  TMenuItem* parent_ = nullptr;
  std::vector<TMenuItem*> items_;
};

// A menu that opens at a point; with AutoPopup it opens on a right-click of a control that has it
// as PopupMenu.
class TPopupMenu : public TComponent {
  ZEDRA_CLASS(TPopupMenu, TComponent)

  explicit TPopupMenu(TComponent* AOwner);
  ~TPopupMenu() override;

  // The root item, owned by the menu; its sub-items are the menu's entries.
  TMenuItem* GetItems() const { return items_.get(); }
  bool GetAutoPopup() const { return autoPopup_; }
  void SetAutoPopup(bool Value) { autoPopup_ = Value; }
  // The control that the menu last opened for; nullptr once it is freed.
  TComponent* GetPopupComponent() const { return popupComponent_; }
  void SetPopupComponent(TComponent* Value);

  // Opens the menu at the screen point and waits until it closes; the chosen item's Click runs
  // after the menu has closed.
  virtual void Popup(int X, int Y);
  // True while the menu is open.
  bool IsOpen() const;

  TNotifyEvent OnPopup;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  std::unique_ptr<TMenuItem> items_;
  bool autoPopup_ = true;
  TComponent* popupComponent_ = nullptr;
};

}  // namespace zedra
