// Private to platform/ui: the seam under graphics, which reads, writes, scales and draws their
// pixels with Qt's image codecs. Qt-free, so the class library's side includes it. Not installed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/graphics.h"

namespace zedra {

class TBitBtn;

// No pixels.
std::unique_ptr<TGraphicImage, TGraphicImageDeleter> NewGraphicImage();
int32_t ImageWidth(const TGraphicImage& Image);
int32_t ImageHeight(const TGraphicImage& Image);
bool ImageEmpty(const TGraphicImage& Image);
// Shares Source's pixels (they are copied on the next change).
void CopyImage(TGraphicImage& Dest, const TGraphicImage& Source);
// Empties it.
void ClearImage(TGraphicImage& Image);
// White pixels of that size.
void ResizeImage(TGraphicImage& Image, int32_t Width, int32_t Height, const std::string& What);

// Reads the pixels of the file into Image; on failure raises EInvalidGraphic and leaves Image as
// it was.
void ReadImageFile(TGraphicImage& Image, const std::string& FileName);
// Writes Image to the file in Format (an extension); on failure raises EInvalidGraphic and leaves
// the file as it was.
void WriteImageFile(const TGraphicImage& Image, const std::string& FileName, const std::string& Format);
// Whether the platform can read, or write, the format of that extension (in lower case).
bool CanReadFormat(const std::string& Extension);
bool CanWriteFormat(const std::string& Extension);

// Draws Image scaled to Rect on a canvas that allows drawing.
void DrawImage(TCanvas& Canvas, const TRect& Rect, const TGraphicImage& Image);
// Binds Canvas to Image's pixels until the pixels change or Canvas goes; false for no pixels.
bool BindCanvasToImage(TCanvas& Canvas, TGraphicImage& Image);
// Ends the binding of a canvas that goes.
void UnbindCanvas(TGraphicImage& Image);

// Shows the glyph on the button's face; an empty glyph shows none.
void ShowButtonGlyph(TBitBtn& Button, const TGraphic& Glyph);

// The colour of one pixel as the class library's TColor (red | green << 8 | blue << 16), alpha
// dropped; for the tests.
uint32_t ImagePixel(const TGraphicImage& Image, int32_t X, int32_t Y);

}  // namespace zedra
