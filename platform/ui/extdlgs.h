// The file dialogs for pictures: the graphic formats' filter, and a preview of the picture file
// under the cursor.
#pragma once

#include "platform/ui/dialogs.h"

namespace zedra {

// Opens a picture file; the filter starts as GraphicFilter(TGraphic).
class TOpenPictureDialog : public TOpenDialog {
  ZEDRA_CLASS(TOpenPictureDialog, TOpenDialog)

  explicit TOpenPictureDialog(TComponent* AOwner);

 protected:
  TFileDialogKind Kind() const override { return TFileDialogKind::OpenPicture; }
};

// Saves a picture file; the filter starts as GraphicFilter(TGraphic).
class TSavePictureDialog : public TOpenPictureDialog {
  ZEDRA_CLASS(TSavePictureDialog, TOpenPictureDialog)

  using TOpenPictureDialog::TOpenPictureDialog;

 protected:
  TFileDialogKind Kind() const override { return TFileDialogKind::SavePicture; }
};

}  // namespace zedra
