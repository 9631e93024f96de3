/*
 * Moves components between a design and the clipboard as JSON text. Copying and cutting reduce the
 * given components to the outermost ones, write each with its children, and hand the text to the
 * clipboard. Pasting runs the other way: it checks the header, builds the components into the root
 * under names that are free there, then resolves references once all copies exist. A map from the
 * text's names to the copies' names links those two steps. If building or resolving raises, the
 * components built so far are deleted before the error goes on.
 */
#include "design/untClipboard.h"

#include <algorithm>
#include <unordered_map>

#include "design/designjson_p.h"
#include "platform/ui/clipbrd.h"
#include "platform/ui/controls.h"

namespace zedra {

namespace {

// Differs from the format name of design files, so the header check refuses a whole design pasted
// as components.
constexpr const char* kFormat = "zedra-components";

// The components to write: those of the design, in the given order, without Root, repeats and
// those that lie inside another of them.
std::vector<TComponent*> Outermost(TComponent* Root, const std::vector<TComponent*>& Components) {
  // Searches the given list, not the result so far, so the order of the selection does not matter:
  // with Button1 listed before the Panel1 that holds it, Button1 is still left out.
  auto chosen = [&](const TComponent* c) { return std::find(Components.begin(), Components.end(), c) != Components.end(); };
  std::vector<TComponent*> outermost;
  for (TComponent* component : Components) {
    if (component == nullptr || component->GetOwner() != Root) continue;
    if (std::find(outermost.begin(), outermost.end(), component) != outermost.end()) continue;
    bool inside = false;
    if (const auto* control = As<TControl>(component)) {
      // Looks at each ancestor below Root, not just the direct parent, so a button two panels deep
      // inside a chosen panel is found too.
      for (const TWinControl* p = control->GetParent(); p != nullptr && p != Root && !inside; p = p->GetParent())
        inside = chosen(p);
    }
    if (!inside) outermost.push_back(component);
  }
  return outermost;
}

// Expects a list already reduced by Outermost; otherwise a child would be written both inside its
// container and on its own.
std::string TextOf(TComponent* Root, const std::vector<TComponent*>& Outermost) {
  design::json document = design::Header(kFormat);
  design::TComponentWriter writer(Root);
  design::json components = design::json::array();
  for (TComponent* component : Outermost) components.push_back(writer.Write(component));
  document["components"] = std::move(components);
  return design::Dump(document);
}

// The class library's name for a new component of AClass: its name without the T and the lowest
// number that no component of the design has.
std::string FreshName(TComponent* Root, TClass AClass) {
  // The size test keeps the base from becoming empty: TButton gives Button1, Button2 and so on,
  // while a class named just T gives T1.
  const std::string& className = AClass->ClassName();
  const std::string base = className.size() > 1 && (className[0] == 'T' || className[0] == 't')
                               ? className.substr(1) : className;
  for (int n = 1;; ++n) {
    std::string name = base + std::to_string(n);
    if (design::FindInDesign(Root, name) == nullptr) return name;
  }
}

// Whether a pasted control lies exactly where a control that was there before lies: a copy pasted
// beside its original, which it would hide.
bool HidesAnother(const std::vector<TComponent*>& Pasted) {
  for (const TComponent* component : Pasted) {
    const auto* control = As<TControl>(component);
    if (control == nullptr || control->GetParent() == nullptr) continue;
    const TWinControl* parent = control->GetParent();
    // Only siblings on the same parent are compared, and other pasted controls do not count, so
    // copies that overlap each other cause no shift.
    for (int i = 0; i < parent->ControlCount(); ++i) {
      const TControl* other = parent->Controls(i);
      if (other->GetBoundsRect() == control->GetBoundsRect() &&
          std::find(Pasted.begin(), Pasted.end(), other) == Pasted.end())
        return true;
    }
  }
  return false;
}

}  // namespace

int TDesignClipboard::Copy(TComponent* Root, const std::vector<TComponent*>& Components) {
  const std::vector<TComponent*> outermost = Outermost(Root, Components);
  if (!outermost.empty()) Clipboard()->SetAsText(TextOf(Root, outermost));
  return int(outermost.size());
}

int TDesignClipboard::Cut(TComponent* Root, const std::vector<TComponent*>& Components) {
  const std::vector<TComponent*> outermost = Outermost(Root, Components);
  if (outermost.empty()) return 0;
  // The text is complete before the first delete, so a component that cannot be written raises
  // while the design is still whole.
  Clipboard()->SetAsText(TextOf(Root, outermost));
  // A container takes its children along.
  for (TComponent* component : outermost) delete component;
  return int(outermost.size());
}

std::string TDesignClipboard::ComponentsToText(TComponent* Root, const std::vector<TComponent*>& Components) {
  return TextOf(Root, Outermost(Root, Components));
}

bool TDesignClipboard::CanPaste() const {
  if (!Clipboard()->HasText()) return false;
  try {
    // Checks only the syntax and the header, so Paste can still raise on the components
    // themselves.
    design::CheckHeader(design::Parse(Clipboard()->GetAsText()), kFormat);
    return true;
  } catch (const EDesignError&) {
    return false;
  }
}

std::vector<TComponent*> TDesignClipboard::Paste(TComponent* Root, TWinControl* AParent) {
  return PasteText(Clipboard()->GetAsText(), Root, AParent);
}

std::vector<TComponent*> TDesignClipboard::PasteText(const std::string& Text, TComponent* Root,
                                                     TWinControl* AParent) {
  // Without a parent the controls go on Root, if it can hold controls; else parent stays null.
  TWinControl* parent = AParent != nullptr ? AParent : As<TWinControl>(Root);
  if (parent != nullptr && parent != Root && parent->GetOwner() != Root)
    throw EDesignError("The components can be pasted only inside the design " + Root->GetName());
  const design::json document = design::Parse(Text);
  const design::TJsonPath top;
  design::CheckHeader(document, kFormat);
  const auto components = document.find("components");
  if (components == document.end() || !components->is_array())
    design::Fail(top / "components", "The components must be an array");

  // The text's names (lower case) and the names that their copies got.
  std::unordered_map<std::string, std::string> renamed;
  // Runs while building, so names of copies already made count as taken. With Button1 in the
  // design and Button1 and Button2 in the text, the first copy becomes Button2 and the second
  // Button3; the map then sends references to the right copies.
  design::TComponentBuilder builder(Root, [&](const std::string& AName, TClass AClass) {
    if (AName.empty()) return AName;
    std::string name = design::FindInDesign(Root, AName) == nullptr ? AName : FreshName(Root, AClass);
    renamed[LowerCase(AName)] = name;
    return name;
  });
  std::vector<TComponent*> built;
  std::vector<TComponent*> pasted;
  try {
    for (size_t i = 0; i < components->size(); ++i)
      pasted.push_back(builder.Build((*components)[i], top / "components" / i, parent, built));
    for (const design::TPendingReference& reference : builder.References()) {
      const auto copy = renamed.find(LowerCase(reference.Name));
      TComponent* target = design::FindInDesign(Root, copy != renamed.end() ? copy->second : reference.Name);
      // A reference to a pasted copy must fit, or the paste fails; one to a component already in
      // the design is just dropped when it does not fit.
      if (copy != renamed.end()) design::SetReference(reference, target);
      else if (design::AcceptsReference(reference, target)) design::SetReference(reference, target);
    }
  } catch (...) {
    // Children were built after their parents: they go first.
    for (auto it = built.rbegin(); it != built.rend(); ++it) delete *it;
    throw;
  }
  if (HidesAnother(pasted)) {
    // Moves all outermost controls, not only the covering one, which keeps their layout: with a
    // step of 8, one at 16, 24 goes to 24, 32.
    for (TComponent* component : pasted) {
      if (auto* control = As<TControl>(component))
        control->SetBounds(control->GetLeft() + gridStep_, control->GetTop() + gridStep_,
                           control->GetWidth(), control->GetHeight());
    }
  }
  return pasted;
}

}  // namespace zedra
