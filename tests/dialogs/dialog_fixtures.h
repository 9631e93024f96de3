// A component with one property per value dialog, and a person's press on the grid editor's
// button.
#pragma once

#include <memory>
#include <string>

#include "platform/rtl/classes.h"
#include "tests/grid/coll_fixtures.h"
#include "tests/grid/grid_form.h"

namespace zedra::test {

// A string list that refuses to take over lines containing "bad".
class TRefusingStrings : public TStringList {
  ZEDRA_CLASS(TRefusingStrings, TStringList)

  void Assign(TPersistent* Source) override;
};

class TDialogSample : public TComponent {
  ZEDRA_CLASS(TDialogSample, TComponent)

  explicit TDialogSample(TComponent* AOwner = nullptr);
  ~TDialogSample() override;

  TSampleOptions Options{soWide};
  std::unique_ptr<TStringList> Lines;
  std::unique_ptr<TCollection> Items;
  std::unique_ptr<TInsets> Insets;
  std::unique_ptr<TRefusingStrings> Picky;

  TStrings* GetLines() const { return Lines.get(); }
  TCollection* GetItems() const { return Items.get(); }
  TInsets* GetInsets() const { return Insets.get(); }
  TStrings* GetPicky() const { return Picky.get(); }
};

// A press on the button of the grid's editor, as a person clicks it.
void PressEditorButton(TGridForm& F);

}  // namespace zedra::test
