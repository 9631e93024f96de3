// The canvas: painting with the font, pen and brush of the class library, the window system's
// frame controls and edges; graphics and pictures, read from and written to image files.
//
// Sections: 1. TCanvas  2. frame controls and edges  3. graphics  4. pictures and file formats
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

class TGraphic;

// ---- 1. TCanvas --------------------------------------------------------------------------------

// Draws in the coordinates of the control being painted. Drawing is possible while the control
// paints (inside Paint, PaintWindow or an OnPaint handler); elsewhere it raises EInvalidOperation
// "Canvas does not allow drawing". Measuring text works at any time.
class TCanvas : public TPersistent {
  ZEDRA_CLASS(TCanvas, TPersistent)

  TCanvas();
  ~TCanvas() override;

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

  // The graphic at its own size, its top-left corner at (X, Y); nothing for an empty graphic.
  void Draw(int32_t X, int32_t Y, TGraphic* Graphic);
  // The graphic scaled smoothly to fill Rect. The scaled pixels are kept with the graphic, so
  // repainting at the same size does not scale again.
  void StretchDraw(const TRect& Rect, TGraphic* Graphic);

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

// Keeps the colours and styles of a canvas's pen and brush and puts them back when it goes, so
// that a drawing step leaves the canvas as it found it.
class TCanvasState {
 public:
  explicit TCanvasState(TCanvas* Canvas);
  ~TCanvasState();
  TCanvasState(const TCanvasState&) = delete;
  TCanvasState& operator=(const TCanvasState&) = delete;

 private:
  TCanvas* canvas_;
  TColor penColor_;
  TPenStyle penStyle_;
  TColor brushColor_;
  TBrushStyle brushStyle_;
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

// ---- 3. graphics -------------------------------------------------------------------------------

// A picture file that cannot be read or written; the message names the file and the reason.
class EInvalidGraphic : public Exception {
  using Exception::Exception;
};

// Pixels with a size, read from and written to image files. Every change fires OnChange.
class TGraphic : public TPersistent {
  ZEDRA_CLASS(TGraphic, TPersistent)

  ~TGraphic() override;

  int32_t GetWidth() const;
  int32_t GetHeight() const;
  // Whether it has no pixels.
  bool GetEmpty() const;

  // Copies the pixels of another graphic, whatever its class; nullptr empties this one.
  void Assign(TPersistent* Source) override;
  // Reads the file, whose contents tell its format. Raises EInvalidGraphic naming the file when it
  // is missing, a folder, damaged, or too large to hold; the graphic keeps its pixels then.
  virtual void LoadFromFile(const std::string& FileName);
  // Writes the file in WriteFormat. Raises EInvalidGraphic naming the file when it cannot be
  // written; an existing file keeps its contents then.
  void SaveToFile(const std::string& FileName) const;

  TNotifyEvent OnChange;

  // The window system's pixels.
  HBITMAP GetHandle() const { return handle_; }

 protected:
  TGraphic();
  // The file format that SaveToFile writes to FileName, as its usual extension ("bmp").
  virtual std::string WriteFormat(const std::string& FileName) const = 0;
  void Changed();

 private:
  HBITMAP handle_;
};

// A device-independent bitmap; written as a BMP file.
class TBitmap : public TGraphic {
  ZEDRA_CLASS(TBitmap, TGraphic)

  TBitmap();
  ~TBitmap() override;

  // New white pixels of that size; raises EInvalidGraphic for a negative or unreasonable size.
  void SetSize(int32_t AWidth, int32_t AHeight);
  // Draws on the pixels; it allows drawing while the bitmap has pixels.
  TCanvas* GetCanvas();

 protected:
  std::string WriteFormat(const std::string& FileName) const override;

 private:
  std::unique_ptr<TCanvas> canvas_;
};

// An icon; written as an ICO file (at most 256 by 256 pixels).
class TIcon : public TGraphic {
  ZEDRA_CLASS(TIcon, TGraphic)

  TIcon() = default;

 protected:
  std::string WriteFormat(const std::string& FileName) const override;
};

// The compressed formats (PNG, JPEG, GIF, TIFF, WebP, as far as the platform reads them). It keeps
// the format that it was read in and writes the format that the file's extension names, or its
// own for an extension that names none.
class TWICImage : public TGraphic {
  ZEDRA_CLASS(TWICImage, TGraphic)

  TWICImage() = default;

  // The extension of its format ("png").
  const std::string& GetImageFormat() const { return imageFormat_; }

  void Assign(TPersistent* Source) override;
  void LoadFromFile(const std::string& FileName) override;

 protected:
  std::string WriteFormat(const std::string& FileName) const override;

 private:
  std::string imageFormat_ = "png";
};

// ---- 4. pictures and file formats --------------------------------------------------------------

// Holds one graphic, of the class that its file format calls for. Every change fires OnChange.
class TPicture : public TPersistent {
  ZEDRA_CLASS(TPicture, TPersistent)

  TPicture();
  ~TPicture() override;

  // The graphic, or nullptr.
  TGraphic* GetGraphic() const { return graphic_.get(); }
  // Holds a copy of Value, of its class; nullptr removes the graphic.
  void SetGraphic(TGraphic* Value);
  // The graphic's size; 0 without one.
  int32_t GetWidth() const;
  int32_t GetHeight() const;

  // Reads the file into a new graphic of the class registered for its extension. Raises
  // EInvalidGraphic naming the file for an unknown extension or a file that cannot be read; the
  // picture keeps its graphic then.
  void LoadFromFile(const std::string& FileName);
  // Writes the graphic in its own format; nothing without a graphic.
  void SaveToFile(const std::string& FileName) const;
  // Copies a picture, or takes a copy of a bare graphic; nullptr removes the graphic.
  void Assign(TPersistent* Source) override;

  // Adds a file format: its extension without the dot, the description that the filter shows
  // and the graphic class (a TGraphic descendant) that reads it.
  static void RegisterFileFormat(const std::string& Extension, const std::string& Description,
                                 TClass GraphicClass);

  TNotifyEvent OnChange;

 private:
  // Takes Graphic (or none) as the picture's graphic.
  void Hold(std::unique_ptr<TGraphic> Graphic);
  void GraphicChanged(TObject* Sender);

  std::unique_ptr<TGraphic> graphic_;
};

// The file dialog's filter of the formats whose class is GraphicClass or a descendant: "All (...)"
// first, then one pair of description and pattern per format, separated by "|".
std::string GraphicFilter(TClass GraphicClass);
// The extension of the first such format ("bmp"), or "" when there is none.
std::string GraphicExtension(TClass GraphicClass);

}  // namespace zedra
