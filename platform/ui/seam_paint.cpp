// Painting: the canvas's drawing on Qt's painter, the paint events of our windows, the overlay
// of inverted frames and window pictures.
//
// Sections: 1. the canvas's painter  2. the canvas's text  3. the canvas's drawing
//           4. paint events  5. the overlay and pictures
#include "platform/ui/seam_paint_p.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainterPath>
#include <QPixmap>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/seam_events_p.h"

namespace zedra {

// ---- 1. the canvas's painter -------------------------------------------------------------------

void TCanvasHandle::Begin(QPainter* painter) {
  Painter = painter;
  Excluded = QRegion();
  hadClip_ = painter->hasClipping();
  base_ = hadClip_ ? painter->clipRegion() : QRegion(painter->window());
}

void TCanvasHandle::End() {
  Painter = nullptr;
  Excluded = QRegion();
}

void TCanvasHandle::Exclude(const QRect& rect) {
  Excluded += rect;
  Painter->setClipRegion(base_.subtracted(Excluded));
}

// ---- 2. the canvas's text ----------------------------------------------------------------------

// The canvas's font converted for Qt, and the texts shaped with it. Converting a font and shaping a
// text cost several times more than drawing its glyphs, and a control repaints the same texts over
// and over (a grid's names and values), so both are kept until the font, the device's resolution
// or the text direction changes.
class TCanvasText {
 public:
  // The converted font and its metrics, brought up to date with Font.
  const QFontMetrics& Metrics(const TFont& Font);
  // The width of Text in the font that Metrics brought up to date, measured once: a grid that
  // lays its texts out from the right measures every text that it draws.
  int Advance(std::string_view Text);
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
  // The fonts whose shaped texts are kept: a window that draws some cells bold or in a header's
  // font switches between a few, and switching must not shape every text again.
  static constexpr size_t kMaxFonts = 4;

  using TLayouts = std::unordered_map<std::string, std::unique_ptr<QTextLayout>, TStringHash, std::equal_to<>>;
  using TAdvances = std::unordered_map<std::string, int, TStringHash, std::equal_to<>>;
  struct TShapedFont {
    TFontKey Key;
    QFont Font;
    QFontMetrics Metrics;
    TLayouts Layouts;
    TAdvances Advances;
  };

  // The text shaped for the painter's device and direction; nullptr for one that does not fit a
  // single line.
  const QTextLayout* Layout(QPainter& p, std::string_view Text);

  // The most recently used font first; fonts_.front() is the current one.
  std::vector<std::unique_ptr<TShapedFont>> fonts_;
  TLayoutKey layoutKey_;
};

const QFontMetrics& TCanvasText::Metrics(const TFont& Font) {
  TFontKey key{Font.GetName(), Font.GetHeight(), Font.GetStyle(), Font.GetPitch(), QApplication::font()};
  if (fonts_.empty() || fonts_.front()->Key != key) {
    auto found = std::find_if(fonts_.begin(), fonts_.end(), [&](const auto& f) { return f->Key == key; });
    if (found == fonts_.end()) {
      if (fonts_.size() >= kMaxFonts) fonts_.pop_back();
      QFont font = ToQFont(Font);
      QFontMetrics metrics(font);
      fonts_.insert(fonts_.begin(), std::make_unique<TShapedFont>(
                                        TShapedFont{std::move(key), std::move(font), metrics, {}, {}}));
    } else {
      std::rotate(fonts_.begin(), found, found + 1);
    }
  }
  return fonts_.front()->Metrics;
}

int TCanvasText::Advance(std::string_view Text) {
  TShapedFont& font = *fonts_.front();
  if (auto found = font.Advances.find(Text); found != font.Advances.end()) return found->second;
  if (font.Advances.size() >= kMaxLayouts) font.Advances.clear();
  const int advance = font.Metrics.horizontalAdvance(ToQString(Text));
  font.Advances.emplace(std::string(Text), advance);
  return advance;
}

const QTextLayout* TCanvasText::Layout(QPainter& p, std::string_view Text) {
  const TLayoutKey key{p.device()->logicalDpiY(), p.layoutDirection()};
  TLayouts& layouts = fonts_.front()->Layouts;
  if (key != layoutKey_) {
    for (auto& f : fonts_) f->Layouts.clear();
    layoutKey_ = key;
  }
  auto found = layouts.find(Text);
  if (found == layouts.end()) {
    if (layouts.size() >= kMaxLayouts) layouts.clear();
    // The painter's own way: the font as resolved for the device, the painter's direction, no
    // wrapping and no alignment that would move the line.
    auto layout = std::make_unique<QTextLayout>(ToQString(Text), QFont(fonts_.front()->Font, p.device()));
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
    found = layouts.emplace(std::string(Text), std::move(layout)).first;
  }
  return found->second.get();
}

void TCanvasText::Draw(QPainter& p, const TFont& Font, int32_t X, int32_t Y, std::string_view Text) {
  if (Text.empty()) return;
  const int baseline = Y + Metrics(Font).ascent();
  const QFont& font = fonts_.front()->Font;
  const bool decorated = font.underline() || font.strikeOut();
  if (const QTextLayout* layout = decorated ? nullptr : Layout(p, Text)) {
    layout->draw(&p, QPointF(X, baseline - layout->lineAt(0).ascent()));
  } else {
    p.setFont(font);
    p.drawText(QPoint(X, baseline), ToQString(Text));
  }
}

TCanvasHandle::TCanvasHandle() : Text(std::make_unique<TCanvasText>()) {}
TCanvasHandle::~TCanvasHandle() = default;

// ---- 3. the canvas's drawing -------------------------------------------------------------------

namespace seam {

HDC CreateCanvasHandle() { return new TCanvasHandle(); }
void DestroyCanvasHandle(HDC Handle) { delete Handle; }

bool CanDraw(const TCanvas* Canvas) { return Canvas->GetHandle()->Painter != nullptr; }

namespace {

QPainter& PainterOf(const TCanvas* canvas) { return *canvas->GetHandle()->Painter; }

// A solid brush fills through the colour, which spares building a QBrush for every cell.
void FillWithBrush(QPainter& p, const QRect& r, const TBrush& brush) {
  if (brush.GetStyle() == bsSolid) p.fillRect(r, ToQColor(brush.GetColor()));
  else p.fillRect(r, ToQBrush(brush));
}

// The pen's path for a figure whose pixels run from (x1, y1) to (x2 - 1, y2 - 1): the stroke lies
// inside those bounds.
QRectF OutlineRect(const TRect& r, int penWidth) {
  double half = penWidth / 2.0;
  return QRectF(r.Left + half, r.Top + half, r.Width() - penWidth, r.Height() - penWidth);
}

// A rounded shape with the pen and brush, its outline inside Rect; Draw gets the painter and the
// outline's rectangle.
template <class Draw>
void DrawRoundShape(QPainter& p, const TRect& rect, const TPen& pen, const TBrush& brush, Draw draw) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(ToQPen(pen));
  p.setBrush(ToQBrush(brush));
  draw(p, OutlineRect(rect, p.pen().width()));
  p.restore();
}

}  // namespace

void FillRect(TCanvas* Canvas, const TRect& Rect, const TBrush& Brush) { FillWithBrush(PainterOf(Canvas), ToQRect(Rect), Brush); }

void FillColor(TCanvas* Canvas, const TRect& Rect, TColor Color) { PainterOf(Canvas).fillRect(ToQRect(Rect), ToQColor(Color)); }

void Rectangle(TCanvas* Canvas, const TRect& Rect, const TPen& Pen, const TBrush& Brush) {
  QPainter& p = PainterOf(Canvas);
  p.save();
  p.setCompositionMode(ToComposition(Pen.GetMode()));
  if (Brush.GetStyle() != bsClear) FillWithBrush(p, ToQRect(Rect), Brush);
  QPen pen = ToQPen(Pen);
  if (pen.style() != Qt::NoPen) {
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(OutlineRect(Rect, pen.width()));
  }
  p.restore();
}

void RoundRect(TCanvas* Canvas, const TRect& Rect, int32_t CornerWidth, int32_t CornerHeight, const TPen& Pen,
               const TBrush& Brush) {
  DrawRoundShape(PainterOf(Canvas), Rect, Pen, Brush, [&](QPainter& p, const QRectF& r) {
    p.drawRoundedRect(r, CornerWidth / 2.0, CornerHeight / 2.0);
  });
}

void Ellipse(TCanvas* Canvas, const TRect& Rect, const TPen& Pen, const TBrush& Brush) {
  DrawRoundShape(PainterOf(Canvas), Rect, Pen, Brush, [](QPainter& p, const QRectF& r) { p.drawEllipse(r); });
}

void Line(TCanvas* Canvas, TPoint From, TPoint To, const TPen& Pen) {
  QPainter& p = PainterOf(Canvas);
  p.save();
  p.setCompositionMode(ToComposition(Pen.GetMode()));
  QPen pen = ToQPen(Pen);
  if (pen.style() != Qt::NoPen) {
    p.setPen(pen);
    // The end point is not drawn; a one-pixel pen lies on the pixel centres.
    QPointF a(From.X + 0.5, From.Y + 0.5);
    QPointF b(To.X + 0.5, To.Y + 0.5);
    QLineF line(a, b);
    if (line.length() > 0) line.setLength(line.length() - 1);
    if (line.length() > 0 || a != b) p.drawLine(line);
  }
  p.restore();
}

void DrawText(TCanvas* Canvas, int32_t X, int32_t Y, std::string_view Text, const TFont& Font) {
  QPainter& p = PainterOf(Canvas);
  p.save();
  p.setPen(ToQColor(Font.GetColor()));
  Canvas->GetHandle()->Text->Draw(p, Font, X, Y, Text);
  p.restore();
}

void DrawTextIn(TCanvas* Canvas, const TRect& Clip, int32_t X, int32_t Y, std::string_view Text, const TFont& Font,
                const TBrush& Brush) {
  QPainter& p = PainterOf(Canvas);
  p.save();
  p.setClipRect(ToQRect(Clip), Qt::IntersectClip);
  if (Brush.GetStyle() != bsClear && !Clip.IsEmpty()) FillWithBrush(p, ToQRect(Clip), Brush);
  p.setPen(ToQColor(Font.GetColor()));
  Canvas->GetHandle()->Text->Draw(p, Font, X, Y, Text);
  p.restore();
}

void CheckMark(TCanvas* Canvas, const TRect& Rect, TColor Color) {
  QPainter& p = PainterOf(Canvas);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  QPen pen(ToQColor(Color));
  pen.setWidthF(std::max(1.5, Rect.Width() / 6.0));
  p.setPen(pen);
  QPainterPath path;
  path.moveTo(Rect.Left + Rect.Width() * 0.2, Rect.Top + Rect.Height() * 0.5);
  path.lineTo(Rect.Left + Rect.Width() * 0.42, Rect.Top + Rect.Height() * 0.75);
  path.lineTo(Rect.Left + Rect.Width() * 0.8, Rect.Top + Rect.Height() * 0.25);
  p.drawPath(path);
  p.restore();
}

void ExcludeClipRect(TCanvas* Canvas, const TRect& Rect) { Canvas->GetHandle()->Exclude(ToQRect(Rect)); }

TSize TextExtent(const TCanvas* Canvas, std::string_view Text, const TFont& Font) {
  EnsureApplication();
  TCanvasText& text = *Canvas->GetHandle()->Text;
  const int height = text.Metrics(Font).height();
  return {text.Advance(Text), height};
}

}  // namespace seam

// ---- 4. paint events ---------------------------------------------------------------------------

void TControlSeam::Paint(TWinControl* c, QEvent* e, TNative native, bool input) {
  c->GetHandle()->Pending = QRegion();
  IControlWidget* w = c->GetHandle()->Control;
  QWidget* target = input ? w->InputWidget() : w->Widget();
  QPoint offset = input ? w->InputWidget()->mapTo(w->Widget(), QPoint(0, 0)) : QPoint(0, 0);
  std::unique_ptr<TCanvas> temporary;
  TCanvas* canvas = c->WindowCanvas();
  if (canvas == nullptr) {
    temporary = std::make_unique<TCanvas>();
    canvas = temporary.get();
  }
  TNativeContext ctx{c, e, native};
  ctx.Target = target;
  TContextScope scope(&ctx);
  if (c->GetHandle()->PaintedByUs) {
    QPainter p(target);
    if (!c->GetControlStyle().Contains(csOpaque)) p.fillRect(target->rect(), ToQColor(c->GetColor()));
    {
      TCanvasBinding binding(canvas, &p);
      TMessage m{WM_PAINT, reinterpret_cast<uintptr_t>(canvas), 0, 0};
      ctx.Message = &m;
      c->WindowProc(m);
    }
    PaintControls(c, p);
    return;
  }
  // The window system paints its own control; what our code draws collects on a layer that goes
  // over it: before its painting only where the canvas excluded the clip, afterwards everywhere.
  // The layer covers only the area being painted, so a huge control costs what the screen shows.
  const QRect area = static_cast<QPaintEvent*>(e)->rect();
  QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  QPainter lp(&layer);
  lp.translate(-offset - area.topLeft());
  ctx.Layer = &layer;
  ctx.LayerOrigin = area.topLeft();
  ctx.LayerPainter = &lp;
  {
    TCanvasBinding binding(canvas, &lp);
    TMessage m{WM_PAINT, reinterpret_cast<uintptr_t>(canvas), 0, 0};
    ctx.Message = &m;
    c->WindowProc(m);
  }
  lp.end();
  QPainter p(target);
  p.drawImage(area.topLeft(), layer);
}

void TControlSeam::PaintControls(TWinControl* control, QPainter& painter) {
  for (int i = 0; i < control->ControlCount(); ++i) {
    auto* g = As<TGraphicControl>(control->Controls(i));
    if (g == nullptr || !g->GetVisible() || g->GetBoundsRect().IsEmpty()) continue;
    PaintGraphic(g, painter);
  }
}

void TControlSeam::PaintGraphic(TGraphicControl* control, QPainter& painter) {
  painter.save();
  painter.translate(control->GetLeft(), control->GetTop());
  painter.setClipRect(QRect(0, 0, control->GetWidth(), control->GetHeight()), Qt::IntersectClip);
  {
    TCanvasBinding binding(control->GetCanvas(), &painter);
    Guard(control, [&] { control->Perform(WM_PAINT, reinterpret_cast<uintptr_t>(control->GetCanvas()), 0); });
  }
  painter.restore();
}

void NativePaint(TNativeContext& ctx, IControlWidget* w, const TMessage& message) {
  if (ctx.LayerPainter == nullptr) return;
  auto* canvas = reinterpret_cast<TCanvas*>(message.WParam);
  QRegion excluded = canvas != nullptr ? canvas->GetHandle()->Excluded : QRegion();
  ctx.Native(ctx.Event);
  if (!excluded.isEmpty()) {
    QPainter p(ctx.Target);
    p.setClipRegion(excluded.translated(-ctx.Target->mapTo(w->Widget(), QPoint(0, 0))));
    p.drawImage(ctx.LayerOrigin, *ctx.Layer);
  }
  // The layer starts afresh.
  ctx.LayerPainter->save();
  ctx.LayerPainter->resetTransform();
  ctx.LayerPainter->setClipping(false);
  ctx.LayerPainter->setCompositionMode(QPainter::CompositionMode_Source);
  ctx.LayerPainter->fillRect(ctx.Layer->rect(), Qt::transparent);
  ctx.LayerPainter->restore();
}

// ---- 5. the overlay and pictures ---------------------------------------------------------------

namespace {
// The pixels that a frame inverts: a band of its pen's width inside its rectangle.
QRegion FrameBand(const TOverlayFrame& f) {
  QRect outer = ToQRect(f.Rect);
  return QRegion(outer).subtracted(QRegion(outer.adjusted(f.PenWidth, f.PenWidth, -f.PenWidth, -f.PenWidth)));
}
}  // namespace

void TOverlayWidget::FrameToggled(const TOverlayFrame& F) {
  if (owner_->OverlayFrames().empty()) {
    // The layer goes once the running event is over: a frame erased and drawn again at once (a
    // move) would otherwise take a new picture of the window each time.
    update(FrameBand(F));
    QTimer::singleShot(0, this, [this] {
      if (!owner_->OverlayFrames().empty()) return;
      hide();
      snapshot_ = QPixmap();
    });
    return;
  }
  raise();
  if (isHidden()) {
    TakeSnapshot();
    show();
    return;
  }
  // As for the controls: many bands are marked as the whole layer.
  constexpr int kMostBands = 32;
  if (++pendingBands_ > kMostBands) update();
  else update(FrameBand(F));
}

void TOverlayWidget::HostResized() {
  if (isHidden()) return;
  TakeSnapshot();
  show();
  update();
}

void TOverlayWidget::TakeSnapshot() {
  hide();
  QWidget* host = parentWidget();
  setGeometry(host->rect());
  // Only the part that the top-level window can show: a huge window costs no more than the screen.
  const QRect shown = host->rect() & QRect(host->mapFrom(host->window(), QPoint(0, 0)), host->window()->size());
  snapshotOrigin_ = shown.topLeft();
  snapshot_ = host->grab(shown);
}

void TOverlayWidget::paintEvent(QPaintEvent*) {
  pendingBands_ = 0;
  QPainter p(this);
  p.drawPixmap(snapshotOrigin_, snapshot_);
  p.setCompositionMode(QPainter::RasterOp_NotDestination);
  for (const TOverlayFrame& f : owner_->OverlayFrames()) {
    p.setClipRegion(FrameBand(f));
    p.fillRect(ToQRect(f.Rect), Qt::black);
  }
}

bool seam::SaveWindowImage(const TWinControl* Control, const std::string& FileName) {
  return WidgetOf(Control)->grab().save(ToQString(FileName), "PNG");
}

}  // namespace zedra
