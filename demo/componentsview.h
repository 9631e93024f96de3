// A list box of a container and every component it owns, non-visual ones included, shown as
// "Name: TClass". It follows their destruction by itself, so it never holds a freed component.
// OnPick reports rows that the user picks, with the mouse or the arrow keys, and never rows that
// change because the program changed the list.
#pragma once

#include "platform/rtl/classes.h"
#include "platform/ui/stdctrls.h"

namespace zedra {

// (Sender, AComponent): the component of the row that the user picked.
using TComponentPickEvent = TEvent<TObject*, TComponent*>;

class TComponentsView : public TListBox {
  ZEDRA_CLASS(TComponentsView, TListBox)

  explicit TComponentsView(TComponent* AOwner);

  // Lists ARoot first, then its owned components in ownership order.
  void SetRoot(TComponent* ARoot);
  // Rewrites the rows' texts, for components that were renamed.
  void UpdateNames();
  // The component of the selected row, or nullptr.
  TComponent* GetSelectedComponent() const;
  // Selects AComponent's row, or no row when it is not listed.
  void SelectComponent(const TComponent* AComponent);

  TComponentPickEvent OnPick;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyUp(Word& Key, TShiftState Shift) override;

 private:
  void Add(TComponent* AComponent);
  TComponent* ComponentAt(int AIndex) const;
  void Pick(int AIndex);
  static std::string RowText(const TComponent* AComponent);
};

}  // namespace zedra
