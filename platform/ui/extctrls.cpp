/*
 * Implements five visual controls: a framed panel, a drawn figure, a surface painted by an event
 * handler, a draggable bar and a picture view. A setter that affects the look stores its value and
 * invalidates, and Paint later redraws from the fields. The panel also realigns its children,
 * because its frames take room from them. The shape and the image own their pen, brush or picture
 * and learn of edits through OnChange. The splitter carries drag state from MouseDown through
 * MouseMove to MouseUp.
 */
#include "platform/ui/extctrls.h"

#include <algorithm>

#include "platform/ui/publish_p.h"
#include "platform/ui/seam_p.h"

namespace zedra {

// ---- TPanel ------------------------------------------------------------------------------------

ZEDRA_PUBLISH(TPanel, "ExtCtrls") {
  publish::WinControl(p);
  publish::Caption(p);
  p.Prop("Alignment", &TPanel::GetAlignment, &TPanel::SetAlignment)
      .Prop("BevelInner", &TPanel::GetBevelInner, &TPanel::SetBevelInner)
      .Prop("BevelOuter", &TPanel::GetBevelOuter, &TPanel::SetBevelOuter)
      .Prop("BevelWidth", &TPanel::GetBevelWidth, &TPanel::SetBevelWidth)
      .Prop<TBorderStyle>("BorderStyle", &TPanel::GetBorderStyle, &TPanel::SetBorderStyle)
      .Prop("BorderWidth", &TPanel::GetBorderWidth, &TPanel::SetBorderWidth)
      .Prop("OnResize", &TPanel::OnResize, &TPanel::OnResize);
}

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks, csSetCaption, csOpaque});
  SetBounds(0, 0, 185, 41);
}

void TPanel::SetBevelInner(TBevelCut Value) {
  bevelInner_ = Value;
  FramesChanged();
}
void TPanel::SetBevelOuter(TBevelCut Value) {
  bevelOuter_ = Value;
  FramesChanged();
}
void TPanel::SetBevelWidth(int32_t Value) {
  // The check comes before the assignment, so a refused value leaves the old width in place. A
  // bevel is switched off with bvNone, not with a width of 0.
  if (Value < 1) throw EInvalidOperation("BevelWidth must be at least 1 (" + IntToStr(Value) + ")");
  bevelWidth_ = Value;
  FramesChanged();
}
void TPanel::SetBorderWidth(int32_t Value) {
  if (Value < 0) throw EInvalidOperation("BorderWidth must not be negative (" + IntToStr(Value) + ")");
  borderWidth_ = Value;
  FramesChanged();
}
void TPanel::SetBorderStyle(TFormBorderStyle Value) {
  if (Value != bsNone && Value != bsSingle)
    throw EInvalidOperation("A panel's border style is bsNone or bsSingle");
  borderStyle_ = Value;
  FramesChanged();
}
void TPanel::SetAlignment(TAlignment Value) {
  alignment_ = Value;
  Invalidate();
}

// The setters of all values that feed FramesWidth end here. Realign has to run because
// AdjustClientRect now gives another area; a repaint alone would leave the children at their old
// places.
void TPanel::FramesChanged() {
  Realign();
  Invalidate();
}

int32_t TPanel::FramesWidth() const {
  // The widths have no upper limit of their own: summed wide, then cut to the largest extent.
  // A single border is the class library's sunken 3-D edge, two pixels wide.
  int64_t w = int64_t(borderWidth_) + (borderStyle_ == bsSingle ? 2 : 0);
  // Both bevels share bevelWidth_, and bvSpace counts too. With a border width of 4, bsSingle,
  // both bevels on and a bevel width of 2, the sum is 4 + 2 + 2 + 2 = 10.
  if (bevelOuter_ != bvNone) w += bevelWidth_;
  if (bevelInner_ != bvNone) w += bevelWidth_;
  return int32_t(std::min<int64_t>(w, MaxExtent));
}

// Insets the children's area by the same total that Paint spends on frames. The two must change
// together, or aligned children would cover a frame or leave a gap beside it.
void TPanel::AdjustClientRect(TRect& Rect) const {
  int32_t w = FramesWidth();
  Rect = {Rect.Left + w, Rect.Top + w, Rect.Right - w, Rect.Bottom - w};
}

namespace {
// A bevel of the given width: top-left in one colour, bottom-right in another; Rect shrinks.
void Frame3D(TCanvas* c, TRect& r, TColor topLeft, TColor bottomRight, int width) {
  // Each pass draws a ring one pixel wide and moves r inwards, so the caller's next frame starts
  // where this one ended. The loop stops once r is empty, which bounds the work when the width
  // exceeds the panel. The bottom and right lines come second and so own the shared corner pixels.
  for (int i = 0; i < width && !r.IsEmpty(); ++i) {
    c->GetBrush()->SetColor(topLeft);
    c->FillRect(Rect(r.Left, r.Top, r.Right, r.Top + 1));
    c->FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom));
    c->GetBrush()->SetColor(bottomRight);
    c->FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
    c->FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom));
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  }
}

void Bevel(TCanvas* c, TRect& r, TBevelCut cut, int width, TColor face) {
  switch (cut) {
    case bvRaised: Frame3D(c, r, clBtnHighlight, clBtnShadow, width); break;
    case bvLowered: Frame3D(c, r, clBtnShadow, clBtnHighlight, width); break;
    // Drawn in the face colour rather than skipped, because r must still shrink by the width that
    // FramesWidth counted.
    case bvSpace: Frame3D(c, r, face, face, width); break;
    default: break;
  }
}
}  // namespace

void TPanel::Paint() {
  TCanvas* c = GetCanvas();
  c->GetBrush()->SetStyle(bsSolid);
  TRect r = GetClientRect();
  if (borderStyle_ == bsSingle) {
    Frame3D(c, r, clBtnShadow, clBtnHighlight, 1);
    Frame3D(c, r, cl3DDkShadow, cl3DLight, 1);
  }
  Bevel(c, r, bevelOuter_, bevelWidth_, GetColor());
  Frame3D(c, r, GetColor(), GetColor(), borderWidth_);
  Bevel(c, r, bevelInner_, bevelWidth_, GetColor());
  c->GetBrush()->SetColor(GetColor());
  c->FillRect(r);
  if (GetCaption().empty()) return;
  c->SetFont(GetFont());
  c->GetBrush()->SetStyle(bsClear);
  int w = c->TextWidth(GetCaption());
  // The caption is placed in what the frames left over. In the default panel of 185 pixels with a
  // one-pixel bevel, r runs from 1 to 184, so a centred text 83 pixels wide starts at 1 + (183 -
  // 83) / 2 = 51.
  int x = alignment_ == taLeftJustify ? r.Left + 2 : alignment_ == taRightJustify ? r.Right - 2 - w : r.Left + (r.Width() - w) / 2;
  c->TextOut(x, r.Top + (r.Height() - c->TextHeight(GetCaption())) / 2, GetCaption());
}

// ---- TShape ------------------------------------------------------------------------------------

ZEDRA_PUBLISH(TShape, "ExtCtrls") {
  publish::Layout(p);
  p.Prop("Brush", &TShape::GetBrush, &TShape::SetBrush)
      .Prop("Enabled", &TShape::GetEnabled, &TShape::SetEnabled)
      .Prop("Pen", &TShape::GetPen, &TShape::SetPen)
      .Prop("Shape", &TShape::GetShape, &TShape::SetShape)
      .Prop("ShowHint", &TShape::GetShowHint, &TShape::SetShowHint)
      .Prop("Visible", &TShape::GetVisible, &TShape::SetVisible)
      .Prop("OnMouseDown", &TShape::OnMouseDown, &TShape::OnMouseDown)
      .Prop("OnMouseMove", &TShape::OnMouseMove, &TShape::OnMouseMove)
      .Prop("OnMouseUp", &TShape::OnMouseUp, &TShape::OnMouseUp);
}

TShape::TShape(TComponent* AOwner)
    : TGraphicControl(AOwner), pen_(std::make_unique<TPen>()), brush_(std::make_unique<TBrush>()) {
  SetBounds(0, 0, 65, 65);
  // These handlers make an edit made directly on the object from GetPen() or GetBrush() repaint
  // the shape, without a call to its setters.
  pen_->OnChange = TNotifyEvent::Of<&TShape::StyleChanged>(this);
  brush_->OnChange = TNotifyEvent::Of<&TShape::StyleChanged>(this);
}

TShape::~TShape() = default;

void TShape::SetShape(TShapeType Value) {
  shape_ = Value;
  Invalidate();
}

void TShape::StyleChanged(TObject*) { Invalidate(); }

void TShape::Paint() {
  TCanvas* c = GetCanvas();
  c->SetPen(pen_.get());
  c->SetBrush(brush_.get());
  int pw = pen_->GetWidth();
  int x = pw / 2, y = pw / 2;
  int w = GetWidth() - pw + 1, h = GetHeight() - pw + 1;
  if (pw == 0) {
    --w;
    --h;
  }
  // The square kinds take the shorter side, centred.
  if (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle) {
    // A control of 100 by 60 with a one-pixel pen arrives with w = 100 and h = 60, so s is 60 and
    // x moves by 20.
    int s = std::min(w, h);
    x += (w - s) / 2;
    y += (h - s) / 2;
    w = h = s;
  }
  // The figure's outline lies inside the bounds, as the class library draws it.
  x -= pw / 2;
  // These steps undo the pen inset made above: for a control 65 wide and a pen of 3, x goes from 1
  // back to 0 and w from 63 to 65, so the coordinates span the full bounds.
  y -= pw / 2;
  w += pw - 1;
  h += pw - 1;
  switch (shape_) {
    case stRectangle:
    case stSquare: c->Rectangle(x, y, x + w, y + h); break;
    case stRoundRect:
    case stRoundSquare: {
      int r = std::min(w, h) / 4;
      c->RoundRect(x, y, x + w, y + h, r, r);
      break;
    }
    default: c->Ellipse(x, y, x + w, y + h); break;
  }
}

// ---- TPaintBox ---------------------------------------------------------------------------------

ZEDRA_PUBLISH(TPaintBox, "ExtCtrls") {
  publish::Layout(p);
  publish::Look(p);
  publish::Common(p);
  publish::MouseEvents(p);
  p.Prop("OnPaint", &TPaintBox::OnPaint, &TPaintBox::OnPaint);
}

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 105, 105); }

void TPaintBox::Paint() {
  TCanvas* c = GetCanvas();
  // The font and the brush colour are prepared, but nothing is filled, so the handler has to draw
  // any background itself.
  c->SetFont(GetFont());
  c->GetBrush()->SetColor(GetColor());
  OnPaint(this);
}

// ---- TSplitter ---------------------------------------------------------------------------------

ZEDRA_PUBLISH(TSplitter, "ExtCtrls") {
  p.Prop("Align", &TSplitter::GetAlign, &TSplitter::SetAlign)
      .Prop<TColor>("Color", &TSplitter::GetColor, &TSplitter::SetColor)
      .Prop("MinSize", &TSplitter::GetMinSize, &TSplitter::SetMinSize)
      .Prop("Visible", &TSplitter::GetVisible, &TSplitter::SetVisible)
      .Prop("OnMoved", &TSplitter::OnMoved, &TSplitter::OnMoved);
}

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 3, 100);
  SetAlign(alLeft);
  UpdateCursor();
}

void TSplitter::UpdateCursor() {
  SetCursor(GetAlign() == alTop || GetAlign() == alBottom ? crVSplit : crHSplit);
}

// Finds a visible sibling with the same alignment whose edge lies exactly on the splitter's. With
// alLeft, a panel from 0 to 120 matches a splitter whose Left is 120. The first match in the
// parent's order wins.
TControl* TSplitter::FindResized() const {
  TWinControl* parent = GetParent();
  if (parent == nullptr) return nullptr;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    if (c == this || !c->GetVisible() || c->GetAlign() != GetAlign()) continue;
    TRect b = c->GetBoundsRect();
    bool touches = false;
    switch (GetAlign()) {
      case alLeft: touches = b.Right == GetLeft(); break;
      case alRight: touches = b.Left == GetLeft() + GetWidth(); break;
      case alTop: touches = b.Bottom == GetTop(); break;
      case alBottom: touches = b.Top == GetTop() + GetHeight(); break;
      default: break;
    }
    if (touches) return c;
  }
  return nullptr;
}

void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  resized_ = FindResized();
  // Screen coordinates are needed because the splitter moves as its neighbour is resized, which
  // would shift client coordinates under a still mouse.
  downAt_ = ClientToScreen({X, Y});
  if (resized_ != nullptr)
    downSize_ = GetAlign() == alLeft || GetAlign() == alRight ? resized_->GetWidth() : resized_->GetHeight();
}

void TSplitter::MouseMove(TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  if (resized_ == nullptr || !Shift.Contains(ssLeft)) return;
  TPoint at = ClientToScreen({X, Y});
  int dx = at.X - downAt_.X, dy = at.Y - downAt_.Y;
  switch (GetAlign()) {
    // The size is worked out from the one at the press, not added up move by move, so rounding at
    // the minimum does not build up. From 120 with dx = -100, max(30, 20) gives 30. For alRight
    // and alBottom the sign turns, since dragging left or up enlarges the control.
    case alLeft: resized_->SetWidth(std::max(minSize_, downSize_ + dx)); break;
    case alRight: resized_->SetWidth(std::max(minSize_, downSize_ - dx)); break;
    case alTop: resized_->SetHeight(std::max(minSize_, downSize_ + dy)); break;
    case alBottom: resized_->SetHeight(std::max(minSize_, downSize_ - dy)); break;
    default: break;
  }
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  // A non-null resized_ marks a drag that found a neighbour. Without one OnMoved stays quiet, but
  // a press and release without movement does fire it.
  if (Button != mbLeft || resized_ == nullptr) return;
  resized_ = nullptr;
  OnMoved(this);
}

void TSplitter::Paint() {
  // SetAlign is not overridden here, so a changed alignment reaches the cursor with the next
  // paint.
  UpdateCursor();
  TCanvas* c = GetCanvas();
  c->GetBrush()->SetColor(GetColor());
  c->GetBrush()->SetStyle(bsSolid);
  c->FillRect(GetClientRect());
}

// ---- TImage ------------------------------------------------------------------------------------

ZEDRA_PUBLISH(TImage, "ExtCtrls") {
  publish::Layout(p);
  publish::Common(p);
  publish::MouseEvents(p);
  p.Prop("Center", &TImage::GetCenter, &TImage::SetCenter)
      .Prop("Picture", &TImage::GetPicture, &TImage::SetPicture)
      .Prop("Stretch", &TImage::GetStretch, &TImage::SetStretch);
}

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), picture_(std::make_unique<TPicture>()) {
  picture_->OnChange = TNotifyEvent::Of<&TImage::PictureChanged>(this);
  SetBounds(0, 0, 105, 105);
}

TImage::~TImage() = default;

void TImage::SetStretch(bool Value) {
  stretch_ = Value;
  Invalidate();
}

void TImage::SetCenter(bool Value) {
  center_ = Value;
  Invalidate();
}

void TImage::PictureChanged(TObject*) { Invalidate(); }

void TImage::Paint() {
  TGraphic* graphic = picture_->GetGraphic();
  if (graphic == nullptr) return;
  TCanvas* c = GetCanvas();
  // Stretch wins over Center. A centred picture larger than the control gets a negative offset,
  // for instance (105 - 205) / 2 = -50, so its middle part shows.
  if (stretch_) c->StretchDraw(GetClientRect(), graphic);
  else if (center_) c->Draw((GetWidth() - graphic->GetWidth()) / 2, (GetHeight() - graphic->GetHeight()) / 2, graphic);
  else c->Draw(0, 0, graphic);
}

}  // namespace zedra
