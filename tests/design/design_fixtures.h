// A small design of every sort of content that a file holds, and a comparison of designs property
// by property.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/rtl/classes.h"
#include "platform/ui/extctrls.h"

namespace zedra::test {

// Registers the classes that the sample design uses.
void RegisterSampleClasses();

// A panel "Sample" that owns and parents: a banner panel with a changed font and a label on it
// that takes the banner's font, a button, an edit with a popup menu, a memo with lines, a list box
// with items, a group box holding a check box, a shape with pen and brush, a popup menu, a data
// set with a data source referring to it, a status bar with two panels and an image with a
// bitmap.
std::unique_ptr<TPanel> MakeSampleDesign();

// Every published property of every component of the design, with the component's name, as
// "edtName.Font.Size" -> "10": sub-objects by their own properties, references by name, string
// lists by their lines and collections by their items.
std::map<std::string, std::string> DesignProperties(TComponent* Root);

}  // namespace zedra::test
