/*
 * Supplies the item classes that collection tests edit, and a visible form that holds a property
 * grid over such a collection. The items publish plain fields, a setter that refuses values, an
 * owned sub-object and a link, and some fail on purpose when copied or created. The form's
 * constructor sets up and shows the grid and lets it paint, because the click and drag helpers aim
 * at the cells' shown rectangles.
 */
#include "tests/grid/coll_fixtures.h"

#include <gtest/gtest.h>

namespace zedra::test {

// Shared by all items, so a test that sets it affects every later copy until it has counted down
// to 0.
int TFiveItem::FailOnCopy = 0;

ZEDRA_PUBLISH(TFiveItem, "coll_fixtures") {
  p.Prop("Caption", &TFiveItem::Caption, &TFiveItem::Caption);
  p.Prop("Color", &TFiveItem::Color, &TFiveItem::Color);
  p.Prop("Count", &TFiveItem::Count, &TFiveItem::Count);
  p.Prop("Enabled", &TFiveItem::Enabled, &TFiveItem::Enabled);
  p.Prop("Kind", &TFiveItem::Kind, &TFiveItem::Kind);
}

void TFiveItem::Assign(TPersistent* Source) {
  auto* source = As<TFiveItem>(Source);
  if (source == nullptr) return TCollectionItem::Assign(Source);
  // Counts copies down and throws on the last: with 2 the first copy passes and the second throws,
  // after which 0 means off. It throws before any field is changed.
  if (FailOnCopy > 0 && --FailOnCopy == 0) throw EConvertError("Cannot copy " + source->Caption);
  Caption = source->Caption;
  Color = source->Color;
  Count = source->Count;
  Enabled = source->Enabled;
  Kind = source->Kind;
}

ZEDRA_PUBLISH(TInsets, "coll_fixtures") {
  p.Prop("Left", &TInsets::Left, &TInsets::Left);
  p.Prop("Top", &TInsets::GetTop, &TInsets::SetTop);
}

void TInsets::Assign(TPersistent* Source) {
  auto* source = As<TInsets>(Source);
  if (source == nullptr) return TPersistent::Assign(Source);
  Left = source->Left;
  Top = source->Top;
}

void TInsets::SetTop(const int32_t& Value) {
  // Refuses before storing, so Top keeps its old value.
  if (Value < 0) throw EInvalidOperation("Top cannot be negative");
  Top = Value;
}

ZEDRA_PUBLISH(TLinkItem, "coll_fixtures") {
  // Has no setter: the insets belong to the item and are edited in place, not replaced.
  p.Prop("Insets", &TLinkItem::GetInsets);
  p.Prop("Link", &TLinkItem::GetLink, &TLinkItem::SetLink);
}

TLinkItem::TLinkItem(TCollection* Collection) : TCollectionItem(Collection), Insets(std::make_unique<TInsets>()) {}

TLinkItem::~TLinkItem() = default;

ZEDRA_PUBLISH(TRefusedItem, "coll_fixtures") { p.Prop("Value", &TRefusedItem::Value, &TRefusedItem::Value); }

TRefusedItem::TRefusedItem(TCollection* Collection) : TCollectionItem(Collection) {
  // Makes every attempt to add such an item fail.
  throw EInvalidOperation("TRefusedItem cannot be created");
}

ZEDRA_PUBLISH(TUncopiedItem, "coll_fixtures") {
  p.Prop("Value", &TUncopiedItem::Value, &TUncopiedItem::Value);
}

std::unique_ptr<TCollection> FiveItems(const std::vector<std::string>& Captions) {
  auto collection = std::make_unique<TCollection>(TFiveItem::StaticClass());
  int count = 0;
  for (const std::string& caption : Captions) {
    auto* item = static_cast<TFiveItem*>(collection->Add());
    item->Caption = caption;
    // Numbers the items from 1, so {"A", "B"} get Count 1 and 2.
    item->Count = ++count;
  }
  return collection;
}

// The cast is unchecked, so the collection may hold only TFiveItem objects.
std::vector<std::string> CaptionsOf(const TCollection& Collection) {
  std::vector<std::string> captions;
  for (int i = 0; i < Collection.Count(); ++i)
    captions.push_back(static_cast<TFiveItem*>(Collection.Items(i))->Caption);
  return captions;
}

template <class TGrid>
TCollGridForm<TGrid>::TCollGridForm(TCollection* Collection)
    : Form(std::make_unique<TForm>(nullptr)), Grid(new TGrid(Form.get())) {
  Form->SetBounds(40, 40, 720, 360);
  Form->SetCaption("Collection grid");
  Grid->SetParent(Form.get());
  Grid->SetAlign(alClient);
  Grid->SetDefaultColWidth(110);
  Grid->SetCollection(Collection);
  Form->Show();
  ProcessEvents();
}

template <class TGrid>
TCollGridForm<TGrid>::~TCollGridForm() = default;

template <class TGrid>
std::string TCollGridForm<TGrid>::Shown(int ACol, int ARow) const {
  // A dash stands for a cell without a text, which keeps it apart from an empty one.
  return Grid->CellText(ACol, ARow).value_or("-");
}

template <class TGrid>
void TCollGridForm<TGrid>::ClickCell(int ACol, int ARow) {
  const TRect r = Grid->CellRect(ACol, ARow);
  ASSERT_FALSE(r.IsEmpty()) << "cell " << ACol << "," << ARow << " is not shown";
  Click(Grid, r.Left + r.Width() / 2, r.Top + r.Height() / 2);
}

template <class TGrid>
void TCollGridForm<TGrid>::DragLine(int From, int To) {
  // Columns are dragged by their cell in row 0, rows by their cell in column 0.
  const bool columns = Grid->GetOptions().Contains(goColMoving);
  const TRect from = columns ? Grid->CellRect(From, 0) : Grid->CellRect(0, From);
  const TRect to = columns ? Grid->CellRect(To, 0) : Grid->CellRect(0, To);
  ASSERT_FALSE(from.IsEmpty() || to.IsEmpty()) << "line " << From << " or " << To << " is not shown";
  const TPoint a{from.Left + from.Width() / 2, from.Top + from.Height() / 2};
  const TPoint b{to.Left + to.Width() / 2, to.Top + to.Height() / 2};
  Press(Grid, a.X, a.Y);
  // A stop halfway makes the drag arrive in steps, as from a hand.
  Move(Grid, (a.X + b.X) / 2, (a.Y + b.Y) / 2);
  Move(Grid, b.X, b.Y);
  Release(Grid, b.X, b.Y);
}

template <class TGrid>
std::vector<std::string> TCollGridForm<TGrid>::Errors() const {
  std::vector<std::string> messages;
  for (const TExceptionLog::TEntry& e : Log.Entries()) messages.push_back(e.Message);
  return messages;
}

// The member templates are defined here and not in the header, so another grid type needs its own
// line to link.
template class TCollGridForm<TVertCollPropertyGrid>;
template class TCollGridForm<THorzCollPropertyGrid>;

}  // namespace zedra::test
