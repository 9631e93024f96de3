// The Qt side of graphics: pixels in a QImage, Qt's image codecs for files, smooth scaling kept
// per graphic, and the glyph of a bitmap button.
//
// Sections: 1. pixels  2. files  3. drawing
#include "platform/ui/seam_graphics_image_p.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QImageWriter>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>

#include "platform/rtl/sysutils.h"
#include "platform/ui/buttons.h"
#include "platform/ui/seam_p.h"

namespace zedra {

// ---- 1. pixels ---------------------------------------------------------------------------------

namespace seam {

// The new handle holds a null image, so ImageEmpty is true for it until pixels are put in. The
// caller owns it and gives it back through DestroyBitmapHandle.
HBITMAP CreateBitmapHandle() { return new TBitmapHandle; }
// Deleting also ends the drawing of a canvas still bound to the pixels, through the handle's
// destructor.
void DestroyBitmapHandle(HBITMAP Handle) { delete Handle; }

int32_t ImageWidth(const TBitmapHandle& Image) { return Image.Pixels.width(); }
int32_t ImageHeight(const TBitmapHandle& Image) { return Image.Pixels.height(); }
bool ImageEmpty(const TBitmapHandle& Image) { return Image.Pixels.isNull(); }
// Without the self-check, copying an image onto itself would end its canvas's drawing and drop its
// scaled copy for nothing.
void CopyImage(TBitmapHandle& Dest, const TBitmapHandle& Source) {
  if (&Dest != &Source) Dest.Replace(Source.Pixels);
}
void ClearImage(TBitmapHandle& Image) { Image.Replace(QImage()); }

namespace {

// Qt refuses larger images as well; checking the header's size first names the reason.
constexpr int kMaxImageMegabytes = 256;
constexpr int32_t kMaxSide = 32767;

// Counts 4 bytes a pixel in 64 bits, so the product cannot overflow. 8192 by 8192 comes to exactly
// 256 MB and passes; 8192 by 8193 is too large.
bool TooLarge(qint64 width, qint64 height) {
  return width > kMaxSide || height > kMaxSide || width * height * 4 > qint64(kMaxImageMegabytes) << 20;
}

std::string SizeText(qint64 width, qint64 height) {
  return std::to_string(width) + " by " + std::to_string(height) + " pixels";
}

std::string TooLargeReason(qint64 width, qint64 height) {
  return SizeText(width, height) + " are more than a picture may hold (" + std::to_string(kMaxImageMegabytes) +
         " MB, at most " + std::to_string(kMaxSide) + " pixels a side)";
}

}  // namespace

// Every check throws before Replace, so a failure leaves the old pixels and canvas binding alone.
// On success the old picture is not carried over. If either side is 0 the image becomes null: 100
// by 0 then reports a width of 0 as well.
void ResizeImage(TBitmapHandle& Image, int32_t Width, int32_t Height, const std::string& What) {
  if (Width < 0 || Height < 0) throw EInvalidGraphic(What + ": " + SizeText(Width, Height) + " is no size");
  if (TooLarge(Width, Height)) throw EInvalidGraphic(What + ": " + TooLargeReason(Width, Height));
  QImage pixels;
  if (Width > 0 && Height > 0) {
    pixels = QImage(Width, Height, QImage::Format_ARGB32_Premultiplied);
    // QImage reports a failed allocation by being null, not by throwing.
    if (pixels.isNull()) throw EInvalidGraphic(What + ": no memory for " + SizeText(Width, Height));
    pixels.fill(Qt::white);
  }
  Image.Replace(std::move(pixels));
}

// X and Y must lie inside the image; there is no range check here.
uint32_t ImagePixel(const TBitmapHandle& Image, int32_t X, int32_t Y) {
  return uint32_t(FromQColor(Image.Pixels.pixelColor(X, Y)));
}

// ---- 2. files ----------------------------------------------------------------------------------

namespace {

[[noreturn]] void CannotRead(const QString& file, const std::string& reason) {
  throw EInvalidGraphic("Cannot read the picture \"" + FromQString(file) + "\": " + reason);
}

[[noreturn]] void CannotWrite(const QString& file, const std::string& reason) {
  throw EInvalidGraphic("Cannot write the picture \"" + FromQString(file) + "\": " + reason);
}

std::string UpperFormat(const std::string& format) { return UpperCase(format); }

}  // namespace

// The checks run from the most specific reason to the least, since a folder also exists. Image is
// touched only by the last statement, after the whole file has been decoded.
void ReadImageFile(TBitmapHandle& Image, const std::string& FileName) {
  QString file = ToQString(FileName);
  QFileInfo info(file);
  if (info.isDir()) CannotRead(file, "it is a folder");
  if (!info.exists()) CannotRead(file, "the file does not exist");
  if (!info.isReadable()) CannotRead(file, "the file may not be read");
  QImageReader reader(file);
  reader.setAllocationLimit(kMaxImageMegabytes);
  if (!reader.canRead()) CannotRead(file, "its data is no picture in a format that can be read");
  // Some formats cannot tell their size before decoding. The size is then invalid, this check is
  // skipped, and the reader's allocation limit alone bounds the memory.
  QSize size = reader.size();
  if (size.isValid() && TooLarge(size.width(), size.height()))
    CannotRead(file, TooLargeReason(size.width(), size.height()));
  QImage pixels = reader.read();
  if (pixels.isNull()) CannotRead(file, "its data is damaged");
  Image.Replace(std::move(pixels));
}

// The comparison is exact: "png" can match, while "PNG" or ".png" does not.
bool CanReadFormat(const std::string& Extension) {
  return QImageReader::supportedImageFormats().contains(QByteArray::fromStdString(Extension));
}

bool CanWriteFormat(const std::string& Extension) {
  return QImageWriter::supportedImageFormats().contains(QByteArray::fromStdString(Extension));
}

void WriteImageFile(const TBitmapHandle& Image, const std::string& FileName, const std::string& Format) {
  QString file = ToQString(FileName);
  if (Image.Pixels.isNull()) CannotWrite(file, "the picture is empty");
  if (!CanWriteFormat(Format)) CannotWrite(file, "the " + UpperFormat(Format) + " format cannot be written");
  QFileInfo info(file);
  if (info.isDir()) CannotWrite(file, "it is a folder");
  if (!info.absoluteDir().exists()) CannotWrite(file, "the folder does not exist");
  // A file that is written completely replaces the old one; a failure leaves the old one.
  QSaveFile out(file);
  // QSaveFile writes to a temporary file, which takes the target's name only in commit.
  if (!out.open(QIODevice::WriteOnly)) CannotWrite(file, "the file may not be written");
  QImageWriter writer(&out, QByteArray::fromStdString(Format));
  writer.setQuality(100);  // lossless where the codec has a lossless mode (WebP)
  if (!writer.write(Image.Pixels)) {
    out.cancelWriting();
    CannotWrite(file, "the picture cannot be written in the " + UpperFormat(Format) + " format (" +
                          FromQString(writer.errorString()) + ")");
  }
  // Errors that show up only when the last data is flushed or the file is renamed are reported
  // here.
  if (!out.commit()) CannotWrite(file, "the file may not be written");
}

// ---- 3. drawing --------------------------------------------------------------------------------

void DrawImage(TCanvas& Canvas, const TRect& Rect, const TBitmapHandle& Image) {
  if (Image.Pixels.isNull() || Rect.Width() <= 0 || Rect.Height() <= 0) return;
  QPainter& p = *Canvas.GetHandle()->Painter;
  // At its own size the picture needs no scaling, and a scaled copy kept from another size stays
  // for later.
  if (Rect.Width() == Image.Pixels.width() && Rect.Height() == Image.Pixels.height()) {
    p.drawImage(QPoint(Rect.Left, Rect.Top), Image.Pixels);
    return;
  }
  QSize size(Rect.Width(), Rect.Height());
  // A scaled copy is kept while it is no larger than the device drawn on; a larger one (a huge
  // stretched control) is scaled as it is drawn, so that it costs only the area the device shows.
  if (int64_t(size.width()) * size.height() > int64_t(p.device()->width()) * p.device()->height()) {
    // Save and restore keep the smoothing hint from leaking into the canvas's later drawing.
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(Rect.Left, Rect.Top), size), Image.Pixels);
    p.restore();
    return;
  }
  // Comparing sizes is enough, because Replace and BindCanvasToImage drop the copy whenever the
  // pixels may change. A null copy has size 0 by 0 and so cannot match here. Only one size is
  // kept, so drawing alternately at two sizes scales each time.
  if (Image.Scaled.size() != size)
    Image.Scaled = Image.Pixels.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  p.drawImage(QPoint(Rect.Left, Rect.Top), Image.Scaled);
}

// Call this before each round of drawing, even when Canvas is already bound, because a stretched
// drawing in between may have made a new scaled copy.
bool BindCanvasToImage(TCanvas& Canvas, TBitmapHandle& Image) {
  Image.Scaled = QImage();  // the canvas is about to change the pixels
  if (Image.BoundCanvas == &Canvas) return true;
  // Another canvas may still be bound; its painter has to close before a new one opens on the same
  // pixels.
  Image.EndCanvas();
  if (Image.Pixels.isNull()) return false;
  // The painter points at Pixels itself, which is why Replace ends the canvas before it assigns a
  // new image.
  Image.CanvasPainter = std::make_unique<QPainter>(&Image.Pixels);
  Canvas.GetHandle()->Begin(Image.CanvasPainter.get());
  Image.BoundCanvas = &Canvas;
  return true;
}

// The image keeps a plain pointer to the canvas, so this must run while the canvas is still alive.
// With nothing bound it does nothing.
void UnbindCanvas(TBitmapHandle& Image) { Image.EndCanvas(); }

// The cast is unchecked and relies on the button's widget being a QPushButton. The icon gets its
// own pixmap, so a later change to the glyph shows only after another call.
void ShowButtonGlyph(TBitBtn& Button, const TGraphic& Glyph) {
  auto* button = static_cast<QPushButton*>(WidgetOf(&Button));
  const QImage& pixels = Glyph.GetHandle()->Pixels;
  button->setIcon(pixels.isNull() ? QIcon() : QIcon(QPixmap::fromImage(pixels)));
  // The glyph appears at its own pixel size instead of the style's default icon size.
  button->setIconSize(pixels.size());
}

}  // namespace seam

}  // namespace zedra
