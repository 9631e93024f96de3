/*
 * Builds a sample form in code and flattens a component tree into a map of texts, so that two
 * designs can be compared entry by entry. MakeSampleDesign makes a root panel that owns every
 * component placed on it, however deeply a control is nested. DesignProperties walks that
 * ownership list and lets AddTexts descend through each component's property holder. The resulting
 * keys are paths that start with the component's name, so names must be distinct within a design.
 */
#include "tests/design/design_fixtures.h"

#include <fstream>
#include <iterator>

#include "model/untProp.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/graphics.h"
#include "platform/rtl/db.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"
#include "tests/support/gui.h"

namespace zedra::test {

// Covers each component class that MakeSampleDesign creates; a class added to the sample belongs
// here too.
void RegisterSampleClasses() {
  RegisterClasses({TPanel::StaticClass(), TButton::StaticClass(), TEdit::StaticClass(),
                   TLabel::StaticClass(), TMemo::StaticClass(), TListBox::StaticClass(),
                   TCheckBox::StaticClass(), TGroupBox::StaticClass(), TShape::StaticClass(),
                   TPopupMenu::StaticClass(), TDataSet::StaticClass(), TDataSource::StaticClass(),
                   TImage::StaticClass(), TStatusBar::StaticClass()});
}

namespace {

// A new control of class T owned by the design's root, named and placed on AParent.
template <class T>
T* Add(TComponent* ARoot, TWinControl* AParent, const char* AName, const TRect& ABounds) {
  // Owner and parent are separate: the root owns the control and so frees it and lists it among
  // its components, while AParent decides where it is shown. chkVip, for instance, lies on
  // gbxOptions but is owned by the root.
  auto* control = new T(ARoot);
  control->SetName(AName);
  control->SetParent(AParent);
  control->SetBoundsRect(ABounds);
  return control;
}

// The graphic's class, size and file contents.
std::string PictureText(const TPicture* Picture) {
  // Goes through a temporary file because the saved bytes show differences in the image that class
  // and size would miss. An empty picture gives "(empty)" and writes no file.
  const TGraphic* graphic = Picture->GetGraphic();
  if (graphic == nullptr) return "(empty)";
  const TTempFolder folder;
  const std::string file = folder.File("picture." + GraphicExtension(graphic->ClassType()));
  Picture->SaveToFile(file);
  // Binary mode and the iterator pair keep the bytes as they are, zeros included.
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return graphic->ClassName() + " " + std::to_string(graphic->GetWidth()) + "x" +
         std::to_string(graphic->GetHeight()) + " " + bytes;
}

void AddTexts(std::map<std::string, std::string>& Texts, const std::string& Prefix, TPropertyHolder& Holder) {
  for (int i = 0; i < Holder.GetPropertyCount(); ++i) {
    TPropertyValue* value = Holder.GetItems(i);
    const std::string key = Prefix + "." + value->GetPropName();
    // The property's own text is the default; the branches below overwrite it where it would not
    // show the object's content.
    Texts[key] = value->GetPropertyValue();
    auto* classValue = As<TClassPropertyValue>(value);
    // Stops at references to other components, such as the edit's popup menu. They keep their
    // plain text, and the recursion does not wander from one component into another.
    if (classValue == nullptr || Is<TComponent>(classValue->GetClassObject())) continue;
    if (auto* picture = As<TPicture>(classValue->GetClassObject())) {
      Texts[key] = PictureText(picture);
    } else if (auto* strings = As<TStrings>(classValue->GetClassObject())) {
      Texts[key] = strings->GetText();
    } else if (auto* collection = As<TCollection>(classValue->GetClassObject())) {
      // The count gets an entry of its own and each item a key with its index, so the status bar's
      // two panels give "2 items" and then entries under [0] and [1]. A changed order therefore
      // shows as a difference.
      Texts[key] = std::to_string(collection->Count()) + " items";
      for (int k = 0; k < collection->Count(); ++k) {
        TPropertyHolder item;
        item.SetCurrentObject(collection->Items(k));
        AddTexts(Texts, key + "[" + std::to_string(k) + "]", item);
      }
    } else if (classValue->GetSubHolder() != nullptr) {
      // Other objects, such as a font, add their properties under the longer path, next to the
      // object's own text.
      AddTexts(Texts, key, *classValue->GetSubHolder());
    }
  }
}

}  // namespace

// The caller owns the root, and with it all the components. The values are chosen to vary: quotes,
// an ampersand, a comma and line breaks in texts, nested controls, references between components,
// collections and a picture.
std::unique_ptr<TPanel> MakeSampleDesign() {
  auto root = std::make_unique<TPanel>(nullptr);
  TPanel* r = root.get();
  r->SetName("Sample");
  r->SetBounds(0, 0, 400, 300);
  r->SetCaption("");

  auto* menu = new TPopupMenu(r);
  menu->SetName("pmEdit");
  auto* table = new TDataSet(r);
  table->SetName("tblCustomers");
  auto* source = new TDataSource(r);
  source->SetName("dsrCustomers");
  source->SetDataSet(table);
  source->SetEnabled(false);
  // The width of 0 is a placeholder, as alTop stretches the banner across the root; the height of
  // 40 is what counts.
  auto* banner = Add<TPanel>(r, r, "pnlBanner", Bounds(0, 0, 0, 40));
  banner->SetAlign(alTop);
  banner->SetCaption("Customer card");
  banner->SetColor(TColor(0x6B4A2A));
  banner->GetFont()->SetSize(12);
  banner->GetFont()->SetStyle(TFontStyles{fsBold});
  // No font is set here, so that the label keeps taking the banner's.
  auto* title = Add<TLabel>(r, banner, "lblTitle", Bounds(8, 8, 120, 20));
  title->SetCaption("Follows the banner's font");

  auto* button = Add<TButton>(r, r, "btnOk", Bounds(300, 250, 75, 25));
  button->SetCaption("&OK");
  button->SetDefault(true);
  button->SetTag(1);
  auto* edit = Add<TEdit>(r, r, "edtName", Bounds(16, 56, 200, 23));
  edit->SetText("Ada \"Countess\" Lovelace");
  edit->SetPopupMenu(menu);
  edit->SetHint("The customer's name");
  edit->GetFont()->SetName("DejaVu Serif");
  auto* memo = Add<TMemo>(r, r, "memNotes", Bounds(16, 90, 200, 60));
  memo->GetLines()->SetText("First line\nSecond line, with a comma\n");
  auto* list = Add<TListBox>(r, r, "lstCountry", Bounds(230, 56, 150, 80));
  list->GetItems()->Add("Denmark");
  list->GetItems()->Add("England");
  // Must follow the two Add calls, since index 1, "England", needs both items.
  list->SetItemIndex(1);
  auto* group = Add<TGroupBox>(r, r, "gbxOptions", Bounds(16, 160, 200, 80));
  group->SetCaption("Options");
  auto* check = Add<TCheckBox>(r, group, "chkVip", Bounds(12, 22, 150, 20));
  check->SetCaption("VIP customer");
  check->SetChecked(true);
  auto* shape = Add<TShape>(r, r, "shpBadge", Bounds(300, 160, 48, 48));
  shape->SetShape(stCircle);
  shape->GetPen()->SetWidth(2);
  shape->GetBrush()->SetColor(TColor(0x4CC2FF));
  auto* status = Add<TStatusBar>(r, r, "sbrCard", Bounds(0, 0, 0, 19));
  status->SetAlign(alBottom);
  status->GetPanels()->Add()->SetText("Active customer");
  TStatusPanel* second = status->GetPanels()->Add();
  second->SetText("London");
  second->SetWidth(120);
  second->SetAlignment(taCenter);
  auto* image = Add<TImage>(r, r, "imgPortrait", Bounds(230, 150, 32, 32));
  TBitmap bitmap;
  bitmap.SetSize(32, 32);
  bitmap.GetCanvas()->GetBrush()->SetColor(TColor(0x9CC8F0));
  bitmap.GetCanvas()->Ellipse(4, 4, 28, 28);
  // The bitmap is a local that ends with this function, so the picture takes its content by
  // Assign.
  image->GetPicture()->Assign(&bitmap);
  return root;
}

std::map<std::string, std::string> DesignProperties(TComponent* Root) {
  std::map<std::string, std::string> texts;
  std::vector<TComponent*> components{Root};
  // One level is enough, because Add makes the root the owner of nested controls too.
  for (int i = 0; i < Root->ComponentCount(); ++i) components.push_back(Root->Components(i));
  for (TComponent* component : components) {
    TPropertyHolder holder;
    holder.SetCurrentObject(component);
    AddTexts(texts, component->GetName(), holder);
    // Controls also record their parent, as in "chkVip.(parent)" with "gbxOptions", which shows a
    // control that landed in the wrong container. The root is left out, so where it is hosted
    // makes no difference.
    if (const auto* control = As<TControl>(component); control != nullptr && component != Root)
      texts[component->GetName() + ".(parent)"] = control->GetParent() != nullptr ? control->GetParent()->GetName() : "";
    texts[component->GetName() + ".(class)"] = component->ClassName();
  }
  return texts;
}

}  // namespace zedra::test
