// Popup menus: a QMenu built from a menu's visible items for the time it is shown.
#include <QAction>
#include <QMenu>

#include <map>

#include "platform/ui/menus.h"
#include "platform/ui/seam_widgets_p.h"

namespace zedra::seam {

namespace {

// The one menu shown at a time (showing one waits until it closes).
struct TOpenMenu {
  const TPopupMenu* Menu = nullptr;
  QMenu* Window = nullptr;
};
TOpenMenu openMenu;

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

TMenuItem* TrackPopupMenu(TPopupMenu* Menu, int X, int Y) {
  QMenu menu;
  std::map<QAction*, TMenuItem*> actions;
  Build(&menu, Menu->GetItems(), actions);
  if (actions.empty() && menu.actions().isEmpty()) return nullptr;
  const TOpenMenu outer = openMenu;
  openMenu = {Menu, &menu};
  QAction* chosen = menu.exec(QPoint(X, Y));
  // A menu freed while it was shown took its items along.
  const bool freed = openMenu.Menu != Menu;
  openMenu = outer;
  if (freed) return nullptr;
  auto it = actions.find(chosen);
  return it != actions.end() ? it->second : nullptr;
}

bool IsPopupOpen(const TPopupMenu* Menu) { return openMenu.Menu == Menu; }

void ClosePopupMenu(TPopupMenu* Menu) {
  if (openMenu.Menu != Menu) return;
  openMenu.Window->close();
  openMenu.Menu = nullptr;
}

}  // namespace zedra::seam
