// The canvas keeps its font converted and its texts shaped between paints: what it draws and
// measures must still follow every change of the font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/ui/extctrls.h"
#include "platform/ui/forms.h"
#include "tests/support/gui.h"

namespace zedra {
namespace {

// The defaults are the font that the changed form starts with, and the cases below depart from
// them in one member each.
struct TTextFont {
  int32_t Height = -11;
  TFontStyles Style;
  std::string Name = "MS Sans Serif";
};

// A shown form whose paint box writes the same texts in the font that the test chooses.
class TTextForm {
 public:
  // OnPaint is set before Show, so the first painting already uses font_. The form owns the paint
  // box, hence the plain pointer.
  explicit TTextForm(const TTextFont& Font) : form_(std::make_unique<TForm>(nullptr)), font_(Font) {
    form_->SetBounds(50, 50, 300, 120);
    box_ = new TPaintBox(form_.get());
    box_->SetParent(form_.get());
    box_->SetBounds(0, 0, 280, 100);
    box_->OnPaint = TNotifyEvent::Of(this, [this](TObject*) { Paint(); });
    form_->Show();
    test::ProcessEvents();
  }

  // Repainting goes through the same canvas object, so whatever it kept for the old font is still
  // there when the new font is set.
  void SetFont(const TTextFont& Font) {
    font_ = Font;
    box_->Repaint();
  }
  TCanvas* Canvas() const { return box_->GetCanvas(); }

  // The bytes of the form's picture, by way of a file of the running test's own (the cases run
  // side by side).
  std::string Picture(const std::string& Name) const {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string file = ::testing::TempDir() + info->test_suite_name() + "." + info->name() + "." + Name + ".png";
    // The names of parameterized tests contain slashes: "Fonts/CanvasFontChangeTest" becomes
    // "Fonts_CanvasFontChangeTest". The replacing starts behind the temporary folder's path, whose
    // own slashes must stay.
    std::replace(file.begin() + ::testing::TempDir().size(), file.end(), '/', '_');
    EXPECT_TRUE(test::SaveImage(form_.get(), file));
    std::string bytes;
    {
      // The inner block closes the file before it is removed.
      std::ifstream in(file, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::remove(file.c_str());
    return bytes;
  }

 private:
  void Paint() {
    TCanvas* c = box_->GetCanvas();
    // The three settings are made one after another on every painting, so the canvas passes
    // through mixed fonts, such as the new height with the old style, before it draws.
    c->GetFont()->SetHeight(font_.Height);
    c->GetFont()->SetStyle(font_.Style);
    c->GetFont()->SetName(font_.Name);
    c->TextOut(4, 4, "Sample text");
    c->TextRect(Rect(4, 40, 80, 60), 6, 42, "Clipped by its rectangle");
  }

  std::unique_ptr<TForm> form_;
  TPaintBox* box_;
  TTextFont font_;
};

struct FontChangeCase {
  const char* Name;
  TTextFont Font;
};

class CanvasFontChangeTest : public ::testing::TestWithParam<FontChangeCase> {};

// The second form never had another font, so its picture is the reference. Both forms have the
// same size and texts, and a difference can come only from something kept from the old font.
TEST_P(CanvasFontChangeTest, TextsDrawnAgainShowTheNewFontAsAFreshCanvasDrawsIt) {
  TTextForm changed(TTextFont{});
  const std::string before = changed.Picture("before");
  changed.SetFont(GetParam().Font);

  TTextForm fresh(GetParam().Font);
  EXPECT_EQ(changed.Picture("changed"), fresh.Picture("fresh"));
  // Without this check a case whose font looks like the default would pass even if the change were
  // ignored.
  EXPECT_NE(changed.Picture("changed"), before) << "the case changes nothing that shows";
}

INSTANTIATE_TEST_SUITE_P(Fonts, CanvasFontChangeTest,
                         ::testing::Values(FontChangeCase{"Height", {-20, {}, "MS Sans Serif"}},
                                           FontChangeCase{"Bold", {-11, {fsBold}, "MS Sans Serif"}},
                                           FontChangeCase{"Underline", {-11, {fsUnderline}, "MS Sans Serif"}},
                                           FontChangeCase{"Name", {-11, {}, "DejaVu Sans Mono"}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The first width makes the canvas convert its font at -11. No painting comes between the two
// measurements, so setting the height must by itself make the kept values stale. A canvas without
// any control gives the expected numbers.
TEST(CanvasMeasureTest, TextWidthFollowsTheFontWithoutPainting) {
  TTextForm form(TTextFont{});
  TCanvas* canvas = form.Canvas();
  canvas->GetFont()->SetHeight(-11);
  const int32_t small = canvas->TextWidth("Sample text");
  canvas->GetFont()->SetHeight(-22);
  const int32_t large = canvas->TextWidth("Sample text");
  TCanvas fresh;
  fresh.GetFont()->SetHeight(-22);
  EXPECT_GT(large, small);
  EXPECT_EQ(large, fresh.TextWidth("Sample text"));
  EXPECT_EQ(canvas->TextHeight("Sample text"), fresh.TextHeight("Sample text"));
}

TEST(CanvasStateTest, PenAndBrushComeBackAlsoWhenAFailureLeavesTheStep) {
  TCanvas canvas;
  canvas.GetPen()->SetColor(clRed);
  canvas.GetPen()->SetStyle(psDash);
  canvas.GetBrush()->SetColor(clBlue);
  canvas.GetBrush()->SetStyle(bsCross);
  // The first pass leaves the block normally, the second by an exception; the same four values
  // must be back after both.
  for (const bool fails : {false, true}) {
    try {
      // The state lives inside the try block, so its destructor runs before the handler and before
      // the checks below.
      const TCanvasState state(&canvas);
      canvas.GetPen()->SetColor(clWindowText);
      canvas.GetPen()->SetStyle(psDot);
      canvas.GetBrush()->SetColor(clBlack);
      canvas.GetBrush()->SetStyle(bsClear);
      if (fails) throw EInvalidOperation("the step failed");
    } catch (const EInvalidOperation&) {
      EXPECT_TRUE(fails);
    }
    EXPECT_EQ(canvas.GetPen()->GetColor(), clRed);
    EXPECT_EQ(canvas.GetPen()->GetStyle(), psDash);
    EXPECT_EQ(canvas.GetBrush()->GetColor(), clBlue);
    EXPECT_EQ(canvas.GetBrush()->GetStyle(), bsCross);
  }
}

}  // namespace
}  // namespace zedra
