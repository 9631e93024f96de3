// The demo host's main window: a small form designer with the design form on the left, the
// component list and the property grid on the right, a splitter between them, a row of commands
// above and a status line below.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "design/untClipboard.h"
#include "platform/rtl/classes.h"
#include "platform/ui/forms.h"

namespace zedra {

class TButton;
class TCheckBox;
class TComponentsView;
class TCompList;
class TCustomStringPropertyValue;
class TDesignForm;
class TGridOptionsPanel;
class TLabel;
class TPanel;
class TPGDesignSurface;
class TPGHistory;
class TPopupMenu;
class TPropertyGrid;
class TPropertyValue;
class TSplitter;

class TfrmMain : public TForm {
  ZEDRA_CLASS(TfrmMain, TForm)

  explicit TfrmMain(TComponent* AOwner);
  ~TfrmMain() override;

  TDesignForm* GetDesignForm() const { return designForm_; }
  TPropertyGrid* GetGrid() const { return grdProperties_; }
  TComponentsView* GetComponentsView() const { return lstComponents_; }
  // The check boxes that turn the grid's options off and on.
  TGridOptionsPanel* GetGridOptions() const { return pnlGridOptions_; }
  TCheckBox* GetMultiSelectBox() const { return chkMultiSelect_; }
  TButton* GetSelectNoneButton() const { return btnSelectNone_; }
  TButton* GetDeleteButton() const { return btnDelete_; }
  TButton* GetMoveRightButton() const { return btnMoveRight_; }
  TButton* GetUndoButton() const { return btnUndo_; }
  TButton* GetRedoButton() const { return btnRedo_; }
  // The selection's change history, on in this host.
  TPGHistory* GetHistory() const;
  TPGDesignSurface* GetSurface() const { return surface_; }
  TButton* GetFileButton() const { return btnFile_; }
  TButton* GetEditButton() const { return btnEdit_; }
  // The status line's text: how many objects are selected.
  const std::string& GetStatusText() const;
  // The bounds of the selected controls (of their drag frames while they are dragged), in the
  // design form's coordinates; empty without a selected control.
  const std::string& GetBoundsText() const;
  // The status line's note on the right: the protected components, or what the last Delete spared.
  const std::string& GetNoteText() const;

  // Appends a button to the command row; later editors (collections, pictures) add theirs here.
  TButton* AddCommand(const std::string& Name, const std::string& Caption, TNotifyEvent OnClick);

  // Selects AObject as a click would (replacing or, in multi-select mode, toggling).
  void SelectObject(TObject* AObject);

 protected:
  // Ctrl+Tab stops once on the design form: the controls on it are the objects being designed.
  void CMDialogKey(TMessage& Message) override;
  // The window closes once a changed design is saved or its changes are given up.
  bool CloseQuery() override;

 private:
  void CreateCommands();
  void CreateInspector();
  void CreateDesignArea();
  void CreateStatusLine();
  // Puts the design form on the design area, where it takes the keyboard.
  void PlaceDesignForm();
  // Shows ADesign instead of the design form, which goes with its components.
  void ReplaceDesign(std::unique_ptr<TComponent> ADesign);
  // The window's caption names the design's file and marks a changed design with "*".
  void SetModified(bool Value);
  void UpdateCaption();
  // The design's file without its folder; empty for a new design.
  std::string ShortFileName() const;
  // The design surface over the design form and the selection, made anew with every design form.
  void MakeSurface();
  // Every control of the design form selects itself when clicked; called again after an undo or
  // a paste, it binds the controls that came new.
  void BindDesignClicks();
  // Reference properties offer the components of a class only when the class is registered.
  void RegisterDesignClasses();
  std::vector<TObject*> SelectedObjects() const;
  // Whether a protected component (Tag 1) lies inside AContainer, at any depth.
  bool HoldsProtected(const TWinControl* AContainer) const;
  // Why Delete spares AObject, or an empty text when it goes.
  std::string SpareReason(const TObject* AObject) const;
  // The selection split into what Delete and Cut remove and what they spare, with the reasons.
  struct TSelectionSplit {
    std::vector<TComponent*> Going;
    std::vector<TObject*> Spared;
    std::vector<std::string> Notes;
  };
  TSelectionSplit SplitSelection() const;
  // Where Paste puts controls: the selected container, else the selected control's parent, else
  // the design form.
  TWinControl* PasteParent() const;

  // Command handlers.
  void DesignControlClick(TObject* Sender);
  void DesignControlMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void ComponentListClick(TObject* Sender);
  void MultiSelectClick(TObject* Sender);
  void SelectNoneClick(TObject* Sender);
  void DeleteClick(TObject* Sender);
  void MoveRightClick(TObject* Sender);
  void UndoClick(TObject* Sender);
  void RedoClick(TObject* Sender);
  void FileClick(TObject* Sender);
  void EditClick(TObject* Sender);
  void NewClick(TObject* Sender);
  void OpenClick(TObject* Sender);
  void SaveClick(TObject* Sender);
  void SaveAsClick(TObject* Sender);
  void CopyClick(TObject* Sender);
  void CutClick(TObject* Sender);
  void PasteClick(TObject* Sender);
  // Writes the design to AFileName, which becomes the design's file.
  void SaveTo(const std::string& AFileName);
  // Asks whether to save a changed design before it goes: true when it may go (saved, or its
  // changes given up), false when the person cancels or the save does not happen. A save that
  // fails raises.
  bool ChangesSettled();
  // Ctrl+Z undoes and Ctrl+Y (or Ctrl+Shift+Z) redoes anywhere in the window. Delete deletes the
  // selection while the design surface or the component list has the keyboard; Ctrl+C, Ctrl+X and
  // Ctrl+V copy, cut and paste while the design surface has it, which also takes the arrows, Tab
  // and Escape.
  void HostKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  // A step may have made deleted components again: they are listed and select themselves when
  // clicked, and the commands follow what can be undone.
  void HistoryChanged(TObject* Sender);

  // The selection's notices: the grid's own refresh, then the host's lines.
  void SelectionUpdated(TObject* Sender);
  void FramesChanged(TObject* Sender);
  void UpdateBoundsText();

  // Grid events.
  void GridGetCompInstances(TObject* Sender, TCompList* AList);
  void GridGetStringsForProp(TObject* Sender, TCustomStringPropertyValue* APV, TStrings* AStrings);
  void GridCurrentObjectChange(TObject* Sender);
  void GridGetDescription(TObject* Sender, TPropertyValue* APV, std::string& ADescription);

  // Brings the status line, the component list's names and the protection note up to date.
  void SelectionChanged();

  TPanel* pnlCommands_ = nullptr;
  TCheckBox* chkMultiSelect_ = nullptr;
  TButton* btnSelectNone_ = nullptr;
  TButton* btnDelete_ = nullptr;
  TButton* btnMoveRight_ = nullptr;
  TButton* btnUndo_ = nullptr;
  TButton* btnRedo_ = nullptr;
  TPGDesignSurface* surface_ = nullptr;
  TButton* btnFile_ = nullptr;
  TButton* btnEdit_ = nullptr;
  TPopupMenu* pmFile_ = nullptr;
  TPopupMenu* pmEdit_ = nullptr;
  TLabel* lblProtected_ = nullptr;
  TPanel* pnlInspector_ = nullptr;
  TComponentsView* lstComponents_ = nullptr;
  TPropertyGrid* grdProperties_ = nullptr;
  TGridOptionsPanel* pnlGridOptions_ = nullptr;
  TSplitter* splInspector_ = nullptr;
  TPanel* pnlDesignArea_ = nullptr;
  TDesignForm* designForm_ = nullptr;
  TPanel* pnlStatus_ = nullptr;
  TLabel* lblStatus_ = nullptr;
  TLabel* lblBounds_ = nullptr;
  TNotifyEvent gridUpdate_;
  int32_t nextCommandLeft_ = 8;
  TDesignClipboard clipboard_;
  // The file the design was last opened from or saved to; empty for a new design.
  std::string fileName_;
  // Whether the design changed since it was last opened, saved or made new.
  bool modified_ = false;
};

}  // namespace zedra
