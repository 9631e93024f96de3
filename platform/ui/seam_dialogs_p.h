// Private to platform/ui: the seam under the standard dialogs, which shows Qt's own file, colour
// and font dialogs modally and hands back the choice. Qt-free. Not installed.
#pragma once

#include "platform/ui/dialogs.h"

namespace zedra {

// Each returns true and stores the choice in the dialog when the user accepts.
bool ExecuteFileDialog(TOpenDialog& Dialog, TFileDialogKind Kind);
bool ExecuteColorDialog(TColorDialog& Dialog);
bool ExecuteFontDialog(TFontDialog& Dialog);

}  // namespace zedra
