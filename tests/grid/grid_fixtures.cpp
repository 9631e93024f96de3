/*
 * Gives the test classes the published properties through which the property grid reads and writes
 * them by name. A plain value is tied to its field for both directions, and a value with a rule or
 * a reference goes through a getter and setter. A sub-object has a getter only: its owner creates
 * it in the constructor, keeps it, and hands out a bare pointer. Two accessors throw, one on
 * reading and one on a negative value, so that tests can meet a failing property.
 */
#include "tests/grid/grid_fixtures.h"

namespace zedra::test {

// These classes have no properties of their own, so they are registered without a publish block.
ZEDRA_REGISTER_CLASS(TGraphic, "grid_fixtures")
ZEDRA_REGISTER_CLASS(TBitmap, "grid_fixtures")
ZEDRA_REGISTER_CLASS(TIcon, "grid_fixtures")
ZEDRA_REGISTER_CLASS(TPicture, "grid_fixtures")
ZEDRA_REGISTER_CLASS(TListItems, "grid_fixtures")
ZEDRA_REGISTER_CLASS(TTreeNodes, "grid_fixtures")
ZEDRA_REGISTER_CLASS(TIconOptions, "grid_fixtures")
ZEDRA_REGISTER_CLASS(TMargins, "grid_fixtures")

TSample::TSample(TComponent* AOwner)
    : TComponent(AOwner),
      Font(std::make_unique<TFont>()),
      Lines(std::make_unique<TStringList>()),
      Items(std::make_unique<TCollection>(TCollectionItem::StaticClass())),
      Bitmap(std::make_unique<TBitmap>()),
      Picture(std::make_unique<TPicture>()),
      Icon(std::make_unique<TIcon>()),
      ListItems(std::make_unique<TListItems>()),
      Nodes(std::make_unique<TTreeNodes>()),
      IconOptions(std::make_unique<TIconOptions>()),
      Margins(std::make_unique<TMargins>()) {}

TSample::~TSample() = default;

ZEDRA_PUBLISH(TSample, "grid_fixtures") {
  p.Prop("Visible", &TSample::Visible, &TSample::Visible);
  p.Prop("Kind", &TSample::Kind, &TSample::Kind);
  p.Prop("Options", &TSample::Options, &TSample::Options);
  p.Prop("Color", &TSample::Color, &TSample::Color);
  p.Prop("Cursor", &TSample::Cursor, &TSample::Cursor);
  p.Prop("ModalResult", &TSample::ModalResult, &TSample::ModalResult);
  p.Prop("Count", &TSample::Count, &TSample::Count);
  p.Prop("Letter", &TSample::Letter, &TSample::Letter);
  p.Prop("Ratio", &TSample::Ratio, &TSample::Ratio);
  p.Prop("Anything", &TSample::Anything, &TSample::Anything);
  p.Prop("Big", &TSample::Big, &TSample::Big);
  p.Prop("Caption", &TSample::Caption, &TSample::Caption);
  // The type is named because the field is a std::string, from which the property would pass for
  // an ordinary string.
  p.Prop<TFileName>("FileName", &TSample::FileName, &TSample::FileName);
  // A reference to a component can be exchanged, so it has a setter, unlike the sub-objects below
  // it.
  p.Prop("Link", &TSample::GetLink, &TSample::SetLink);
  p.Prop("Font", &TSample::GetFont);
  p.Prop("Lines", &TSample::GetLines);
  p.Prop("Items", &TSample::GetItems);
  p.Prop("Bitmap", &TSample::GetBitmap);
  p.Prop("Picture", &TSample::GetPicture);
  p.Prop("Icon", &TSample::GetIcon);
  p.Prop("ListItems", &TSample::GetListItems);
  p.Prop("Nodes", &TSample::GetNodes);
  p.Prop("IconOptions", &TSample::GetIconOptions);
  p.Prop("Margins", &TSample::GetMargins);
}

int32_t TFaulty::GetBroken() const { throw EInvalidOperation("Broken cannot be read"); }

ZEDRA_PUBLISH(TFaulty, "grid_fixtures") {
  // Broken has no setter and its getter throws on each call; Fine stands beside it as a property
  // that can still be read.
  p.Prop("Broken", &TFaulty::GetBroken);
  p.Prop("Fine", &TFaulty::Fine, &TFaulty::Fine);
}

void TPicky::SetCount(const int32_t& Value) {
  // The check comes before the assignment, so a refused value leaves Count as it was: with 3
  // stored, -1 raises and 3 stays, while 0 is accepted.
  if (Value < 0) throw EInvalidOperation("Count cannot be negative");
  Count = Value;
}

// Published through the accessors and not the field, as otherwise a write by name would bypass the
// check.
ZEDRA_PUBLISH(TPicky, "grid_fixtures") { p.Prop("Count", &TPicky::GetCount, &TPicky::SetCount); }

ZEDRA_PUBLISH(TInner, "grid_fixtures") {
  p.Prop("Width", &TInner::Width, &TInner::Width);
  p.Prop("Flags", &TInner::Flags, &TInner::Flags);
  p.Prop("Link", &TInner::GetLink, &TInner::SetLink);
}

TOuter::TOuter() : Inner(std::make_unique<TInner>()) {}
TOuter::~TOuter() = default;

ZEDRA_PUBLISH(TOuter, "grid_fixtures") {
  p.Prop("Inner", &TOuter::GetInner);
  // Returns the object itself, so a walk through sub-objects that does not guard against cycles
  // would go on through Self.Self without end.
  p.Prop("Self", &TOuter::GetSelf);
}

TDeep::TDeep(TComponent* AOwner) : TComponent(AOwner), Outer(std::make_unique<TOuter>()) {}
TDeep::~TDeep() = default;

ZEDRA_PUBLISH(TDeep, "grid_fixtures") { p.Prop("Outer", &TDeep::GetOuter); }

}  // namespace zedra::test
