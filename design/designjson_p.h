// Private to design/: the JSON form of components, shared by the design files and the clipboard.
//
// A component is one object: {"class", "name", "properties", "children"}. Properties are the
// published ones that differ from a freshly constructed instance of the same class, as the value
// model's texts; a sub-object is an object of its own differing properties, a string list an array
// of its lines, a collection an array of its items' properties, a reference the referred
// component's name.
//
// Sections: 1. errors and paths  2. the writer  3. the builder
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "design/untDesignFile.h"
#include "platform/rtl/classes.h"

namespace zedra {

class TClassPropertyValue;
class TPropertyHolder;
class TWinControl;

namespace design {

using json = nlohmann::ordered_json;

// ---- 1. errors and paths -----------------------------------------------------------------------

// A JSON pointer into the text being read ("/root/children/2/properties/Left").
class TJsonPath {
 public:
  TJsonPath() = default;
  TJsonPath operator/(const std::string& Key) const;
  TJsonPath operator/(size_t Index) const;
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Raises EDesignError "<What> at <path>".
[[noreturn]] void Fail(const TJsonPath& Path, const std::string& What);

// The text parsed; a damaged text raises EDesignError naming its line and column.
json Parse(std::string_view Text);
// Value's text as JSON; a text that is no valid UTF-8 raises EDesignError.
std::string Dump(const json& Value);
// Checks the header of a parsed text: its "format" is Format and its "version" one this program reads.
void CheckHeader(const json& Document, const std::string& Format);
json Header(const std::string& Format);

// ---- 2. the writer -----------------------------------------------------------------------------

// Writes components of one design: Root and the components that it owns. References to components
// outside the design are left out, since no file could name them.
class TComponentWriter {
 public:
  explicit TComponentWriter(TComponent* Root);
  ~TComponentWriter();

  // AComponent with its children: the controls that it parents and, for the root, the owned
  // components that have no parent.
  json Write(TComponent* AComponent);
  bool InDesign(const TComponent* AComponent) const;

 private:
  struct TDefaults;
  json Properties(TPropertyHolder& Holder, TPropertyHolder* Defaults);
  json ClassValue(TObject* Value, TPropertyHolder* SubHolder, TObject* DefaultValue,
                  TPropertyHolder* DefaultSubHolder);
  json Items(TCollection* Collection);
  // The fresh instance of AClass and a holder over it; nullptr for a class made otherwise.
  TPropertyHolder* DefaultsOf(TClass AClass);
  std::vector<TComponent*> ChildrenOf(TComponent* AComponent) const;

  TComponent* root_;
  std::unordered_map<TClass, std::unique_ptr<TDefaults>> defaults_;
};

// ---- 3. the builder ----------------------------------------------------------------------------

// A reference read from the text, set once every component exists.
struct TPendingReference {
  TObject* Instance = nullptr;
  std::string PropName;
  std::string Name;
  TJsonPath Path;
};

// Builds components from their JSON, owned by one root. It checks every class against the class
// registry and every property against the class's type information, and calls nothing else.
class TComponentBuilder {
 public:
  // The name that a component of AClass named AName in the text gets; without one it keeps AName.
  using TRename = std::function<std::string(const std::string& AName, TClass AClass)>;

  // Root owns what Build makes; BuildRoot makes the root itself.
  explicit TComponentBuilder(TComponent* Root = nullptr, TRename Rename = {});

  // A root of AClass or a descendant, unowned and without parent, with its properties and children.
  std::unique_ptr<TComponent> BuildRoot(const json& Value, const TJsonPath& Path, TClass AClass);
  // A component owned by the root, put on AParent when it is a control; every component built is
  // also appended to Built, in the order of building.
  TComponent* Build(const json& Value, const TJsonPath& Path, TWinControl* AParent,
                    std::vector<TComponent*>& Built);

  const std::vector<TPendingReference>& References() const { return references_; }

 private:
  TComponent* Create(const json& Value, const TJsonPath& Path, TComponent* AOwner, TClass AClass);
  void Fill(TComponent* AComponent, const json& Value, const TJsonPath& Path, TWinControl* AParent,
            std::vector<TComponent*>& Built, int Depth);
  void ApplyProperties(TPropertyHolder& Holder, const json& Properties, const TJsonPath& Path);
  void ApplyClassValue(TObject* Instance, const std::string& PropName, TClassPropertyValue& Value,
                       const json& Json, const TJsonPath& Path);
  void ApplyItems(TCollection* Collection, const json& Items, const TJsonPath& Path);

  TComponent* root_;
  TRename rename_;
  std::vector<TPendingReference> references_;
};

// The component of the design that a reference names: Root itself or one that it owns.
TComponent* FindInDesign(TComponent* Root, const std::string& Name);
// Whether the reference's property is of a class that Target has.
bool AcceptsReference(const TPendingReference& Reference, const TComponent* Target);
// Stores Reference's component; raises EDesignError when the property does not take it.
void SetReference(const TPendingReference& Reference, TComponent* Target);

}  // namespace design
}  // namespace zedra
