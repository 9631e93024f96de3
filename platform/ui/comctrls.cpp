/*
 * Lays out and paints a tool bar with its buttons, and a status bar with its panels. A tool button
 * enters and leaves its bar's list as its parent changes, and the bar places the visible buttons
 * in list order whenever it realigns; changes to size, captions or borders lead there through
 * Realign. Pressing a button only changes its own look, while the click comes from the base class.
 * On the status bar, a changed panel notifies its collection, which invalidates the bar, and Paint
 * works out the boxes afresh from the panel widths.
 */
#include "platform/ui/comctrls.h"

#include <algorithm>

#include "platform/ui/publish_p.h"
#include "platform/ui/seam_p.h"

namespace zedra {

ZEDRA_PUBLISH(TToolBar, "ComCtrls") {
  publish::WinControl(p);
  p.Prop("AutoSize", &TToolBar::GetAutoSize, &TToolBar::SetAutoSize)
      .Prop("ButtonHeight", &TToolBar::GetButtonHeight, &TToolBar::SetButtonHeight)
      .Prop("ButtonWidth", &TToolBar::GetButtonWidth, &TToolBar::SetButtonWidth)
      .Prop("EdgeBorders", &TToolBar::GetEdgeBorders, &TToolBar::SetEdgeBorders)
      .Prop("Flat", &TToolBar::GetFlat, &TToolBar::SetFlat)
      .Prop("ShowCaptions", &TToolBar::GetShowCaptions, &TToolBar::SetShowCaptions);
}
ZEDRA_PUBLISH(TToolButton, "ComCtrls") {
  publish::Caption(p);
  p.Prop("Enabled", &TToolButton::GetEnabled, &TToolButton::SetEnabled)
      .Prop("Visible", &TToolButton::GetVisible, &TToolButton::SetVisible)
      .Prop("OnClick", &TToolButton::OnClick, &TToolButton::OnClick);
}

namespace {
constexpr int EdgeWidth = 2;
// Space on each side of a caption when a button widens to its text.
constexpr int CaptionMargin = 8;
}  // namespace

// ---- TToolBar ----------------------------------------------------------------------------------

TToolBar::TToolBar(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks});
  SetBounds(0, 0, 150, 29);
  SetAlign(alTop);
}

TToolBar::~TToolBar() {
  // Child buttons go with the bar, while their list still exists.
  DestroyComponents();
  while (!buttons_.empty()) delete buttons_.back();
}

TToolButton* TToolBar::Buttons(int Index) const {
  if (Index < 0 || Index >= ButtonCount()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  return buttons_[size_t(Index)];
}

void TToolBar::SetButtonWidth(int32_t Value) {
  // Sizes below 1 are raised to 1, here and for the height.
  buttonWidth_ = std::max(1, Value);
  Realign();
}
void TToolBar::SetButtonHeight(int32_t Value) {
  buttonHeight_ = std::max(1, Value);
  Realign();
}
void TToolBar::SetShowCaptions(bool Value) {
  showCaptions_ = Value;
  Realign();
}
void TToolBar::SetFlat(bool Value) {
  flat_ = Value;
  Invalidate();
}
void TToolBar::SetAutoSize(bool Value) {
  autoSize_ = Value;
  Realign();
}
void TToolBar::SetEdgeBorders(TEdgeBorders Value) {
  edgeBorders_ = Value;
  Realign();
  Invalidate();
}

void TToolBar::InsertButton(TToolButton* Button) {
  // Finds the first button at or to the right of the new one and inserts before it, so on a tie
  // the new button goes first. With buttons at 0, 23 and 46, one with Left 30 becomes the third.
  // Realign then replaces its Left with the position in the row.
  auto at = std::find_if(buttons_.begin(), buttons_.end(),
                         [&](TToolButton* b) { return b->GetLeft() >= Button->GetLeft(); });
  buttons_.insert(at, Button);
  Realign();
}

void TToolBar::RemoveButton(TToolButton* Button) {
  buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), Button), buttons_.end());
  // A bar that is being destroyed is not laid out again for each button it loses.
  if (!IsDestroying()) Realign();
}

// Keeps buttons and aligned children off the etched edge that Paint draws. With the default
// borders only the top moves, by 2 pixels.
void TToolBar::AdjustClientRect(TRect& Rect) const {
  if (edgeBorders_.Contains(ebLeft)) Rect.Left += EdgeWidth;
  if (edgeBorders_.Contains(ebTop)) Rect.Top += EdgeWidth;
  if (edgeBorders_.Contains(ebRight)) Rect.Right -= EdgeWidth;
  if (edgeBorders_.Contains(ebBottom)) Rect.Bottom -= EdgeWidth;
}

int32_t TToolBar::ButtonWidthOf(const TToolButton* Button) const {
  if (!showCaptions_) return buttonWidth_;
  GetCanvas()->SetFont(GetFont());
  // The button width is a minimum: a text 40 wide gives 40 + 16 = 56, while one 5 wide gives 21
  // and stays at the default 23.
  return std::max(buttonWidth_, GetCanvas()->TextWidth(Button->GetCaption()) + 2 * CaptionMargin);
}

void TToolBar::LayoutButtons(const TRect& Area) {
  int x = Area.Left;
  for (TToolButton* b : buttons_) {
    // Hidden buttons take no space and keep their old bounds. The row does not wrap, so buttons
    // may run past the right end.
    if (!b->GetVisible()) continue;
    int w = ButtonWidthOf(b);
    b->SetBounds(x, Area.Top, w, buttonHeight_);
    x += w;
  }
}

// Settles the height first, then the buttons, and leaves the other children to the base class.
void TToolBar::AlignControls(TControl* AControl, TRect& Rect) {
  if (autoSize_) {
    int edges = (edgeBorders_.Contains(ebTop) ? EdgeWidth : 0) + (edgeBorders_.Contains(ebBottom) ? EdgeWidth : 0);
    // With the default button height of 22 and only a top border this gives 24.
    int height = buttonHeight_ + edges;
    if (height != GetHeight()) {
      SetHeight(height);
      // The area passed in belongs to the old height, so it is computed again before the buttons
      // are placed.
      Rect = GetClientRect();
      AdjustClientRect(Rect);
    }
  }
  LayoutButtons(Rect);
  TCustomControl::AlignControls(AControl, Rect);
}

void TToolBar::Paint() {
  TCanvas* c = GetCanvas();
  c->GetBrush()->SetColor(GetColor());
  c->GetBrush()->SetStyle(bsSolid);
  c->FillRect(GetClientRect());
  uint32_t flags = 0;
  if (edgeBorders_.Contains(ebLeft)) flags |= BF_LEFT;
  if (edgeBorders_.Contains(ebTop)) flags |= BF_TOP;
  if (edgeBorders_.Contains(ebRight)) flags |= BF_RIGHT;
  if (edgeBorders_.Contains(ebBottom)) flags |= BF_BOTTOM;
  TRect r = GetClientRect();
  // With no borders chosen the flags stay 0 and no edge is drawn.
  if (flags != 0) DrawEdge(c, r, EDGE_ETCHED, flags);
}

// ---- TToolButton -------------------------------------------------------------------------------

TToolButton::TToolButton(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 23, 22); }

TToolButton::~TToolButton() {
  // The bar holds a plain pointer in its list, so the button must take itself out before it is
  // gone.
  if (TToolBar* bar = Bar()) bar->RemoveButton(this);
}

// Null when the button has no parent or its parent is not a tool bar; the callers test for that.
TToolBar* TToolButton::Bar() const { return As<TToolBar>(GetParent()); }

void TToolButton::SetParent(TWinControl* AParent) {
  if (AParent == GetParent()) return;
  // The order matters: Bar() follows the current parent, so the old bar must be told before the
  // base class changes it and the new bar after. InsertButton lays out the row at once and needs
  // the parent to be in place.
  if (TToolBar* old = Bar()) old->RemoveButton(this);
  TGraphicControl::SetParent(AParent);
  if (TToolBar* bar = Bar()) bar->InsertButton(this);
}

void TToolButton::Click() { TGraphicControl::Click(); }

void TToolButton::SetDown(bool Value) {
  if (Value == down_) return;
  down_ = Value;
  Invalidate();
}

void TToolButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && GetEnabled()) SetDown(true);
  TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TToolButton::MouseMove(TShiftState Shift, int X, int Y) {
  // While the left button is held and the mouse captured, the pressed look follows the pointer: it
  // goes when the pointer leaves the button and returns when it comes back.
  if (Shift.Contains(ssLeft) && GetMouseCapture()) SetDown(GetClientRect().Contains({X, Y}));
  TGraphicControl::MouseMove(Shift, X, Y);
}

void TToolButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Releases the pressed look wherever the pointer is, before the base class handles the event.
  if (Button == mbLeft) SetDown(false);
  TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TToolButton::TextChanged() {
  // A new caption can change this button's width and so move those after it. The repaint below is
  // also needed when the size stays the same or there is no bar.
  if (TToolBar* bar = Bar()) bar->Realign();
  Invalidate();
}

void TToolButton::Paint() {
  TCanvas* c = GetCanvas();
  TRect r = GetClientRect();
  bool flat = Bar() != nullptr && Bar()->GetFlat();
  if (down_) {
    // BF_ADJUST shrinks r to the inside of the edge, so the caption is centred within what is
    // left.
    DrawEdge(c, r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  } else if (!flat) {
    DrawEdge(c, r, EDGE_RAISED, BF_RECT | BF_ADJUST);
  }
  // A button outside a tool bar shows its caption, having no bar setting to follow.
  bool captions = Bar() == nullptr || Bar()->GetShowCaptions();
  if (!captions || GetCaption().empty()) return;
  c->SetFont(GetFont());
  if (!GetEnabled()) c->GetFont()->SetColor(clGrayText);
  c->GetBrush()->SetStyle(bsClear);
  // A pressed button's caption is moved one pixel right and down.
  int shift = down_ ? 1 : 0;
  TSize size = c->TextExtent(GetCaption());
  c->TextOut(r.Left + (r.Width() - size.cx) / 2 + shift, r.Top + (r.Height() - size.cy) / 2 + shift, GetCaption());
}

}  // namespace zedra

namespace zedra {

// ---- TStatusBar and its panels --------------------------------------------------------------------

namespace {
// Gap between a panel's inner edge and left- or right-aligned text.
constexpr int kTextMargin = 3;
}  // namespace

ZEDRA_PUBLISH(TStatusPanel, "ComCtrls") {
  p.Prop("Alignment", &TStatusPanel::GetAlignment, &TStatusPanel::SetAlignment)
      .Prop("Bevel", &TStatusPanel::GetBevel, &TStatusPanel::SetBevel)
      .Prop("Text", &TStatusPanel::GetText, &TStatusPanel::SetText)
      .Prop("Width", &TStatusPanel::GetWidth, &TStatusPanel::SetWidth);
}

TStatusPanel::TStatusPanel(TCollection* Collection) : TCollectionItem(Collection) {}

void TStatusPanel::SetText(const std::string& Value) {
  text_ = Value;
  Changed();
}

void TStatusPanel::SetWidth(int32_t Value) {
  // Checked before the assignment, so a refused value leaves the panel as it was. Zero is allowed.
  if (Value < 0) throw EInvalidOperation("A panel's width cannot be negative (" + IntToStr(Value) + ")");
  width_ = Value;
  Changed();
}

void TStatusPanel::SetAlignment(TAlignment Value) {
  alignment_ = Value;
  Changed();
}

void TStatusPanel::SetBevel(TStatusPanelBevel Value) {
  bevel_ = Value;
  Changed();
}

void TStatusPanel::Assign(TPersistent* Source) {
  auto* source = As<TStatusPanel>(Source);
  if (source == nullptr) {
    TCollectionItem::Assign(Source);
    return;
  }
  // The fields are set directly and not through the setters, so the whole copy reports a single
  // change.
  text_ = source->text_;
  width_ = source->width_;
  alignment_ = source->alignment_;
  bevel_ = source->bevel_;
  Changed();
}

ZEDRA_REGISTER_CLASS(TStatusPanels, "ComCtrls")

TStatusPanels::TStatusPanels(TStatusBar* StatusBar)
    : TCollection(TStatusPanel::StaticClass()), statusBar_(StatusBar) {}

// The item is ignored: one panel's width shifts those after it, so the whole bar is repainted.
void TStatusPanels::Update(TCollectionItem*) { statusBar_->Invalidate(); }

ZEDRA_PUBLISH(TStatusBar, "ComCtrls") {
  publish::Layout(p);
  publish::Look(p);
  publish::Common(p);
  publish::MouseEvents(p);
  p.Prop("Panels", &TStatusBar::GetPanels, &TStatusBar::SetPanels)
      .Prop("SimplePanel", &TStatusBar::GetSimplePanel, &TStatusBar::SetSimplePanel)
      .Prop("SimpleText", &TStatusBar::GetSimpleText, &TStatusBar::SetSimpleText);
}

TStatusBar::TStatusBar(TComponent* AOwner)
    : TCustomControl(AOwner), panels_(std::make_unique<TStatusPanels>(this)) {
  // csOpaque fits Paint, which starts by filling the whole client area.
  SetControlStyle({csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
  SetBounds(0, 0, 150, 19);
  SetAlign(alBottom);
}

TStatusBar::~TStatusBar() = default;

void TStatusBar::SetSimplePanel(bool Value) {
  simplePanel_ = Value;
  Invalidate();
}

void TStatusBar::SetSimpleText(const std::string& Value) {
  simpleText_ = Value;
  Invalidate();
}

// Items raises for a bad index before anything is computed. With widths 50, 80 and 50 on a bar 300
// wide, the boxes run 0 to 50, 50 to 130 and 130 to 300.
TRect TStatusBar::PanelRect(int Index) const {
  const TStatusPanel* panel = panels_->Items(Index);
  int32_t left = 0;
  for (int i = 0; i < Index; ++i) left += panels_->Items(i)->GetWidth();
  const TRect client = GetClientRect();
  const bool last = Index == panels_->Count() - 1;
  // When the earlier panels already pass the bar's end, the last box gets width 0 instead of a
  // right edge left of its start.
  const int32_t right = last ? std::max(client.Right, left) : left + panel->GetWidth();
  return Rect(left, client.Top, right, client.Bottom);
}

void TStatusBar::Paint() {
  TCanvas* c = GetCanvas();
  c->GetBrush()->SetColor(GetColor());
  c->GetBrush()->SetStyle(bsSolid);
  c->FillRect(GetClientRect());
  if (simplePanel_) {
    // The panels are kept but not drawn in this mode, so switching it off brings them back.
    PaintField(GetClientRect(), simpleText_, taLeftJustify, pbNone);
    return;
  }
  for (int i = 0; i < panels_->Count(); ++i) {
    const TStatusPanel* panel = panels_->Items(i);
    PaintField(PanelRect(i), panel->GetText(), panel->GetAlignment(), panel->GetBevel());
  }
}

void TStatusBar::PaintField(const TRect& Box, const std::string& Text, TAlignment Alignment,
                            TStatusPanelBevel Bevel) {
  TCanvas* c = GetCanvas();
  TRect inner = Box;
  if (Bevel != pbNone)
    DrawEdge(c, inner, Bevel == pbLowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
  // Inside a box from 0 to 100, a text 30 wide starts at 3 when left-aligned, at 67 when
  // right-aligned and at 35 when centred.
  const int32_t width = c->TextWidth(Text);
  int32_t x = inner.Left + kTextMargin;
  if (Alignment == taRightJustify) x = inner.Right - kTextMargin - width;
  else if (Alignment == taCenter) x = inner.Left + (inner.Width() - width) / 2;
  const int32_t y = inner.Top + (inner.Height() - c->TextHeight(Text)) / 2;
  // The clear brush keeps the text from painting a background over the bar's colour; the solid
  // style is put back for the drawing that follows.
  c->GetBrush()->SetStyle(bsClear);
  c->TextRect(inner, x, y, Text);
  c->GetBrush()->SetStyle(bsSolid);
}

}  // namespace zedra
