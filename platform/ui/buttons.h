// Buttons with a picture.
#pragma once

#include <memory>

#include "platform/ui/graphics.h"
#include "platform/ui/stdctrls.h"

namespace zedra {

// A push button that shows a bitmap, its glyph, beside its caption.
class TBitBtn : public TButton {
  ZEDRA_CLASS(TBitBtn, TButton)

  explicit TBitBtn(TComponent* AOwner);
  ~TBitBtn() override;

  // Owned; assigning copies. An empty glyph shows the caption alone.
  TBitmap* GetGlyph() const { return glyph_.get(); }
  void SetGlyph(TBitmap* Value) { glyph_->Assign(Value); }

 private:
  void GlyphChanged(TObject* Sender);

  std::unique_ptr<TBitmap> glyph_;
};

}  // namespace zedra
