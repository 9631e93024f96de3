/*
 * Builds a sample customer card on a panel that serves as the surface of a form being designed.
 * The panel owns the controls, even those parented to a group box or a button bar, so one pass
 * over Components reaches nested ones too. A Tag of 1 marks what ProtectedNames reports. Pointers
 * kept in fields are cleared by Notification when their component goes, and the message handlers
 * hold back dialog keys while the focus is elsewhere.
 */
#include "demo/designform.h"

#include "platform/rtl/db.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/forms.h"
#include "platform/ui/graphics.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"

namespace zedra {

ZEDRA_REGISTER_CLASS(TDesignForm, "designform")

namespace {

// Names AControl, puts it on AParent at the given bounds and returns it.
template <class T>
T* Place(T* AControl, TWinControl* AParent, const char* AName, int32_t ALeft, int32_t ATop,
         int32_t AWidth, int32_t AHeight) {
  // The name is set first and callers set captions after Place returns, so the caller's caption is
  // the one that stays.
  AControl->SetName(AName);
  AControl->SetParent(AParent);
  AControl->SetBounds(ALeft, ATop, AWidth, AHeight);
  return AControl;
}

TLabel* PlaceLabel(TComponent* AOwner, TWinControl* AParent, const char* AName,
                   const char* ACaption, int32_t ALeft, int32_t ATop) {
  auto* label = Place(new TLabel(AOwner), AParent, AName, ALeft, ATop, 70, 15);
  label->SetCaption(ACaption);
  return label;
}

}  // namespace

TDesignForm::TDesignForm(TComponent* AOwner) : TPanel(AOwner) {
  SetName("DesignForm");
  SetCaption("");
  SetBevelOuter(bvRaised);
  // The height leaves room for the aligned bars: 392 less 19 for the status bar and 44 for the
  // buttons is 329, and the lowest fields end at 310.
  SetWidth(470);
  SetHeight(392);
  // The surface itself stays whatever the user deletes.
  SetTag(1);
}

void TDesignForm::CreateSample() {
  // Must come first: CreateFields hands pmEdit_ to the edits, which would otherwise get no popup
  // menu.
  CreateNonVisual();
  CreateHeader();
  CreateFields();
  CreateOptions();
  CreateStatusBar();
  CreateButtons();
}

// Tags are read at each call, so a changed Tag counts from the next one. The untouched sample
// gives "DesignForm", then "btnSave".
std::vector<std::string> TDesignForm::ProtectedNames() const {
  std::vector<std::string> names;
  if (GetTag() == 1) names.push_back(GetName());
  for (int i = 0; i < ComponentCount(); ++i) {
    if (Components(i)->GetTag() == 1) names.push_back(Components(i)->GetName());
  }
  return names;
}

// Without these resets, deleting a component on the surface would leave its field pointing at
// freed memory.
void TDesignForm::Notification(TComponent* AComponent, TOperation Operation) {
  TPanel::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == btnSave_) btnSave_ = nullptr;
  if (AComponent == btnCancel_) btnCancel_ = nullptr;
  if (AComponent == pmEdit_) pmEdit_ = nullptr;
  if (AComponent == tblCustomers_) tblCustomers_ = nullptr;
  if (AComponent == dsrCustomers_) dsrCustomers_ = nullptr;
}

bool TDesignForm::HasFocusWithin() const { return ContainsControl(Screen->GetActiveControl()); }

// The sample has a default and a cancel button, so Enter or Escape typed elsewhere in the window
// could press them without this test. When it fails, Message.Result stays as it came.
void TDesignForm::CMDialogKey(TMessage& Message) {
  if (HasFocusWithin()) TPanel::CMDialogKey(Message);
}

void TDesignForm::WMGetDlgCode(TMessage& Message) {
  // Claims Tab and the arrows as ordinary keys, so that they do not move the focus. The plain
  // assignment replaces any earlier answer.
  Message.Result = DLGC_WANTTAB | DLGC_WANTARROWS;
  // Escape selects the container here; it presses no Cancel button of the form being designed.
  if (Message.WParam == VK_ESCAPE) Message.Result |= DLGC_WANTALLKEYS;
}

// The same test for accelerator characters, so that a letter meant for another part of the window
// does not act on the sample.
void TDesignForm::CMDialogChar(TMessage& Message) {
  if (HasFocusWithin()) TPanel::CMDialogChar(Message);
}

void TDesignForm::CreateHeader() {
  // Width 0 is a placeholder: alTop stretches the banner across the panel, and only the height of
  // 40 matters.
  auto* banner = Place(new TPanel(this), this, "pnlBanner", 0, 0, 0, 40);
  banner->SetAlign(alTop);
  banner->SetBevelOuter(bvNone);
  banner->SetColor(TColor(0x6B4A2A));
  banner->SetCaption("Customer card");
  banner->GetFont()->SetColor(clWhite);
  banner->GetFont()->SetSize(12);
  banner->GetFont()->SetStyle(TFontStyles{fsBold});

  auto* badge = Place(new TShape(this), this, "shpBadge", 380, 56, 64, 64);
  badge->SetShape(stCircle);
  badge->GetBrush()->SetColor(TColor(0x4CC2FF));
  badge->GetPen()->SetColor(TColor(0x2D7FB3));
  badge->GetPen()->SetWidth(2);

  // Sits 8 pixels below the badge, which ends at 56 + 64 = 120.
  auto* portrait = Place(new TImage(this), this, "imgPortrait", 380, 128, 64, 64);
  portrait->SetCenter(true);
  DrawPortrait(portrait->GetPicture());
}

void TDesignForm::DrawPortrait(TPicture* APicture) {
  TBitmap bitmap;
  bitmap.SetSize(64, 64);
  TCanvas* c = bitmap.GetCanvas();
  c->GetBrush()->SetColor(TColor(0xF0E6DC));
  c->FillRect(Rect(0, 0, 64, 64));
  c->GetPen()->SetColor(TColor(0x6B4A2A));
  c->GetBrush()->SetColor(TColor(0x6B4A2A));
  // Reaches below the bitmap on purpose: of rows 42 to 90 only those above 64 show, which leaves
  // the shoulders. The head drawn next shares the centre, x = 32.
  c->Ellipse(8, 42, 56, 90);
  c->GetPen()->SetColor(TColor(0x5A8AB8));
  c->GetBrush()->SetColor(TColor(0x9CC8F0));
  c->Ellipse(20, 10, 44, 38);
  // Comes last, so that the picture receives the finished drawing; the local bitmap is destroyed
  // on return.
  APicture->Assign(&bitmap);
}

void TDesignForm::CreateFields() {
  // Each label's top is 4 pixels below that of its field, which brings the two texts roughly
  // level.
  PlaceLabel(this, this, "lblName", "Name", 16, 60);
  auto* name = Place(new TEdit(this), this, "edtName", 96, 56, 260, 23);
  name->SetText("Ada Lovelace");
  name->SetHint("The customer's full name");
  name->SetPopupMenu(pmEdit_);

  PlaceLabel(this, this, "lblEmail", "E-mail", 16, 92);
  auto* email = Place(new TEdit(this), this, "edtEmail", 96, 88, 260, 23);
  email->SetText("ada@example.org");
  email->SetPopupMenu(pmEdit_);

  PlaceLabel(this, this, "lblCountry", "Country", 16, 124);
  auto* country = Place(new TListBox(this), this, "lstCountry", 96, 120, 260, 74);
  for (const char* text : {"Denmark", "England", "France", "Italy", "Norway", "Spain"}) {
    country->GetItems()->Add(text);
  }
  // Counts from 0, so this selects "England"; the rows must already exist.
  country->SetItemIndex(1);
}

void TDesignForm::CreateOptions() {
  auto* options = Place(new TGroupBox(this), this, "gbxOptions", 16, 206, 200, 104);
  options->SetCaption("Options");
  // Owned by the panel but parented to the group box, so the position is relative to the box: 12,
  // 22 lies near 28, 228 on the panel.
  auto* newsletter = Place(new TCheckBox(this), options, "chkNewsletter", 12, 22, 176, 20);
  newsletter->SetCaption("Sends the newsletter");
  newsletter->SetChecked(true);
  auto* vip = Place(new TCheckBox(this), options, "chkVip", 12, 46, 176, 20);
  vip->SetCaption("VIP customer");
  auto* since = Place(new TLabel(this), options, "lblSince", 12, 76, 176, 15);
  since->SetCaption("Customer since 1843");

  auto* notes = Place(new TMemo(this), this, "memNotes", 228, 212, 228, 98);
  notes->GetLines()->SetText("Prefers letters to calls.\nAsks about the engine's progress.\n");
}

void TDesignForm::CreateStatusBar() {
  auto* status = Place(new TStatusBar(this), this, "sbrCard", 0, 0, 0, 19);
  status->SetAlign(alBottom);
  const struct {
    const char* Text;
    int32_t Width;
  } panels[] = {{"Active customer", 120}, {"3 open orders", 110}, {"London", 80}};
  // The widths add up to 310 of the panel's 470 pixels.
  for (const auto& p : panels) {
    TStatusPanel* panel = status->GetPanels()->Add();
    panel->SetText(p.Text);
    panel->SetWidth(p.Width);
  }
}

void TDesignForm::CreateButtons() {
  auto* bar = Place(new TPanel(this), this, "pnlButtons", 0, 0, 0, 44);
  bar->SetAlign(alBottom);
  bar->SetBevelOuter(bvNone);
  bar->SetCaption("");
  btnSave_ = Place(new TButton(this), bar, "btnSave", 290, 10, 75, 25);
  btnSave_->SetCaption("Save");
  btnSave_->SetDefault(true);
  // Makes ProtectedNames list this button; Cancel has no such tag and is not listed.
  btnSave_->SetTag(1);
  btnCancel_ = Place(new TButton(this), bar, "btnCancel", 374, 10, 75, 25);
  btnCancel_->SetCaption("Cancel");
  btnCancel_->SetCancel(true);
}

void TDesignForm::CreateNonVisual() {
  pmEdit_ = new TPopupMenu(this);
  pmEdit_->SetName("pmEdit");
  for (const char* caption : {"Cut", "Copy", "Paste"}) {
    // Created without an owner, so the items are reached through the menu and do not appear among
    // the panel's Components.
    auto* item = new TMenuItem(nullptr);
    item->SetCaption(caption);
    pmEdit_->GetItems()->Add(item);
  }
  tblCustomers_ = new TDataSet(this);
  tblCustomers_->SetName("tblCustomers");
  dsrCustomers_ = new TDataSource(this);
  dsrCustomers_->SetName("dsrCustomers");
  dsrCustomers_->SetDataSet(tblCustomers_);
}

}  // namespace zedra
