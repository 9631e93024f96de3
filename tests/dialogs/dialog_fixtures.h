// A component with one property per value dialog, and a person's press on the grid editor's
// button.
#pragma once

#include <memory>
#include <string>

#include "platform/rtl/classes.h"
#include "platform/rtl/graphics.h"
#include "platform/rtl/uitypes.h"
#include "platform/ui/graphics.h"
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
  TColor Color = clRed;
  // The platform's own font, picture and bitmap (the grid fixtures' classes of those names only
  // stand in for them by name); the setters copy.
  std::unique_ptr<TFont> Font;
  std::unique_ptr<::zedra::TPicture> Picture;
  std::unique_ptr<::zedra::TBitmap> Bitmap;
  TFont* GetFont() const { return Font.get(); }
  void SetFont(TFont* Value) { Font->Assign(Value); }
  ::zedra::TPicture* GetPicture() const { return Picture.get(); }
  void SetPicture(::zedra::TPicture* Value) { Picture->Assign(Value); }
  ::zedra::TBitmap* GetBitmap() const { return Bitmap.get(); }
  void SetBitmap(::zedra::TBitmap* Value) { Bitmap->Assign(Value); }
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
// A double-click on the text of the grid's editor.
void DoubleClickEditor(TGridForm& F);

}  // namespace zedra::test
