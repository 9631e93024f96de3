// The demo's design form: a panel that owns a realistic set of named controls and non-visual
// components, the objects that the user inspects and edits in the property grid.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/classes.h"
#include "platform/ui/extctrls.h"

namespace zedra {

class TButton;
class TDataSet;
class TDataSource;
class TPopupMenu;

// Owns and parents everything on it, so that its owned components are the form's components; the
// host hands it to the grid as the container of referable components.
class TDesignForm : public TPanel {
  ZEDRA_CLASS(TDesignForm, TPanel)

  // An empty design form; File > New and Open start from one.
  explicit TDesignForm(TComponent* AOwner);
  // Adds the sample customer card that the host starts with.
  void CreateSample();

  // The names of the components, this form included, that Tag 1 protects, in ownership order.
  std::vector<std::string> ProtectedNames() const;

  // A few of the form's components by role, for the host's start-up selection and for tests.
  TButton* GetSaveButton() const { return btnSave_; }
  TButton* GetCancelButton() const { return btnCancel_; }
  TPopupMenu* GetEditMenu() const { return pmEdit_; }
  TDataSource* GetDataSource() const { return dsrCustomers_; }

 protected:
  // Forgets the role of a component that is freed (the user may delete any of them).
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // As an embedded form: Enter, Escape and Alt shortcuts reach its buttons only while the focus
  // lies on it, never from the host's inspector.
  void CMDialogKey(TMessage& Message) override;
  void CMDialogChar(TMessage& Message) override;
  // The design surface keeps Tab, the arrows and Escape for the designer's keys; Ctrl+Tab leaves it.
  void WMGetDlgCode(TMessage& Message) override;

 private:
  void CreateHeader();
  void CreateFields();
  void CreateOptions();
  void CreateStatusBar();
  void CreateButtons();
  void CreateNonVisual();
  bool HasFocusWithin() const;
  // A small portrait drawn at start-up, the picture that the grid shows for the image.
  static void DrawPortrait(TPicture* APicture);

  TButton* btnSave_ = nullptr;
  TButton* btnCancel_ = nullptr;
  TPopupMenu* pmEdit_ = nullptr;
  TDataSet* tblCustomers_ = nullptr;
  TDataSource* dsrCustomers_ = nullptr;
};

}  // namespace zedra
