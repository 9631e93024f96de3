// The persistent graphics objects.
#include <gtest/gtest.h>

#include "platform/rtl/graphics.h"

namespace zedra {
namespace {

// GetPropInfos receives a bare pointer with no length, so the list must first be sized from
// PropCount of the same type information.
std::vector<std::string> PublishedNames(TClass c) {
  PTypeInfo info = c->ClassInfo();
  std::vector<PPropInfo> list(size_t(GetTypeData(info)->PropCount));
  GetPropInfos(info, list.data());
  std::vector<std::string> names;
  for (PPropInfo p : list) names.push_back(p->Name);
  return names;
}

// The comparison covers order as well as content, so a published property that moves in its list
// fails here too.
TEST(Graphics, PublishedProperties) {
  EXPECT_EQ(PublishedNames(TFont::StaticClass()),
            (std::vector<std::string>{"Color", "Height", "Name", "Pitch", "Size", "Style"}));
  EXPECT_EQ(PublishedNames(TPen::StaticClass()),
            (std::vector<std::string>{"Color", "Mode", "Style", "Width"}));
  EXPECT_EQ(PublishedNames(TBrush::StaticClass()), (std::vector<std::string>{"Color", "Style"}));
  TFont font;
  EXPECT_EQ(GetPropInfo(&font, "Style")->PropType()->Data.CompType, TypeInfoOf<TFontStyle>());
  EXPECT_EQ(GetEnumName(TypeInfoOf<TFontStyle>(), 3), "fsStrikeOut");
}

TEST(Graphics, FontHeightFollowsSizeAndPixelsPerInch) {
  TFont font;
  EXPECT_EQ(font.GetSize(), 8);
  EXPECT_EQ(font.GetHeight(), -11);
  const struct {
    int32_t Size;
    // The pairs fit Height = -Size * 96 / 72, rounded to the nearest pixel: 8 gives 10.67 and so
    // -11, and -12 gives 16.
    int32_t Height;
  } cases[] = {{8, -11}, {10, -13}, {12, -16}, {9, -12}, {-12, 16}};
  for (const auto& c : cases) {
    font.SetSize(c.Size);
    EXPECT_EQ(font.GetHeight(), c.Height) << c.Size;
    EXPECT_EQ(font.GetSize(), c.Size);
  }
  font.SetHeight(-20);
  EXPECT_EQ(font.GetSize(), 15);
  // The height of -20 is what the font keeps; the size is worked out again from it, 15 at the
  // default resolution and 20 at 72, where a point is one pixel.
  font.SetPixelsPerInch(72);
  EXPECT_EQ(font.GetSize(), 20);
  EXPECT_THROW(font.SetPixelsPerInch(0), EInvalidOperation);
}

TEST(Graphics, FontReportsEveryChangeAndAssignsFromAnotherFont) {
  TFont font;
  int changes = 0;
  font.OnChange = TNotifyEvent::Of(&font, [&](TObject* sender) {
    EXPECT_EQ(sender, &font);
    ++changes;
  });
  font.SetName("Arial");
  font.SetColor(clRed);
  font.SetStyle({fsBold, fsItalic});
  font.SetSize(12);
  font.SetPitch(fpFixed);
  EXPECT_EQ(changes, 5);
  font.SetColor(clRed);   // the same value is no change
  EXPECT_EQ(changes, 5);
  // A write through the type information also notifies. The mask replaces the whole set, so fsBold
  // and fsItalic are gone afterwards.
  SetOrdProp(&font, "Style", 1 << fsUnderline);
  EXPECT_EQ(font.GetStyle(), TFontStyles({fsUnderline}));
  EXPECT_EQ(changes, 6);

  TFont copy;
  copy.Assign(&font);
  EXPECT_TRUE(copy == font);
  EXPECT_EQ(copy.GetName(), "Arial");
  EXPECT_EQ(copy.GetSize(), 12);
  EXPECT_EQ(changes, 6);   // the source does not change
}

TEST(Graphics, PenAndBrushAssign) {
  TPen pen, other;
  int changes = 0;
  pen.OnChange = TNotifyEvent::Of(&pen, [&](TObject*) { ++changes; });
  other.SetWidth(3);
  other.SetMode(pmNotXor);
  pen.Assign(&other);
  EXPECT_EQ(pen.GetWidth(), 3);
  EXPECT_EQ(pen.GetMode(), pmNotXor);
  // Width and mode both differ, yet one Assign notifies once and not once for each value.
  EXPECT_EQ(changes, 1);
  TBrush brush;
  EXPECT_EQ(brush.GetColor(), clWhite);
  EXPECT_THROW(brush.Assign(&pen), EConvertError);
  SetOrdProp(&brush, "Style", bsClear);
  EXPECT_EQ(brush.GetStyle(), bsClear);
}

}  // namespace
}  // namespace zedra
