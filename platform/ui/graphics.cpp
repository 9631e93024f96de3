#include "platform/ui/graphics.h"

#include <algorithm>

#include "platform/ui/seam_p.h"

namespace zedra {

ZEDRA_REGISTER_CLASS(TCanvas, "Graphics")

// ---- TCanvas -----------------------------------------------------------------------------------

TCanvas::TCanvas()
    : font_(std::make_unique<TFont>()),
      pen_(std::make_unique<TPen>()),
      brush_(std::make_unique<TBrush>()),
      handle_(seam::CreateCanvasHandle()) {}

TCanvas::~TCanvas() { seam::DestroyCanvasHandle(handle_); }

bool TCanvas::CanDraw() const { return seam::CanDraw(this); }

namespace {
void RequireDrawing(const TCanvas* canvas) {
  if (!canvas->CanDraw()) throw EInvalidOperation("Canvas does not allow drawing");
}
}  // namespace

void TCanvas::FillRect(const TRect& Rect) {
  RequireDrawing(this);
  if (Rect.IsEmpty() || brush_->GetStyle() == bsClear) return;
  seam::FillRect(this, Rect, *brush_);
}

void TCanvas::FrameRect(const TRect& Rect) {
  RequireDrawing(this);
  if (Rect.IsEmpty()) return;
  const TColor c = brush_->GetColor();
  seam::FillColor(this, Bounds(Rect.Left, Rect.Top, Rect.Width(), 1), c);
  seam::FillColor(this, Bounds(Rect.Left, Rect.Bottom - 1, Rect.Width(), 1), c);
  seam::FillColor(this, Bounds(Rect.Left, Rect.Top, 1, Rect.Height()), c);
  seam::FillColor(this, Bounds(Rect.Right - 1, Rect.Top, 1, Rect.Height()), c);
}

void TCanvas::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  RequireDrawing(this);
  if (X2 <= X1 || Y2 <= Y1) return;
  seam::Rectangle(this, Rect(X1, Y1, X2, Y2), *pen_, *brush_);
}

void TCanvas::RoundRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3) {
  RequireDrawing(this);
  if (X2 <= X1 || Y2 <= Y1) return;
  seam::RoundRect(this, Rect(X1, Y1, X2, Y2), X3, Y3, *pen_, *brush_);
}

void TCanvas::Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  RequireDrawing(this);
  if (X2 <= X1 || Y2 <= Y1) return;
  seam::Ellipse(this, Rect(X1, Y1, X2, Y2), *pen_, *brush_);
}

void TCanvas::MoveTo(int32_t X, int32_t Y) { penPos_ = {X, Y}; }

void TCanvas::LineTo(int32_t X, int32_t Y) {
  RequireDrawing(this);
  seam::Line(this, penPos_, {X, Y}, *pen_);
  penPos_ = {X, Y};
}

void TCanvas::TextOut(int32_t X, int32_t Y, std::string_view Text) {
  RequireDrawing(this);
  const TSize extent = TextExtent(Text);
  if (brush_->GetStyle() != bsClear) seam::FillRect(this, Bounds(X, Y, extent.cx, extent.cy), *brush_);
  seam::DrawText(this, X, Y, Text, *font_);
  penPos_ = {X + extent.cx, Y};
}

void TCanvas::TextRect(const TRect& Rect, int32_t X, int32_t Y, std::string_view Text) {
  RequireDrawing(this);
  seam::DrawTextIn(this, Rect, X, Y, Text, *font_, *brush_);
}

int32_t TCanvas::TextWidth(std::string_view Text) const { return TextExtent(Text).cx; }
int32_t TCanvas::TextHeight(std::string_view Text) const { return TextExtent(Text).cy; }

TSize TCanvas::TextExtent(std::string_view Text) const { return seam::TextExtent(this, Text, *font_); }

void TCanvas::ExcludeClipRect(const TRect& Rect) {
  RequireDrawing(this);
  seam::ExcludeClipRect(this, Rect);
}

// ---- frame controls and edges ------------------------------------------------------------------

namespace {

void Line(TCanvas* canvas, int x1, int y1, int x2, int y2, TColor c) {
  seam::FillColor(canvas, Rect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1), c);
}

// One ring of an edge: the top and left sides in one colour, the bottom and right in another.
void Ring(TCanvas* canvas, const TRect& r, uint32_t flags, TColor topLeft, TColor bottomRight) {
  if (r.IsEmpty()) return;
  if (flags & BF_TOP) Line(canvas, r.Left, r.Top, r.Right - 1, r.Top, topLeft);
  if (flags & BF_LEFT) Line(canvas, r.Left, r.Top, r.Left, r.Bottom - 1, topLeft);
  if (flags & BF_BOTTOM) Line(canvas, r.Left, r.Bottom - 1, r.Right - 1, r.Bottom - 1, bottomRight);
  if (flags & BF_RIGHT) Line(canvas, r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1, bottomRight);
}

TRect Shrink(const TRect& r, uint32_t flags) {
  TRect s = r;
  if (flags & BF_LEFT) ++s.Left;
  if (flags & BF_TOP) ++s.Top;
  if (flags & BF_RIGHT) --s.Right;
  if (flags & BF_BOTTOM) --s.Bottom;
  return s;
}

void Arrow(TCanvas* canvas, const TRect& r, uint32_t kind, TColor color) {
  int size = std::max(2, std::min(r.Width(), r.Height()) / 4);
  int cx = r.Left + r.Width() / 2;
  int cy = r.Top + r.Height() / 2;
  for (int i = 0; i < size; ++i) {
    int half = size - 1 - i;
    switch (kind) {
      case DFCS_SCROLLUP:
        seam::FillColor(canvas, Bounds(cx - i, cy - size / 2 + i, 2 * i + 1, 1), color);
        break;
      case DFCS_SCROLLLEFT:
        seam::FillColor(canvas, Bounds(cx - size / 2 + i, cy - i, 1, 2 * i + 1), color);
        break;
      case DFCS_SCROLLRIGHT:
        seam::FillColor(canvas, Bounds(cx + size / 2 - i, cy - i, 1, 2 * i + 1), color);
        break;
      default:  // down, and the combo box's drop-down button
        seam::FillColor(canvas, Bounds(cx - half, cy - size / 2 + i, 2 * half + 1, 1), color);
        break;
    }
  }
}

void ButtonFace(TCanvas* canvas, const TRect& rect, uint32_t state) {
  TRect r = rect;
  uint32_t edge = (state & (DFCS_PUSHED | DFCS_CHECKED)) ? EDGE_SUNKEN : EDGE_RAISED;
  uint32_t flags = BF_RECT | BF_MIDDLE | BF_ADJUST;
  if (state & DFCS_FLAT) flags |= BF_FLAT;
  DrawEdge(canvas, r, edge, flags);
}

}  // namespace

bool DrawEdge(TCanvas* Canvas, TRect& Rect, uint32_t Edge, uint32_t Flags) {
  RequireDrawing(Canvas);
  TRect r = Rect;
  if (Flags & BF_FLAT) {
    Ring(Canvas, r, Flags, clBtnShadow, clBtnShadow);
    r = Shrink(r, Flags);
  } else {
    TColor outerTL = clBtnFace, outerBR = clBtnFace, innerTL = clBtnFace, innerBR = clBtnFace;
    bool outer = Edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER);
    bool inner = Edge & (BDR_RAISEDINNER | BDR_SUNKENINNER);
    if (Edge & BDR_RAISEDOUTER) { outerTL = cl3DLight; outerBR = cl3DDkShadow; }
    if (Edge & BDR_SUNKENOUTER) { outerTL = clBtnShadow; outerBR = clBtnHighlight; }
    if (Edge & BDR_RAISEDINNER) { innerTL = clBtnHighlight; innerBR = clBtnShadow; }
    if (Edge & BDR_SUNKENINNER) { innerTL = cl3DDkShadow; innerBR = cl3DLight; }
    if (outer) {
      Ring(Canvas, r, Flags, outerTL, outerBR);
      r = Shrink(r, Flags);
    }
    if (inner) {
      Ring(Canvas, r, Flags, innerTL, innerBR);
      r = Shrink(r, Flags);
    }
  }
  if ((Flags & BF_MIDDLE) && !r.IsEmpty()) seam::FillColor(Canvas, r, clBtnFace);
  if (Flags & BF_ADJUST) Rect = r;
  return true;
}

bool DrawFrameControl(TCanvas* Canvas, const TRect& Rect, uint32_t Type, uint32_t State) {
  RequireDrawing(Canvas);
  switch (Type) {
    case DFC_BUTTON: {
      if (State & DFCS_BUTTONPUSH) {
        ButtonFace(Canvas, Rect, State);
        return true;
      }
      if ((State & 0x1F) == DFCS_BUTTONCHECK) {
        TRect r = Rect;
        DrawEdge(Canvas, r, EDGE_SUNKEN, BF_RECT | BF_ADJUST | ((State & DFCS_FLAT) ? BF_FLAT : 0));
        seam::FillColor(Canvas, r, (State & (DFCS_INACTIVE | DFCS_PUSHED)) ? clBtnFace : clWindow);
        if (State & DFCS_CHECKED) seam::CheckMark(Canvas, r, clWindowText);
        return true;
      }
      return false;
    }
    case DFC_SCROLL: {
      uint32_t kind = State & 0x1F;
      if (kind > DFCS_SCROLLCOMBOBOX) return false;
      ButtonFace(Canvas, Rect, State);
      int shift = (State & DFCS_PUSHED) ? 1 : 0;
      TRect glyph = Rect;
      glyph.Left += shift;
      glyph.Top += shift;
      glyph.Right += shift;
      glyph.Bottom += shift;
      Arrow(Canvas, glyph, kind, (State & DFCS_INACTIVE) ? clGrayText : clBtnText);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace zedra
