/*
 * Puts a property grid on a shown form and turns the acts of a person into mouse and key events. A
 * property name goes through RowOf to a grid row, and ClickCell turns that row into a point inside
 * the grid. Keys go to the control that has the focus, so a click on a cell has to come before any
 * typing. Change notices add up in Changes, and Errors copies the messages gathered in Log.
 */
#include "tests/grid/grid_form.h"

#include <gtest/gtest.h>

namespace zedra::test {

namespace {
constexpr int kFormWidth = 320;
constexpr int kFormHeight = 600;
constexpr Word kKeyA = 0x41;
}  // namespace

TGridForm::TGridForm() : Form(std::make_unique<TForm>(nullptr)), Grid(new TPropertyGrid(Form.get())) {
  Form->SetBounds(40, 40, kFormWidth, kFormHeight);
  Form->SetCaption("Property grid");
  Grid->SetParent(Form.get());
  Grid->SetAlign(alClient);
  Grid->SetColWidths(1, 180);
  Grid->PGCurrentObjectChange = TNotifyEvent::Of(this, [this](TObject* Sender) {
    EXPECT_EQ(Sender, Grid);
    ++Changes;
  });
  Form->Show();
  ProcessEvents();
}

TGridForm::~TGridForm() {
  // The selection goes first: the objects of a test often die before its form.
  Grid->SetCurrentObject(nullptr);
}

int TGridForm::RowOf(const std::string& Name) const {
  const int row = Grid->RowOfProperty(Name);
  // Row 0 is the header, so a property's row is at least 1. EXPECT records the failure and still
  // returns the row.
  EXPECT_GE(row, 1) << Name << " is not shown";
  return row;
}

void TGridForm::ClickValue(const std::string& Name) { ClickCell(1, RowOf(Name)); }

void TGridForm::ClickCell(int ACol, int ARow) {
  // Scrolled into view the way a person would, with the keyboard's help left out.
  if (ARow >= Grid->GetFixedRows() &&
      (ARow < Grid->GetTopRow() || ARow >= Grid->GetTopRow() + Grid->GetVisibleRowCount()))
    Grid->SetTopRow(ARow);
  const TRect r = Grid->CellRect(ACol, ARow);
  // A failed ASSERT returns here, so no click is sent to an empty rectangle.
  ASSERT_FALSE(r.IsEmpty()) << "cell " << ACol << "," << ARow << " is not shown";
  Click(Grid, r.Left + r.Width() / 2, r.Top + r.Height() / 2);
}

void TGridForm::Press(Word Key, TShiftState Shift) { KeyPress(nullptr, Key, Shift); }

void TGridForm::Type(const std::string& Text) { TypeText(nullptr, Text); }

void TGridForm::Retype(const std::string& Text) {
  KeyPress(nullptr, kKeyA, {ssCtrl});
  // Typing nothing would leave the selected text standing, so an empty Text needs Backspace to
  // delete it.
  if (Text.empty()) KeyPress(nullptr, VK_BACK);
  else TypeText(nullptr, Text);
}

std::vector<std::string> TGridForm::Errors() const {
  std::vector<std::string> messages;
  for (const TExceptionLog::TEntry& e : Log.Entries()) messages.push_back(e.Message);
  return messages;
}

}  // namespace zedra::test
