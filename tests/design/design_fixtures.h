// A small design of every sort of content that a file holds, and a comparison of designs property
// by property.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/rtl/classes.h"
#include "platform/ui/extctrls.h"

namespace zedra::test {

// A collection item with two published properties.
class TSampleItem : public TCollectionItem {
  ZEDRA_CLASS(TSampleItem, TCollectionItem)

  using TCollectionItem::TCollectionItem;
  const std::string& GetCaption() const { return caption_; }
  void SetCaption(const std::string& Value) { caption_ = Value; }
  int32_t GetWidth() const { return width_; }
  void SetWidth(int32_t Value) { width_ = Value; }

 private:
  std::string caption_;
  int32_t width_ = 50;
};

// A non-visual component that publishes a collection, as a status bar publishes its panels.
class TSampleColumns : public TComponent {
  ZEDRA_CLASS(TSampleColumns, TComponent)

  explicit TSampleColumns(TComponent* AOwner);
  TCollection* GetColumns() const { return columns_.get(); }

 private:
  std::unique_ptr<TCollection> columns_;
};

// Registers the classes that the sample design uses.
void RegisterSampleClasses();

// A panel "Sample" that owns and parents: a banner panel with a changed font and a label on it
// that takes the banner's font, a button, an edit with a popup menu, a memo with lines, a list box
// with items, a group box holding a check box, a shape with pen and brush, a popup menu, a data
// set with a data source referring to it, a component with a collection of two items and an
// image with a bitmap.
std::unique_ptr<TPanel> MakeSampleDesign();

// Every published property of every component of the design, with the component's name, as
// "edtName.Font.Size" -> "10": sub-objects by their own properties, references by name, string
// lists by their lines and collections by their items.
std::map<std::string, std::string> DesignProperties(TComponent* Root);

}  // namespace zedra::test
