/*
 * Connects the owned glyph's change event to the button, so that assigning or editing the bitmap
 * hands the current picture to the window system.
 */
#include "platform/ui/buttons.h"

#include "platform/ui/seam_p.h"

namespace zedra {

ZEDRA_PUBLISH(TBitBtn, "Buttons") { p.Prop("Glyph", &TBitBtn::GetGlyph, &TBitBtn::SetGlyph); }

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner), glyph_(std::make_unique<TBitmap>()) {
  glyph_->OnChange = TNotifyEvent::Of<&TBitBtn::GlyphChanged>(this);
}

TBitBtn::~TBitBtn() = default;

void TBitBtn::GlyphChanged(TObject*) { seam::ShowButtonGlyph(*this, *glyph_); }

}  // namespace zedra
