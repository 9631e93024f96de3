// The property list forms: small modal windows for sets, string lists, sub-objects and
// collections, built in code. The caller creates one with itself as owner, fills it, sets its
// caption, shows it modally, reads it back and frees it; a form never owns what it edits.
//
// Sections: 1. TfrmCustomPropList  2. TfrmSetPropList  3. TfrmTStringsPropList
//           4. TfrmCustomClassPropList and TfrmClassPropList  5. TfrmCollectionPropList
#pragma once

#include <string>

#include "grid/untCollPG2.h"
#include "grid/untPropertyGrid.h"
#include "platform/rtl/classes.h"
#include "platform/ui/checklst.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"

namespace zedra {

// ---- 1. TfrmCustomPropList ----------------------------------------------------------------------

// 226 by 256, centred on the desktop, with a bottom panel holding "Ok" (Default, mrOk) and
// "Cancel" (mrCancel; Escape does not press it). Any result but mrOk is a cancel to the callers.
class TfrmCustomPropList : public TForm {
  ZEDRA_CLASS(TfrmCustomPropList, TForm)

  // The class library's CreateNew; Dummy is not used.
  explicit TfrmCustomPropList(TComponent* AOwner, int Dummy = 0);

  TButton* BtnCancel;  // owned by the form
  TButton* BtnOk;
};

// ---- 2. TfrmSetPropList -------------------------------------------------------------------------

// The set editor: one checked row per member of the set.
class TfrmSetPropList : public TfrmCustomPropList {
  ZEDRA_CLASS(TfrmSetPropList, TfrmCustomPropList)

  explicit TfrmSetPropList(TComponent* AOwner, int Dummy = 0);

  // The check list's own rows; the caller fills them with the member names, lowest value first.
  TStrings* GetStringList() const { return CheckList->GetItems(); }
  void SetStringList(TStrings* Value) { CheckList->SetItems(Value); }
  // Checks the first row equal (case counts) to each word of Value; words are the runs of ASCII
  // letters and digits, every other character separates. Nothing is unchecked.
  void SetValue(const std::string& Value);
  // The checked rows joined by ",", without brackets; "[]" when none is checked.
  std::string GetValue() const;

  TCheckListBox* CheckList;  // owned by the form
};

// ---- 3. TfrmTStringsPropList --------------------------------------------------------------------

// The string-list editor: a memo, twice the base width.
class TfrmTStringsPropList : public TfrmCustomPropList {
  ZEDRA_CLASS(TfrmTStringsPropList, TfrmCustomPropList)

  explicit TfrmTStringsPropList(TComponent* AOwner, int Dummy = 0);

  // The memo shows a copy of Value's lines.
  void SetLines(TStrings* Value);
  // The memo's own lines.
  TStrings* GetLines() const { return Memo->GetLines(); }

  TMemo* Memo;  // owned by the form
};

// ---- 4. TfrmCustomClassPropList and TfrmClassPropList -------------------------------------------

// The base of the object editors: edits act at once, so one button, "Close" (Default, mrOk).
class TfrmCustomClassPropList : public TfrmCustomPropList {
  ZEDRA_CLASS(TfrmCustomClassPropList, TfrmCustomPropList)

  explicit TfrmCustomClassPropList(TComponent* AOwner, int Dummy = 0);
};

// The sub-object editor: a property grid over the sub-object. The caller routes the grid's
// commits through its PGCBPersistentNotComponent and ClassPropertyName while the form is shown.
class TfrmClassPropList : public TfrmCustomClassPropList {
  ZEDRA_CLASS(TfrmClassPropList, TfrmCustomClassPropList)

  explicit TfrmClassPropList(TComponent* AOwner, int Dummy = 0);

  void SetCurrentObject(TPersistent* Value) { Grid->SetCurrentObject(Value); }
  TPGDataInstance* GetCurrentObject() const { return Grid->GetCurrentObject(); }

  TCustomPropertyGrid* Grid;  // owned by the form
};

// ---- 5. TfrmCollectionPropList ------------------------------------------------------------------

// The collection editor: a resizable form, three times the base width, with "Add" and "Delete"
// on a tool bar over a vertical collection grid. Every edit acts on the collection at once.
class TfrmCollectionPropList : public TfrmCustomClassPropList {
  ZEDRA_CLASS(TfrmCollectionPropList, TfrmCustomClassPropList)

  explicit TfrmCollectionPropList(TComponent* AOwner, int Dummy = 0);

  void SetCollection(TCollection* Value) { Grid->SetCollection(Value); }
  void SetAddButtonEnabled(bool Value) { BtnAdd->SetEnabled(Value); }
  void SetDeleteButtonEnabled(bool Value) { BtnDelete->SetEnabled(Value); }
  // Adds or removes goEditing; the grid's other options stay.
  void SetCanEditGrid(bool Value);

  TVertCollPropertyGrid* Grid;  // owned by the form
  TToolButton* BtnAdd;          // owned by the tool bar
  TToolButton* BtnDelete;
};

}  // namespace zedra
