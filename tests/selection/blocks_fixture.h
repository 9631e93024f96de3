// A shown form with a white design surface, controls on it and a selection over them, for the
// tests of the grab handles and the commands that act on every selected control.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/ui/extctrls.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"
#include "selection/untBlocks.h"
#include "selection/untPGData.h"
#include "tests/support/gui.h"

namespace zedra::test {

class BlocksTest : public ::testing::Test {
 public:
  void SetUp() override {
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(40, 40, 420, 340);
    form->SetClientWidth(400);
    form->SetClientHeight(300);
    surface = new TPanel(form.get());
    surface->SetParent(form.get());
    surface->SetBevelOuter(bvNone);
    surface->SetCaption("");
    surface->SetColor(clWhite);
    surface->SetBounds(0, 0, 400, 300);
    keyboard = new TEdit(form.get());
    keyboard->SetParent(surface);
    keyboard->SetBounds(300, 270, 90, 22);
    form->Show();
    keyboard->SetFocus();
    list.OnGridUpdate = TNotifyEvent::Of(this, [this](TObject*) { ++gridUpdates; });
    ProcessEvents();
  }
  void TearDown() override {
    list.ClearAll();
    form.reset();
  }

  // A red panel on the surface (or on AParent).
  TPanel* AddPanel(int left, int top, int width, int height, TWinControl* parent = nullptr) {
    auto* panel = new TPanel(form.get());
    panel->SetParent(parent != nullptr ? parent : surface);
    panel->SetBevelOuter(bvNone);
    panel->SetCaption("");
    panel->SetColor(clRed);
    panel->SetBounds(left, top, width, height);
    return panel;
  }

  // Selects the controls in this order and leaves multi-select mode as MultiSelect says.
  void Select(std::initializer_list<TObject*> objects, bool multiSelect = false) {
    list.SetMultiSelect(true);
    for (TObject* object : objects) list.AddObject(object);
    list.SetMultiSelect(multiSelect);
    ProcessEvents();
  }

  TBlocks* BlocksOf(const TObject* object) const {
    const int index = list.IsObjectInList(object);
    return index < 0 ? nullptr : list.Items(index)->GetBlocks();
  }

  // Handle AIndex (its Tag) of a selected object.
  TShape* Handle(const TObject* object, int index) const {
    TBlocks* blocks = BlocksOf(object);
    for (int i = 0; blocks != nullptr && i < blocks->ComponentCount(); ++i)
      if (auto* shape = As<TShape>(blocks->Components(i)); shape != nullptr && shape->GetTag() == index) return shape;
    return nullptr;
  }

  // A point of handle AIndex of that size (in its own coordinates) that no windowed control
  // covers: its inner quarter lies on the control, and windowed controls lie above graphic ones.
  static TPoint OnHandle(int index, int size = TBlocks::DefaultHandleSize) {
    const int far = size - 1, middle = size / 2;
    const int x = index == 0 || index == 6 || index == 7 ? 0 : index >= 2 && index <= 4 ? far : middle;
    const int y = index <= 2 ? 0 : index >= 4 && index <= 6 ? far : middle;
    return {x, y};
  }

  std::vector<TShape*> Handles(const TObject* object) const {
    std::vector<TShape*> shapes;
    for (int i = 0; i < 8; ++i) shapes.push_back(Handle(object, i));
    return shapes;
  }

  bool HandlesShown(const TObject* object) const {
    for (TShape* shape : Handles(object))
      if (shape == nullptr || !shape->IsShowing()) return false;
    return true;
  }

  bool HandlesHidden(const TObject* object) const {
    for (TShape* shape : Handles(object))
      if (shape != nullptr && shape->IsShowing()) return false;
    return true;
  }

  // The windowed children of the window in z-order, the keyboard's edit left out.
  std::vector<TControl*> WindowedOn(const TWinControl* parent) const {
    std::vector<TControl*> windowed;
    for (int i = 0; i < parent->ControlCount(); ++i)
      if (Is<TWinControl>(parent->Controls(i)) && parent->Controls(i) != keyboard) windowed.push_back(parent->Controls(i));
    return windowed;
  }

  // The handles that lie on the window, whoever owns them.
  static int HandlesOn(const TWinControl* parent) {
    int count = 0;
    for (int i = 0; i < parent->ControlCount(); ++i)
      if (Is<TBlocks>(parent->Controls(i)->GetOwner())) ++count;
    return count;
  }

  std::unique_ptr<TForm> form;
  TPanel* surface = nullptr;
  // Has the keyboard focus, as some control of a form always does.
  TEdit* keyboard = nullptr;
  TPGDataList list;
  int gridUpdates = 0;
};

}  // namespace zedra::test
