// The demo host's main window: a small form designer with the design form on the left, the
// component list and the property grid on the right, a splitter between them, a row of commands
// above and a status line below.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/classes.h"
#include "platform/ui/forms.h"

namespace zedra {

class TButton;
class TCheckBox;
class TComponentsView;
class TCompList;
class TCustomStringPropertyValue;
class TDesignForm;
class TLabel;
class TPanel;
class TPropertyGrid;
class TSplitter;

class TfrmMain : public TForm {
  ZEDRA_CLASS(TfrmMain, TForm)

  explicit TfrmMain(TComponent* AOwner);
  ~TfrmMain() override;

  TDesignForm* GetDesignForm() const { return DesignForm; }
  TPropertyGrid* GetGrid() const { return grdProperties; }
  TComponentsView* GetComponentsView() const { return lstComponents; }
  TCheckBox* GetMultiSelectBox() const { return chkMultiSelect; }
  TButton* GetSelectNoneButton() const { return btnSelectNone; }
  TButton* GetDeleteButton() const { return btnDelete; }
  TButton* GetMoveRightButton() const { return btnMoveRight; }
  // The status line's text: how many objects are selected.
  const std::string& GetStatusText() const;
  // The status line's note on the right: the protected components, or what the last Delete spared.
  const std::string& GetNoteText() const;

  // Appends a button to the command row; later editors (collections, pictures) add theirs here.
  TButton* AddCommand(const std::string& Name, const std::string& Caption, TNotifyEvent OnClick);

  // Selects AObject as a click would (replacing or, in multi-select mode, toggling).
  void SelectObject(TObject* AObject);

 protected:
  // Ctrl+Tab stops once on the design form: the controls on it are the objects being designed.
  void CMDialogKey(TMessage& Message) override;

 private:
  void CreateCommands();
  void CreateInspector();
  void CreateDesignArea();
  void CreateStatusLine();
  // Every control of the design form selects itself when clicked.
  void BindDesignClicks();
  // Reference properties offer the components of a class only when the class is registered.
  void RegisterDesignClasses();
  std::vector<TObject*> SelectedObjects() const;
  // Whether a protected component (Tag 1) lies inside AContainer, at any depth.
  static bool HoldsProtected(const TWinControl* AContainer);
  // Why Delete spares AObject, or an empty text when it goes.
  std::string SpareReason(const TObject* AObject) const;

  // Command handlers.
  void DesignControlClick(TObject* Sender);
  void ComponentListClick(TObject* Sender);
  void MultiSelectClick(TObject* Sender);
  void SelectNoneClick(TObject* Sender);
  void DeleteClick(TObject* Sender);
  void MoveRightClick(TObject* Sender);
  // Delete deletes the selection while the design surface or the component list has the keyboard.
  void HostKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

  // Grid events.
  void GridGetCompInstances(TObject* Sender, TCompList* AList);
  void GridGetStringsForProp(TObject* Sender, TCustomStringPropertyValue* APV, TStrings* AStrings);
  void GridCurrentObjectChange(TObject* Sender);

  // Brings the status line, the component list's names and the protection note up to date.
  void SelectionChanged();

  TPanel* pnlCommands = nullptr;
  TCheckBox* chkMultiSelect = nullptr;
  TButton* btnSelectNone = nullptr;
  TButton* btnDelete = nullptr;
  TButton* btnMoveRight = nullptr;
  TLabel* lblProtected = nullptr;
  TPanel* pnlInspector = nullptr;
  TComponentsView* lstComponents = nullptr;
  TPropertyGrid* grdProperties = nullptr;
  TSplitter* splInspector = nullptr;
  TPanel* pnlDesignArea = nullptr;
  TDesignForm* DesignForm = nullptr;
  TPanel* pnlStatus = nullptr;
  TLabel* lblStatus = nullptr;
  int32_t nextCommandLeft = 8;
};

}  // namespace zedra
