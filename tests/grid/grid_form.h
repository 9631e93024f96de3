// A small shown form with a property grid on it, and the acts of a person on that grid.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "grid/untInplace.h"
#include "grid/untPropertyGrid.h"
#include "platform/ui/forms.h"
#include "tests/support/gui.h"

namespace zedra::test {

class TGridForm {
 public:
  TGridForm();
  ~TGridForm();

  TForm* GetForm() const { return Form.get(); }
  TPropertyGrid* GetGrid() const { return Grid; }
  TPGEditor* GetEditor() const { return Grid->GetInplaceEditor(); }

  // The grid row of a shared property name; -1 (and a test failure) when the grid lacks it.
  int RowOf(const std::string& Name) const;
  // A click at the centre of the value cell of that row, or of any cell.
  void ClickValue(const std::string& Name);
  void ClickCell(int ACol, int ARow);
  // A key pressed in the focused control.
  void Press(Word Key, TShiftState Shift = {});
  void Type(const std::string& Text);
  // Selects the editor's whole text with the keyboard, then types Text over it.
  void Retype(const std::string& Text);

  // The messages that reached the application's handler.
  std::vector<std::string> Errors() const;

  // The grid's change notices.
  int Changes = 0;

 private:
  TExceptionLog Log;
  std::unique_ptr<TForm> Form;
  TPropertyGrid* Grid;  // owned by the form
};

}  // namespace zedra::test
