// The demo host's grid options: a panel of check boxes, one per option of the grid, all on at the
// start; the categories of the design form's classes; and the host's property descriptions.
#pragma once

#include <string>

#include "platform/ui/extctrls.h"

namespace zedra {

class TCheckBox;
class TPropertyGrid;
class TPropertyValue;

class TGridOptionsPanel : public TPanel {
  ZEDRA_CLASS(TGridOptionsPanel, TPanel)

  // Turns every option of AGrid on and shows a check box for each.
  TGridOptionsPanel(TComponent* AOwner, TPropertyGrid* AGrid);

  // The check box of the option with that ordinal.
  TCheckBox* GetOptionBox(int AOption) const;

 private:
  void OptionClick(TObject* Sender);

  TPropertyGrid* grid_;
};

// Puts the properties of every class on the design form into the grid's categories.
void MapDemoCategories(TComponent* ARoot);
// The host's description of a property, or an empty text for the type's own.
std::string DemoDescription(const TPropertyValue& APV);

}  // namespace zedra
