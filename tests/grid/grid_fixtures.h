// Published classes for the property grid's tests: one property of each kind the editor choice
// tells apart, sub-objects standing in for the pictures and list views that the platform lacks,
// and a getter that fails.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/rtl/classes.h"
#include "platform/rtl/graphics.h"
#include "platform/rtl/typinfo.h"
#include "platform/rtl/uitypes.h"
#include "platform/rtl/variants.h"

namespace zedra::test {

ZEDRA_ENUM(TSampleKind, skFirst, skSecond, skThird)
ZEDRA_ENUM(TSampleOption, soBold, soWide)
ZEDRA_SET(TSampleOptions, TSampleOption)

// Sub-objects known to the editor choice by their class names.
class TGraphic : public TPersistent { ZEDRA_CLASS(TGraphic, TPersistent) };
class TBitmap : public TGraphic { ZEDRA_CLASS(TBitmap, TGraphic) };
class TIcon : public TGraphic { ZEDRA_CLASS(TIcon, TGraphic) };
class TPicture : public TPersistent { ZEDRA_CLASS(TPicture, TPersistent) };
class TListItems : public TPersistent { ZEDRA_CLASS(TListItems, TPersistent) };
class TTreeNodes : public TPersistent { ZEDRA_CLASS(TTreeNodes, TPersistent) };
class TIconOptions : public TPersistent { ZEDRA_CLASS(TIconOptions, TPersistent) };
// Any other sub-object.
class TMargins : public TPersistent { ZEDRA_CLASS(TMargins, TPersistent) };

// One published property per row of the editor choice.
class TSample : public TComponent {
  ZEDRA_CLASS(TSample, TComponent)

  explicit TSample(TComponent* AOwner = nullptr);
  ~TSample() override;

  bool Visible = true;
  TSampleKind Kind = skSecond;
  TSampleOptions Options{soWide};
  TColor Color = clRed;
  TCursor Cursor = crDefault;
  TModalResult ModalResult = mrOk;
  int32_t Count = 3;
  char Letter = 'x';
  double Ratio = 0.5;
  Variant Anything;
  int64_t Big = 1;
  std::string Caption = "Hello";
  std::string FileName = "a.txt";
  TComponent* Link = nullptr;  // declared as a TComponent reference
  TComponent* GetLink() const { return Link; }
  void SetLink(TComponent* Value) { Link = Value; }

  std::unique_ptr<TFont> Font;
  std::unique_ptr<TStringList> Lines;
  std::unique_ptr<TCollection> Items;
  std::unique_ptr<TBitmap> Bitmap;
  std::unique_ptr<TPicture> Picture;
  std::unique_ptr<TIcon> Icon;
  std::unique_ptr<TListItems> ListItems;
  std::unique_ptr<TTreeNodes> Nodes;
  std::unique_ptr<TIconOptions> IconOptions;
  std::unique_ptr<TMargins> Margins;

  TFont* GetFont() const { return Font.get(); }
  TStrings* GetLines() const { return Lines.get(); }
  TCollection* GetItems() const { return Items.get(); }
  TBitmap* GetBitmap() const { return Bitmap.get(); }
  TPicture* GetPicture() const { return Picture.get(); }
  TIcon* GetIcon() const { return Icon.get(); }
  TListItems* GetListItems() const { return ListItems.get(); }
  TTreeNodes* GetNodes() const { return Nodes.get(); }
  TIconOptions* GetIconOptions() const { return IconOptions.get(); }
  TMargins* GetMargins() const { return Margins.get(); }
};

// A component whose Broken property cannot be read.
class TFaulty : public TComponent {
  ZEDRA_CLASS(TFaulty, TComponent)

  using TComponent::TComponent;
  int32_t GetBroken() const;
  int32_t Fine = 7;
};

// Shares Count with TSample but refuses a negative one.
class TPicky : public TComponent {
  ZEDRA_CLASS(TPicky, TComponent)

  using TComponent::TComponent;
  int32_t GetCount() const { return Count; }
  void SetCount(const int32_t& Value);
  int32_t Count = 3;
};

// Three levels of published sub-objects (TDeep.Outer.Inner), and a sub-object that holds itself.
class TInner : public TPersistent {
  ZEDRA_CLASS(TInner, TPersistent)

  int32_t Width = 1;
  TSampleOptions Flags;
  TComponent* Link = nullptr;
  TComponent* GetLink() const { return Link; }
  void SetLink(TComponent* Value) { Link = Value; }
};

class TOuter : public TPersistent {
  ZEDRA_CLASS(TOuter, TPersistent)

  TOuter();
  ~TOuter() override;

  std::unique_ptr<TInner> Inner;
  TOuter* Self = this;
  TInner* GetInner() const { return Inner.get(); }
  TOuter* GetSelf() const { return Self; }
};

class TDeep : public TComponent {
  ZEDRA_CLASS(TDeep, TComponent)

  explicit TDeep(TComponent* AOwner = nullptr);
  ~TDeep() override;

  std::unique_ptr<TOuter> Outer;
  TOuter* GetOuter() const { return Outer.get(); }
};

}  // namespace zedra::test
