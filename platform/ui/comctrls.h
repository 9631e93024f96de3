// The tool bar and its buttons; the status bar and its panels.
//
// Sections: 1. TToolBar and TToolButton  2. TStatusBar and its panels
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/classes.h"
#include "platform/ui/controls.h"
#include "platform/ui/stdctrls.h"

namespace zedra {

// ---- 1. TToolBar and TToolButton ----------------------------------------------------------------

ZEDRA_ENUM(TEdgeBorder, ebLeft, ebTop, ebRight, ebBottom)
ZEDRA_SET(TEdgeBorders, TEdgeBorder)

class TToolButton;

// A row of tool buttons, laid out from the left in their order; a button whose Parent becomes
// the bar takes its place by its Left (a new button at Left 0 goes first).
class TToolBar : public TCustomControl {
  ZEDRA_CLASS(TToolBar, TCustomControl)

  explicit TToolBar(TComponent* AOwner);
  ~TToolBar() override;

  int ButtonCount() const { return int(buttons_.size()); }
  // Raises EListError outside 0..ButtonCount-1.
  TToolButton* Buttons(int Index) const;

  int32_t GetButtonWidth() const { return buttonWidth_; }
  void SetButtonWidth(int32_t Value);
  int32_t GetButtonHeight() const { return buttonHeight_; }
  void SetButtonHeight(int32_t Value);
  // Buttons show their captions and widen to them.
  bool GetShowCaptions() const { return showCaptions_; }
  void SetShowCaptions(bool Value);
  // Flat buttons show their face only while pressed.
  bool GetFlat() const { return flat_; }
  void SetFlat(bool Value);
  // The bar's height follows its buttons.
  bool GetAutoSize() const { return autoSize_; }
  void SetAutoSize(bool Value);
  TEdgeBorders GetEdgeBorders() const { return edgeBorders_; }
  void SetEdgeBorders(TEdgeBorders Value);

 protected:
  void Paint() override;
  void AdjustClientRect(TRect& Rect) const override;
  void AlignControls(TControl* AControl, TRect& Rect) override;

 private:
  friend class TToolButton;
  void InsertButton(TToolButton* Button);
  void RemoveButton(TToolButton* Button);
  void LayoutButtons(const TRect& Area);
  int32_t ButtonWidthOf(const TToolButton* Button) const;

  std::vector<TToolButton*> buttons_;
  int32_t buttonWidth_ = 23;
  int32_t buttonHeight_ = 22;
  bool showCaptions_ = false;
  bool flat_ = false;
  bool autoSize_ = false;
  TEdgeBorders edgeBorders_{ebTop};
};

class TToolButton : public TGraphicControl {
  ZEDRA_CLASS(TToolButton, TGraphicControl)

  explicit TToolButton(TComponent* AOwner);
  ~TToolButton() override;

  void SetParent(TWinControl* AParent) override;
  // As a click by the user.
  void Click() override;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void TextChanged() override;

 private:
  TToolBar* Bar() const;
  void SetDown(bool Value);

  bool down_ = false;
};

// ---- 2. TStatusBar and its panels -----------------------------------------------------------------

ZEDRA_ENUM(TStatusPanelBevel, pbNone, pbLowered, pbRaised)

class TStatusBar;

// One field of a status bar: a text in a bevelled box of its own width.
class TStatusPanel : public TCollectionItem {
  ZEDRA_CLASS(TStatusPanel, TCollectionItem)

  // 50 pixels wide, lowered, left-aligned, no text.
  explicit TStatusPanel(TCollection* Collection);

  const std::string& GetText() const { return text_; }
  void SetText(const std::string& Value);
  int32_t GetWidth() const { return width_; }
  // Raises EInvalidOperation for a negative width.
  void SetWidth(int32_t Value);
  TAlignment GetAlignment() const { return alignment_; }
  void SetAlignment(TAlignment Value);
  TStatusPanelBevel GetBevel() const { return bevel_; }
  void SetBevel(TStatusPanelBevel Value);
  // Copies another panel's text, width, alignment and bevel.
  void Assign(TPersistent* Source) override;

 private:
  std::string text_;
  int32_t width_ = 50;
  TAlignment alignment_ = taLeftJustify;
  TStatusPanelBevel bevel_ = pbLowered;
};

// The panels of one status bar, which repaints after every change of them.
class TStatusPanels : public TCollection {
  ZEDRA_CLASS(TStatusPanels, TCollection)

  explicit TStatusPanels(TStatusBar* StatusBar);

  TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
  // Raise EListError outside 0..Count-1.
  TStatusPanel* Items(int Index) const { return static_cast<TStatusPanel*>(TCollection::Items(Index)); }

 protected:
  void Update(TCollectionItem* Item) override;

 private:
  TStatusBar* statusBar_;
};

// A bar along the bottom of its form: its panels from the left, each as wide as its Width and
// the last one up to the bar's end; with SimplePanel one field across the whole bar, SimpleText.
class TStatusBar : public TCustomControl {
  ZEDRA_CLASS(TStatusBar, TCustomControl)

  // Aligned alBottom, 19 pixels high, no panels.
  explicit TStatusBar(TComponent* AOwner);
  ~TStatusBar() override;

  // Owned; assigning copies the panels.
  TStatusPanels* GetPanels() const { return panels_.get(); }
  void SetPanels(TStatusPanels* Value) { panels_->Assign(Value); }
  bool GetSimplePanel() const { return simplePanel_; }
  void SetSimplePanel(bool Value);
  const std::string& GetSimpleText() const { return simpleText_; }
  void SetSimpleText(const std::string& Value);
  // A panel's box in client coordinates: from the end of the one before it, as wide as its
  // Width; the last one reaches the bar's right edge.
  TRect PanelRect(int Index) const;

 protected:
  void Paint() override;

 private:
  void PaintField(const TRect& Box, const std::string& Text, TAlignment Alignment,
                  TStatusPanelBevel Bevel);

  std::unique_ptr<TStatusPanels> panels_;
  bool simplePanel_ = false;
  std::string simpleText_;
};

}  // namespace zedra
