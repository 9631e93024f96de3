// The system clipboard, as the class library's Clipbrd unit offers it: texts only.
#pragma once

#include <string>

#include "platform/rtl/classes.h"

namespace zedra {

// Reaches the window system's clipboard; it keeps nothing itself. Needs the application object.
class TClipboard : public TPersistent {
  ZEDRA_CLASS(TClipboard, TPersistent)

  // The clipboard's text as UTF-8; empty when it holds none.
  std::string GetAsText() const;
  void SetAsText(const std::string& Value);
  bool HasText() const;
};

// The one clipboard object of the process.
TClipboard* Clipboard();

}  // namespace zedra
