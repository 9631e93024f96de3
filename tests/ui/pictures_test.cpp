// Pictures and image files: the file formats and their filter, a save and load round trip per
// codec, every way a file can fail to read or write, and a bitmap's canvas.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/ui/graphics.h"
#include "tests/support/gui.h"

namespace zedra {
namespace {

using test::TTempFolder;

// Writes image files into a temporary folder, reads them back through TPicture or a graphic, and
// compares sizes, pixels and error texts. The fixture's folder and helpers are shared with the two
// parameterised suites derived from it, one for codecs that write and one for files that cannot be
// read. A test of a refusal usually starts from LoadedPicture, runs the failing call inside
// GraphicError, then checks that the picture or file from before is still there. Pixels are
// compared as numbers with red in the low byte, so pure red is 0x0000FF. The last tests cover
// copying, change events and a bitmap's canvas, mostly without files.
class PictureFilesTest : public ::testing::Test {
 protected:
  // The message of the EInvalidGraphic that Action raises; a failure of the test otherwise.
  template <class F>
  static std::string GraphicError(F&& Action) {
    try {
      Action();
    } catch (const EInvalidGraphic& e) {
      return e.Message();
    }
    // ADD_FAILURE does not stop the test, so the empty text goes back to the caller, whose own
    // comparison then fails as well. An exception of another type is not caught here and passes on
    // to the test framework.
    ADD_FAILURE() << "no EInvalidGraphic";
    return "";
  }

  // A picture that holds a 24 by 16 PNG.
  std::unique_ptr<TPicture> LoadedPicture() {
    // The file stays in the folder under this name, so a test that calls this helper must pick
    // other names for its own files.
    test::WriteTestPicture(folder.File("start.png"), 24, 16);
    auto picture = std::make_unique<TPicture>();
    picture->LoadFromFile(folder.File("start.png"));
    return picture;
  }

  TTempFolder folder;
};

TEST_F(PictureFilesTest, TheFilterListsTheFormatsThatThePlatformReadsWithoutMetafiles) {
  std::string filter = GraphicFilter(TGraphic::StaticClass());
  // A search from the end limited to position 0 can match only at the start, so this checks a
  // prefix. The list is left open after gif, so formats that follow it do not matter.
  EXPECT_EQ(filter.rfind("All (*.bmp;*.ico;*.png;*.jpg;*.jpeg;*.gif", 0), 0u) << filter;
  EXPECT_NE(filter.find("|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|Portable Network Graphics (*.png)|*.png|"),
            std::string::npos)
      << filter;
  EXPECT_EQ(filter.find("emf"), std::string::npos);
  EXPECT_EQ(filter.find("wmf"), std::string::npos);
  // A class with a single format still gets the "All" entry in front, with the same pattern as its
  // own entry.
  EXPECT_EQ(GraphicFilter(TBitmap::StaticClass()), "All (*.bmp)|*.bmp|Bitmaps (*.bmp)|*.bmp");
  EXPECT_EQ(GraphicFilter(TIcon::StaticClass()), "All (*.ico)|*.ico|Icons (*.ico)|*.ico");
  // Asked for the common base class, the function gives the first extension of the filter's list;
  // asked for TWICImage, which covers several formats, it gives png.
  EXPECT_EQ(GraphicExtension(TGraphic::StaticClass()), "bmp");
  EXPECT_EQ(GraphicExtension(TIcon::StaticClass()), "ico");
  EXPECT_EQ(GraphicExtension(TWICImage::StaticClass()), "png");
}

TEST_F(PictureFilesTest, LoadingPicksTheGraphicClassByTheExtension) {
  struct TCase {
    const char* Name;
    TClass Class;
  };
  // The upper-case name checks that the extension is matched without regard to case.
  for (const TCase& c : {TCase{"a.bmp", TBitmap::StaticClass()}, TCase{"a.ico", TIcon::StaticClass()},
                         TCase{"a.png", TWICImage::StaticClass()}, TCase{"A.JPG", TWICImage::StaticClass()}}) {
    test::WriteTestPicture(folder.File(c.Name), 40, 24);
    TPicture picture;
    picture.LoadFromFile(folder.File(c.Name));
    // This has to be an ASSERT: the next lines call through the pointer, and a null one would end
    // the whole run instead of failing one test.
    ASSERT_NE(picture.GetGraphic(), nullptr) << c.Name;
    EXPECT_EQ(picture.GetGraphic()->ClassType(), c.Class) << c.Name;
    EXPECT_EQ(picture.GetWidth(), 40) << c.Name;
    EXPECT_EQ(picture.GetHeight(), 24) << c.Name;
  }
}

// The byte string is given its length, 35, because the literal holds zero bytes and a constructor
// that looks for the terminator would stop at the first of them.
TEST_F(PictureFilesTest, AGifIsRead) {
  // One red pixel.
  test::WriteFileBytes(folder.File("red.gif"),
                       std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                                   ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                                   35));
  TPicture picture;
  picture.LoadFromFile(folder.File("red.gif"));
  ASSERT_EQ(picture.GetWidth(), 1);
  EXPECT_EQ(test::GraphicPixel(picture.GetGraphic(), 0, 0), 0x0000FFu);
}

// Each codec that writes: the graphic class that writes it, and how far a channel may drift.
struct TCodecCase {
  // Serves as the saved file's extension and as the test's name, so it may hold only letters,
  // digits or underscores.
  const char* Extension;
  TClass Class;
  // The largest difference allowed in one 8-bit channel. Zero demands equal colours and makes the
  // test compare the whole picture; a larger value limits it to the middle of each block.
  int Tolerance;
};

class CodecRoundTripTest : public PictureFilesTest, public ::testing::WithParamInterface<TCodecCase> {};

// The pattern goes from a PNG into a fresh graphic of the codec's class, from there to a file, and
// back through TPicture, which picks the reading class by the extension.
TEST_P(CodecRoundTripTest, SavedPixelsComeBack) {
  const TCodecCase& c = GetParam();
  test::WriteTestPicture(folder.File("source.png"), 64, 48);
  TPicture source;
  source.LoadFromFile(folder.File("source.png"));
  // The first call yields the class's default constructor as a callable and the second one runs
  // it. The cast is unchecked, so the Class of a case must descend from TGraphic.
  std::unique_ptr<TGraphic> graphic(static_cast<TGraphic*>(c.Class->CreateDefault()()));
  graphic->Assign(source.GetGraphic());
  // Four cases share TWICImage, so the extension is what tells that class which format to write.
  std::string file = folder.File(std::string("copy.") + c.Extension);
  graphic->SaveToFile(file);

  TPicture loaded;
  loaded.LoadFromFile(file);
  // The loops below read up to column 63 and row 47, so a picture of another size must end the
  // test here.
  ASSERT_EQ(loaded.GetWidth(), 64);
  ASSERT_EQ(loaded.GetHeight(), 48);
  // Inside the pattern's blocks, away from the edges that lossy codecs blur.
  int worst = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      // Keeps columns and rows 2 to 5 of each 8 by 8 block, 16 of its 64 pixels. Column 9 is
      // skipped because 9 % 8 is 1; column 10 is compared.
      if (c.Tolerance > 0 && (x % 8 < 2 || x % 8 > 5 || y % 8 < 2 || y % 8 > 5)) continue;
      uint32_t want = test::TestPatternColor(x, y), got = test::GraphicPixel(loaded.GetGraphic(), x, y);
      // Each channel is cut out and turned into an int before subtracting, since an unsigned
      // difference would wrap around. Wanting 0x0000FF and getting 0x0A00F0 gives 15, 0 and 10, so
      // worst becomes 15.
      for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(int(want >> shift & 0xFF) - int(got >> shift & 0xFF)));
    }
  EXPECT_LE(worst, c.Tolerance);
}

// Only jpg may drift. The zero for webp means that it has to be written without loss.
INSTANTIATE_TEST_SUITE_P(Codecs, CodecRoundTripTest,
                         ::testing::Values(TCodecCase{"bmp", TBitmap::StaticClass(), 0},
                                           TCodecCase{"ico", TIcon::StaticClass(), 0},
                                           TCodecCase{"png", TWICImage::StaticClass(), 0},
                                           TCodecCase{"jpg", TWICImage::StaticClass(), 48},
                                           TCodecCase{"tif", TWICImage::StaticClass(), 0},
                                           TCodecCase{"webp", TWICImage::StaticClass(), 0}),
                         [](const auto& info) { return std::string(info.param.Extension); });

TEST_F(PictureFilesTest, ACompressedImageWritesTheFormatThatTheExtensionNames) {
  auto picture = LoadedPicture();
  picture->SaveToFile(folder.File("copy.jpg"));
  // These three bytes open a JPEG file, so the PNG that was loaded has really been encoded anew
  // and not just copied under another name.
  EXPECT_EQ(test::FileBytes(folder.File("copy.jpg")).substr(0, 3), "\xFF\xD8\xFF");
  // An extension that names no compressed format gets the format that it was read in.
  picture->SaveToFile(folder.File("copy.data"));
  // The first byte of a PNG signature is not a letter, so the comparison starts at the second.
  // Saving accepts an extension it does not know, while loading refuses one.
  EXPECT_EQ(test::FileBytes(folder.File("copy.data")).substr(1, 3), "PNG");
}

// A file that cannot be read: how it is made, and the reason that the message gives.
struct TBadFileCase {
  // Names the test and also steers it: a name containing "Extension" skips the direct read at the
  // end of the test.
  const char* Name;
  std::string (*Make)(const TTempFolder& Folder);  // returns the file's path
  // Compared letter for letter with what follows the file's path in the message.
  const char* Reason;
};

// A BMP header that claims Width by Height pixels of 24 bits, without the pixels.
std::string BmpHeader(int32_t Width, int32_t Height) {
  // 54 bytes are the 14 of the file header and the 40 of the info header. Fields that are not set
  // below stay zero.
  std::string h(54, '\0');
  // BMP numbers are stored low byte first: 40000 is 0x9C40 and becomes 40 9C 00 00.
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) h[at + i] = char(v >> (8 * i) & 0xFF);
  };
  h[0] = 'B';
  h[1] = 'M';
  put32(2, 54);
  put32(10, 54);
  put32(14, 40);
  put32(18, uint32_t(Width));
  put32(22, uint32_t(Height));
  h[26] = 1;
  h[28] = 24;
  return h;
}

// The start of a PNG file that claims Width by Height pixels: its signature, its header chunk and
// an empty data chunk, where a reader learns the size.
std::string PngHeader(uint32_t Width, uint32_t Height) {
  // PNG numbers are stored high byte first: 20000 is 0x4E20 and becomes 00 00 4E 20.
  auto be32 = [](uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16 & 0xFF), char(v >> 8 & 0xFF), char(v & 0xFF)};
  };
  // Type and data come in as one string because the checksum covers both, while the length counts
  // the data alone, hence the minus 4. "IDAT" by itself gives a length of 0. The checksum must be
  // right, or a reader that verifies it would reject the header before looking at the size.
  auto chunk = [&](const std::string& typeAndData) {
    uint32_t crc = 0xFFFFFFFF;
    for (char ch : typeAndData) {
      crc ^= uint8_t(ch);
      // One step of CRC-32 for one bit: 0 - (crc & 1) is all ones when the low bit is set and zero
      // otherwise, so the polynomial is mixed in only for a set bit.
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return be32(uint32_t(typeAndData.size() - 4)) + typeAndData + be32(~crc);
  };
  return std::string("\x89PNG\r\n\x1a\n", 8) +
         chunk("IHDR" + be32(Width) + be32(Height) + std::string("\x08\x02\x00\x00\x00", 5)) + chunk("IDAT");
}

// Each Make builds its file in the test's own empty-handed folder state and returns the path. The
// names must differ from each other, since they become test names.
const TBadFileCase kBadFiles[] = {
    {"Missing", [](const TTempFolder& f) { return f.File("nothing.png"); }, "the file does not exist"},
    {"Folder",
     [](const TTempFolder& f) {
       // The name ends in .png, so the extension is accepted and only the kind of the entry can
       // cause the refusal.
       mkdir(f.File("folder.png").c_str(), 0700);
       return f.File("folder.png");
     },
     "it is a folder"},
    {"UnknownExtension",
     [](const TTempFolder& f) {
       test::WriteTestPicture(f.File("picture.png"), 8, 8);
       // The content is still a whole picture, so the new name alone decides the outcome.
       rename(f.File("picture.png").c_str(), f.File("notes.txt").c_str());
       return f.File("notes.txt");
     },
     "unknown picture file extension (.txt)"},
    {"NoExtension",
     [](const TTempFolder& f) {
       test::WriteTestPicture(f.File("picture.png"), 8, 8);
       rename(f.File("picture.png").c_str(), f.File("picture").c_str());
       return f.File("picture");
     },
     "the file name has no extension"},
    {"NotAPicture",
     [](const TTempFolder& f) {
       test::WriteFileBytes(f.File("text.png"), "just some words, no picture at all");
       return f.File("text.png");
     },
     "its data is no picture in a format that can be read"},
    {"Damaged",
     [](const TTempFolder& f) {
       test::WriteTestPicture(f.File("whole.png"), 64, 64);
       std::string bytes = test::FileBytes(f.File("whole.png"));
       // The first half keeps the start of the file, by which the format is recognised, and this
       // sets the case apart from NotAPicture.
       test::WriteFileBytes(f.File("cut.png"), bytes.substr(0, bytes.size() / 2));
       return f.File("cut.png");
     },
     "its data is damaged"},
    {"TooWide",
     [](const TTempFolder& f) {
       // Only the side limit applies: 40000 is above 32767, yet 40000 by 2 pixels of 4 bytes are
       // just 320,000 bytes.
       test::WriteFileBytes(f.File("wide.bmp"), BmpHeader(40000, 2));
       return f.File("wide.bmp");
     },
     "40000 by 2 pixels are more than a picture may hold (256 MB, at most 32767 pixels a side)"},
    {"TooLarge",
     [](const TTempFolder& f) {
       // Only the memory limit applies: 20000 is an allowed side, but 400 million pixels pass 256
       // MB even at one byte each. The file itself has 45 bytes, so the refusal must come from the
       // claimed size.
       test::WriteFileBytes(f.File("large.png"), PngHeader(20000, 20000));
       return f.File("large.png");
     },
     "20000 by 20000 pixels are more than a picture may hold (256 MB, at most 32767 pixels a side)"},
};

class BadPictureFileTest : public PictureFilesTest, public ::testing::WithParamInterface<TBadFileCase> {};

TEST_P(BadPictureFileTest, RaisesAGraphicErrorNamingTheFileAndKeepsThePicture) {
  auto picture = LoadedPicture();
  // The picture keeps ownership. The address is remembered to show later that the graphic was not
  // even replaced by an equal one.
  TGraphic* before = picture->GetGraphic();
  std::string file = GetParam().Make(folder);
  EXPECT_EQ(GraphicError([&] { picture->LoadFromFile(file); }),
            "Cannot read the picture \"" + file + "\": " + GetParam().Reason);
  EXPECT_EQ(picture->GetGraphic(), before);
  EXPECT_EQ(picture->GetWidth(), 24);
  // A graphic read directly keeps its pixels too.
  if (std::string(GetParam().Name).find("Extension") == std::string::npos) {
    EXPECT_FALSE(GraphicError([&] { before->LoadFromFile(file); }).empty());
    EXPECT_EQ(before->GetWidth(), 24);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, BadPictureFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PictureFilesTest, AFileThatCannotBeWrittenRaisesAndChangesNothing) {
  auto picture = LoadedPicture();
  std::string missing = folder.File("no such folder/copy.png");
  EXPECT_EQ(GraphicError([&] { picture->SaveToFile(missing); }),
            "Cannot write the picture \"" + missing + "\": the folder does not exist");
  mkdir(folder.File("taken.png").c_str(), 0700);
  EXPECT_EQ(GraphicError([&] { picture->SaveToFile(folder.File("taken.png")); }),
            "Cannot write the picture \"" + folder.File("taken.png") + "\": it is a folder");

  // A refused write leaves the old file as it was.
  test::WriteFileBytes(folder.File("keep.gif"), "old contents");
  // The picture came from a PNG and GIF is a format that can only be read. The refusal has to come
  // before the target is opened for writing, or the old contents would be lost.
  EXPECT_FALSE(GraphicError([&] { picture->SaveToFile(folder.File("keep.gif")); }).empty());
  EXPECT_TRUE(test::FileBytes(folder.File("keep.gif")) == "old contents");
  EXPECT_EQ(picture->GetWidth(), 24);
}

TEST_F(PictureFilesTest, AFolderWithoutTheRightToWriteRaises) {
  // Permission bits do not hold root back, so the save would succeed and no error could be seen.
  if (geteuid() == 0) GTEST_SKIP() << "root may write everywhere";
  mkdir(folder.File("locked").c_str(), 0500);
  auto picture = LoadedPicture();
  std::string file = folder.File("locked/copy.png");
  EXPECT_EQ(GraphicError([&] { picture->SaveToFile(file); }),
            "Cannot write the picture \"" + file + "\": the file may not be written");
}

TEST_F(PictureFilesTest, ReadOnlyFormatsAndEmptyGraphicsAreRefusedForWriting) {
  auto picture = LoadedPicture();
  std::string gif = folder.File("copy.gif");
  EXPECT_EQ(GraphicError([&] { picture->SaveToFile(gif); }),
            "Cannot write the picture \"" + gif + "\": the GIF format cannot be written");
  // Never given a size, so it has no pixels to save.
  TBitmap empty;
  std::string bmp = folder.File("empty.bmp");
  EXPECT_EQ(GraphicError([&] { empty.SaveToFile(bmp); }), "Cannot write the picture \"" + bmp + "\": the picture is empty");
  EXPECT_TRUE(test::FileBytes(bmp).empty());
}

TEST_F(PictureFilesTest, AssigningCopiesAndClears) {
  auto picture = LoadedPicture();
  TPicture copy;
  int changes = 0;
  // Attached before the first Assign, so the count takes in every change of copy from here on.
  copy.OnChange = TNotifyEvent::Of(nullptr, [&](TObject*) { ++changes; });
  copy.Assign(picture.get());
  ASSERT_NE(copy.GetGraphic(), nullptr);
  // Different addresses show that each picture holds a graphic of its own.
  EXPECT_NE(copy.GetGraphic(), picture->GetGraphic());
  EXPECT_EQ(copy.GetGraphic()->ClassType(), TWICImage::StaticClass());
  EXPECT_EQ(copy.GetWidth(), 24);
  // A bare graphic becomes the picture's graphic, as a copy of its class.
  TBitmap bitmap;
  bitmap.SetSize(5, 7);
  copy.Assign(&bitmap);
  EXPECT_EQ(copy.GetGraphic()->ClassType(), TBitmap::StaticClass());
  EXPECT_EQ(copy.GetHeight(), 7);
  copy.Assign(nullptr);
  EXPECT_EQ(copy.GetGraphic(), nullptr);
  EXPECT_EQ(copy.GetWidth(), 0);
  // One event for each of the three Assign calls: the picture, the bitmap and nullptr. Sizing the
  // separate bitmap did not count.
  EXPECT_EQ(changes, 3);
  // A change of the held graphic is a change of the picture.
  copy.Assign(&bitmap);
  // The cast relies on the Assign just before, which made the held graphic a TBitmap. That call is
  // event 4 and this resize is event 5.
  static_cast<TBitmap*>(copy.GetGraphic())->SetSize(2, 2);
  EXPECT_EQ(changes, 5);
}

TEST_F(PictureFilesTest, ABitmapOfAnUnreasonableSizeIsRefused) {
  TBitmap bitmap;
  bitmap.SetSize(3, 3);
  EXPECT_EQ(GraphicError([&] { bitmap.SetSize(-1, 5); }), "Cannot size the bitmap: -1 by 5 pixels is no size");
  // Each side is below 32767, but 900 million pixels pass the memory limit.
  EXPECT_EQ(GraphicError([&] { bitmap.SetSize(30000, 30000); }),
            "Cannot size the bitmap: 30000 by 30000 pixels are more than a picture may hold (256 MB, at most 32767 "
            "pixels a side)");
  EXPECT_EQ(bitmap.GetWidth(), 3);
}

TEST_F(PictureFilesTest, ABitmapsCanvasDrawsOnItsPixels) {
  TBitmap bitmap;
  EXPECT_FALSE(bitmap.GetCanvas()->CanDraw());  // no pixels yet
  bitmap.SetSize(10, 6);
  EXPECT_EQ(test::GraphicPixel(&bitmap, 9, 5), 0xFFFFFFu);
  TCanvas* canvas = bitmap.GetCanvas();
  canvas->GetBrush()->SetColor(clRed);
  // The right and bottom edges are not filled: columns 2 to 4 and rows 1 to 3 turn red. So (2, 1)
  // and (4, 3) are red corners and (5, 1) stays white.
  canvas->FillRect(Rect(2, 1, 5, 4));
  EXPECT_EQ(test::GraphicPixel(&bitmap, 2, 1), 0x0000FFu);
  EXPECT_EQ(test::GraphicPixel(&bitmap, 5, 1), 0xFFFFFFu);
  TBitmap copy;
  copy.Assign(&bitmap);
  EXPECT_EQ(test::GraphicPixel(&copy, 4, 3), 0x0000FFu);
  // Sizing again gives new pixels; the canvas draws on them.
  bitmap.SetSize(4, 4);
  // This point was red before the resize, so white shows that the old pixels were not carried
  // over.
  EXPECT_EQ(test::GraphicPixel(&bitmap, 2, 2), 0xFFFFFFu);
  // The brush is not set again: its red outlives the resize.
  bitmap.GetCanvas()->FillRect(Rect(0, 0, 1, 1));
  EXPECT_EQ(test::GraphicPixel(&bitmap, 0, 0), 0x0000FFu);
  // The copy still has the red that the original lost, so the two do not share pixels.
  EXPECT_EQ(test::GraphicPixel(&copy, 2, 2), 0x0000FFu);
}

}  // namespace
}  // namespace zedra
