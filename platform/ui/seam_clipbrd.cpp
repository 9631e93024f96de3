// The clipboard's seam: TClipboard's requests as calls of Qt's clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/ui/clipbrd.h"

namespace zedra {

// Registers TClipboard and passes its text requests straight to Qt's clipboard; no text is kept
// here, and a QGuiApplication must exist first.
ZEDRA_REGISTER_CLASS(TClipboard, "Clipbrd")

std::string TClipboard::GetAsText() const { return QGuiApplication::clipboard()->text().toStdString(); }

void TClipboard::SetAsText(const std::string& Value) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(Value));
}

bool TClipboard::HasText() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data != nullptr && data->hasText();
}

// The one shared object is built on the first call; callers must not delete it.
TClipboard* Clipboard() {
  static TClipboard clipboard;
  return &clipboard;
}

}  // namespace zedra
