// The tool bar and its buttons.
#pragma once

#include <vector>

#include "platform/ui/controls.h"

namespace zedra {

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

}  // namespace zedra
