/*
 * Registers the dialog classes, publishes their properties by name and forwards each Execute to
 * the seam layer, handing over the dialog itself so that its properties carry the settings.
 */
#include "platform/ui/dialogs.h"

#include "platform/rtl/sysutils.h"
#include "platform/ui/forms.h"
#include "platform/ui/seam_p.h"

namespace zedra {

ZEDRA_REGISTER_CLASS(TCommonDialog, "Dialogs")

ZEDRA_PUBLISH(TOpenDialog, "Dialogs") {
  // The explicit TFileName publishes FileName under that type, although its accessors use
  // std::string.
  p.Prop("DefaultExt", &TOpenDialog::GetDefaultExt, &TOpenDialog::SetDefaultExt)
      .Prop<TFileName>("FileName", &TOpenDialog::GetFileName, &TOpenDialog::SetFileName)
      .Prop("Filter", &TOpenDialog::GetFilter, &TOpenDialog::SetFilter)
      .Prop("FilterIndex", &TOpenDialog::GetFilterIndex, &TOpenDialog::SetFilterIndex)
      .Prop("InitialDir", &TOpenDialog::GetInitialDir, &TOpenDialog::SetInitialDir)
      .Prop("Options", &TOpenDialog::GetOptions, &TOpenDialog::SetOptions)
      .Prop("Title", &TOpenDialog::GetTitle, &TOpenDialog::SetTitle);
}
ZEDRA_REGISTER_CLASS(TSaveDialog, "Dialogs")
ZEDRA_PUBLISH(TColorDialog, "Dialogs") { p.Prop<TColor>("Color", &TColorDialog::GetColor, &TColorDialog::SetColor); }
ZEDRA_PUBLISH(TFontDialog, "Dialogs") { p.Prop("Font", &TFontDialog::GetFont, &TFontDialog::SetFont); }

TOpenDialog::TOpenDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

// Kind() is virtual, so TSaveDialog inherits this Execute and still asks for the Save kind.
bool TOpenDialog::Execute() { return seam::ExecuteFileDialog(*this, Kind()); }

TColorDialog::TColorDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

bool TColorDialog::Execute() { return seam::ExecuteColorDialog(*this); }

// The font must exist from construction on, because SetFont assigns into it without a null check.
TFontDialog::TFontDialog(TComponent* AOwner) : TCommonDialog(AOwner), font_(std::make_unique<TFont>()) {}

TFontDialog::~TFontDialog() = default;

bool TFontDialog::Execute() { return seam::ExecuteFontDialog(*this); }

TModalResult MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int32_t) {
  if (Buttons.Empty()) throw EInvalidOperation("A message dialog needs at least one button");
  // Indexed by DlgType, so the order must follow TMsgDlgType: mtConfirmation, the fourth value,
  // picks index 3, "Confirm".
  static const char* const kCaptions[] = {"Warning", "Error", "Information", "Confirm"};
  // mtCustom has no entry in the table and must be tested before indexing.
  const std::string caption = DlgType == mtCustom ? Application->GetTitle() : kCaptions[DlgType];
  return seam::ExecuteMessageDlg(caption, Msg, DlgType, Buttons);
}

}  // namespace zedra
