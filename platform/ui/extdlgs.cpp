/*
 * Registers the open and save picture dialogs and starts their shared filter from the known
 * graphic formats.
 */
#include "platform/ui/extdlgs.h"

#include "platform/ui/graphics.h"

namespace zedra {

ZEDRA_REGISTER_CLASS(TOpenPictureDialog, "ExtDlgs")
ZEDRA_REGISTER_CLASS(TSavePictureDialog, "ExtDlgs")

TOpenPictureDialog::TOpenPictureDialog(TComponent* AOwner) : TOpenDialog(AOwner) {
  SetFilter(GraphicFilter(TGraphic::StaticClass()));
}

}  // namespace zedra
