#include "platform/ui/graphics.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <optional>
#include <unordered_map>

#include "platform/ui/seam_graphics_p.h"
#include "platform/ui/seam_p.h"

namespace zedra {

ZEDRA_REGISTER_CLASS(TCanvas, "Graphics")
ZEDRA_REGISTER_CLASS(TGraphic, "Graphics")
ZEDRA_REGISTER_CLASS(TBitmap, "Graphics")
ZEDRA_REGISTER_CLASS(TIcon, "Graphics")
ZEDRA_REGISTER_CLASS(TWICImage, "Graphics")
ZEDRA_REGISTER_CLASS(TPicture, "Graphics")

// ---- the canvas's painter ----------------------------------------------------------------------

void TCanvasPrivate::Begin(QPainter* painter) {
  Painter = painter;
  Excluded = QRegion();
  hadClip_ = painter->hasClipping();
  base_ = hadClip_ ? painter->clipRegion() : QRegion(painter->window());
}

void TCanvasPrivate::End() {
  Painter = nullptr;
  Excluded = QRegion();
}

void TCanvasPrivate::ApplyClip() { Painter->setClipRegion(base_.subtracted(Excluded)); }

namespace {

QPainter::CompositionMode ToComposition(TPenMode mode) {
  switch (mode) {
    case pmNot: return QPainter::RasterOp_NotDestination;
    case pmXor: return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver;
  }
}

QColor PenColor(const TPen& pen) {
  if (pen.GetMode() == pmBlack) return Qt::black;
  if (pen.GetMode() == pmWhite) return Qt::white;
  return ToQColor(pen.GetColor());
}

QPen ToQPen(const TPen& pen) {
  if (pen.GetStyle() == psClear || pen.GetMode() == pmNop) return QPen(Qt::NoPen);
  QPen q(PenColor(pen));
  q.setWidth(std::max(1, pen.GetWidth()));
  q.setJoinStyle(Qt::MiterJoin);
  q.setCapStyle(Qt::FlatCap);
  switch (pen.GetStyle()) {
    case psDash: q.setStyle(Qt::DashLine); break;
    case psDot: q.setStyle(Qt::DotLine); break;
    case psDashDot: q.setStyle(Qt::DashDotLine); break;
    case psDashDotDot: q.setStyle(Qt::DashDotDotLine); break;
    default: q.setStyle(Qt::SolidLine); break;
  }
  return q;
}

QBrush ToQBrush(const TBrush& brush) {
  QColor c = ToQColor(brush.GetColor());
  switch (brush.GetStyle()) {
    case bsClear: return QBrush(Qt::NoBrush);
    case bsHorizontal: return QBrush(c, Qt::HorPattern);
    case bsVertical: return QBrush(c, Qt::VerPattern);
    case bsFDiagonal: return QBrush(c, Qt::FDiagPattern);
    case bsBDiagonal: return QBrush(c, Qt::BDiagPattern);
    case bsCross: return QBrush(c, Qt::CrossPattern);
    case bsDiagCross: return QBrush(c, Qt::DiagCrossPattern);
    default: return QBrush(c);
  }
}

// A solid brush fills through the colour, which spares building a QBrush for every cell.
void FillWithBrush(QPainter& p, const QRect& r, const TBrush& brush) {
  if (brush.GetStyle() == bsSolid) p.fillRect(r, ToQColor(brush.GetColor()));
  else p.fillRect(r, ToQBrush(brush));
}

}  // namespace

// ---- the canvas's text -------------------------------------------------------------------------

// The canvas's font converted for Qt, and the texts shaped with it. Converting a font and shaping a
// text cost several times more than drawing its glyphs, and a control repaints the same texts over
// and over (a grid's names and values), so both are kept until the font, the device's resolution
// or the text direction changes.
class TCanvasText {
 public:
  // The converted font and its metrics, brought up to date with Font.
  const QFontMetrics& Metrics(const TFont& Font);
  // Draws Text in the current pen, its cell's top-left corner at (X, Y), as QPainter::drawText
  // would: underlined and struck-out texts go through drawText, since a laid-out line draws the
  // lines of a text of several fonts differently.
  void Draw(QPainter& p, const TFont& Font, int32_t X, int32_t Y, std::string_view Text);

 private:
  struct TFontKey {
    std::string Name;
    int32_t Height = 0;
    TFontStyles Style;
    TFontPitch Pitch = fpDefault;
    QFont Desktop;  // the application's font, which ToQFont starts from
    bool operator==(const TFontKey&) const = default;
  };
  struct TLayoutKey {
    int Dpi = 0;
    Qt::LayoutDirection Direction = Qt::LeftToRight;
    bool operator==(const TLayoutKey&) const = default;
  };
  struct TStringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  // Enough for every text that a window shows at once; a canvas that draws ever new texts starts
  // over instead of growing.
  static constexpr size_t kMaxLayouts = 512;

  // The text shaped for the painter's device and direction; nullptr for one that does not fit a
  // single line.
  const QTextLayout* Layout(QPainter& p, std::string_view Text);

  std::optional<TFontKey> key_;
  QFont font_;
  std::optional<QFontMetrics> metrics_;
  TLayoutKey layoutKey_;
  std::unordered_map<std::string, std::unique_ptr<QTextLayout>, TStringHash, std::equal_to<>> layouts_;
};

const QFontMetrics& TCanvasText::Metrics(const TFont& Font) {
  TFontKey key{Font.GetName(), Font.GetHeight(), Font.GetStyle(), Font.GetPitch(), QApplication::font()};
  if (key_ != key) {
    font_ = ToQFont(Font);
    metrics_.emplace(font_);
    key_ = std::move(key);
    layouts_.clear();
  }
  return *metrics_;
}

const QTextLayout* TCanvasText::Layout(QPainter& p, std::string_view Text) {
  const TLayoutKey key{p.device()->logicalDpiY(), p.layoutDirection()};
  if (key != layoutKey_) {
    layouts_.clear();
    layoutKey_ = key;
  }
  auto found = layouts_.find(Text);
  if (found == layouts_.end()) {
    if (layouts_.size() >= kMaxLayouts) layouts_.clear();
    // The painter's own way: the font as resolved for the device, the painter's direction, no
    // wrapping and no alignment that would move the line.
    auto layout = std::make_unique<QTextLayout>(ToQString(Text), QFont(font_, p.device()));
    QTextOption option;
    option.setTextDirection(key.Direction);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) line.setNumColumns(INT_MAX);
    layout->endLayout();
    // A line separator would start a second line, which drawText does not.
    if (layout->lineCount() != 1 || layout->lineAt(0).textLength() != layout->text().size()) layout.reset();
    found = layouts_.emplace(std::string(Text), std::move(layout)).first;
  }
  return found->second.get();
}

void TCanvasText::Draw(QPainter& p, const TFont& Font, int32_t X, int32_t Y, std::string_view Text) {
  if (Text.empty()) return;
  const int baseline = Y + Metrics(Font).ascent();
  const bool decorated = font_.underline() || font_.strikeOut();
  if (const QTextLayout* layout = decorated ? nullptr : Layout(p, Text)) {
    layout->draw(&p, QPointF(X, baseline - layout->lineAt(0).ascent()));
  } else {
    p.setFont(font_);
    p.drawText(QPoint(X, baseline), ToQString(Text));
  }
}

// ---- TCanvas -----------------------------------------------------------------------------------

TCanvas::TCanvas()
    : font_(std::make_unique<TFont>()),
      pen_(std::make_unique<TPen>()),
      brush_(std::make_unique<TBrush>()),
      d_(std::make_unique<TCanvasPrivate>()),
      text_(std::make_unique<TCanvasText>()) {}

TCanvas::~TCanvas() = default;

bool TCanvas::CanDraw() const { return d_->Painter != nullptr; }

namespace {
QPainter& PainterOf(TCanvasPrivate* d) {
  if (d->Painter == nullptr) throw EInvalidOperation("Canvas does not allow drawing");
  return *d->Painter;
}
}  // namespace

void TCanvas::FillRect(const TRect& Rect) {
  QPainter& p = PainterOf(d_.get());
  if (Rect.IsEmpty() || brush_->GetStyle() == bsClear) return;
  FillWithBrush(p, ToQRect(Rect), *brush_);
}

void TCanvas::FrameRect(const TRect& Rect) {
  QPainter& p = PainterOf(d_.get());
  if (Rect.IsEmpty()) return;
  QColor c = ToQColor(brush_->GetColor());
  p.fillRect(QRect(Rect.Left, Rect.Top, Rect.Width(), 1), c);
  p.fillRect(QRect(Rect.Left, Rect.Bottom - 1, Rect.Width(), 1), c);
  p.fillRect(QRect(Rect.Left, Rect.Top, 1, Rect.Height()), c);
  p.fillRect(QRect(Rect.Right - 1, Rect.Top, 1, Rect.Height()), c);
}

namespace {
// The pen's path for a figure whose pixels run from (x1, y1) to (x2 - 1, y2 - 1): the stroke lies
// inside those bounds.
QRectF OutlineRect(int x1, int y1, int x2, int y2, int penWidth) {
  double half = penWidth / 2.0;
  return QRectF(x1 + half, y1 + half, x2 - x1 - penWidth, y2 - y1 - penWidth);
}
}  // namespace

void TCanvas::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  QPainter& p = PainterOf(d_.get());
  if (X2 <= X1 || Y2 <= Y1) return;
  p.save();
  p.setCompositionMode(ToComposition(pen_->GetMode()));
  if (brush_->GetStyle() != bsClear) FillWithBrush(p, QRect(X1, Y1, X2 - X1, Y2 - Y1), *brush_);
  QPen pen = ToQPen(*pen_);
  if (pen.style() != Qt::NoPen) {
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(OutlineRect(X1, Y1, X2, Y2, pen.width()));
  }
  p.restore();
}

namespace {
// A rounded shape with the pen and brush, its outline inside (X1, Y1, X2, Y2); Draw gets the
// painter and the outline's rectangle.
template <class Draw>
void DrawRoundShape(QPainter& p, const TPen& pen, const TBrush& brush, int32_t X1, int32_t Y1, int32_t X2,
                    int32_t Y2, Draw draw) {
  if (X2 <= X1 || Y2 <= Y1) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(ToQPen(pen));
  p.setBrush(ToQBrush(brush));
  draw(p, OutlineRect(X1, Y1, X2, Y2, p.pen().width()));
  p.restore();
}
}  // namespace

void TCanvas::RoundRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3) {
  DrawRoundShape(PainterOf(d_.get()), *pen_, *brush_, X1, Y1, X2, Y2, [&](QPainter& p, const QRectF& r) {
    p.drawRoundedRect(r, X3 / 2.0, Y3 / 2.0);
  });
}

void TCanvas::Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  DrawRoundShape(PainterOf(d_.get()), *pen_, *brush_, X1, Y1, X2, Y2,
                 [](QPainter& p, const QRectF& r) { p.drawEllipse(r); });
}

void TCanvas::MoveTo(int32_t X, int32_t Y) { penPos_ = {X, Y}; }

void TCanvas::LineTo(int32_t X, int32_t Y) {
  QPainter& p = PainterOf(d_.get());
  p.save();
  p.setCompositionMode(ToComposition(pen_->GetMode()));
  QPen pen = ToQPen(*pen_);
  if (pen.style() != Qt::NoPen) {
    p.setPen(pen);
    // The end point is not drawn; a one-pixel pen lies on the pixel centres.
    QPointF a(penPos_.X + 0.5, penPos_.Y + 0.5);
    QPointF b(X + 0.5, Y + 0.5);
    QLineF line(a, b);
    if (line.length() > 0) line.setLength(line.length() - 1);
    if (line.length() > 0 || a != b) p.drawLine(line);
  }
  p.restore();
  penPos_ = {X, Y};
}

void TCanvas::TextOut(int32_t X, int32_t Y, std::string_view Text) {
  QPainter& p = PainterOf(d_.get());
  const TSize extent = TextExtent(Text);
  if (brush_->GetStyle() != bsClear) FillWithBrush(p, QRect(X, Y, extent.cx, extent.cy), *brush_);
  p.save();
  p.setPen(ToQColor(font_->GetColor()));
  text_->Draw(p, *font_, X, Y, Text);
  p.restore();
  penPos_ = {X + extent.cx, Y};
}

void TCanvas::TextRect(const TRect& Rect, int32_t X, int32_t Y, std::string_view Text) {
  QPainter& p = PainterOf(d_.get());
  p.save();
  p.setClipRect(ToQRect(Rect), Qt::IntersectClip);
  if (brush_->GetStyle() != bsClear && !Rect.IsEmpty()) FillWithBrush(p, ToQRect(Rect), *brush_);
  p.setPen(ToQColor(font_->GetColor()));
  text_->Draw(p, *font_, X, Y, Text);
  p.restore();
}

int32_t TCanvas::TextWidth(std::string_view Text) const { return TextExtent(Text).cx; }
int32_t TCanvas::TextHeight(std::string_view Text) const { return TextExtent(Text).cy; }

TSize TCanvas::TextExtent(std::string_view Text) const {
  EnsureQtApplication();
  const QFontMetrics& fm = text_->Metrics(*font_);
  return {fm.horizontalAdvance(ToQString(Text)), fm.height()};
}

void TCanvas::Draw(int32_t X, int32_t Y, TGraphic* Graphic) {
  PainterOf(d_.get());
  if (Graphic != nullptr) DrawImage(*this, Bounds(X, Y, Graphic->GetWidth(), Graphic->GetHeight()), Graphic->Image());
}

void TCanvas::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
  PainterOf(d_.get());
  if (Graphic != nullptr) DrawImage(*this, Rect, Graphic->Image());
}

void TCanvas::ExcludeClipRect(const TRect& Rect) {
  PainterOf(d_.get());
  d_->Excluded += ToQRect(Rect);
  d_->ApplyClip();
}

// ---- frame controls and edges ------------------------------------------------------------------

namespace {

void Line(QPainter& p, int x1, int y1, int x2, int y2, TColor c) {
  p.fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))),
             ToQColor(c));
}

// One ring of an edge: the top and left sides in one colour, the bottom and right in another.
void Ring(QPainter& p, const TRect& r, uint32_t flags, TColor topLeft, TColor bottomRight) {
  if (r.IsEmpty()) return;
  if (flags & BF_TOP) Line(p, r.Left, r.Top, r.Right - 1, r.Top, topLeft);
  if (flags & BF_LEFT) Line(p, r.Left, r.Top, r.Left, r.Bottom - 1, topLeft);
  if (flags & BF_BOTTOM) Line(p, r.Left, r.Bottom - 1, r.Right - 1, r.Bottom - 1, bottomRight);
  if (flags & BF_RIGHT) Line(p, r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1, bottomRight);
}

TRect Shrink(const TRect& r, uint32_t flags) {
  TRect s = r;
  if (flags & BF_LEFT) ++s.Left;
  if (flags & BF_TOP) ++s.Top;
  if (flags & BF_RIGHT) --s.Right;
  if (flags & BF_BOTTOM) --s.Bottom;
  return s;
}

void Arrow(QPainter& p, const TRect& r, uint32_t kind, TColor color) {
  int size = std::max(2, std::min(r.Width(), r.Height()) / 4);
  int cx = r.Left + r.Width() / 2;
  int cy = r.Top + r.Height() / 2;
  QColor c = ToQColor(color);
  for (int i = 0; i < size; ++i) {
    int half = size - 1 - i;
    switch (kind) {
      case DFCS_SCROLLUP:
        p.fillRect(QRect(cx - i, cy - size / 2 + i, 2 * i + 1, 1), c);
        break;
      case DFCS_SCROLLLEFT:
        p.fillRect(QRect(cx - size / 2 + i, cy - i, 1, 2 * i + 1), c);
        break;
      case DFCS_SCROLLRIGHT:
        p.fillRect(QRect(cx + size / 2 - i, cy - i, 1, 2 * i + 1), c);
        break;
      default:  // down, and the combo box's drop-down button
        p.fillRect(QRect(cx - half, cy - size / 2 + i, 2 * half + 1, 1), c);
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
  QPainter& p = PainterOf(Canvas->Private());
  TRect r = Rect;
  if (Flags & BF_FLAT) {
    Ring(p, r, Flags, clBtnShadow, clBtnShadow);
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
      Ring(p, r, Flags, outerTL, outerBR);
      r = Shrink(r, Flags);
    }
    if (inner) {
      Ring(p, r, Flags, innerTL, innerBR);
      r = Shrink(r, Flags);
    }
  }
  if ((Flags & BF_MIDDLE) && !r.IsEmpty()) p.fillRect(ToQRect(r), ToQColor(clBtnFace));
  if (Flags & BF_ADJUST) Rect = r;
  return true;
}

bool DrawFrameControl(TCanvas* Canvas, const TRect& Rect, uint32_t Type, uint32_t State) {
  QPainter& p = PainterOf(Canvas->Private());
  switch (Type) {
    case DFC_BUTTON: {
      if (State & DFCS_BUTTONPUSH) {
        ButtonFace(Canvas, Rect, State);
        return true;
      }
      if ((State & 0x1F) == DFCS_BUTTONCHECK) {
        TRect r = Rect;
        DrawEdge(Canvas, r, EDGE_SUNKEN, BF_RECT | BF_ADJUST | ((State & DFCS_FLAT) ? BF_FLAT : 0));
        p.fillRect(ToQRect(r), ToQColor((State & (DFCS_INACTIVE | DFCS_PUSHED)) ? clBtnFace : clWindow));
        if (State & DFCS_CHECKED) {
          p.save();
          p.setRenderHint(QPainter::Antialiasing, true);
          QPen pen(ToQColor(clWindowText));
          pen.setWidthF(std::max(1.5, r.Width() / 6.0));
          p.setPen(pen);
          QPainterPath path;
          path.moveTo(r.Left + r.Width() * 0.2, r.Top + r.Height() * 0.5);
          path.lineTo(r.Left + r.Width() * 0.42, r.Top + r.Height() * 0.75);
          path.lineTo(r.Left + r.Width() * 0.8, r.Top + r.Height() * 0.25);
          p.drawPath(path);
          p.restore();
        }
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
      Arrow(p, glyph, kind, (State & DFCS_INACTIVE) ? clGrayText : clBtnText);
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
  size_t slash = FileName.find_last_of('/');
  size_t dot = FileName.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return LowerCase(std::string_view(FileName).substr(dot + 1));
}

}  // namespace

TGraphic::TGraphic() : image_(NewGraphicImage()) {}

TGraphic::~TGraphic() = default;

int32_t TGraphic::GetWidth() const { return ImageWidth(*image_); }
int32_t TGraphic::GetHeight() const { return ImageHeight(*image_); }
bool TGraphic::GetEmpty() const { return ImageEmpty(*image_); }

void TGraphic::Assign(TPersistent* Source) {
  if (Source == nullptr) {
    ClearImage(*image_);
  } else if (auto* graphic = As<TGraphic>(Source)) {
    CopyImage(*image_, graphic->Image());
  } else {
    TPersistent::Assign(Source);
    return;
  }
  Changed();
}

void TGraphic::LoadFromFile(const std::string& FileName) {
  ReadImageFile(*image_, FileName);
  Changed();
}

void TGraphic::SaveToFile(const std::string& FileName) const { WriteImageFile(*image_, FileName, WriteFormat(FileName)); }

void TGraphic::Changed() { OnChange(this); }

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
  if (canvas_ != nullptr) UnbindCanvas(Image());
}

void TBitmap::SetSize(int32_t AWidth, int32_t AHeight) {
  ResizeImage(Image(), AWidth, AHeight, "Cannot size the bitmap");
  Changed();
}

TCanvas* TBitmap::GetCanvas() {
  if (canvas_ == nullptr) canvas_ = std::make_unique<TCanvas>();
  BindCanvasToImage(*canvas_, Image());
  return canvas_.get();
}

std::string TBitmap::WriteFormat(const std::string&) const { return "bmp"; }

std::string TIcon::WriteFormat(const std::string&) const { return "ico"; }

void TWICImage::Assign(TPersistent* Source) {
  TGraphic::Assign(Source);
  if (auto* image = As<TWICImage>(Source)) imageFormat_ = image->imageFormat_;
}

void TWICImage::LoadFromFile(const std::string& FileName) {
  TGraphic::LoadFromFile(FileName);
  std::string extension = ExtensionOf(FileName);
  if (!extension.empty()) imageFormat_ = extension;
}

// ---- pictures and file formats -----------------------------------------------------------------

namespace {

struct TFileFormat {
  std::string Extension;
  std::string Description;
  TClass GraphicClass;
};

// The built-in formats that the platform can read, bitmaps and icons first.
std::vector<TFileFormat> BuiltInFormats() {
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
    if (CanReadFormat(f.Extension)) formats.push_back(f);
  return formats;
}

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
  return std::unique_ptr<TGraphic>(static_cast<TGraphic*>(graphicClass->CreateDefault()()));
}

}  // namespace

std::string TWICImage::WriteFormat(const std::string& FileName) const {
  const TFileFormat* format = FormatOfExtension(ExtensionOf(FileName));
  return format != nullptr && format->GraphicClass == TWICImage::StaticClass() ? format->Extension : imageFormat_;
}

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

void TPicture::SetGraphic(TGraphic* Value) {
  std::unique_ptr<TGraphic> copy;
  if (Value != nullptr) {
    copy = NewGraphic(Value->ClassType());
    copy->Assign(Value);
  }
  Hold(std::move(copy));
}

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

void TPicture::GraphicChanged(TObject*) { OnChange(this); }

void TPicture::RegisterFileFormat(const std::string& Extension, const std::string& Description,
                                  TClass GraphicClass) {
  if (GraphicClass == nullptr || !GraphicClass->InheritsFrom(TGraphic::StaticClass()) ||
      GraphicClass->CreateDefault() == nullptr)
    throw EInvalidGraphic("Cannot register the picture format ." + Extension + ": its class is no graphic class");
  std::string extension = LowerCase(Extension);
  auto& formats = FileFormats();
  std::erase_if(formats, [&](const TFileFormat& f) { return f.Extension == extension; });
  formats.push_back({extension, Description, GraphicClass});
}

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
