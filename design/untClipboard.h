// Copy, cut and paste of a design's components through the system clipboard, as the same JSON
// text that design files hold.
//
// A paste keeps a component's name while the design has no component of that name, else gives it
// the class library's next free name (Button1, Button2 ...). References among the pasted
// components point at the pasted copies; a reference to a component outside them points at the
// design's component of that name when it has one of a fitting class, and is dropped otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/classes.h"

namespace zedra {

class TWinControl;

class TDesignClipboard {
 public:
  // The offset of a paste whose controls would lie exactly over controls already there (copies
  // pasted beside their originals); all pasted controls move by it together.
  int32_t GetGridStep() const { return gridStep_; }
  void SetGridStep(int32_t Value) { gridStep_ = Value; }

  // Puts Components of the design Root on the clipboard, each with its children; one that lies
  // inside another of them goes along with that one, and Root itself and components outside the
  // design are left out. Returns how many were copied; with none, the clipboard stays as it was.
  int Copy(TComponent* Root, const std::vector<TComponent*>& Components);
  // Copy, then frees the copied components with their children.
  int Cut(TComponent* Root, const std::vector<TComponent*>& Components);

  // Whether the clipboard holds components that Paste can read.
  bool CanPaste() const;
  // Builds the clipboard's components into Root, the controls on AParent (inside the design), and
  // returns the outermost ones. A text that cannot be pasted raises EDesignError and leaves the
  // design as it was.
  std::vector<TComponent*> Paste(TComponent* Root, TWinControl* AParent);

  // The text that Copy puts on the clipboard, and Paste from a text: for hosts with a clipboard of
  // their own.
  static std::string ComponentsToText(TComponent* Root, const std::vector<TComponent*>& Components);
  std::vector<TComponent*> PasteText(const std::string& Text, TComponent* Root, TWinControl* AParent);

 private:
  int32_t gridStep_ = 8;
};

}  // namespace zedra
