// The description pane below the grid's rows (pgoDescription): the current property's name, type
// and a description, in a pane whose top edge splits it from the rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/untProp.h"
#include "platform/rtl/classes.h"
#include "platform/ui/controls.h"

namespace zedra {

// (Sender, APV, ADescription): the host describes the property; a description left empty (or a
// handler that fails) gives DefaultDescription.
using TPGGetDescription = TEvent<TObject*, TPropertyValue*, std::string&>;

// A description that the type gives: what values the property takes.
std::string DefaultDescription(const TPropertyValue& APV);

// Paints a title line in bold, a type line and the description, wrapped at words. A press on the
// top edge drags it: at the release the pane asks its owner for the new height through OnSplit.
class TPGDescriptionPane : public TCustomControl {
  ZEDRA_CLASS(TPGDescriptionPane, TCustomControl)

  explicit TPGDescriptionPane(TComponent* AOwner);

  // The rows of the pane's top edge that split it from the rows above.
  static constexpr int32_t SplitterSize = 4;

  void SetContent(const std::string& ATitle, const std::string& AType, const std::string& ADescription);
  const std::string& GetTitle() const { return title_; }
  const std::string& GetTypeLine() const { return type_; }
  const std::string& GetDescription() const { return description_; }
  // The height that the user's drag asks for; the owner lays the pane out.
  int32_t GetWantedHeight() const { return wantedHeight_; }
  TNotifyEvent OnSplit;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void WMSetCursor(TMessage& Message) override;

 private:
  // The description's lines, broken at blanks to fit AWidth; measured again only when the
  // description or the width changes, since measuring shapes every word.
  const std::vector<std::string>& WrappedLines(TCanvas& ACanvas, int32_t AWidth);

  std::string title_;
  std::string type_;
  std::string description_;
  std::vector<std::string> lines_;
  int32_t linesWidth_ = -1;  // the width that lines_ fit; -1 when they need breaking again
  bool splitting_ = false;
  int32_t splitOrigin_ = 0;   // the screen row of the press
  int32_t splitHeight_ = 0;   // the height at the press
  int32_t wantedHeight_ = 0;
};

}  // namespace zedra
