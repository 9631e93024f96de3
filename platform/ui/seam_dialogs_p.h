// Private to platform/ui: the seam under the standard dialogs, which shows Qt's own file, colour
// and font dialogs and message box modally and hands back the choice. Qt-free. Not installed.
#pragma once

#include "platform/ui/dialogs.h"

namespace zedra {

// Each returns true and stores the choice in the dialog when the user accepts.
bool ExecuteFileDialog(TOpenDialog& Dialog, TFileDialogKind Kind);
bool ExecuteColorDialog(TColorDialog& Dialog);
bool ExecuteFontDialog(TFontDialog& Dialog);
// Shows the message box with the buttons, which are not empty; returns the pressed one's result.
TModalResult ExecuteMessageDlg(const std::string& Caption, const std::string& Msg, TMsgDlgType DlgType,
                               TMsgDlgButtons Buttons);

}  // namespace zedra
