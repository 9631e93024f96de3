/*
 * Supplies the component that the dialog tests edit and the mouse actions that open its dialogs.
 * The sample publishes its members under fixed names, through which the grid finds and changes
 * them. Properties published with a getter alone are edited in place through the object they
 * return.
 */
#include "tests/dialogs/dialog_fixtures.h"

#include <gtest/gtest.h>

namespace zedra::test {

ZEDRA_REGISTER_CLASS(TRefusingStrings, "dialog_fixtures")

void TRefusingStrings::Assign(TPersistent* Source) {
  // The check runs before the inherited Assign, so a refused list keeps its old lines.
  if (auto* source = As<TStrings>(Source); source != nullptr && source->IndexOf("bad") >= 0)
    throw EStringListError("The line \"bad\" is refused");
  TStringList::Assign(Source);
}

ZEDRA_PUBLISH(TDialogSample, "dialog_fixtures") {
  p.Prop("Options", &TDialogSample::Options, &TDialogSample::Options);
  p.Prop("Color", &TDialogSample::Color, &TDialogSample::Color);
  p.Prop("Font", &TDialogSample::GetFont, &TDialogSample::SetFont);
  p.Prop("Picture", &TDialogSample::GetPicture, &TDialogSample::SetPicture);
  p.Prop("Bitmap", &TDialogSample::GetBitmap, &TDialogSample::SetBitmap);
  p.Prop("Lines", &TDialogSample::GetLines);
  p.Prop("Items", &TDialogSample::GetItems);
  p.Prop("Insets", &TDialogSample::GetInsets);
  p.Prop("Picky", &TDialogSample::GetPicky);
}

TDialogSample::TDialogSample(TComponent* AOwner)
    : TComponent(AOwner),
      Font(std::make_unique<TFont>()),
      Picture(std::make_unique<::zedra::TPicture>()),
      Bitmap(std::make_unique<::zedra::TBitmap>()),
      Lines(std::make_unique<TStringList>()),
      Items(std::make_unique<TCollection>(TFiveItem::StaticClass())),
      Insets(std::make_unique<TInsets>()),
      Picky(std::make_unique<TRefusingStrings>()) {}

TDialogSample::~TDialogSample() = default;

void PressEditorButton(TGridForm& F) {
  TPGEditor* editor = F.GetEditor();
  ASSERT_NE(editor, nullptr);
  // A simple editor has no button to press. A failed ASSERT leaves only this helper, and the
  // calling test runs on.
  ASSERT_NE(editor->GetEditStyle(), esSimple);
  const TRect b = editor->ButtonRect();
  Click(editor, b.Left + b.Width() / 2, b.Top + b.Height() / 2);
}

void DoubleClickEditor(TGridForm& F) {
  TPGEditor* editor = F.GetEditor();
  ASSERT_NE(editor, nullptr);
  DoubleClick(editor, 5, editor->GetHeight() / 2);
}

}  // namespace zedra::test
