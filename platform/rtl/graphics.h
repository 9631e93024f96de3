// The persistent graphics objects: font, pen and brush. Painting with them lives in the windowed
// layer's canvas.
#pragma once

#include <string>

#include "platform/rtl/classes.h"
#include "platform/rtl/uitypes.h"

namespace zedra {

// The windowing system's a * b / c, rounded half away from zero, in 64 bits so that the product
// cannot overflow.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

ZEDRA_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
ZEDRA_SET(TFontStyles, TFontStyle)
ZEDRA_ENUM(TFontPitch, fpDefault, fpVariable, fpFixed)
ZEDRA_ENUM(TPenStyle, psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame)
ZEDRA_ENUM(TPenMode, pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
           pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor)
ZEDRA_ENUM(TBrushStyle, bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal,
           bsCross, bsDiagCross)

// The base of the graphics objects: fires OnChange after every change of a property.
class TGraphicsObject : public TPersistent {
  ZEDRA_CLASS(TGraphicsObject, TPersistent)

  TNotifyEvent OnChange;

 protected:
  void Changed();
};

class TFont : public TGraphicsObject {
  ZEDRA_CLASS(TFont, TGraphicsObject)

  TFont();

  const std::string& GetName() const { return name_; }
  void SetName(const std::string& Value);
  // Points; Height is the matching pixel height, negative as the class library gives it.
  int32_t GetSize() const;
  void SetSize(int32_t Value);
  int32_t GetHeight() const;
  void SetHeight(int32_t Value);
  TColor GetColor() const { return color_; }
  void SetColor(TColor Value);
  TFontStyles GetStyle() const { return style_; }
  void SetStyle(TFontStyles Value);
  TFontPitch GetPitch() const { return pitch_; }
  void SetPitch(TFontPitch Value);
  // The pixels per inch that Height converts with.
  int32_t GetPixelsPerInch() const { return pixelsPerInch_; }
  // Raises EInvalidOperation for a value that is not positive.
  void SetPixelsPerInch(int32_t Value);

  void Assign(TPersistent* Source) override;
  bool operator==(const TFont& o) const;

 private:
  std::string name_ = "MS Sans Serif";
  int32_t height_ = -11;  // 8 points at 96 pixels per inch; Size is derived from it
  TColor color_ = clWindowText;
  TFontStyles style_;
  TFontPitch pitch_ = fpDefault;
  int32_t pixelsPerInch_ = 96;
};

class TPen : public TGraphicsObject {
  ZEDRA_CLASS(TPen, TGraphicsObject)

  TColor GetColor() const { return color_; }
  void SetColor(TColor Value);
  int32_t GetWidth() const { return width_; }
  void SetWidth(int32_t Value);
  TPenStyle GetStyle() const { return style_; }
  void SetStyle(TPenStyle Value);
  TPenMode GetMode() const { return mode_; }
  void SetMode(TPenMode Value);

  void Assign(TPersistent* Source) override;

 private:
  TColor color_ = clBlack;
  int32_t width_ = 1;
  TPenStyle style_ = psSolid;
  TPenMode mode_ = pmCopy;
};

class TBrush : public TGraphicsObject {
  ZEDRA_CLASS(TBrush, TGraphicsObject)

  TColor GetColor() const { return color_; }
  void SetColor(TColor Value);
  TBrushStyle GetStyle() const { return style_; }
  void SetStyle(TBrushStyle Value);

  void Assign(TPersistent* Source) override;

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
};

}  // namespace zedra
