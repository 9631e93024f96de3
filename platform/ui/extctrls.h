// Panels, shapes, paint boxes, splitters and images.
//
// Sections: 1. TPanel  2. TShape  3. TPaintBox  4. TSplitter  5. TImage
#pragma once

#include <memory>

#include "platform/rtl/graphics.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"

namespace zedra {

// ---- 1. TPanel ---------------------------------------------------------------------------------

ZEDRA_ENUM(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)

// A container with an outer and an inner bevel around a border, and a caption in the middle.
class TPanel : public TCustomControl {
  ZEDRA_CLASS(TPanel, TCustomControl)

  // 185 by 41 pixels, a raised outer bevel.
  explicit TPanel(TComponent* AOwner);

  TBevelCut GetBevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut Value);
  TBevelCut GetBevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut Value);
  int32_t GetBevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int32_t Value);
  int32_t GetBorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int32_t Value);
  TFormBorderStyle GetBorderStyle() const { return borderStyle_; }
  // bsNone or bsSingle.
  void SetBorderStyle(TFormBorderStyle Value);
  TAlignment GetAlignment() const { return alignment_; }
  void SetAlignment(TAlignment Value);

 protected:
  void Paint() override;
  void AdjustClientRect(TRect& Rect) const override;

 private:
  // The width of all frames together, on each side.
  int32_t FramesWidth() const;
  void FramesChanged();

  TBevelCut bevelInner_ = bvNone;
  TBevelCut bevelOuter_ = bvRaised;
  int32_t bevelWidth_ = 1;
  int32_t borderWidth_ = 0;
  TFormBorderStyle borderStyle_ = bsNone;
  TAlignment alignment_ = taCenter;
};

// ---- 2. TShape ---------------------------------------------------------------------------------

ZEDRA_ENUM(TShapeType, stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle)

// A figure drawn with its own pen and brush; a graphic control without a window.
class TShape : public TGraphicControl {
  ZEDRA_CLASS(TShape, TGraphicControl)

  // 65 by 65 pixels, a rectangle with a white fill and a black one-pixel outline.
  explicit TShape(TComponent* AOwner);
  ~TShape() override;

  TShapeType GetShape() const { return shape_; }
  void SetShape(TShapeType Value);
  // Owned; assigning copies.
  TPen* GetPen() const { return pen_.get(); }
  void SetPen(TPen* Value) { pen_->Assign(Value); }
  TBrush* GetBrush() const { return brush_.get(); }
  void SetBrush(TBrush* Value) { brush_->Assign(Value); }

 protected:
  void Paint() override;

 private:
  void StyleChanged(TObject* Sender);

  TShapeType shape_ = stRectangle;
  std::unique_ptr<TPen> pen_;
  std::unique_ptr<TBrush> brush_;
};

// ---- 3. TPaintBox ------------------------------------------------------------------------------

// A surface that the program paints in OnPaint, on its Canvas.
class TPaintBox : public TGraphicControl {
  ZEDRA_CLASS(TPaintBox, TGraphicControl)

  explicit TPaintBox(TComponent* AOwner);

  TNotifyEvent OnPaint;

 protected:
  void Paint() override;
};

// ---- 4. TSplitter ------------------------------------------------------------------------------

// A bar between an aligned control and the rest; dragging it resizes that control.
class TSplitter : public TGraphicControl {
  ZEDRA_CLASS(TSplitter, TGraphicControl)

  // Aligned alLeft, 3 pixels wide.
  explicit TSplitter(TComponent* AOwner);

  // The least size of the resized control.
  int32_t GetMinSize() const { return minSize_; }
  void SetMinSize(int32_t Value) { minSize_ = Value; }

  TNotifyEvent OnMoved;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 private:
  // The control with the same alignment that lies just before the splitter.
  TControl* FindResized() const;
  void UpdateCursor();

  int32_t minSize_ = 30;
  TControl* resized_ = nullptr;
  TPoint downAt_;
  int32_t downSize_ = 0;
};

// ---- 5. TImage ---------------------------------------------------------------------------------

// Shows a picture: at its own size from the top-left corner, centred, or stretched to fill.
class TImage : public TGraphicControl {
  ZEDRA_CLASS(TImage, TGraphicControl)

  // 105 by 105 pixels, no picture.
  explicit TImage(TComponent* AOwner);
  ~TImage() override;

  // Owned; assigning copies. Every change repaints.
  TPicture* GetPicture() const { return picture_.get(); }
  void SetPicture(TPicture* Value) { picture_->Assign(Value); }
  bool GetStretch() const { return stretch_; }
  void SetStretch(bool Value);
  // Centres a picture that is not stretched.
  bool GetCenter() const { return center_; }
  void SetCenter(bool Value);

 protected:
  void Paint() override;

 private:
  void PictureChanged(TObject* Sender);

  std::unique_ptr<TPicture> picture_;
  bool stretch_ = false;
  bool center_ = false;
};

}  // namespace zedra
