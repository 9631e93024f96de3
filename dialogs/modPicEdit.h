// The picture editor: a modal dialog in which the user loads a picture from a file, saves it to a
// file or clears it, with a preview; the editor hands the result back only on OK.
//
// Sections: 1. TPictureEditorDlg  2. TPictureEditor
#pragma once

#include <memory>

#include "platform/rtl/classes.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/extdlgs.h"
#include "platform/ui/forms.h"
#include "platform/ui/graphics.h"
#include "platform/ui/stdctrls.h"

namespace zedra {

// ---- 1. TPictureEditorDlg ----------------------------------------------------------------------

class TPictureEditorDlg : public TForm {
  ZEDRA_CLASS(TPictureEditorDlg, TForm)

  // The class library's CreateNew: builds the dialog's controls; Dummy is not used.
  explicit TPictureEditorDlg(TComponent* AOwner, int Dummy = 0);
  ~TPictureEditorDlg() override;

  TOpenPictureDialog* OpenDialog = nullptr;
  TSavePictureDialog* SaveDialog = nullptr;
  TButton* OKButton = nullptr;
  TButton* CancelButton = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TPanel* ImagePanel = nullptr;
  TButton* Load = nullptr;
  TButton* Save = nullptr;
  TButton* Clear = nullptr;
  TPaintBox* ImagePaintBox = nullptr;

  void FormDestroy(TObject* Sender);
  void LoadClick(TObject* Sender);
  void SaveClick(TObject* Sender);
  void ClearClick(TObject* Sender);
  // Centres a picture that fits; scales a larger one into the top-left corner, keeping its
  // proportions.
  void ImagePaintBoxPaint(TObject* Sender);

 private:
  friend class TPictureEditor;
  // Enables Save and Clear exactly when the working picture has a graphic that is not empty.
  void UpdateButtons(const TPicture& Shown);

  std::unique_ptr<TPicture> workPicture_;
};

// ---- 2. TPictureEditor -------------------------------------------------------------------------

class TPictureEditor : public TComponent {
  ZEDRA_CLASS(TPictureEditor, TComponent)

  explicit TPictureEditor(TComponent* AOwner);
  ~TPictureEditor() override;

  // Copies Value (a picture, or a bare graphic that becomes the picture's graphic).
  void SetPicture(TPersistent* Value);
  // Shows the dialog on a copy of Picture; true on OK, which copies the result into Picture.
  bool Execute();

  // The graphic class whose formats the file dialogs offer.
  TClass GraphicClass = nullptr;
  // Owned.
  std::unique_ptr<TPicture> Picture;
  // Owned as a component.
  TPictureEditorDlg* Dialog = nullptr;
};

}  // namespace zedra
