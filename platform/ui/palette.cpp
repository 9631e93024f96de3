/*
 * Keeps one process-wide list of palette pages, filled by registration and read through a listing
 * and a lookup by name. Registration checks its whole input before it touches the list, so a
 * rejected call changes nothing. Readers get references and pointers into the live list, not
 * copies.
 */
#include "platform/ui/palette.h"

#include <algorithm>

namespace zedra {

namespace {

std::vector<TPalettePage>& Pages() {
  static std::vector<TPalettePage> pages;
  return pages;
}

void CheckRegistration(std::string_view Page, std::initializer_list<TComponentClass> Classes) {
  if (Page.empty()) throw EComponentError("A component palette page needs a name");
  for (TComponentClass c : Classes) {
    // Tested first because the next check calls through c.
    if (c == nullptr)
      throw EComponentError("Cannot register an absent class on palette page " + std::string(Page));
    if (!c->InheritsFrom(TComponent::StaticClass()))
      throw EComponentError("Cannot register " + c->ClassName() + " on palette page " +
                            std::string(Page) + ": it is not a component");
  }
}

}  // namespace

void RegisterComponents(std::string_view Page, std::initializer_list<TComponentClass> Classes) {
  CheckRegistration(Page, Classes);
  auto& pages = Pages();
  auto page = std::find_if(pages.begin(), pages.end(), [&](const TPalettePage& p) { return p.Name == Page; });
  // Growing the vector can move its pages, so a pointer from FindPalettePage must not be kept
  // across the adding of a page.
  if (page == pages.end()) page = pages.insert(pages.end(), TPalettePage{std::string(Page), {}});
  for (TComponentClass c : Classes) {
    // Searched anew for each class, so {A, B, A} on a new page leaves A, B.
    if (std::find(page->Classes.begin(), page->Classes.end(), c) == page->Classes.end())
      page->Classes.push_back(c);
  }
}

const std::vector<TPalettePage>& GetPalettePages() { return Pages(); }

const TPalettePage* FindPalettePage(std::string_view Page) {
  for (const TPalettePage& p : Pages())
    if (p.Name == Page) return &p;
  return nullptr;
}

}  // namespace zedra
