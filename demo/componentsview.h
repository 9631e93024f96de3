// A list box of a container and every component it owns, non-visual ones included, shown as
// "Name: TClass". It follows their destruction by itself, so it never holds a freed component.
#pragma once

#include "platform/rtl/classes.h"
#include "platform/ui/stdctrls.h"

namespace zedra {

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

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void Add(TComponent* AComponent);
  TComponent* ComponentAt(int AIndex) const;
  static std::string RowText(const TComponent* AComponent);
};

}  // namespace zedra
