#include "grid/untCollPG.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "grid/untInplace.h"

namespace zedra {

// ---- 1. TPVHOlderList ---------------------------------------------------------------------------

ZEDRA_REGISTER_CLASS(TPVHOlderList, "untCollPG")

TPVHOlderList::~TPVHOlderList() {
  for (int i = 0; i < Count(); ++i) delete GetItems(i);
}

int TPVHOlderList::Add(TPropertyHolder* Holder) { return TList::Add(static_cast<TObject*>(Holder)); }

TPropertyHolder* TPVHOlderList::GetItems(int Index) const {
  return static_cast<TPropertyHolder*>(static_cast<TObject*>(Get(Index)));
}

void TPVHOlderList::SetItems(int Index, TPropertyHolder* Holder) {
  Put(Index, static_cast<TObject*>(Holder));
}

// ---- 2. TCustomCollectionPropertyGrid -----------------------------------------------------------

namespace {

constexpr int kTextIndent = 2;

// Copies of the items First..Last as they were before a move, made outside the collection, so
// that the collection never holds a stray item and no copy costs a search through its items.
class TItemCopies {
 public:
  TItemCopies(const TCollection& Collection, int First, int Last) : first_(First) {
    for (int k = First; k <= Last; ++k) {
      copies_.emplace_back(Collection.ItemClass()->CreateItem()(nullptr));
      copies_.back()->Assign(Collection.Items(k));
    }
  }

  // The copy of item Index.
  TCollectionItem* Of(int Index) const { return copies_[size_t(Index - first_)].get(); }

 private:
  int first_;
  std::vector<std::unique_ptr<TCollectionItem>> copies_;
};

}  // namespace

ZEDRA_REGISTER_CLASS(TCustomCollectionPropertyGrid, "untCollPG")

TCustomCollectionPropertyGrid::TCustomCollectionPropertyGrid(TComponent* AOwner)
    : TCustomPropertyGrid(AOwner),
      Holders(std::make_unique<TPVHOlderList>()),
      PropertyNames(std::make_unique<TStringList>()) {}

TCustomCollectionPropertyGrid::~TCustomCollectionPropertyGrid() {
  // The editor goes later with the base grid and may commit on its way: no cell has a value then.
  Collection = nullptr;
  PropertyNames.reset();
  Holders.reset();
}

TPropertyHolder* TCustomCollectionPropertyGrid::CreatePropertyHolder() {
  // Holders has them, not the grid's components: an owner tells every owned component of each
  // insertion and removal, which would make binding and freeing N items cost N squared.
  auto* holder = new TPropertyHolder(nullptr);
  holder->SetGrid(this);
  return holder;
}

void TCustomCollectionPropertyGrid::SetCollection(TCollection* Value) {
  Collection = Value;
  for (int i = 0; i < Value->Count(); ++i) {
    TPropertyHolder* holder = CreatePropertyHolder();
    holder->SetCurrentObject(Value->Items(i));
    Holders->Add(holder);
  }
  NamesChanged();
  SetNameLineCount(GetVisibleProperties()->Count());
  SetItemLineCount(Collection->Count());
}

TStringList* TCustomCollectionPropertyGrid::GetVisibleProperties() {
  // Refilled only when the first holder was bound anew: a sort per painted cell would cost the
  // grid most of its repaint.
  if (namesStale_ && Holders->Count() > 0) {
    Holders->GetItems(0)->GetAllProperties(*PropertyNames);
    namesStale_ = false;
  }
  return PropertyNames.get();
}

void TCustomCollectionPropertyGrid::OnAdd(TObject*) {
  TCollectionItem* item = Collection->Add();
  TPropertyHolder* holder = CreatePropertyHolder();
  holder->SetCurrentObject(item);
  Holders->Add(holder);
  SetItemLineCount(Collection->Count());
  if (Collection->Count() == 1) {
    NamesChanged();
    SetNameLineCount(GetVisibleProperties()->Count());
  }
}

void TCustomCollectionPropertyGrid::OnDelete(TObject*) {
  if (Collection != nullptr && Collection->Count() > 0) {
    DeleteItem(CurrentItemLine() - 1);
    SetItemLineCount(Collection->Count());
    HideEditor();
    if (Collection->Count() == 0) SetNameLineCount(0);
  }
  Invalidate();
}

void TCustomCollectionPropertyGrid::InternalSetPVValue(const std::string& Value) {
  TPropertyValue* pv = GetCurrentPV(GetRow(), GetCol());
  if (pv == nullptr) return;
  TPGEditor* editor = GetInplaceEditor();
  if (auto* reference = As<TClassPropertyValue>(pv))
    reference->SetClassObject(ObjectOfText(*reference, Value));
  else
    pv->SetPropertyValue(Value);
  if (editor != nullptr) editor->SetValueChanged(true);
}

std::string TCustomCollectionPropertyGrid::ValueText(int ACol, int ARow) {
  TPropertyValue* pv = GetCurrentPV(ARow, ACol);
  if (pv == nullptr) return {};
  try {
    return pv->GetPropertyValue();
  } catch (const std::exception&) {
    return {};
  }
}

void TCustomCollectionPropertyGrid::DrawCell(int32_t ACol, int32_t ARow, const TRect& ARect,
                                             TGridDrawState) {
  if (const std::optional<std::string> text = CellText(ACol, ARow))
    GetCanvas()->TextRect(ARect, ARect.Left + kTextIndent, ARect.Top + kTextIndent, *text);
}

std::string TCustomCollectionPropertyGrid::GetEditText(int ACol, int ARow) {
  TPGEditor* editor = GetInplaceEditor();
  if (editor != nullptr) editor->SetFunc = nullptr;
  if (ACol < 1) return {};
  if (editor != nullptr) editor->SetEditStyle(esSimple);
  if (Collection == nullptr) return {};
  return GetInlplaceEditorReady(GetCurrentPV(ARow, ACol));
}

void TCustomCollectionPropertyGrid::ColumnMoved(int32_t FromIndex, int32_t ToIndex) {
  DoMoving(FromIndex, ToIndex);
  inherited::ColumnMoved(FromIndex, ToIndex);
}

void TCustomCollectionPropertyGrid::RowMoved(int32_t FromIndex, int32_t ToIndex) {
  DoMoving(FromIndex, ToIndex);
  inherited::RowMoved(FromIndex, ToIndex);
}

TPropertyValue* TCustomCollectionPropertyGrid::ValueAt(int HolderIndex, int NameIndex) {
  if (Collection == nullptr || HolderIndex < 0 || HolderIndex >= Holders->Count()) return nullptr;
  TStringList* names = GetVisibleProperties();
  if (NameIndex < 0 || NameIndex >= names->Count()) return nullptr;
  return Holders->GetItems(HolderIndex)->PropertyValueByName(names->Get(NameIndex));
}

void TCustomCollectionPropertyGrid::DoMoving(int FromIndex, int ToIndex) {
  if (FromIndex == ToIndex || Collection == nullptr) return;
  const int count = Collection->Count();
  if (std::min(FromIndex, ToIndex) < 1 || std::max(FromIndex, ToIndex) > count) return;
  const int first = std::min(FromIndex, ToIndex) - 1;
  const int last = std::max(FromIndex, ToIndex) - 1;
  const bool down = FromIndex < ToIndex;
  const TItemCopies copies(*Collection, first, last);
  // Item j takes the content that the move brings to its line.
  auto sourceOf = [&](int j) {
    if (down) return j == last ? first : j + 1;
    return j == first ? last : j - 1;
  };
  int written = first;
  try {
    for (; written <= last; ++written) Collection->Items(written)->Assign(copies.Of(sourceOf(written)));
  } catch (...) {
    // The items written so far take their own content back; the copies go with `copies`.
    for (int j = first; j < written; ++j) Collection->Items(j)->Assign(copies.Of(j));
    throw;
  }
  RebindHolders();
  Invalidate();
}

void TCustomCollectionPropertyGrid::DeleteItem(int Index) {
  if (Collection == nullptr || Index < 0 || Index >= Collection->Count()) return;
  delete Holders->GetItems(Index);
  Holders->Delete(Index);
  Collection->Delete(Index);
  if (Index == 0) NamesChanged();
  // The names stay for an empty collection; their value objects went with the last holder.
  if (Holders->Count() == 0)
    for (int i = 0; i < PropertyNames->Count(); ++i) PropertyNames->PutObject(i, nullptr);
}

void TCustomCollectionPropertyGrid::RebindHolders() {
  for (int i = 0; i < Collection->Count() && i < Holders->Count(); ++i)
    Holders->GetItems(i)->SetCurrentObject(Collection->Items(i));
  NamesChanged();
}

}  // namespace zedra
