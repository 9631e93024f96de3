// The shown form of the grid benchmarks: a grid that shows its header and 30 value rows.
#pragma once

#include <memory>

#include "grid/untPropertyGrid.h"
#include "platform/rtl/classes.h"
#include "platform/ui/forms.h"

namespace zedra::bench {

constexpr int kShownRows = 30;
constexpr int kRowHeight = 18;

struct TGridHost {
  // AExtraHeight is the height above the rows that the options' filter box and pane take.
  explicit TGridHost(TPGOptions AOptions = {}, int AExtraHeight = 4)
      : Form(new TForm(nullptr)), Grid(new TPropertyGrid(Form.get())) {
    const int gridHeight = (kShownRows + 1) * (kRowHeight + 1) + AExtraHeight;
    Grid->SetParent(Form.get());
    Grid->SetPGOptions(AOptions);
    Form->SetBounds(0, 0, 400, gridHeight + 80);
    Grid->SetBounds(0, 0, 380, gridHeight);
    Grid->SetColWidths(1, 250);
    Form->Show();
    Application->ProcessMessages();
  }
  std::unique_ptr<TForm> Form;
  TPropertyGrid* Grid;  // owned by the form
};

}  // namespace zedra::bench
