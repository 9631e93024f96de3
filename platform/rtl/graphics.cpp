/*
 * Holds the change-tracking state of fonts, pens and brushes, and the rounded scaling that
 * converts font sizes. Property setters go through Change, which stores a differing value and then
 * fires OnChange through Changed. Each Assign instead compares the whole state, copies the fields
 * directly and notifies once. A font stores only its pixel height; its point size is computed from
 * that and the pixels per inch.
 */
#include "platform/rtl/graphics.h"

namespace zedra {

// a * b / c rounded half away from zero, in 64 bits so that the product cannot overflow.
int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  int64_t product = int64_t(a) * b, divisor = c;
  // Moves the divisor's sign to the product, so the rounding below has only the product's sign to
  // consider. c must not be zero.
  if (divisor < 0) {
    product = -product;
    divisor = -divisor;
  }
  const int64_t half = divisor / 2;
  // Division truncates towards zero, so half is added to the magnitude and the sign restored
  // after: -5 * 1 / 2 gives -((5 + 1) / 2) = -3.
  return int32_t(product >= 0 ? (product + half) / divisor : -((-product + half) / divisor));
}

namespace {
// Stores Value in field and reports the change, when it is one.
template <class T>
void Change(TGraphicsObject& owner, T& field, const T& value, void (TGraphicsObject::*changed)()) {
  // An equal value fires nothing; otherwise the field is stored first, so a handler already reads
  // the new value.
  if (field == value) return;
  field = value;
  (owner.*changed)();
}
}  // namespace

ZEDRA_REGISTER_CLASS(TGraphicsObject, "Graphics")

void TGraphicsObject::Changed() { OnChange(this); }

// ---- TFont -------------------------------------------------------------------------------------

ZEDRA_PUBLISH(TFont, "Graphics") {
  // Height and Size both act on height_, so setting one changes what the other reads.
  p.Prop("Color", &TFont::GetColor, &TFont::SetColor)
   .Prop("Height", &TFont::GetHeight, &TFont::SetHeight)
   .Prop("Name", &TFont::GetName, &TFont::SetName)
   .Prop("Pitch", &TFont::GetPitch, &TFont::SetPitch)
   .Prop("Size", &TFont::GetSize, &TFont::SetSize)
   .Prop("Style", &TFont::GetStyle, &TFont::SetStyle);
}

TFont::TFont() = default;

void TFont::SetName(const std::string& Value) { Change(*this, name_, Value, &TFont::Changed); }

// Several heights can share a size: at 96 pixels per inch, -10 (7.5 points) and -11 (8.25) both
// read as 8, while SetSize(8) stores -11.
int32_t TFont::GetSize() const { return -MulDiv(height_, 72, pixelsPerInch_); }

void TFont::SetSize(int32_t Value) { SetHeight(-MulDiv(Value, pixelsPerInch_, 72)); }

int32_t TFont::GetHeight() const { return height_; }

void TFont::SetHeight(int32_t Value) { Change(*this, height_, Value, &TFont::Changed); }

void TFont::SetColor(TColor Value) { Change(*this, color_, Value, &TFont::Changed); }

void TFont::SetStyle(TFontStyles Value) { Change(*this, style_, Value, &TFont::Changed); }

void TFont::SetPitch(TFontPitch Value) { Change(*this, pitch_, Value, &TFont::Changed); }

void TFont::SetPixelsPerInch(int32_t Value) {
  // GetSize divides by this value, so zero must never be stored. Height stays as it is: -11 reads
  // as size 8 at 96, but 7 at 120.
  if (Value <= 0) throw EInvalidOperation("Pixels per inch must be positive, not " + IntToStr(Value));
  pixelsPerInch_ = Value;
}

void TFont::Assign(TPersistent* Source) {
  auto* source = As<TFont>(Source);
  if (source == nullptr) {
    TGraphicsObject::Assign(Source);
    return;
  }
  // The equality operator ignores pixels per inch, so it is compared separately here.
  if (*this == *source && pixelsPerInch_ == source->pixelsPerInch_) return;
  name_ = source->name_;
  height_ = source->height_;
  color_ = source->color_;
  style_ = source->style_;
  pitch_ = source->pitch_;
  pixelsPerInch_ = source->pixelsPerInch_;
  Changed();
}

bool TFont::operator==(const TFont& o) const {
  return name_ == o.name_ && height_ == o.height_ && color_ == o.color_ && style_ == o.style_ &&
         pitch_ == o.pitch_;
}

// ---- TPen --------------------------------------------------------------------------------------

ZEDRA_PUBLISH(TPen, "Graphics") {
  p.Prop("Color", &TPen::GetColor, &TPen::SetColor)
   .Prop("Mode", &TPen::GetMode, &TPen::SetMode)
   .Prop("Style", &TPen::GetStyle, &TPen::SetStyle)
   .Prop("Width", &TPen::GetWidth, &TPen::SetWidth);
}

void TPen::SetColor(TColor Value) { Change(*this, color_, Value, &TPen::Changed); }
void TPen::SetWidth(int32_t Value) { Change(*this, width_, Value, &TPen::Changed); }
void TPen::SetStyle(TPenStyle Value) { Change(*this, style_, Value, &TPen::Changed); }
void TPen::SetMode(TPenMode Value) { Change(*this, mode_, Value, &TPen::Changed); }

void TPen::Assign(TPersistent* Source) {
  auto* source = As<TPen>(Source);
  // Reached for a null source as well as for one that is not a TPen.
  if (source == nullptr) {
    TGraphicsObject::Assign(Source);
    return;
  }
  if (color_ == source->color_ && width_ == source->width_ && style_ == source->style_ &&
      mode_ == source->mode_)
    return;
  color_ = source->color_;
  width_ = source->width_;
  style_ = source->style_;
  mode_ = source->mode_;
  Changed();
}

// ---- TBrush ------------------------------------------------------------------------------------

ZEDRA_PUBLISH(TBrush, "Graphics") {
  p.Prop("Color", &TBrush::GetColor, &TBrush::SetColor)
   .Prop("Style", &TBrush::GetStyle, &TBrush::SetStyle);
}

void TBrush::SetColor(TColor Value) { Change(*this, color_, Value, &TBrush::Changed); }
void TBrush::SetStyle(TBrushStyle Value) { Change(*this, style_, Value, &TBrush::Changed); }

void TBrush::Assign(TPersistent* Source) {
  auto* source = As<TBrush>(Source);
  if (source == nullptr) {
    TGraphicsObject::Assign(Source);
    return;
  }
  // Assigning an equal brush, or the brush itself, ends here without firing OnChange.
  if (color_ == source->color_ && style_ == source->style_) return;
  color_ = source->color_;
  style_ = source->style_;
  Changed();
}

}  // namespace zedra
