/*
 * Turns calls on canvases, images and pictures into calls on the seam functions, which do the
 * pixel and file work. A drawing method first passes RequireDrawing, then hands its shape to the
 * seam with the canvas's own font, pen or brush. A TGraphic owns one bitmap handle, and its loads
 * and copies end in Changed, which fires OnChange. TPicture owns one graphic and passes that event
 * on. One shared list of file formats links extensions to graphic classes: loading, saving and the
 * dialog filter read it, and RegisterFileFormat changes it.
 */
#include "platform/ui/graphics.h"

#include <algorithm>

#include "platform/ui/seam_p.h"

namespace zedra {

ZEDRA_REGISTER_CLASS(TCanvas, "Graphics")
ZEDRA_REGISTER_CLASS(TGraphic, "Graphics")
ZEDRA_REGISTER_CLASS(TBitmap, "Graphics")
ZEDRA_REGISTER_CLASS(TIcon, "Graphics")
ZEDRA_REGISTER_CLASS(TWICImage, "Graphics")
ZEDRA_REGISTER_CLASS(TPicture, "Graphics")

// ---- TCanvas -----------------------------------------------------------------------------------

TCanvas::TCanvas()
    : font_(std::make_unique<TFont>()),
      pen_(std::make_unique<TPen>()),
      brush_(std::make_unique<TBrush>()),
      handle_(seam::CreateCanvasHandle()) {}

// The handle goes in the destructor's body, while the font, pen and brush still exist; the members
// are released after it.
TCanvas::~TCanvas() { seam::DestroyCanvasHandle(handle_); }

bool TCanvas::CanDraw() const { return seam::CanDraw(this); }

namespace {
// Called before anything else in a drawing method, so a refused call leaves the pixels and the pen
// position as they were.
void RequireDrawing(const TCanvas* canvas) {
  if (!canvas->CanDraw()) throw EInvalidOperation("Canvas does not allow drawing");
}
}  // namespace

void TCanvas::FillRect(const TRect& Rect) {
  RequireDrawing(this);
  // The test comes after the drawing check, so a call outside painting raises even when there
  // would be nothing to fill.
  if (Rect.IsEmpty() || brush_->GetStyle() == bsClear) return;
  seam::FillRect(this, Rect, *brush_);
}

// Built from four strips that share their corner pixels. Right and Bottom lie outside, hence the
// "- 1": for (10, 10, 20, 15) the strips are rows 10 and 14 and columns 10 and 19. Only the
// brush's colour counts here; a clear brush still draws the frame.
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
  // Swapped corners are not put in order: X1 = 10 with X2 = 5 draws nothing, and neither does a
  // zero width or height. RoundRect and Ellipse keep the same rule.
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

// Moving the pen paints nothing, so it needs no drawing check and may happen before painting
// starts.
void TCanvas::MoveTo(int32_t X, int32_t Y) { penPos_ = {X, Y}; }

void TCanvas::LineTo(int32_t X, int32_t Y) {
  RequireDrawing(this);
  seam::Line(this, penPos_, {X, Y}, *pen_);
  // The next LineTo starts where this one ended, so a chain of calls makes a joined outline.
  penPos_ = {X, Y};
}

// Does not start from the pen position but leaves it at the right end of the text: text 30 pixels
// wide at X = 5 puts the pen at 35, same Y. The extent is measured first because both the fill and
// that step need it.
void TCanvas::TextOut(int32_t X, int32_t Y, std::string_view Text) {
  RequireDrawing(this);
  const TSize extent = TextExtent(Text);
  if (brush_->GetStyle() != bsClear) seam::FillRect(this, Bounds(X, Y, extent.cx, extent.cy), *brush_);
  seam::DrawText(this, X, Y, Text, *font_);
  penPos_ = {X + extent.cx, Y};
}

// Unlike TextOut, this leaves the pen position alone.
void TCanvas::TextRect(const TRect& Rect, int32_t X, int32_t Y, std::string_view Text) {
  RequireDrawing(this);
  seam::DrawTextIn(this, Rect, X, Y, Text, *font_, *brush_);
}

// Each of these two measures the whole text, so a caller that needs both sizes saves a pass by
// calling TextExtent once.
int32_t TCanvas::TextWidth(std::string_view Text) const { return TextExtent(Text).cx; }
int32_t TCanvas::TextHeight(std::string_view Text) const { return TextExtent(Text).cy; }

TSize TCanvas::TextExtent(std::string_view Text) const { return seam::TextExtent(this, Text, *font_); }

void TCanvas::Draw(int32_t X, int32_t Y, TGraphic* Graphic) {
  RequireDrawing(this);
  // A null graphic is skipped without an error, but only after the drawing check.
  if (Graphic != nullptr) seam::DrawImage(*this, Bounds(X, Y, Graphic->GetWidth(), Graphic->GetHeight()), *Graphic->GetHandle());
}

void TCanvas::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
  RequireDrawing(this);
  if (Graphic != nullptr) seam::DrawImage(*this, Rect, *Graphic->GetHandle());
}

void TCanvas::ExcludeClipRect(const TRect& Rect) {
  RequireDrawing(this);
  seam::ExcludeClipRect(this, Rect);
}

// Font, pen position and clipping are not kept, so a step that changes those must put them back
// itself. The canvas has to outlive this object, whose destructor writes to it.
TCanvasState::TCanvasState(TCanvas* Canvas)
    : canvas_(Canvas),
      penColor_(Canvas->GetPen()->GetColor()),
      penStyle_(Canvas->GetPen()->GetStyle()),
      brushColor_(Canvas->GetBrush()->GetColor()),
      brushStyle_(Canvas->GetBrush()->GetStyle()) {}

// Runs on an exception as well. Each style is set after its colour, so the saved style has the
// last word whatever setting the colour does to it.
TCanvasState::~TCanvasState() {
  canvas_->GetPen()->SetColor(penColor_);
  canvas_->GetPen()->SetStyle(penStyle_);
  canvas_->GetBrush()->SetColor(brushColor_);
  canvas_->GetBrush()->SetStyle(brushStyle_);
}

// ---- frame controls and edges ------------------------------------------------------------------

namespace {

void Line(TCanvas* canvas, int x1, int y1, int x2, int y2, TColor c) {
  // Both end points are painted and may come in either order. The "+ 1" turns the last pixel into
  // an outer edge: (2, 5) to (8, 5) fills the rectangle 2, 5, 9, 6.
  seam::FillColor(canvas, Rect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1), c);
}

// One ring of an edge: the top and left sides in one colour, the bottom and right in another.
void Ring(TCanvas* canvas, const TRect& r, uint32_t flags, TColor topLeft, TColor bottomRight) {
  // The sides overlap at the corners and the later one wins: with all four flags, the top-right
  // and bottom-left corners end in the bottomRight colour.
  if (r.IsEmpty()) return;
  if (flags & BF_TOP) Line(canvas, r.Left, r.Top, r.Right - 1, r.Top, topLeft);
  if (flags & BF_LEFT) Line(canvas, r.Left, r.Top, r.Left, r.Bottom - 1, topLeft);
  if (flags & BF_BOTTOM) Line(canvas, r.Left, r.Bottom - 1, r.Right - 1, r.Bottom - 1, bottomRight);
  if (flags & BF_RIGHT) Line(canvas, r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1, bottomRight);
}

// Takes one pixel off the named sides only. A rectangle that is one pixel wide comes out reversed
// (0..1 becomes 1..0), which is why Ring and DrawEdge test for an empty one before they paint.
TRect Shrink(const TRect& r, uint32_t flags) {
  TRect s = r;
  if (flags & BF_LEFT) ++s.Left;
  if (flags & BF_TOP) ++s.Top;
  if (flags & BF_RIGHT) --s.Right;
  if (flags & BF_BOTTOM) --s.Bottom;
  return s;
}

// Stacks one-pixel strips into a triangle around the centre. In a 16 by 16 rectangle size is 4 and
// the centre is (8, 8), so a down arrow has rows 7, 5, 3 and 1 pixels wide at y = 6 to 9.
void Arrow(TCanvas* canvas, const TRect& r, uint32_t kind, TColor color) {
  // At least two strips, so that a tiny button still shows a direction.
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
        // The strips start at the tip on the right and grow towards the left, the mirror image of
        // the left arrow.
        seam::FillColor(canvas, Bounds(cx + size / 2 - i, cy - i, 1, 2 * i + 1), color);
        break;
      default:  // down, and the combo box's drop-down button
        seam::FillColor(canvas, Bounds(cx - half, cy - size / 2 + i, 2 * half + 1, 1), color);
        break;
    }
  }
}

void ButtonFace(TCanvas* canvas, const TRect& rect, uint32_t state) {
  // A copy, because DrawEdge writes the shrunken rectangle back under BF_ADJUST. With BF_FLAT the
  // choice of edge below has no effect, since DrawEdge then draws one plain ring.
  TRect r = rect;
  uint32_t edge = (state & (DFCS_PUSHED | DFCS_CHECKED)) ? EDGE_SUNKEN : EDGE_RAISED;
  uint32_t flags = BF_RECT | BF_MIDDLE | BF_ADJUST;
  if (state & DFCS_FLAT) flags |= BF_FLAT;
  DrawEdge(canvas, r, edge, flags);
}

}  // namespace

// Works from the outside in on a copy. EDGE_RAISED with BF_RECT on (0, 0, 20, 10) draws the outer
// ring there and the inner ring on (1, 1, 19, 9), which leaves (2, 2, 18, 8) for BF_MIDDLE. A flat
// edge is one ring, so it leaves one pixel more on each side.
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
    // Should a caller set both the raised and the sunken bit of one ring, the sunken colours win,
    // being assigned later.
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

// A false result means that nothing was drawn; outside painting the call raises instead.
bool DrawFrameControl(TCanvas* Canvas, const TRect& Rect, uint32_t Type, uint32_t State) {
  RequireDrawing(Canvas);
  switch (Type) {
    case DFC_BUTTON: {
      if (State & DFCS_BUTTONPUSH) {
        ButtonFace(Canvas, Rect, State);
        return true;
      }
      // The low five bits hold the kind. DFCS_BUTTONCHECK is 0, so it can't be tested as a bit:
      // all five bits must be clear. A push button has its own bit in that range and is therefore
      // handled first.
      if ((State & 0x1F) == DFCS_BUTTONCHECK) {
        TRect r = Rect;
        DrawEdge(Canvas, r, EDGE_SUNKEN, BF_RECT | BF_ADJUST | ((State & DFCS_FLAT) ? BF_FLAT : 0));
        // DrawEdge has shrunk r to the inside of the edge, so the field and the mark stay clear of
        // the border.
        seam::FillColor(Canvas, r, (State & (DFCS_INACTIVE | DFCS_PUSHED)) ? clBtnFace : clWindow);
        if (State & DFCS_CHECKED) seam::CheckMark(Canvas, r, clWindowText);
        return true;
      }
      return false;
    }
    case DFC_SCROLL: {
      // Drops the state flags: 0x0202 gives kind 2, the left arrow, with DFCS_PUSHED read
      // separately.
      uint32_t kind = State & 0x1F;
      if (kind > DFCS_SCROLLCOMBOBOX) return false;
      ButtonFace(Canvas, Rect, State);
      // A pushed button moves its arrow one pixel right and down. All four sides shift together,
      // so the arrow keeps its size.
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

// ---- graphics ----------------------------------------------------------------------------------

namespace {

// The extension of a file name, without the dot, in lower case; "" for none.
std::string ExtensionOf(const std::string& FileName) {
  // A dot inside a folder name does not count: "v1.2/readme" gives "", while "pics/My.Cat.PNG"
  // gives "png". A name that ends in a dot also gives "".
  size_t slash = FileName.find_last_of('/');
  size_t dot = FileName.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return LowerCase(std::string_view(FileName).substr(dot + 1));
}

}  // namespace

TGraphic::TGraphic() : handle_(seam::CreateBitmapHandle()) {}

// Descendants are destroyed before this runs, so they can still use the handle in their own
// destructors.
TGraphic::~TGraphic() { seam::DestroyBitmapHandle(handle_); }

int32_t TGraphic::GetWidth() const { return seam::ImageWidth(*handle_); }
int32_t TGraphic::GetHeight() const { return seam::ImageHeight(*handle_); }
bool TGraphic::GetEmpty() const { return seam::ImageEmpty(*handle_); }

void TGraphic::Assign(TPersistent* Source) {
  if (Source == nullptr) {
    seam::ClearImage(*handle_);
  } else if (auto* graphic = As<TGraphic>(Source)) {
    seam::CopyImage(*handle_, *graphic->GetHandle());
  } else {
    // The base class deals with a source that is no graphic. This method has touched no pixels
    // then, so it returns without firing OnChange.
    TPersistent::Assign(Source);
    return;
  }
  Changed();
}

void TGraphic::LoadFromFile(const std::string& FileName) {
  seam::ReadImageFile(*handle_, FileName);
  // Reached only when the read succeeded; an exception passes by without a change notice.
  Changed();
}

void TGraphic::SaveToFile(const std::string& FileName) const { seam::WriteImageFile(*handle_, FileName, WriteFormat(FileName)); }

void TGraphic::Changed() { OnChange(this); }

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
  // Has to happen here: the handle is destroyed by TGraphic's destructor, which runs later, and
  // the canvas must be unbound while the handle exists.
  if (canvas_ != nullptr) seam::UnbindCanvas(*GetHandle());
}

void TBitmap::SetSize(int32_t AWidth, int32_t AHeight) {
  seam::ResizeImage(*GetHandle(), AWidth, AHeight, "Cannot size the bitmap");
  Changed();
}

// The canvas is made at the first request and kept, so its font, pen and brush settings last
// between calls; the binding is renewed each time. The bitmap owns the canvas, so the pointer is
// good only as long as the bitmap.
TCanvas* TBitmap::GetCanvas() {
  if (canvas_ == nullptr) canvas_ = std::make_unique<TCanvas>();
  seam::BindCanvasToImage(*canvas_, *GetHandle());
  return canvas_.get();
}

std::string TBitmap::WriteFormat(const std::string&) const { return "bmp"; }

std::string TIcon::WriteFormat(const std::string&) const { return "ico"; }

void TWICImage::Assign(TPersistent* Source) {
  TGraphic::Assign(Source);
  // Only another TWICImage hands over its format. After pixels are copied from a TBitmap, the
  // image keeps the format it had.
  if (auto* image = As<TWICImage>(Source)) imageFormat_ = image->imageFormat_;
}

void TWICImage::LoadFromFile(const std::string& FileName) {
  TGraphic::LoadFromFile(FileName);
  std::string extension = ExtensionOf(FileName);
  // Follows a successful load, so a failed one keeps the old format, as does a name without an
  // extension.
  if (!extension.empty()) imageFormat_ = extension;
}

// ---- pictures and file formats -----------------------------------------------------------------

namespace {

// Extension is in lower case and without the dot, in the built-in entries and in registered ones,
// because lookups compare it exactly.
struct TFileFormat {
  std::string Extension;
  std::string Description;
  TClass GraphicClass;
};

// The built-in formats that the platform can read, bitmaps and icons first.
std::vector<TFileFormat> BuiltInFormats() {
  // The order shows outside: GraphicExtension returns the first match, and the dialog filter lists
  // the formats in this order.
  const TFileFormat candidates[] = {
      {"bmp", "Bitmaps", TBitmap::StaticClass()},
      {"ico", "Icons", TIcon::StaticClass()},
      {"png", "Portable Network Graphics", TWICImage::StaticClass()},
      {"jpg", "JPEG Image File", TWICImage::StaticClass()},
      {"jpeg", "JPEG Image File", TWICImage::StaticClass()},
      {"gif", "GIF Image", TWICImage::StaticClass()},
      {"tif", "TIFF Image", TWICImage::StaticClass()},
      {"tiff", "TIFF Image", TWICImage::StaticClass()},
      {"webp", "WebP Image", TWICImage::StaticClass()},
  };
  std::vector<TFileFormat> formats;
  for (const TFileFormat& f : candidates)
    if (seam::CanReadFormat(f.Extension)) formats.push_back(f);
  return formats;
}

// The list is built at the first call and shared from then on. RegisterFileFormat edits it in
// place, so pointers to its entries must not be kept across a registration.
std::vector<TFileFormat>& FileFormats() {
  static std::vector<TFileFormat> formats = BuiltInFormats();
  return formats;
}

const TFileFormat* FormatOfExtension(const std::string& extension) {
  for (const TFileFormat& f : FileFormats())
    if (f.Extension == extension) return &f;
  return nullptr;
}

std::unique_ptr<TGraphic> NewGraphic(TClass graphicClass) {
  // CreateDefault returns a function that makes the object, hence the second pair of parentheses.
  // The cast is unchecked: callers pass the class of an existing graphic or one that
  // RegisterFileFormat accepted or BuiltInFormats listed.
  return std::unique_ptr<TGraphic>(static_cast<TGraphic*>(graphicClass->CreateDefault()()));
}

}  // namespace

std::string TWICImage::WriteFormat(const std::string& FileName) const {
  const TFileFormat* format = FormatOfExtension(ExtensionOf(FileName));
  // With "jpg" in the list, an image read as PNG is written to "a.jpg" as jpg. "a.bmp" belongs to
  // TBitmap and "a" has no extension, so both are written as png.
  return format != nullptr && format->GraphicClass == TWICImage::StaticClass() ? format->Extension : imageFormat_;
}

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

// The copy is finished before Hold releases the old graphic. A failed copy thus leaves the picture
// unchanged, and Value may be the picture's own graphic.
void TPicture::SetGraphic(TGraphic* Value) {
  std::unique_ptr<TGraphic> copy;
  if (Value != nullptr) {
    copy = NewGraphic(Value->ClassType());
    copy->Assign(Value);
  }
  Hold(std::move(copy));
}

// The event is hooked only here, after the graphic has been filled, so a load or a copy fires the
// picture's OnChange once. The former graphic is freed, which ends pointers taken from GetGraphic.
void TPicture::Hold(std::unique_ptr<TGraphic> Graphic) {
  if (Graphic != nullptr) Graphic->OnChange = TNotifyEvent::Of<&TPicture::GraphicChanged>(this);
  graphic_ = std::move(Graphic);
  OnChange(this);
}

int32_t TPicture::GetWidth() const { return graphic_ ? graphic_->GetWidth() : 0; }
int32_t TPicture::GetHeight() const { return graphic_ ? graphic_->GetHeight() : 0; }

void TPicture::LoadFromFile(const std::string& FileName) {
  std::string extension = ExtensionOf(FileName);
  const TFileFormat* format = FormatOfExtension(extension);
  if (format == nullptr)
    throw EInvalidGraphic("Cannot read the picture \"" + FileName + "\": " +
                          (extension.empty() ? std::string("the file name has no extension")
                                             : "unknown picture file extension (." + extension + ")"));
  // Loads into a separate graphic, which is freed by itself if the load raises; the held one is
  // replaced only afterwards.
  std::unique_ptr<TGraphic> graphic = NewGraphic(format->GraphicClass);
  graphic->LoadFromFile(FileName);
  Hold(std::move(graphic));
}

void TPicture::SaveToFile(const std::string& FileName) const {
  if (graphic_ != nullptr) graphic_->SaveToFile(FileName);
}

void TPicture::Assign(TPersistent* Source) {
  if (Source == nullptr) SetGraphic(nullptr);
  else if (auto* picture = As<TPicture>(Source)) SetGraphic(picture->GetGraphic());
  else if (auto* graphic = As<TGraphic>(Source)) SetGraphic(graphic);
  else TPersistent::Assign(Source);
}

// Changes made directly to the held graphic reach the picture's listeners this way.
void TPicture::GraphicChanged(TObject*) { OnChange(this); }

void TPicture::RegisterFileFormat(const std::string& Extension, const std::string& Description,
                                  TClass GraphicClass) {
  // These tests are what lets NewGraphic cast and create without checking again.
  if (GraphicClass == nullptr || !GraphicClass->InheritsFrom(TGraphic::StaticClass()) ||
      GraphicClass->CreateDefault() == nullptr)
    throw EInvalidGraphic("Cannot register the picture format ." + Extension + ": its class is no graphic class");
  std::string extension = LowerCase(Extension);
  auto& formats = FileFormats();
  // A new registration replaces the old entry for that extension and goes to the end of the list,
  // so it can change which extension GraphicExtension finds first.
  std::erase_if(formats, [&](const TFileFormat& f) { return f.Extension == extension; });
  formats.push_back({extension, Description, GraphicClass});
}

// Collects the joined patterns and the single entries in one pass. With only "bmp" matching, the
// result is "All (*.bmp)|*.bmp|Bitmaps (*.bmp)|*.bmp".
std::string GraphicFilter(TClass GraphicClass) {
  std::string all, each;
  for (const TFileFormat& f : FileFormats()) {
    if (!f.GraphicClass->InheritsFrom(GraphicClass)) continue;
    std::string pattern = "*." + f.Extension;
    all += (all.empty() ? "" : ";") + pattern;
    each += "|" + f.Description + " (" + pattern + ")|" + pattern;
  }
  return all.empty() ? "" : "All (" + all + ")|" + all + each;
}

std::string GraphicExtension(TClass GraphicClass) {
  for (const TFileFormat& f : FileFormats())
    if (f.GraphicClass->InheritsFrom(GraphicClass)) return f.Extension;
  return "";
}

}  // namespace zedra
