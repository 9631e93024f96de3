/*
 * Turns a tree of components into JSON and builds components from such JSON again. The writer
 * walks from a component through its children and leaves out property values that equal those of a
 * freshly created instance of the class, so the builder relies on new objects starting with the
 * same defaults. The builder creates a component, names it, gives it its parent, applies its
 * properties and then goes on to its children. References to other components travel as names and
 * are collected as pending, because their targets may not exist yet. Problems found in the text
 * raise EDesignError through Fail, with the JSON path of the place.
 */
#include "design/designjson_p.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/untProp.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"

namespace zedra::design {

namespace {

// Deeper nesting is no design a person made; the limit keeps a crafted text from exhausting the stack.
constexpr int kMaxDepth = 256;

// Whether the class library would store Name of Instance: a property X is not stored while the
// object takes it from its parent (a published Boolean ParentX that is True), as Font with ParentFont.
bool IsStored(TObject* Instance, const std::string& Name) {
  // For "Color" this looks up "ParentColor"; an instance without such a Boolean property counts as
  // storing the value.
  PPropInfo parentProp = GetPropInfo(Instance, "Parent" + Name);
  return parentProp == nullptr || parentProp->PropType() != TypeInfoOf<bool>() ||
         GetOrdProp(Instance, parentProp) == 0;
}

// A null list gives no lines, so a missing default compares equal to an empty list.
std::vector<std::string> LinesOf(const TStrings* Strings) {
  std::vector<std::string> lines;
  if (Strings == nullptr) return lines;
  for (int i = 0; i < Strings->Count(); ++i) lines.push_back(Strings->Get(i));
  return lines;
}

// Decided by the declared class, not by the object held now, so a reference that is null at the
// moment is still recognised as one.
bool IsReferenceProperty(const TClassPropertyValue& Value) {
  return Value.GetPropClass() != nullptr && Value.GetPropClass()->InheritsFrom(TComponent::StaticClass());
}

// The only fields that a component's object has.
void CheckFields(const json& Value, const TJsonPath& Path, std::initializer_list<const char*> Known) {
  for (const auto& [key, member] : Value.items()) {
    bool known = false;
    for (const char* k : Known) known = known || key == k;
    // A misspelt field is reported with its path instead of being silently passed over.
    if (!known) Fail(Path / key, "Unknown field \"" + key + "\"");
  }
}

// The result refers into Value and is valid while Value lives unchanged. The code after each check
// relies on Fail throwing, since "it" must not be dereferenced when the field is missing.
const std::string& TextField(const json& Value, const TJsonPath& Path, const char* Key) {
  const auto it = Value.find(Key);
  if (it == Value.end()) Fail(Path, std::string("The field \"") + Key + "\" is missing");
  if (!it->is_string()) Fail(Path / Key, std::string("The field \"") + Key + "\" must be a text");
  return it->get_ref<const std::string&>();
}

// The position of a character is its 6-bit value: ToBase64 indexes the table and FromBase64
// searches it, so the order must stay.
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string ToBase64(const std::string& Bytes) {
  std::string text;
  // Every started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
  text.reserve((Bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < Bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, Bytes.size() - i);
    uint32_t group = 0;
    for (size_t k = 0; k < 3; ++k) group = group << 8 | (k < n ? uint8_t(Bytes[i + k]) : 0u);
    // A group of n bytes fills n + 1 characters, and "=" takes the rest. The single byte 0x4D
    // makes the group 0x4D0000, whose first two 6-bit values are 19 and 16, so the text is "TQ==".
    for (size_t k = 0; k < 4; ++k) text += k <= n ? kBase64[(group >> (18 - 6 * k)) & 63] : '=';
  }
  return text;
}

// The bytes of a base64 text; false for a text that is none.
bool FromBase64(const std::string& Text, std::string& Bytes) {
  // Padding is required, so a length that is no multiple of four is refused; an empty text passes
  // and gives no bytes.
  if (Text.size() % 4 != 0) return false;
  Bytes.clear();
  for (size_t i = 0; i < Text.size(); i += 4) {
    uint32_t group = 0;
    int padding = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = Text[i + k];
      const char* at = c == '=' ? nullptr : std::strchr(kBase64, c);
      // "=" counts as padding just in the last two places of the last group. Once one was seen, a
      // further letter is refused, so "TQ=A" fails.
      if (c == '=' && i + 4 == Text.size() && k >= 2) ++padding;
      else if (at == nullptr || c == '\0' || padding > 0) return false;
      group = group << 6 | (at != nullptr ? uint32_t(at - kBase64) : 0u);
    }
    // Each padding character takes one byte away: "TQ==" has two, so just the top byte 0x4D of the
    // group is kept.
    for (int k = 0; k < 3 - padding; ++k) Bytes += char((group >> (16 - 8 * k)) & 0xFF);
  }
  return true;
}

// A folder of its own for one picture file, removed with its contents when it goes: the platform
// reads and writes pictures only as files.
class TPictureFolder {
 public:
  TPictureFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zedra-picture-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's of the pattern, which is why the pattern is a
    // modifiable string and is stored after the call.
    if (::mkdtemp(pattern.data()) == nullptr) throw EDesignError("No temporary folder for a picture");
    folder_ = pattern;
  }
  ~TPictureFolder() {
    std::error_code ignored;
    // The overload with an error code does not throw for a failed removal, which matters in a
    // destructor that may run while another exception is under way.
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string File(const std::string& Extension) const { return (folder_ / ("picture." + Extension)).string(); }

 private:
  std::filesystem::path folder_;
};

// The extension of the format that Graphic writes.
std::string ExtensionOf(const TGraphic* Graphic) {
  // A TWICImage can hold one of several formats, so the object is asked; for other graphics the
  // class decides the extension.
  if (const auto* image = As<TWICImage>(Graphic)) return image->GetImageFormat();
  return GraphicExtension(Graphic->ClassType());
}

// An empty picture gives null, which makes Properties leave the property out. Otherwise the
// picture goes through a temporary file, and the file's bytes are stored as base64 next to the
// format.
json PictureData(const TPicture* Picture) {
  const TGraphic* graphic = Picture->GetGraphic();
  if (graphic == nullptr || graphic->GetEmpty()) return nullptr;
  const TPictureFolder folder;
  const std::string format = ExtensionOf(graphic);
  const std::string file = folder.File(format);
  Picture->SaveToFile(file);
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  json data = json::object();
  data["format"] = format;
  data["data"] = ToBase64(bytes);
  return data;
}

void LoadPicture(TPicture* Picture, const json& Value, const TJsonPath& Path) {
  if (!Value.is_object()) Fail(Path, "A picture must be an object of its format and data");
  CheckFields(Value, Path, {"format", "data"});
  const std::string& format = TextField(Value, Path, "format");
  // The format names the file that is written here, so it is a plain extension and nothing else.
  const bool plain = !format.empty() && format.size() <= 8 &&
                     std::all_of(format.begin(), format.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
  if (!plain) Fail(Path / "format", "\"" + format + "\" is no picture format");
  std::string bytes;
  if (!FromBase64(TextField(Value, Path, "data"), bytes)) Fail(Path / "data", "The picture's data is no base64 text");
  const TPictureFolder folder;
  const std::string file = folder.File(format);
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before LoadFromFile opens it.
  std::ofstream(file, std::ios::binary) << bytes;
  try {
    Picture->LoadFromFile(file);
  } catch (const Exception& e) {
    Fail(Path, "The picture cannot be read as " + format + ": " + e.Message());
  }
}

}  // namespace

// ---- 1. errors and paths -----------------------------------------------------------------------

TJsonPath TJsonPath::operator/(const std::string& Key) const {
  // Returns a longer copy and leaves this path alone, so one path can be extended for each of its
  // fields in turn. The key "a/b" adds "/a~1b".
  TJsonPath path(*this);
  path.text_ += '/';
  // JSON pointer escapes: "~" as "~0", "/" as "~1".
  for (char c : Key) {
    if (c == '~') path.text_ += "~0";
    else if (c == '/') path.text_ += "~1";
    else path.text_ += c;
  }
  return path;
}

TJsonPath TJsonPath::operator/(size_t Index) const {
  TJsonPath path(*this);
  path.text_ += '/' + std::to_string(Index);
  return path;
}

// Leaves by throwing in every case; callers go on after it as if the check had passed. The empty
// path of the document itself is shown as "/".
void Fail(const TJsonPath& Path, const std::string& What) {
  throw EDesignError(What + " at " + (Path.Text().empty() ? std::string("/") : Path.Text()));
}

json Parse(std::string_view Text) {
  try {
    return json::parse(Text.begin(), Text.end());
  } catch (const json::parse_error& e) {
    // The library's text: "[json.exception.parse_error.101] parse error at line 2, column 5: ...".
    std::string reason = e.what();
    // Cuts the library's bracketed prefix, so the message begins with "parse error at line"; a
    // text without the prefix is kept whole.
    const size_t start = reason.find("] ");
    if (start != std::string::npos) reason.erase(0, start + 2);
    throw EDesignError("The design text is damaged: " + reason);
  }
}

std::string Dump(const json& Value) {
  try {
    // Two spaces of indentation, with non-ASCII characters kept as they are. The strict handler
    // throws on invalid UTF-8 instead of replacing it, so no text is altered unnoticed.
    return Value.dump(2, ' ', false, json::error_handler_t::strict) + "\n";
  } catch (const json::type_error&) {
    throw EDesignError("The design holds a text that is no valid UTF-8");
  }
}

// Writes the two fields that CheckHeader asks for; the two functions must change together.
json Header(const std::string& Format) {
  json header = json::object();
  header["format"] = Format;
  header["version"] = DesignFormatVersion;
  return header;
}

void CheckHeader(const json& Document, const std::string& Format) {
  const TJsonPath root;
  if (!Document.is_object()) Fail(root, "The text is no \"" + Format + "\" object");
  const auto format = Document.find("format");
  if (format == Document.end() || !format->is_string() || format->get_ref<const std::string&>() != Format)
    Fail(root / "format", "The text is no \"" + Format + "\"");
  const auto version = Document.find("version");
  if (version == Document.end() || !version->is_number_integer())
    Fail(root / "version", "The format version must be a whole number");
  // The parser keeps every number without a sign as unsigned; a signed one lies below zero.
  const uint64_t number = version->is_number_unsigned() ? version->get<uint64_t>() : 0;
  // Compared in 64 bits, so that a huge version is not cut down to a small one: 4294967297 would
  // become 1 in 32 bits.
  if (number > uint64_t(DesignFormatVersion))
    Fail(root / "version", "The text has format version " + version->dump() + ", newer than this program's " +
                               std::to_string(DesignFormatVersion));
  // Catches 0 as well as the signed numbers mapped to 0 above; dump still shows the number as it
  // was written, such as -3.
  if (number < 1) Fail(root / "version", "The format version " + version->dump() + " does not exist");
}

// ---- 2. the writer -----------------------------------------------------------------------------

struct TComponentWriter::TDefaults {
  // Declared first, so that it outlives the holder that reads it.
  std::unique_ptr<TObject> Instance;
  // Stays null for a class that offers no way to create an instance; its properties are then
  // written without a comparison.
  std::unique_ptr<TPropertyHolder> Holder;
};

TComponentWriter::TComponentWriter(TComponent* Root) : root_(Root) {}
// Defined here, where TDefaults is complete, because destroying the cached entries needs its full
// definition.
TComponentWriter::~TComponentWriter() = default;

// A design is the root plus the components it owns directly, however deeply their controls are
// nested.
bool TComponentWriter::InDesign(const TComponent* AComponent) const {
  return AComponent != nullptr && (AComponent == root_ || AComponent->GetOwner() == root_);
}

json TComponentWriter::Write(TComponent* AComponent) {
  const TClass cls = AComponent->ClassType();
  const std::string& className = cls->ClassName();
  // The builder finds classes by name, so the name must lead back to exactly this class. A missing
  // registration, or another class under the same name, stops the writing.
  if (GetClass(className) != cls)
    throw EDesignError("The class " + className + " of " + AComponent->GetName() +
                       " is not registered, so no design could create it again");
  if (cls->CreateComponent() == nullptr)
    throw EDesignError("The class " + className + " of " + AComponent->GetName() +
                       " cannot be created by a design");
  json value = json::object();
  value["class"] = className;
  value["name"] = AComponent->GetName();
  TPropertyHolder holder;
  holder.SetCurrentObject(AComponent);
  json properties = Properties(holder, DefaultsOf(cls));
  if (!properties.empty()) value["properties"] = std::move(properties);
  json children = json::array();
  // Recursion writes the whole subtree. Empty "properties" and "children" are left out, and the
  // builder treats both as optional.
  for (TComponent* child : ChildrenOf(AComponent)) children.push_back(Write(child));
  if (!children.empty()) value["children"] = std::move(children);
  return value;
}

// Collects what differs from Defaults; with null Defaults, each simple writable property is
// written. Calls itself through ClassValue for the properties of sub-objects.
json TComponentWriter::Properties(TPropertyHolder& Holder, TPropertyHolder* Defaults) {
  json properties = json::object();
  TObject* instance = Holder.GetCurrentObject();
  const bool isComponent = Is<TComponent>(instance);
  for (int i = 0; i < Holder.GetPropertyCount(); ++i) {
    TPropertyValue* value = Holder.GetItems(i);
    const std::string& name = value->GetPropName();
    // A component's name is its own field.
    if ((isComponent && name == "Name") || !IsStored(instance, name)) continue;
    TPropertyValue* defaultValue = Defaults != nullptr ? Defaults->PropertyValueByName(name) : nullptr;
    const bool writable = GetPropInfo(instance, name)->Writable;
    if (auto* classValue = As<TClassPropertyValue>(value)) {
      if (IsReferenceProperty(*classValue)) {
        const auto* target = As<TComponent>(classValue->GetClassObject());
        // A target outside the design, or one without a name, could not be found by name when the
        // design is built, so the reference is left out.
        if (writable && InDesign(target) && !target->GetName().empty()) properties[name] = target->GetName();
        continue;
      }
      // Sub-objects are written even when the property itself is read-only, because the builder
      // changes the existing object in place and does not assign a new one.
      auto* defaultClassValue = As<TClassPropertyValue>(defaultValue);
      json sub = ClassValue(classValue->GetClassObject(), classValue->GetSubHolder(),
                            defaultClassValue != nullptr ? defaultClassValue->GetClassObject() : nullptr,
                            defaultClassValue != nullptr ? defaultClassValue->GetSubHolder() : nullptr);
      if (!sub.is_null()) properties[name] = std::move(sub);
      continue;
    }
    if (!writable) continue;
    std::string text = value->GetPropertyValue();
    // Values are compared as the texts that SetPropertyValue will receive later, so equal texts
    // mean that a new instance already has the value.
    if (defaultValue != nullptr && defaultValue->GetPropertyValue() == text) continue;
    properties[name] = std::move(text);
  }
  return properties;
}

// Null tells Properties that there is nothing to write. Pictures, string lists and collections are
// tested first, since each has its own JSON form; other objects are written property by property.
json TComponentWriter::ClassValue(TObject* Value, TPropertyHolder* SubHolder, TObject* DefaultValue,
                                  TPropertyHolder* DefaultSubHolder) {
  if (const auto* picture = As<TPicture>(Value)) return PictureData(picture);
  if (auto* strings = As<TStrings>(Value)) {
    std::vector<std::string> lines = LinesOf(strings);
    if (lines == LinesOf(As<TStrings>(DefaultValue))) return nullptr;
    return json(std::move(lines));
  }
  if (auto* collection = As<TCollection>(Value)) {
    json items = Items(collection);
    auto* defaultCollection = As<TCollection>(DefaultValue);
    // With no default collection the comparison is with an empty array. A collection that is empty
    // now but has default items is therefore written as [], which makes the builder clear them.
    if (items == (defaultCollection != nullptr ? Items(defaultCollection) : json::array())) return nullptr;
    return items;
  }
  if (Value == nullptr || SubHolder == nullptr) return nullptr;
  json sub = Properties(*SubHolder, DefaultSubHolder);
  if (sub.empty()) return nullptr;
  return sub;
}

json TComponentWriter::Items(TCollection* Collection) {
  json items = json::array();
  TPropertyHolder* defaults = DefaultsOf(Collection->ItemClass());
  for (int i = 0; i < Collection->Count(); ++i) {
    TPropertyHolder holder;
    holder.SetCurrentObject(Collection->Items(i));
    // An item equal to its defaults is still written, as {}, because the number and order of the
    // items must survive.
    items.push_back(Properties(holder, defaults));
  }
  return items;
}

// Creates one instance per class on first use and keeps it with its holder. The returned pointer
// stays valid while nested collections add further classes, since each entry lives in its own
// allocation behind the map.
TPropertyHolder* TComponentWriter::DefaultsOf(TClass AClass) {
  auto& slot = defaults_[AClass];
  if (slot == nullptr) {
    slot = std::make_unique<TDefaults>();
    // Three ways to create an instance are tried in turn: as a component, as a collection item, or
    // by default construction. The instance gets no owner, so the cache entry alone deletes it.
    if (const auto create = AClass->CreateComponent()) slot->Instance.reset(create(nullptr));
    else if (const auto createItem = AClass->CreateItem()) slot->Instance.reset(createItem(nullptr));
    else if (const auto createDefault = AClass->CreateDefault()) slot->Instance.reset(createDefault());
    if (slot->Instance != nullptr) {
      slot->Holder = std::make_unique<TPropertyHolder>();
      slot->Holder->SetCurrentObject(slot->Instance.get());
    }
  }
  return slot->Holder.get();
}

// Gives each component one place in the tree. The root lists the owned components that have no
// parent, followed by its own controls; a control with a parent is listed by that parent.
std::vector<TComponent*> TComponentWriter::ChildrenOf(TComponent* AComponent) const {
  std::vector<TComponent*> children;
  if (AComponent == root_) {
    for (int i = 0; i < root_->ComponentCount(); ++i) {
      TComponent* owned = root_->Components(i);
      const auto* control = As<TControl>(owned);
      if (control == nullptr || control->GetParent() == nullptr) children.push_back(owned);
    }
  }
  if (const auto* container = As<TWinControl>(AComponent)) {
    for (int i = 0; i < container->ControlCount(); ++i) {
      TControl* control = container->Controls(i);
      // Controls inside a container that the root does not own are no part of the design and are
      // skipped.
      if (control->GetOwner() == root_) children.push_back(control);
    }
  }
  return children;
}

// ---- 3. the builder ----------------------------------------------------------------------------

TComponentBuilder::TComponentBuilder(TComponent* Root, TRename Rename)
    : root_(Root), rename_(std::move(Rename)) {}

std::unique_ptr<TComponent> TComponentBuilder::BuildRoot(const json& Value, const TJsonPath& Path,
                                                         TClass AClass) {
  std::unique_ptr<TComponent> root(Create(Value, Path, nullptr, AClass));
  // Must be set before Fill, which makes root_ the owner of every child it creates.
  root_ = root.get();
  // The list is needed by Fill but not used here: the unique_ptr holds the root, and the
  // components it owns go with it if Fill throws.
  std::vector<TComponent*> built;
  Fill(root.get(), Value, Path, nullptr, built, 0);
  return root;
}

TComponent* TComponentBuilder::Build(const json& Value, const TJsonPath& Path, TWinControl* AParent,
                                     std::vector<TComponent*>& Built) {
  TComponent* component = Create(Value, Path, root_, TComponent::StaticClass());
  // Entered before Fill, so that after an exception the caller's list already names the component.
  // A parent thus stands before its children.
  Built.push_back(component);
  Fill(component, Value, Path, AParent, Built, 0);
  return component;
}

// Checks the object's fields and class before anything is created, so a refused text leaves no
// component behind from this call. AClass is the base class that the place demands.
TComponent* TComponentBuilder::Create(const json& Value, const TJsonPath& Path, TComponent* AOwner,
                                      TClass AClass) {
  if (!Value.is_object()) Fail(Path, "A component must be an object");
  CheckFields(Value, Path, {"class", "name", "properties", "children"});
  const std::string& className = TextField(Value, Path, "class");
  const TClass cls = GetClass(className);
  if (cls == nullptr) Fail(Path / "class", "Unknown class \"" + className + "\"");
  if (!cls->InheritsFrom(AClass))
    Fail(Path / "class", "The class " + className + " is no " + AClass->ClassName());
  const auto create = cls->CreateComponent();
  if (create == nullptr) Fail(Path / "class", "The class " + className + " cannot be created by a design");
  return create(AOwner);
}

void TComponentBuilder::Fill(TComponent* AComponent, const json& Value, const TJsonPath& Path,
                             TWinControl* AParent, std::vector<TComponent*>& Built, int Depth) {
  // The first component has depth 0, so depth 256 is accepted and 257 is refused.
  if (Depth > kMaxDepth)
    Fail(Path, "The components nest deeper than " + std::to_string(kMaxDepth) + " levels");
  const std::string& name = TextField(Value, Path, "name");
  try {
    // With a rename function, the component gets the name it returns instead of the one in the
    // text; the pending references keep the names from the text.
    AComponent->SetName(rename_ ? rename_(name, AComponent->ClassType()) : name);
  } catch (const EComponentError& e) {
    Fail(Path / "name", e.Message());
  }
  // The parent is set before the properties are applied, so their setters work on a control that
  // is already in its place.
  if (auto* control = As<TControl>(AComponent); control != nullptr && AParent != nullptr)
    control->SetParent(AParent);
  if (const auto properties = Value.find("properties"); properties != Value.end()) {
    if (!properties->is_object()) Fail(Path / "properties", "The properties must be an object");
    TPropertyHolder holder;
    holder.SetCurrentObject(AComponent);
    ApplyProperties(holder, *properties, Path / "properties");
  }
  const auto children = Value.find("children");
  if (children == Value.end()) return;
  if (!children->is_array()) Fail(Path / "children", "The children must be an array");
  auto* container = As<TWinControl>(AComponent);
  for (size_t i = 0; i < children->size(); ++i) {
    const TJsonPath childPath = Path / "children" / i;
    // The owner is the root at every depth, as InDesign and ChildrenOf expect; nesting shows in
    // the parent alone.
    TComponent* child = Create((*children)[i], childPath, root_, TComponent::StaticClass());
    Built.push_back(child);
    const bool isControl = Is<TControl>(child);
    if (isControl && container == nullptr)
      Fail(childPath, "A " + AComponent->ClassName() + " holds no controls");
    // A component that is no control gets no parent, even when it is listed below a container.
    Fill(child, (*children)[i], childPath, isControl ? container : nullptr, Built, Depth + 1);
  }
}

void TComponentBuilder::ApplyProperties(TPropertyHolder& Holder, const json& Properties,
                                        const TJsonPath& Path) {
  TObject* instance = Holder.GetCurrentObject();
  const std::string& className = instance->ClassName();
  for (const auto& [name, value] : Properties.items()) {
    const TJsonPath path = Path / name;
    // Keeps the naming in Fill, where the rename function is applied. Items of a collection are no
    // components and may have a "Name" property of their own.
    if (name == "Name" && Is<TComponent>(instance)) Fail(path, "A component's name belongs in its \"name\" field");
    TPropertyValue* propertyValue = Holder.PropertyValueByName(name);
    if (propertyValue == nullptr) {
      // Tells two cases apart: the class has the property but the holder does not offer it, or
      // there is no such property.
      if (GetPropInfo(instance, name) != nullptr) Fail(path, "The property " + name + " of " + className + " cannot be set by a design");
      Fail(path, "The class " + className + " has no property \"" + name + "\"");
    }
    if (auto* classValue = As<TClassPropertyValue>(propertyValue)) {
      ApplyClassValue(instance, name, *classValue, value, path);
      continue;
    }
    if (!value.is_string()) Fail(path, "The value of " + name + " must be a text");
    const std::string& text = value.get_ref<const std::string&>();
    try {
      // The setter parses the text itself, and what it throws is reported with the property's
      // path.
      propertyValue->SetPropertyValue(text);
    } catch (const Exception& e) {
      Fail(path, "The property " + name + " refuses \"" + text + "\": " + e.Message());
    }
  }
}

void TComponentBuilder::ApplyClassValue(TObject* Instance, const std::string& PropName,
                                        TClassPropertyValue& Value, const json& Json,
                                        const TJsonPath& Path) {
  if (IsReferenceProperty(Value)) {
    if (!Json.is_string()) Fail(Path, "The reference " + PropName + " must be a component's name");
    // The target may come later in the text, so the name is kept with the instance and path, and
    // the property is left alone for now.
    references_.push_back({Instance, PropName, Json.get<std::string>(), Path});
    return;
  }
  TObject* sub = Value.GetClassObject();
  if (auto* strings = As<TStrings>(sub)) {
    if (!Json.is_array()) Fail(Path, "The lines of " + PropName + " must be an array of texts");
    // Checks every line before Clear, so a wrong entry in the array leaves the present lines
    // untouched.
    for (size_t i = 0; i < Json.size(); ++i)
      if (!Json[i].is_string()) Fail(Path / i, "A line of " + PropName + " must be a text");
    try {
      strings->BeginUpdate();
      strings->Clear();
      for (const json& line : Json) strings->Add(line.get_ref<const std::string&>());
      strings->EndUpdate();
    } catch (const Exception& e) {
      strings->EndUpdate();
      Fail(Path, "The property " + PropName + " refuses its lines: " + e.Message());
    }
    return;
  }
  if (auto* collection = As<TCollection>(sub)) {
    ApplyItems(collection, Json, Path);
    return;
  }
  if (auto* picture = As<TPicture>(sub)) {
    LoadPicture(picture, Json, Path);
    return;
  }
  if (sub == nullptr || Value.GetSubHolder() == nullptr)
    Fail(Path, "The property " + PropName + " holds no object whose properties a design could set");
  if (!Json.is_object()) Fail(Path, "The value of " + PropName + " must be an object of its properties");
  // The sub-object's own holder leads back into ApplyProperties, so nested objects follow the same
  // rules at each level.
  ApplyProperties(*Value.GetSubHolder(), Json, Path);
}

void TComponentBuilder::ApplyItems(TCollection* Collection, const json& Items, const TJsonPath& Path) {
  if (!Items.is_array()) Fail(Path, "The items of a collection must be an array");
  Collection->BeginUpdate();
  try {
    // The text replaces the items and does not add to them, so items that a new collection brings
    // along do not appear twice.
    Collection->Clear();
    for (size_t i = 0; i < Items.size(); ++i) {
      if (!Items[i].is_object()) Fail(Path / i, "An item must be an object of its properties");
      TPropertyHolder holder;
      holder.SetCurrentObject(Collection->Add());
      ApplyProperties(holder, Items[i], Path / i);
    }
  } catch (...) {
    // Balances BeginUpdate when an item is refused, then passes the exception on unchanged with
    // its path.
    Collection->EndUpdate();
    throw;
  }
  Collection->EndUpdate();
}

TComponent* FindInDesign(TComponent* Root, const std::string& Name) {
  if (Name.empty()) return nullptr;
  // The root is compared separately because FindComponent searches the components it owns, not
  // itself. Case does not matter: "edit1" finds "Edit1".
  if (SameText(Root->GetName(), Name)) return Root;
  return Root->FindComponent(Name);
}

// A null target is refused, and a property with no declared class takes any component. The
// property must exist on the instance, as the lookup is not tested for null; ApplyProperties found
// it before the reference was recorded.
bool AcceptsReference(const TPendingReference& Reference, const TComponent* Target) {
  const TClass declared = GetPropInfo(Reference.Instance, Reference.PropName)->PropType()->Data.ClassType;
  return Target != nullptr && (declared == nullptr || Target->InheritsFrom(declared));
}

// The instance must still be alive. A refusal is reported at the path where the reference stood in
// the text, although it is set later.
void SetReference(const TPendingReference& Reference, TComponent* Target) {
  try {
    SetObjectProp(Reference.Instance, GetPropInfo(Reference.Instance, Reference.PropName), Target);
  } catch (const Exception& e) {
    Fail(Reference.Path, "The property " + Reference.PropName + " refuses " + Reference.Name + ": " + e.Message());
  }
}

}  // namespace zedra::design
