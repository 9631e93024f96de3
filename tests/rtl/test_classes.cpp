// Components and their ownership, lists, string lists, collections, events and the class registry.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/rtl/classes.h"
#include "platform/rtl/db.h"
#include "platform/rtl/graphics.h"
#include "tests/support/rtl.h"

namespace zedra {
namespace {

using test::Lines;

// Records what it hears and when it goes.
class TProbe : public TComponent {
  ZEDRA_CLASS(TProbe, TComponent)

  explicit TProbe(TComponent* owner, std::vector<std::string>* log = nullptr)
      : TComponent(owner), log_(log) {}
  // The body runs before the TComponent part is destroyed, so GetName still works here, and an
  // owner logs its own line before the base destructor frees its components.
  ~TProbe() override {
    if (log_ != nullptr) log_->push_back("free " + GetName());
  }

  // Notices in the order they came. After an opRemove the pointer may belong to a freed component,
  // so compare its address and do not dereference it.
  std::vector<std::pair<TComponent*, TOperation>> heard;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    heard.emplace_back(AComponent, Operation);
  }

 private:
  // Not owned and may be null, in which case nothing is logged. A log that is given must outlive
  // the probe, whose destructor writes to it.
  std::vector<std::string>* log_;
};

ZEDRA_REGISTER_CLASS(TProbe, "TestUnit")

TEST(Component, OwnerFreesItsComponentsLastFirst) {
  std::vector<std::string> log;
  // Made on the heap so that the test chooses the moment of its end and can read the log
  // afterwards.
  auto* owner = new TProbe(nullptr, &log);
  owner->SetName("Owner");
  for (const char* name : {"A", "B", "C"}) (new TProbe(owner, &log))->SetName(name);
  ASSERT_EQ(owner->ComponentCount(), 3);
  EXPECT_EQ(owner->Components(1)->GetName(), "B");
  EXPECT_EQ(owner->Components(2)->GetComponentIndex(), 2);
  delete owner;
  // The owner's destructor body logs first, then its components go from index 2 down to 0: C, B,
  // A.
  EXPECT_EQ(log, (std::vector<std::string>{"free Owner", "free C", "free B", "free A"}));
}

TEST(Component, FreedComponentLeavesItsOwnerWhoHearsOfIt) {
  TProbe owner(nullptr);
  auto* child = new TProbe(&owner);
  auto* other = new TProbe(&owner);
  // The cast gives the pair the element types of the entries in heard, TComponent* rather than
  // TProbe*.
  EXPECT_EQ(owner.heard.back(), std::make_pair(static_cast<TComponent*>(other), opInsert));
  // Taken as an integer while the child lives, because the pointer itself must not be used once
  // the child is deleted.
  const auto childAddress = reinterpret_cast<std::uintptr_t>(child);
  delete child;
  EXPECT_EQ(owner.ComponentCount(), 1);
  // The list closes the gap: other was at index 1 and is now at 0.
  EXPECT_EQ(owner.Components(0), other);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(owner.heard.back().first), childAddress);
  EXPECT_EQ(owner.heard.back().second, opRemove);
  // Siblings hear of it too.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(other->heard.back().first), childAddress);
  EXPECT_EQ(other->heard.back().second, opRemove);
  EXPECT_EQ(other->GetOwner(), &owner);
}

TEST(Component, ComponentsOutsideTheListAreAnIndexError) {
  TComponent owner;
  new TComponent(&owner);
  // With one component the sole valid index is 0, so these are the nearest values on either side
  // of the range.
  for (int bad : {-1, 1}) {
    try {
      owner.Components(bad);
      // ADD_FAILURE records the miss and lets the loop try the next value, where FAIL would leave
      // the test at once.
      ADD_FAILURE();
    } catch (const EListError& e) {
      EXPECT_EQ(e.Message(), "List index out of bounds (" + IntToStr(bad) + ")");
    }
  }
}

TEST(Component, FreeNotificationTellsThePartnerAndKeepsBothListsClean) {
  TProbe listener(nullptr);
  {
    // The inner scope ends this probe's life before the checks, and its destructor is what sends
    // the notice.
    TProbe watched(nullptr);
    watched.FreeNotification(&listener);
    watched.FreeNotification(&listener);   // once only
  }
  // An ASSERT, because the next line reads the first entry and must not run on an empty vector.
  // Two registrations still give one notice.
  ASSERT_EQ(listener.heard.size(), 1u);
  EXPECT_EQ(listener.heard[0].second, opRemove);

  // The other way round: the listener goes first; the watched component must not call it later.
  auto* watched = new TProbe(nullptr);
  {
    TProbe shortLived(nullptr);
    watched->FreeNotification(&shortLived);
  }
  EXPECT_EQ(watched->heard.size(), 1u);   // it heard of the listener's end
  delete watched;                         // and tells nobody now

  TProbe a(nullptr), b(nullptr);
  a.FreeNotification(&b);
  // This takes back the registration made just above, so b must have heard nothing by the checks
  // below. Those run while a and b are both alive, which leaves the end of c as the single notice
  // in a.heard.
  a.RemoveFreeNotification(&b);
  auto* c = new TProbe(nullptr);
  c->FreeNotification(&a);
  delete c;
  EXPECT_TRUE(b.heard.empty());
  EXPECT_EQ(a.heard.size(), 1u);
}

TEST(Component, DataSourceForgetsItsDataSetWhenTheDataSetGoes) {
  TComponent form;
  auto* source = new TDataSource(&form);
  auto* dataSet = new TDataSet(&form);
  source->SetDataSet(dataSet);
  // The published property, read by its name, gives the same object as the setter received.
  EXPECT_EQ(GetObjectProp(source, GetPropInfo(source, "DataSet")), dataSet);
  delete dataSet;
  EXPECT_EQ(source->GetDataSet(), nullptr);

  // Freed with their owner in either order, nothing dangles.
  auto* owner = new TComponent();
  auto* set2 = new TDataSet(owner);
  // Components are freed last first, so source2 at index 1 goes before set2 at index 0. The
  // opposite order is covered by source3, which sees the data set go while it is still linked to
  // it.
  auto* source2 = new TDataSource(owner);
  source2->SetDataSet(set2);
  // Without an owner nobody else frees this one; it outlives the data set and is deleted by hand
  // at the end.
  auto* source3 = new TDataSource(nullptr);
  source3->SetDataSet(set2);
  delete owner;
  EXPECT_EQ(source3->GetDataSet(), nullptr);
  delete source3;
}

TEST(Component, NamesMustBeIdentifiersAndUniqueAmongSiblings) {
  TComponent owner;
  auto* first = new TComponent(&owner);
  auto* second = new TComponent(&owner);
  first->SetName("Button1");
  const struct {
    const char* Name;
    const char* Message;
  } bad[] = {
      {"1Button", "'1Button' is not a valid component name"},
      {"my button", "'my button' is not a valid component name"},
      {"a-b", "'a-b' is not a valid component name"},
      {"BUTTON1", "A component named BUTTON1 already exists"},
  };
  // The first three names break the identifier rule: a leading digit, a space, a hyphen. The last
  // is well formed but differs from the sibling's Button1 in case alone, which counts as the same
  // name.
  for (const auto& c : bad) {
    try {
      second->SetName(c.Name);
      ADD_FAILURE() << c.Name;
    } catch (const EComponentError& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
    // A refused name changes nothing, so the component is still unnamed at the start of the next
    // case.
    EXPECT_EQ(second->GetName(), "");
  }
  for (const char* good : {"_x", "Edit_2", "a"}) {
    second->SetName(good);
    EXPECT_EQ(second->GetName(), good);
  }
  // The search for a clash has to leave out the component being renamed, or a mere change of case
  // would be refused.
  first->SetName("BUTTON1");   // its own name in another case
  // An empty name is allowed, yet searching for one finds nothing, even though second now has it.
  second->SetName("");
  EXPECT_EQ(owner.FindComponent("button1"), first);
  EXPECT_EQ(owner.FindComponent(""), nullptr);
}

TEST(Component, PublishesNameAndTag) {
  TComponent c;
  SetStrProp(&c, "Name", "Panel1");
  SetOrdProp(&c, "Tag", 1);
  EXPECT_EQ(c.GetName(), "Panel1");
  EXPECT_EQ(c.GetTag(), 1);
  // Writing through the property goes through the same check as SetName, and the refused value
  // leaves Panel1 in place.
  EXPECT_THROW(SetStrProp(&c, "Name", "no good"), EComponentError);
  EXPECT_EQ(GetStrProp(&c, "Name"), "Panel1");
}

TEST(Component, InsertingMovesAComponentBetweenOwners) {
  TComponent a, b;
  auto* child = new TComponent(&a);
  child->SetName("Child");
  // Inserting takes the component out of its old owner's list first or along the way; it must
  // never stay in both, since an owner frees what it lists.
  b.InsertComponent(child);
  EXPECT_EQ(a.ComponentCount(), 0);
  EXPECT_EQ(child->GetOwner(), &b);
  auto* clash = new TComponent(&a);
  clash->SetName("child");
  // The name child clashes with Child, which b already owns. The refusal leaves the component with
  // a, which still frees it at the end.
  EXPECT_THROW(b.InsertComponent(clash), EComponentError);
  EXPECT_EQ(clash->GetOwner(), &a);
}

TEST(Component, OwnershipCyclesAreRefused) {
  TComponent top;
  auto* middle = new TComponent(&top);
  auto* bottom = new TComponent(middle);
  try {
    // The chain runs top, middle, bottom. Letting bottom own top would close it into a ring in
    // which freeing one component leads back to itself.
    bottom->InsertComponent(&top);
    FAIL();
  } catch (const EComponentError& e) {
    EXPECT_EQ(e.Message(), "A component cannot own itself or one of its owners");
  }
  // The shortest ring: a component as its own owner.
  EXPECT_THROW(middle->InsertComponent(middle), EComponentError);
  EXPECT_EQ(top.GetOwner(), nullptr);
  EXPECT_EQ(middle->GetOwner(), &top);
}

TEST(Persistent, AssignWithoutAMatchNamesBothClasses) {
  TFont font;
  TStringList strings;
  const struct {
    TPersistent* Source;
    const char* Message;
  } cases[] = {
      {&strings, "Cannot assign a TStringList to a TFont"},
      {nullptr, "Cannot assign a nil to a TFont"},
  };
  for (const auto& c : cases) {
    try {
      font.Assign(c.Source);
      ADD_FAILURE();
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
  }
}

TEST(List, PositionsAndIndexErrors) {
  TList list;
  int a = 1, b = 2, c = 3;
  list.Add(&a);
  list.Add(&b);
  // The list is now c, a, b, which puts b at index 2.
  list.Insert(0, &c);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.First(), &c);
  EXPECT_EQ(list.IndexOf(&b), 2);
  // Moving index 0 to index 2 gives a, b, c; the exchange below then swaps the first two into b,
  // a, c.
  list.Move(0, 2);
  EXPECT_EQ(list.Last(), &c);
  list.Exchange(0, 1);
  EXPECT_EQ(list.Get(0), &b);
  // Remove returns the index where the pointer stood, or -1 when it is not in the list, so a
  // second call is harmless.
  EXPECT_EQ(list.Remove(&a), 1);
  EXPECT_EQ(list.Remove(&a), -1);
  try {
    list.Get(5);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "List index out of bounds (5)");
  }
  // Two entries, b and c, are left. Index 2 would still append, while 3 lies past the end.
  EXPECT_THROW(list.Insert(3, &a), EListError);
  EXPECT_THROW(list.Delete(-1), EListError);
  list.Clear();
  EXPECT_THROW(list.First(), EListError);
}

TEST(StringList, DuplicateModesApplyOnlyWhenSorted) {
  const struct {
    bool Sorted;
    TDuplicates Mode;
    std::vector<std::string> Expected;
  } cases[] = {
      {false, dupIgnore, {"b", "a", "B"}},
      {false, dupError, {"b", "a", "B"}},
      {true, dupIgnore, {"a", "b"}},
      {true, dupAccept, {"a", "b", "B"}},
  };
  // Adding b, a, B to a sorted list puts a before b, and then B matches b without regard to case:
  // dupIgnore drops it and dupAccept places it after b. An unsorted list keeps the three lines as
  // they came, whatever the mode.
  for (const auto& c : cases) {
    TStringList list;
    list.SetDuplicates(c.Mode);
    list.SetSorted(c.Sorted);
    for (const char* s : {"b", "a", "B"}) list.Add(s);
    EXPECT_EQ(Lines(list), c.Expected) << c.Sorted << " " << int(c.Mode);
  }
  TStringList strict;
  strict.SetDuplicates(dupError);
  strict.SetSorted(true);
  strict.Add("x");
  try {
    strict.Add("X");
    FAIL();
  } catch (const EStringListError& e) {
    EXPECT_EQ(e.Message(), "String list does not allow duplicates");
  }
  EXPECT_EQ(strict.Count(), 1);
}

TEST(StringList, SortedListKeepsItsOwnPositions) {
  TStringList list;
  list.SetSorted(true);
  list.Add("m");
  // Calls that name a position could break the sort order, so a sorted list refuses them, even
  // where the text would happen to fit, as "a" does at 0.
  for (auto action : std::vector<std::function<void()>>{[&] { list.Insert(0, "a"); },
                                                        [&] { list.Put(0, "z"); },
                                                        [&] { list.InsertObject(0, "a", nullptr); }}) {
    try {
      action();
      ADD_FAILURE();
    } catch (const EStringListError& e) {
      EXPECT_EQ(e.Message(), "Operation not allowed on sorted string list");
    }
  }
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"m"}));
  // Add returns the place the list chose: c sorts before m, so 0, and m moves to 1.
  EXPECT_EQ(list.Add("c"), 0);
  int index = -1;
  EXPECT_TRUE(list.Find("M", index));
  EXPECT_EQ(index, 1);
  // When the text is missing, index still receives the place where it would go: d belongs between
  // c at 0 and m at 1.
  EXPECT_FALSE(list.Find("d", index));
  EXPECT_EQ(index, 1);
}

TEST(StringList, SortIsCaseInsensitiveAndStable) {
  TStringList list;
  TObject tags[4];
  list.AddObject("beta", &tags[0]);
  list.AddObject("Alpha", &tags[1]);
  list.AddObject("BETA", &tags[2]);
  list.AddObject("alpha", &tags[3]);
  list.Sort();
  // Lines that differ in case alone compare equal and keep the order they were added in: Alpha
  // before alpha, beta before BETA.
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"Alpha", "alpha", "beta", "BETA"}));
  EXPECT_EQ(list.GetObject(0), &tags[1]);   // objects travel with their lines
  EXPECT_EQ(list.GetObject(3), &tags[2]);
  // Of two equal lines the search gives the first.
  EXPECT_EQ(list.IndexOf("ALPHA"), 0);
  EXPECT_EQ(list.IndexOf("gamma"), -1);
  EXPECT_EQ(list.IndexOfObject(&tags[0]), 2);
}

TEST(StringList, IgnoredDuplicateKeepsItsObject) {
  TStringList list;
  // No duplicate mode is set here, so the test also relies on ignoring being the default.
  list.SetSorted(true);
  TObject first, second;
  list.AddObject("a", &first);
  // The result is the index of the line already there; the new text and its object are both
  // dropped.
  EXPECT_EQ(list.AddObject("A", &second), 0);
  EXPECT_EQ(list.GetObject(0), &first);
}

TEST(StringList, AssignCopiesTextsAndObjectsOrChangesNothing) {
  TStringList source;
  TObject tag;
  source.AddObject("x", &tag);
  source.Add("y");
  source.Add("X");
  TStringList target;
  target.Add("old");
  // Assign replaces the content, so the line "old" goes. The target is unsorted and keeps both x
  // and X.
  target.Assign(&source);
  EXPECT_EQ(Lines(target), (std::vector<std::string>{"x", "y", "X"}));
  EXPECT_EQ(target.GetObject(0), &tag);

  TStringList strict;
  strict.SetDuplicates(dupError);
  strict.SetSorted(true);
  strict.Add("kept");
  // The source holds x and X, which count as duplicates here. The failure comes from its third
  // line, yet the target must end with its former content and not with half a copy.
  EXPECT_THROW(strict.Assign(&source), EStringListError);
  EXPECT_EQ(Lines(strict), (std::vector<std::string>{"kept"}));

  TFont font;
  EXPECT_THROW(target.Assign(&font), EConvertError);
}

TEST(StringList, TextAndCommaTextRoundTrip) {
  const struct {
    std::vector<std::string> Lines;
    const char* Comma;
  } cases[] = {
      {{"a", "b"}, "a,b"},
      {{"a b", "c,d", "say \"hi\""}, "\"a b\",\"c,d\",\"say \"\"hi\"\"\""},
      {{""}, "\"\""},
      {{}, ""},
  };
  // An item with a space, a comma or a quote is put in quotes, and inner quotes are doubled. One
  // blank line becomes a pair of quotes while an empty list becomes empty text, so the two can be
  // told apart on the way back.
  for (const auto& c : cases) {
    TStringList list;
    for (const std::string& s : c.Lines) list.Add(s);
    EXPECT_EQ(list.GetCommaText(), c.Comma);
    TStringList back;
    back.SetCommaText(c.Comma);
    EXPECT_EQ(Lines(back), c.Lines) << c.Comma;
    TStringList text;
    text.SetText(list.GetText());
    EXPECT_EQ(Lines(text), c.Lines);
  }
  TStringList list;
  // Blanks around items are dropped, two commas in a row give an empty item, and a comma at the
  // very end adds none: four lines in all.
  list.SetCommaText(" a b ,, c,");
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "b", "", "c"}));
  // A carriage return with a line feed counts as one break, not two, and either of them alone also
  // ends a line. The last line needs no break to be read, but GetText writes one after it.
  list.SetText("one\r\ntwo\rthree\nfour");
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"one", "two", "three", "four"}));
  EXPECT_EQ(list.GetText(), "one\ntwo\nthree\nfour\n");
}

TEST(StringList, ChangeEventsFireOncePerUpdateBlock) {
  TStringList list;
  int changing = 0, changed = 0;
  list.OnChanging = TNotifyEvent::Of(&list, [&](TObject* sender) {
    EXPECT_EQ(sender, &list);
    ++changing;
  });
  list.OnChange = TNotifyEvent::Of(&list, [&](TObject*) { ++changed; });
  list.Add("a");
  EXPECT_EQ(changing, 1);
  EXPECT_EQ(changed, 1);
  // Three changes follow inside the block, and changed stays at 1 until EndUpdate raises it to 2.
  // The count of changing is checked after the block alone, so its exact moment is left open.
  list.BeginUpdate();
  list.Add("b");
  list.Add("c");
  list.Delete(0);
  EXPECT_EQ(changed, 1);
  list.EndUpdate();
  EXPECT_EQ(changing, 2);
  EXPECT_EQ(changed, 2);
  list.Clear();
  list.Clear();   // nothing to clear, nothing changes
  EXPECT_EQ(changed, 3);
}

// An item with one field that Assign copies.
class TNamedItem : public TCollectionItem {
  ZEDRA_CLASS(TNamedItem, TCollectionItem)

  using TCollectionItem::TCollectionItem;
  std::string name;

  // Copies the name when the source is a TNamedItem and leaves other sources to the base class,
  // which raises the conversion error.
  void Assign(TPersistent* Source) override {
    if (auto* item = As<TNamedItem>(Source)) {
      name = item->name;
      // Tells the collection that this item has changed; a direct write to name, as in AddNamed,
      // does not.
      Changed();
      return;
    }
    TCollectionItem::Assign(Source);
  }
};

ZEDRA_REGISTER_CLASS(TNamedItem, "TestUnit")

// Counts the updates it is told of.
class TCountingCollection : public TCollection {
  ZEDRA_CLASS(TCountingCollection, TCollection)

  using TCollection::TCollection;
  // One entry per report: the item when a single item changed, null when the change concerns the
  // collection as a whole. Entries may outlive their items, so they are for comparing.
  std::vector<TCollectionItem*> updates;

 protected:
  void Update(TCollectionItem* Item) override { updates.push_back(Item); }
};

ZEDRA_REGISTER_CLASS(TCountingCollection, "TestUnit")

TNamedItem* AddNamed(TCollection& c, const char* name) {
  // The cast is valid only if the collection was made with TNamedItem as its item class, since Add
  // creates items of that class.
  auto* item = static_cast<TNamedItem*>(c.Add());
  item->name = name;
  return item;
}

std::vector<std::string> Names(const TCollection& c) {
  std::vector<std::string> out;
  // The same condition holds here: the items must be TNamedItem objects, as the cast does not
  // check.
  for (int i = 0; i < c.Count(); ++i) out.push_back(static_cast<TNamedItem*>(c.Items(i))->name);
  return out;
}

TEST(Collection, ItemsAreAddedMovedAndFreed) {
  TCollection c(TNamedItem::StaticClass());
  EXPECT_EQ(c.ItemClass(), TNamedItem::StaticClass());
  AddNamed(c, "a");
  TNamedItem* b = AddNamed(c, "b");
  auto* inserted = static_cast<TNamedItem*>(c.Insert(0));
  inserted->name = "first";
  EXPECT_EQ(Names(c), (std::vector<std::string>{"first", "a", "b"}));
  EXPECT_EQ(b->GetIndex(), 2);
  EXPECT_EQ(b->GetCollection(), &c);
  // Moves the last item to the front: first, a, b becomes b, first, a, with the others keeping
  // their order.
  b->SetIndex(0);
  EXPECT_EQ(Names(c), (std::vector<std::string>{"b", "first", "a"}));
  EXPECT_THROW(b->SetIndex(3), EListError);
  delete inserted;   // an item freed takes itself out
  EXPECT_EQ(Names(c), (std::vector<std::string>{"b", "a"}));
  c.Delete(0);
  EXPECT_EQ(Names(c), (std::vector<std::string>{"a"}));
  try {
    c.Items(1);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "List index out of bounds (1)");
  }
  // With one item left, index 1 would append and 2 is out of range.
  EXPECT_THROW(c.Insert(2), EListError);
  // The item class gives no display name of its own, so the class name is shown, not the name
  // field.
  EXPECT_EQ(c.Items(0)->GetDisplayName(), "TNamedItem");
}

TEST(Collection, ItemMovesBetweenCollections) {
  TCollection a(TNamedItem::StaticClass()), b(TNamedItem::StaticClass());
  TNamedItem* item = AddNamed(a, "x");
  item->SetCollection(&b);
  EXPECT_EQ(a.Count(), 0);
  EXPECT_EQ(b.Items(0), item);
  // Leaving a collection does not free the item. It then belongs to the caller, who must delete
  // it.
  item->SetCollection(nullptr);
  EXPECT_EQ(b.Count(), 0);
  EXPECT_EQ(item->GetIndex(), -1);
  delete item;
}

TEST(Collection, AssignCopiesThroughTheItemsAssign) {
  TCollection source(TNamedItem::StaticClass()), target(TNamedItem::StaticClass());
  AddNamed(source, "x");
  AddNamed(source, "y");
  AddNamed(target, "old");
  target.Assign(&source);
  EXPECT_EQ(Names(target), (std::vector<std::string>{"x", "y"}));
  // The target makes items of its own, so changing or freeing one side's items does not touch the
  // other's.
  EXPECT_NE(target.Items(0), source.Items(0));

  // Items that cannot take the source's items leave the target as it was.
  TCollection plain(TCollectionItem::StaticClass());
  // The constructor adds the item to the collection it is given, which therefore owns it.
  new TCollectionItem(&plain);
  try {
    plain.Assign(&source);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TNamedItem to a TCollectionItem");
  }
  // The source has two items, so a count of 1 shows that neither a partial copy nor a cleared list
  // was left behind.
  EXPECT_EQ(plain.Count(), 1);
}

TEST(Collection, ChangesAreReportedOnceTheUpdateEnds) {
  TCountingCollection c(TNamedItem::StaticClass());
  int changes = 0;
  c.OnChange = TNotifyEvent::Of(&c, [&](TObject*) { ++changes; });
  TNamedItem* item = AddNamed(c, "a");
  EXPECT_EQ(changes, 1);
  // An item without a collection, used merely as a source for Assign.
  TNamedItem other(nullptr);
  other.name = "b";
  item->Assign(&other);   // an item's own change names the item
  EXPECT_EQ(c.updates.back(), item);
  c.BeginUpdate();
  AddNamed(c, "b");
  AddNamed(c, "c");
  c.Delete(0);
  // One change came from the first add and one from Assign; the two adds and the delete inside the
  // block are held back and arrive together as the third.
  EXPECT_EQ(changes, 2);
  c.EndUpdate();
  EXPECT_EQ(changes, 3);
  // The block touched several items, so the report names none of them.
  EXPECT_EQ(c.updates.back(), nullptr);
}

TEST(Collection, ItemClassMustMakeCollectionItems) {
  // The cast gives both elements the type TClass; a bare nullptr would keep the list's type from
  // being deduced.
  for (TClass bad : {TStringList::StaticClass(), static_cast<TClass>(nullptr)}) {
    EXPECT_THROW(TCollection c(bad), EInvalidOperation);
  }
  try {
    TCollection c(TComponent::StaticClass());
    FAIL();
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), "TComponent is not a collection item class");
  }
}

TEST(Registry, ClassesAreFoundByNameIgnoringCase) {
  RegisterClasses({TProbe::StaticClass(), TDataSource::StaticClass()});
  EXPECT_EQ(GetClass("TPROBE"), TProbe::StaticClass());
  EXPECT_EQ(GetClass("tdatasource"), TDataSource::StaticClass());
  EXPECT_EQ(GetClass("TComponent"), TComponent::StaticClass());   // ancestors come along
  EXPECT_EQ(GetClass("TNoSuchClass"), nullptr);
  try {
    FindClass("TNoSuchClass");
    FAIL();
  } catch (const EClassNotFound& e) {
    EXPECT_EQ(e.Message(), "Class TNoSuchClass not found");
  }
  // The registry is shared by the whole program, so the class is taken out again and the name is
  // free for other tests.
  UnRegisterClass(TProbe::StaticClass());
  EXPECT_EQ(GetClass("TProbe"), nullptr);
  EXPECT_THROW(RegisterClass(nullptr), EInvalidOperation);
}

// Another class that calls itself TProbe.
namespace other {
class TProbe : public TComponent {
  ZEDRA_CLASS(TProbe, TComponent)
  using TComponent::TComponent;
};
ZEDRA_REGISTER_CLASS(TProbe, "OtherUnit")
}  // namespace other

TEST(Registry, ASecondClassOfTheSameNameIsRefused) {
  RegisterClass(TProbe::StaticClass());
  RegisterClass(TProbe::StaticClass());   // the same class again is fine
  // The names are equal but the class objects differ, and lookup by name could return just one of
  // them. The refusal must leave the first class registered, as the next line checks.
  EXPECT_THROW(RegisterClass(other::TProbe::StaticClass()), EInvalidOperation);
  EXPECT_EQ(GetClass("TProbe"), TProbe::StaticClass());
  UnRegisterClass(TProbe::StaticClass());
}

// Two methods with the same signature let events differ by method alone, and two receivers let
// them differ by object alone.
class TReceiver {
 public:
  void Handle(TObject* sender) { last = sender; }
  void Other(TObject*) {}
  TObject* last = nullptr;
};

TEST(Event, BoundToAnObjectComparableAndSkippedWhenEmpty) {
  TReceiver r1, r2;
  TObject sender;
  TNotifyEvent empty;
  EXPECT_FALSE(empty.Assigned());
  empty(&sender);   // nothing happens
  // An event made from a method compares by object and method together, so making it again from
  // the same pair gives an equal one.
  auto e1 = TNotifyEvent::Of<&TReceiver::Handle>(&r1);
  EXPECT_TRUE(e1.Assigned());
  EXPECT_EQ(e1, TNotifyEvent::Of<&TReceiver::Handle>(&r1));
  EXPECT_FALSE(e1 == TNotifyEvent::Of<&TReceiver::Handle>(&r2));
  EXPECT_FALSE(e1 == TNotifyEvent::Of<&TReceiver::Other>(&r1));
  e1(&sender);
  EXPECT_EQ(r1.last, &sender);
  auto lambda = TNotifyEvent::Of(&r1, [](TObject*) {});
  auto copy = lambda;
  EXPECT_EQ(lambda, copy);
  // Events made from lambdas are equal when one is a copy of the other. A second lambda with the
  // same text is a different handler, even on the same object.
  EXPECT_FALSE(lambda == TNotifyEvent::Of(&r1, [](TObject*) {}));
}

TEST(Geometry, RectanglesAndPoints) {
  const TRect r = Bounds(10, 20, 30, 40);
  // Bounds takes a width and a height, Rect the far edges: 10 + 30 = 40 and 20 + 40 = 60.
  EXPECT_EQ(r, Rect(10, 20, 40, 60));
  EXPECT_EQ(r.Width(), 30);
  EXPECT_EQ(r.Height(), 40);
  EXPECT_TRUE(PtInRect(r, Point(10, 20)));
  EXPECT_FALSE(PtInRect(r, Point(40, 20)));   // right and bottom edges are outside
  // A width of 0 is enough to make a rectangle empty, although this one is 4 high.
  EXPECT_TRUE(Rect(5, 5, 5, 9).IsEmpty());
}

}  // namespace
}  // namespace zedra
