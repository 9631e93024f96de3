// The canvas: painting with the font, pen and brush of the class library, the window system's
// frame controls and edges.
//
// Sections: 1. TCanvas  2. frame controls and edges
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/rtl/classes.h"
#include "platform/rtl/graphics.h"
#include "platform/ui/messages.h"

namespace zedra {

struct TSize {
  int32_t cx = 0;
  int32_t cy = 0;
  bool operator==(const TSize&) const = default;
};

// ---- 1. TCanvas --------------------------------------------------------------------------------

// Draws in the coordinates of the control being painted. Drawing is possible while the control
// paints (inside Paint, PaintWindow or an OnPaint handler); elsewhere it raises EInvalidOperation
// "Canvas does not allow drawing". Measuring text works at any time.
class TCanvas : public TPersistent {
  ZEDRA_CLASS(TCanvas, TPersistent)

  TCanvas();
  ~TCanvas() override;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TFont* GetFont() const { return font_.get(); }
  void SetFont(TFont* Value) { font_->Assign(Value); }
  TPen* GetPen() const { return pen_.get(); }
  void SetPen(TPen* Value) { pen_->Assign(Value); }
  TBrush* GetBrush() const { return brush_.get(); }
  void SetBrush(TBrush* Value) { brush_->Assign(Value); }

  // Whether drawing is possible now.
  bool CanDraw() const;

  // Fills with the brush, without an outline.
  void FillRect(const TRect& Rect);
  // A one-pixel outline in the brush colour.
  void FrameRect(const TRect& Rect);
  // Outline with the pen, inside filled with the brush; Right and Bottom lie outside.
  void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  void Rectangle(const TRect& Rect) { Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
  void RoundRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3);
  void Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  void MoveTo(int32_t X, int32_t Y);
  // A line with the pen from the pen position to (X, Y), which is not drawn.
  void LineTo(int32_t X, int32_t Y);
  TPoint GetPenPos() const { return penPos_; }

  // Text whose cell's top-left corner is (X, Y); with a solid brush the cell is filled first.
  void TextOut(int32_t X, int32_t Y, std::string_view Text);
  // Fills Rect with the brush (unless clear) and draws Text from (X, Y), clipped to Rect.
  void TextRect(const TRect& Rect, int32_t X, int32_t Y, std::string_view Text);
  int32_t TextWidth(std::string_view Text) const;
  int32_t TextHeight(std::string_view Text) const;
  TSize TextExtent(std::string_view Text) const;

  // Later drawing of this paint leaves Rect untouched.
  void ExcludeClipRect(const TRect& Rect);

  // The window system's drawing context, bound while the control paints.
  HDC GetHandle() const { return handle_; }

 private:
  std::unique_ptr<TFont> font_;
  std::unique_ptr<TPen> pen_;
  std::unique_ptr<TBrush> brush_;
  TPoint penPos_;
  HDC handle_;
};

// ---- 2. frame controls and edges ---------------------------------------------------------------

constexpr uint32_t DFC_CAPTION = 1;
constexpr uint32_t DFC_MENU = 2;
constexpr uint32_t DFC_SCROLL = 3;
constexpr uint32_t DFC_BUTTON = 4;

constexpr uint32_t DFCS_BUTTONCHECK = 0x0000;
constexpr uint32_t DFCS_BUTTONRADIO = 0x0004;
constexpr uint32_t DFCS_BUTTONPUSH = 0x0010;
constexpr uint32_t DFCS_SCROLLUP = 0x0000;
constexpr uint32_t DFCS_SCROLLDOWN = 0x0001;
constexpr uint32_t DFCS_SCROLLLEFT = 0x0002;
constexpr uint32_t DFCS_SCROLLRIGHT = 0x0003;
constexpr uint32_t DFCS_SCROLLCOMBOBOX = 0x0005;
constexpr uint32_t DFCS_INACTIVE = 0x0100;
constexpr uint32_t DFCS_PUSHED = 0x0200;
constexpr uint32_t DFCS_CHECKED = 0x0400;
constexpr uint32_t DFCS_FLAT = 0x4000;
constexpr uint32_t DFCS_MONO = 0x8000;

// Draws a button face, a check box or a scroll arrow button (the combo box's drop-down button is
// a down arrow) filling Rect. False for a kind it does not know.
bool DrawFrameControl(TCanvas* Canvas, const TRect& Rect, uint32_t Type, uint32_t State);

constexpr uint32_t BDR_RAISEDOUTER = 0x0001;
constexpr uint32_t BDR_SUNKENOUTER = 0x0002;
constexpr uint32_t BDR_RAISEDINNER = 0x0004;
constexpr uint32_t BDR_SUNKENINNER = 0x0008;
constexpr uint32_t EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr uint32_t EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr uint32_t EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr uint32_t EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;

constexpr uint32_t BF_LEFT = 0x0001;
constexpr uint32_t BF_TOP = 0x0002;
constexpr uint32_t BF_RIGHT = 0x0004;
constexpr uint32_t BF_BOTTOM = 0x0008;
constexpr uint32_t BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr uint32_t BF_MIDDLE = 0x0800;
constexpr uint32_t BF_SOFT = 0x1000;
constexpr uint32_t BF_ADJUST = 0x2000;
constexpr uint32_t BF_FLAT = 0x4000;
constexpr uint32_t BF_MONO = 0x8000;

// Draws the edges that Flags name around Rect in the 3-D colours; BF_MIDDLE fills the inside with
// the face colour, BF_FLAT draws one flat line per edge, BF_ADJUST shrinks Rect by the edges drawn.
bool DrawEdge(TCanvas* Canvas, TRect& Rect, uint32_t Edge, uint32_t Flags);

}  // namespace zedra
