/*
 * Each row stores its component as the item's object, so look-ups go by pointer and a renamed
 * component is still found. Add subscribes to the component's destruction, Notification then drops
 * its row, and SetRoot ends the old subscriptions before it refills the list.
 */
#include "demo/componentsview.h"

namespace zedra {

ZEDRA_REGISTER_CLASS(TComponentsView, "componentsview")

TComponentsView::TComponentsView(TComponent* AOwner) : TListBox(AOwner) {}

void TComponentsView::SetRoot(TComponent* ARoot) {
  // Runs before Clear, because the rows are the only record of which components were subscribed
  // to.
  for (int i = 0; i < GetCount(); ++i) RemoveFreeNotification(ComponentAt(i));
  Clear();
  if (ARoot == nullptr) return;
  Add(ARoot);
  for (int i = 0; i < ARoot->ComponentCount(); ++i) Add(ARoot->Components(i));
}

void TComponentsView::UpdateNames() {
  const int selected = GetItemIndex();
  for (int i = 0; i < GetCount(); ++i) {
    const std::string text = RowText(ComponentAt(i));
    if (GetItems()->Get(i) != text) GetItems()->Put(i, text);
  }
  // The saved index still fits, since texts are replaced in place and no row moves.
  SetItemIndex(selected);
}

TComponent* TComponentsView::GetSelectedComponent() const {
  const int index = GetItemIndex();
  return index < 0 ? nullptr : ComponentAt(index);
}

void TComponentsView::SelectComponent(const TComponent* AComponent) {
  SetItemIndex(AComponent == nullptr ? -1 : GetItems()->IndexOfObject(AComponent));
}

void TComponentsView::Notification(TComponent* AComponent, TOperation Operation) {
  TListBox::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  const int index = GetItems()->IndexOfObject(AComponent);
  // The component is going away, so it is only compared by address; an unlisted one gives a
  // negative index.
  if (index >= 0) GetItems()->Delete(index);
}

TComponent* TComponentsView::ComponentAt(int AIndex) const {
  return static_cast<TComponent*>(GetItems()->GetObject(AIndex));
}

void TComponentsView::Add(TComponent* AComponent) {
  GetItems()->AddObject(RowText(AComponent), AComponent);
  FreeNotification(AComponent);
}

std::string TComponentsView::RowText(const TComponent* AComponent) {
  // An unnamed TLabel reads "(unnamed): TLabel".
  const std::string& name = AComponent->GetName();
  return (name.empty() ? std::string("(unnamed)") : name) + ": " + AComponent->ClassName();
}

}  // namespace zedra
