// The property grid's in-place editor: a one-line text box over the current value cell with a
// button at one end, a drop-down list of choices and a dialog routine.
//
// Sections: 1. styles and the dialog routine  2. the drop-down list  3. the editor
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "grid/untPGCells.h"
#include "platform/rtl/classes.h"
#include "platform/rtl/uitypes.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "platform/ui/grids.h"
#include "platform/ui/messages.h"
#include "platform/ui/stdctrls.h"

namespace zedra {

class TCustomPropertyGrid;

// ---- 1. styles and the dialog routine ----------------------------------------------------------

// esSimple: a plain text box; esPickList: a drop-down arrow that opens the list of items_;
// esSetList: a button with three dots that runs SetFunc (every property edited through a dialog).
ZEDRA_ENUM(TMyEditStyle, esSimple, esPickList, esSetList)

// The dialog routine of a cell: AText comes in as the editor's text and goes out as the text to
// show; AResult goes out as mrOk when the text is to be committed.
using TSetFunc = TEvent<std::string&, TModalResult&>;

// ---- 2. the drop-down list ---------------------------------------------------------------------

// A floating, top-most list that never takes the activation, so the keyboard stays in the editor;
// typed characters select by prefix, and a pause of more than two seconds starts a new prefix.
class TEnumPopupListbox : public TCustomListBox {
  ZEDRA_CLASS(TEnumPopupListbox, TCustomListBox)

  explicit TEnumPopupListbox(TComponent* AOwner);

  const std::string& GetSearchText() const { return searchText_; }

  // Longest prefix that the search keeps; a further character is dropped.
  static constexpr int MaxSearchText = 32;
  // Pause in milliseconds after which a character starts a new prefix.
  static constexpr uint32_t SearchResetTicks = 2000;
  // Rows shown at most; more entries scroll.
  static constexpr int MaxRows = 8;

  // Rows as high as the font needs; as many rows as entries (1 to MaxRows); wide enough for the
  // longest entry inside the frame and the scroll bar, and at least MinWidth.
  void SizeToEntries(int32_t MinWidth);

 protected:
  void KeyPress(char& Key) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 private:
  // Selects the first entry that begins with searchText_, ignoring case, and scrolls it into view.
  void SelectByPrefix();

  std::string searchText_;
  uint32_t lastKeyTime_ = 0;
};

// ---- 3. the editor -----------------------------------------------------------------------------

class TPGEditor : public TInplaceEdit {
  ZEDRA_CLASS(TPGEditor, TInplaceEdit)

  // The grid's CreateEditor makes it with the grid as owner: style esSimple, the drop-down list
  // already made (hidden), empty items_, itemIndex_ -1, no SetFunc.
  explicit TPGEditor(TComponent* AOwner);
  ~TPGEditor() override;

  TMyEditStyle GetEditStyle() const { return editStyle_; }
  // Makes the drop-down list on first need; esSimple keeps it.
  void SetEditStyle(TMyEditStyle Value);

  // The choices of the drop-down list; each entry may carry an object. The setters put the given
  // list in place of the current one, which is freed; the editor always holds a list.
  TStrings* GetItems() const { return items_.get(); }
  void SetItems(std::unique_ptr<TStrings> Value);
  TStrings* GetListBoxitems() const { return items_.get(); }
  void SetListBoxitems(std::unique_ptr<TStrings> Value);

  // In the esPickList style a double-click runs SetFunc (colours).
  bool GetDialogOnDoubleClick() const { return dialogOnDoubleClick_; }
  void SetDialogOnDoubleClick(bool Value) { dialogOnDoubleClick_ = Value; }

  // The index of the text in items_, -1 when absent: matched exactly when a cell loads, ignoring
  // case before each commit.
  int GetItemIndex() const { return itemIndex_; }
  // The object of the first entry of items_ equal to the text ignoring case; nullptr when there is
  // none. It always belongs to the current text, so it also serves a commit by a press on the grid.
  TObject* GetSelectedObject() const;
  // The object of the first entry equal to AText ignoring case; nothing when no entry has that text.
  std::optional<TObject*> ObjectOfEntry(const std::string& AText) const;
  // Hears of the destruction of the components that items_ carries, so that none stays offered.
  void WatchItemComponents();

  // The text loaded for the cell, or the last text committed.
  const std::string& GetBaselineText() const { return baselineText_; }
  // True when the text differs from baselineText_ (case counts).
  bool GetValueChanged() const;
  // false puts baselineText_ back into the text; true makes the text the new baselineText_.
  void SetValueChanged(bool Value);

  int GetButtonWidth() const { return buttonWidth_; }
  // The button takes its new room at once, also when the editor keeps its place.
  void SetButtonWidth(int Value);
  // With Swatch, a swatch of the colour that the text names shows left of the text, following
  // the typing; a text that names no colour shows none.
  bool GetSwatch() const { return swatch_; }
  void SetSwatch(bool Value);
  TEnumPopupListbox* GetPickList() const { return pickList_; }
  bool GetListVisible() const { return listVisible_; }
  bool GetPressed() const { return pressed_; }
  bool GetTracking() const { return tracking_; }

  // The grid that every commit goes to; nullptr when the editor serves no property grid.
  TCustomPropertyGrid* GetGrid() const;

  // The button in client coordinates: at the left end when the grid lays out right to left.
  TRect ButtonRect() const;
  // P lies in ButtonRect (left and top edges inside, right and bottom outside).
  bool OverButton(TPoint P) const;

  // Shows the list below the editor (above it near the screen's bottom) with the entry equal to
  // the text selected; nothing when the list is shown already or does not exist.
  void DropDown();
  // Hides the list, takes the selected entry into the text when Accept (and the grid allows
  // changes), and commits the text in every case; nothing when the list is hidden.
  void CloseUp(bool Accept);
  // A press on the drop-down button: closes the list, or opens it and tracks the button.
  void ButtonClicked(int X, int Y);
  // Draws the button pressed while (X, Y) lies over it.
  void TrackButton(int X, int Y);
  void StopTracking();
  // Runs SetFunc and commits when it answers mrOk; nothing without SetFunc.
  void DoTheDialog();
  // Alt+Up/Down opens or closes the list, Enter and Esc close it; a handled key becomes 0.
  void DoDropDownKeys(Word& Key, TShiftState Shift);
  // The list's mouse-up handler: a left release closes the list, taking the entry when inside.
  void ListMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

  // The dialog routine of the cell; unassigned for cells without a dialog.
  TSetFunc SetFunc;

  // Height of one row of the drop-down list, in pixels.
  static constexpr int ListItemHeight = 11;

 protected:
  void WndProc(TMessage& Message) override;
  void PaintWindow(TCanvas* Canvas) override;
  void BoundsChanged() override;
  void Change() override;
  void UpdateContents() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // A destroyed component leaves items_ and the list.
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // A double-click runs the dialog (esSetList, or esPickList with dialogOnDoubleClick_) and
  // selects the text; it raises no click or press of its own.
  void WMLButtonDblClk(TMessage& Message) override;
  // The arrow over the button.
  void WMSetCursor(TMessage& Message) override;
  // Closes the list, accepting its entry; when the grid hides the editor, the list goes unwritten.
  void WMKillFocus(TMessage& Message) override;
  // A press on another control closes the list without taking an entry.
  void CMCancelMode(TMessage& Message) override;
  // Ends the button's tracking.
  void WMCancelMode(TMessage& Message) override;

 private:
  void MakePickList();
  // The layout of the grid served (the editor's own without a grid).
  TCellFlow Flow() const;
  // The part of the editor that the swatch and its gap take, at the text's starting edge.
  TRect SwatchRoom() const;
  // The first index of items_ equal to the text ignoring case, or -1.
  int IndexOfText() const;
  // The list follows the grid's layout direction.
  void FollowGridBiDiMode();
  // itemIndex_ from the text, ignoring case, as every commit does.
  void UpdateItemIndex();
  // Hides the list and ends the button's tracking; answers the list's selected entry, if any.
  std::optional<std::string> HideList();
  // Whether a focus loss comes from the grid hiding the editor (a refresh, a new selection, a scroll
  // that takes its cell out of view): the grid has left editor mode, or it takes the focus without
  // a press on it. Such a focus loss commits nothing.
  bool GridHidesEditor(const TMessage& KillFocus) const;
  // Hands the text to the grid's write path.
  void Commit();
  void PaintPickListButton(TCanvas* Canvas, const TRect& R);
  void PaintSetListButton(TCanvas* Canvas, const TRect& R);

  int buttonWidth_ = 0;
  bool swatch_ = false;
  bool dialogOnDoubleClick_ = false;
  TMyEditStyle editStyle_ = esSimple;
  TEnumPopupListbox* pickList_ = nullptr;  // owned as a component
  bool listVisible_ = false;
  bool pressed_ = false;
  std::string baselineText_;
  int itemIndex_ = -1;
  std::unique_ptr<TStrings> items_;
  bool tracking_ = false;
};

}  // namespace zedra
