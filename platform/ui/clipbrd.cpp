/*
 * Passes text to and from the window system's clipboard, through one shared object that is created
 * at the first call of Clipboard().
 */
#include "platform/ui/clipbrd.h"

#include "platform/ui/seam_p.h"

namespace zedra {

ZEDRA_REGISTER_CLASS(TClipboard, "Clipbrd")

std::string TClipboard::GetAsText() const { return seam::ClipboardText(); }
void TClipboard::SetAsText(const std::string& Value) { seam::SetClipboardText(Value); }
bool TClipboard::HasText() const { return seam::ClipboardHasText(); }

TClipboard* Clipboard() {
  static TClipboard clipboard;
  return &clipboard;
}

}  // namespace zedra
