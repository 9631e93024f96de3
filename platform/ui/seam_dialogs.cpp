// The Qt side of the standard dialogs: Qt's own file, colour and font dialogs in their Qt-drawn
// variants (which every platform, the offscreen one included, can show) and its message box, run
// modally over the active window.
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/seam_graphics_image_p.h"
#include "platform/ui/seam_p.h"

namespace zedra {

namespace {

// Shows the dialog modally and returns what its exec returns; afterwards the control that had the
// focus has it again.
int ExecModal(QDialog& dialog) {
  CancelCaptureForModal();
  TFocusReturn focusReturn;
  dialog.setWindowModality(Qt::ApplicationModal);
  const int result = dialog.exec();
  dialog.hide();
  return result;
}

bool RunModal(QDialog& dialog) { return ExecModal(dialog) == QDialog::Accepted; }

// A message dialog's button, Qt's own; mbAll, which Qt lacks, has none.
struct TMessageButton {
  TMsgDlgBtn Button;
  QMessageBox::StandardButton Standard;
  TModalResult Result;
};

constexpr TMessageButton kMessageButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},           {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},              {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},     {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},  {mbAll, QMessageBox::NoButton, mrAll},
    {mbNoToAll, QMessageBox::NoToAll, mrNoToAll}, {mbYesToAll, QMessageBox::YesToAll, mrYesToAll},
};

QMessageBox::Icon MessageIcon(TMsgDlgType type) {
  switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    case mtCustom: break;
  }
  return QMessageBox::NoIcon;
}

// The filter's pairs: their descriptions, and Qt's name filters (the description, then its
// patterns in parentheses, which the dialog hides, so that it shows the description alone).
struct TNameFilters {
  QStringList Descriptions;
  QStringList Filters;
};

TNameFilters NameFilters(const std::string& filter) {
  QStringList parts = ToQString(filter).split('|');
  TNameFilters result;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    result.Descriptions << parts[i];
    result.Filters << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
  }
  return result;
}

constexpr int kPreviewSide = 160;

// A label beside the file list that shows the picture file under the cursor, scaled down.
void AddPicturePreview(QFileDialog& dialog) {
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (grid == nullptr) return;
  auto* preview = new QLabel(&dialog);
  preview->setObjectName("picturePreview");
  preview->setFixedSize(kPreviewSide, kPreviewSide);
  preview->setAlignment(Qt::AlignCenter);
  preview->setFrameShape(QFrame::StyledPanel);
  grid->addWidget(preview, 1, grid->columnCount(), grid->rowCount() - 1, 1);
  QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
    TBitmapHandle image;
    try {
      seam::ReadImageFile(image, FromQString(path));
    } catch (const std::exception&) {
      preview->clear();  // no picture that can be read: nothing to show
      return;
    }
    QImage shown = image.Pixels;
    if (shown.width() > kPreviewSide || shown.height() > kPreviewSide)
      shown = shown.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    preview->setPixmap(QPixmap::fromImage(shown));
  });
}

}  // namespace

bool seam::ExecuteFileDialog(TOpenDialog& Dialog, TFileDialogKind Kind) {
  bool saving = Kind == TFileDialogKind::Save || Kind == TFileDialogKind::SavePicture;
  TOpenOptions options = Dialog.GetOptions();
  QFileDialog dialog(QApplication::activeWindow());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.Contains(ofOverwritePrompt));
  dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(!saving && options.Contains(ofFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (!Dialog.GetTitle().empty()) dialog.setWindowTitle(ToQString(Dialog.GetTitle()));
  TNameFilters filters = NameFilters(Dialog.GetFilter());
  if (!filters.Filters.isEmpty()) {
    dialog.setNameFilters(filters.Filters);
    dialog.selectNameFilter(filters.Filters.value(Dialog.GetFilterIndex() - 1, filters.Filters.front()));
  }
  dialog.setDefaultSuffix(ToQString(Dialog.GetDefaultExt()));
  if (!Dialog.GetInitialDir().empty()) dialog.setDirectory(ToQString(Dialog.GetInitialDir()));
  if (!Dialog.GetFileName().empty()) dialog.selectFile(ToQString(Dialog.GetFileName()));
  if (Kind == TFileDialogKind::OpenPicture || Kind == TFileDialogKind::SavePicture) AddPicturePreview(dialog);
  if (!RunModal(dialog) || dialog.selectedFiles().isEmpty()) return false;
  Dialog.SetFileName(FromQString(dialog.selectedFiles().front()));
  if (!filters.Filters.isEmpty())
    Dialog.SetFilterIndex(int32_t(filters.Descriptions.indexOf(dialog.selectedNameFilter())) + 1);
  return true;
}

bool seam::ExecuteColorDialog(TColorDialog& Dialog) {
  QColorDialog dialog(ToQColor(Dialog.GetColor()), QApplication::activeWindow());
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (!RunModal(dialog)) return false;
  Dialog.SetColor(FromQColor(dialog.selectedColor()));
  return true;
}

bool seam::ExecuteFontDialog(TFontDialog& Dialog) {
  TFont* font = Dialog.GetFont();
  QFont initial = ToQFont(*font);
  initial.setPointSize(std::max(1, font->GetSize()));
  QFontDialog dialog(initial, QApplication::activeWindow());
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  if (!RunModal(dialog)) return false;
  QFont chosen = dialog.selectedFont();
  TFont result;
  result.Assign(font);
  result.SetName(FromQString(chosen.family()));
  result.SetSize(chosen.pointSize() > 0 ? chosen.pointSize() : MulDiv(chosen.pixelSize(), 72, font->GetPixelsPerInch()));
  TFontStyles style;
  if (chosen.bold()) style.Include(fsBold);
  if (chosen.italic()) style.Include(fsItalic);
  if (chosen.underline()) style.Include(fsUnderline);
  if (chosen.strikeOut()) style.Include(fsStrikeOut);
  result.SetStyle(style);
  font->Assign(&result);  // one change for the whole choice
  return true;
}

TModalResult seam::ExecuteMessageDlg(const std::string& Caption, const std::string& Msg, TMsgDlgType DlgType,
                               TMsgDlgButtons Buttons) {
  QMessageBox box(MessageIcon(DlgType), ToQString(Caption), ToQString(Msg), QMessageBox::NoButton,
                  QApplication::activeWindow());
  box.setObjectName("messageDlg");
  box.setTextFormat(Qt::PlainText);
  QHash<QAbstractButton*, TModalResult> results;
  QAbstractButton* escape = nullptr;
  for (const TMessageButton& b : kMessageButtons) {
    if (!Buttons.Contains(b.Button)) continue;
    QAbstractButton* button = b.Standard != QMessageBox::NoButton ? box.addButton(b.Standard)
                                                                   : box.addButton(QMessageBox::tr("&All"), QMessageBox::YesRole);
    results.insert(button, b.Result);
    if (b.Button == mbCancel || (escape == nullptr && (b.Button == mbNo || b.Button == mbOK))) escape = button;
  }
  // Unset, Qt picks a lone button or the one that rejects.
  if (escape != nullptr) box.setEscapeButton(escape);
  ExecModal(box);
  // A box ended by anything but a button (the application quitting) counts as cancelled.
  return results.value(box.clickedButton(), mrCancel);
}

}  // namespace zedra
