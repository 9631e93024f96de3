/*
 * Lets the user view, load, save and clear a picture in a modal dialog, and hands the result back
 * only on OK. The editor component owns both its picture and the dialog. Each run assigns the
 * picture to the dialog's working picture, on which the buttons and the paint handler act. OK
 * assigns the working picture back; otherwise the editor's picture stays as it was.
 */
#include "dialogs/modPicEdit.h"

namespace zedra {

// ---- 1. TPictureEditorDlg ----------------------------------------------------------------------

ZEDRA_REGISTER_CLASS(TPictureEditorDlg, "modPicEdit")

namespace {

constexpr const char* kFilter =
    "All (*.bmp;*.ico;*.emf;*.wmf)|*.bmp;*.ico;*.emf;*.wmf|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|"
    "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";

// Owner and Parent differ for buttons inside the group box: the dialog owns them, while the group
// box shows them and their bounds are relative to it.
TButton* NewButton(TWinControl* Parent, TComponent* Owner, const std::string& Name, const std::string& Caption,
                   const TRect& Bounds, int32_t TabOrder) {
  auto* button = new TButton(Owner);
  button->SetName(Name);
  button->SetParent(Parent);
  button->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
  button->SetCaption(Caption);
  button->SetTabOrder(TabOrder);
  return button;
}

// A picture can be empty in two ways: it has no graphic at all, or it has a graphic without
// content.
bool HasPicture(const TPicture& Picture) {
  return Picture.GetGraphic() != nullptr && !Picture.GetGraphic()->GetEmpty();
}

}  // namespace

TPictureEditorDlg::TPictureEditorDlg(TComponent* AOwner, int Dummy) : TForm(AOwner, Dummy) {
  SetLeft(330);
  SetTop(90);
  SetBorderStyle(bsDialog);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  SetClientWidth(357);
  SetClientHeight(306);
  SetCaption("Picture Editor");
  SetColor(clBtnFace);
  SetParentFont(true);
  SetPosition(poScreenCenter);
  OnDestroy = TNotifyEvent::Of<&TPictureEditorDlg::FormDestroy>(this);
  // The paint and click handlers use the working picture without a null check, so it is made
  // before the controls that call them.
  workPicture_ = std::make_unique<TPicture>();

  // OK and Cancel share a column right of the group box, which ends at 10 + 255 = 265; they end at
  // 274 + 75 = 349, within the client width of 357.
  OKButton = NewButton(this, this, "OKButton", "OK", Bounds(274, 12, 75, 25), 0);
  OKButton->SetDefault(true);
  // Execute compares the result of ShowModal with this value, so only this button makes it take
  // the edited picture over.
  OKButton->SetModalResult(mrOk);
  CancelButton = NewButton(this, this, "CancelButton", "Cancel", Bounds(274, 41, 75, 25), 1);
  CancelButton->SetCancel(true);
  CancelButton->SetModalResult(mrCancel);

  GroupBox1 = new TGroupBox(this);
  GroupBox1->SetName("GroupBox1");
  GroupBox1->SetParent(this);
  GroupBox1->SetBounds(10, 7, 255, 288);
  GroupBox1->SetCaption("");
  GroupBox1->SetTabOrder(2);

  ImagePanel = new TPanel(this);
  ImagePanel->SetName("ImagePanel");
  ImagePanel->SetParent(GroupBox1);
  ImagePanel->SetBounds(10, 16, 235, 235);
  ImagePanel->SetCaption("");
  ImagePanel->SetBevelOuter(bvNone);
  ImagePanel->SetBorderWidth(5);
  ImagePanel->SetBorderStyle(bsSingle);
  ImagePanel->SetColor(clWindow);
  ImagePanel->SetTabOrder(0);

  ImagePaintBox = new TPaintBox(this);
  ImagePaintBox->SetName("ImagePaintBox");
  ImagePaintBox->SetParent(ImagePanel);
  ImagePaintBox->SetBounds(5, 5, 221, 221);
  // The alignment makes the box follow the panel's client area, so painting asks for the actual
  // rectangle and does not count on the 221 set above.
  ImagePaintBox->SetAlign(alClient);
  ImagePaintBox->OnPaint = TNotifyEvent::Of<&TPictureEditorDlg::ImagePaintBoxPaint>(this);

  Load = NewButton(GroupBox1, this, "Load", "&Load...", Bounds(10, 257, 75, 23), 1);
  Load->OnClick = TNotifyEvent::Of<&TPictureEditorDlg::LoadClick>(this);
  Save = NewButton(GroupBox1, this, "Save", "&Save...", Bounds(90, 257, 75, 23), 2);
  Save->OnClick = TNotifyEvent::Of<&TPictureEditorDlg::SaveClick>(this);
  Clear = NewButton(GroupBox1, this, "Clear", "&Clear", Bounds(170, 257, 75, 23), 3);
  Clear->OnClick = TNotifyEvent::Of<&TPictureEditorDlg::ClearClick>(this);

  OpenDialog = new TOpenPictureDialog(this);
  OpenDialog->SetName("OpenDialog");
  OpenDialog->SetFilter(kFilter);
  SaveDialog = new TSavePictureDialog(this);
  SaveDialog->SetName("SaveDialog");
  SaveDialog->SetFilter(kFilter);
  SaveDialog->SetOptions(TOpenOptions{ofOverwritePrompt, ofEnableSizing});

  Save->SetEnabled(false);
}

TPictureEditorDlg::~TPictureEditorDlg() = default;

void TPictureEditorDlg::FormDestroy(TObject*) { workPicture_.reset(); }

// Takes the picture as an argument because Execute passes the editor's own picture, while loading
// passes the working one.
void TPictureEditorDlg::UpdateButtons(const TPicture& Shown) {
  bool has = HasPicture(Shown);
  Save->SetEnabled(has);
  Clear->SetEnabled(has);
}

void TPictureEditorDlg::LoadClick(TObject*) {
  OpenDialog->SetTitle("Open Graphic");
  if (!OpenDialog->Execute()) return;
  // If loading raises, the repaint and the button update below are skipped.
  workPicture_->LoadFromFile(OpenDialog->GetFileName());
  ImagePaintBox->Invalidate();
  UpdateButtons(*workPicture_);
}

void TPictureEditorDlg::SaveClick(TObject*) {
  TGraphic* graphic = workPicture_->GetGraphic();
  if (graphic == nullptr) return;
  SaveDialog->SetTitle("Save Graphic");
  // Extension and filter follow the class of the graphic now held, which may have changed since
  // the dialog opened; they replace the ones that Execute set.
  SaveDialog->SetDefaultExt(GraphicExtension(graphic->ClassType()));
  SaveDialog->SetFilter(GraphicFilter(graphic->ClassType()));
  if (SaveDialog->Execute()) workPicture_->SaveToFile(SaveDialog->GetFileName());
}

// Empties only the working picture; the editor's picture becomes empty when the user then confirms
// with OK.
void TPictureEditorDlg::ClearClick(TObject*) {
  workPicture_->SetGraphic(nullptr);
  ImagePaintBox->Invalidate();
  Save->SetEnabled(false);
  Clear->SetEnabled(false);
}

void TPictureEditorDlg::ImagePaintBoxPaint(TObject* Sender) {
  auto* box = As<TPaintBox>(Sender);
  if (box == nullptr) return;
  TCanvas* canvas = box->GetCanvas();
  canvas->GetBrush()->SetColor(box->GetColor());
  TRect r = box->GetClientRect();
  int32_t w = workPicture_->GetWidth(), h = workPicture_->GetHeight();
  // An empty picture shows the box's background only.
  if (w <= 0) return;
  TGraphic* graphic = workPicture_->GetGraphic();
  // A picture that fits is centred at its own size, not enlarged: 100 by 60 in a box of 200 by 200
  // is drawn at 50, 70.
  if (w <= r.Width() && h <= r.Height()) {
    canvas->Draw((r.Width() - w) / 2 + r.Left, (r.Height() - h) / 2 + r.Top, graphic);
    return;
  }
  // A larger picture is shrunk from the top left corner, keeping its proportions: 400 by 100 in a
  // box of 200 by 200 gives a height of 100 * 200 / 400 = 50. Equal sides take the second branch.
  if (w > h) r.Bottom = r.Top + MulDiv(h, r.Width(), w);
  else r.Right = r.Left + MulDiv(w, r.Height(), h);
  canvas->StretchDraw(r, graphic);
}

// ---- 2. TPictureEditor -------------------------------------------------------------------------

ZEDRA_REGISTER_CLASS(TPictureEditor, "modPicEdit")

TPictureEditor::TPictureEditor(TComponent* AOwner)
    : TComponent(AOwner),
      GraphicClass(TGraphic::StaticClass()),
      Picture(std::make_unique<TPicture>()),
      Dialog(new TPictureEditorDlg(this, 0)) {}

// Picture goes first, then the inherited destructor frees Dialog with the other owned components.
TPictureEditor::~TPictureEditor() = default;

// Assigns into the existing object instead of replacing it, so the editor keeps owning the same
// Picture.
void TPictureEditor::SetPicture(TPersistent* Value) { Picture->Assign(Value); }

bool TPictureEditor::Execute() {
  // The dialog lives as long as the editor and is used again, so each run must reset the working
  // picture, the filters and the buttons that an earlier run may have changed.
  Dialog->workPicture_->Assign(Picture.get());
  TOpenPictureDialog* open = Dialog->OpenDialog;
  open->SetOptions(TOpenOptions{ofHideReadOnly, ofFileMustExist});
  // GraphicClass narrows the file types offered; the constructor sets it to TGraphic itself.
  open->SetDefaultExt(GraphicExtension(GraphicClass));
  open->SetFilter(GraphicFilter(GraphicClass));
  Dialog->SaveDialog->SetDefaultExt(GraphicExtension(GraphicClass));
  Dialog->SaveDialog->SetFilter(GraphicFilter(GraphicClass));
  Dialog->UpdateButtons(*Picture);
  // Any result but mrOk returns before the assignment, which discards what was loaded or cleared
  // in the dialog.
  if (Dialog->ShowModal() != mrOk) return false;
  Picture->Assign(Dialog->workPicture_.get());
  return true;
}

}  // namespace zedra
