// The component palette: pages of component classes that packages register for a form designer,
// and the listing through which a host shows them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/classes.h"

namespace zedra {

struct TPalettePage {
  std::string Name;
  std::vector<TComponentClass> Classes;  // in the order of registration
};

// Appends the classes to the page named Page (made on first use); a class already on that page
// keeps its place. Raises EComponentError for an empty page name, an absent class or a class
// that is not a component; nothing is registered then.
void RegisterComponents(std::string_view Page, std::initializer_list<TComponentClass> Classes);

// The pages in the order in which they were first registered.
const std::vector<TPalettePage>& GetPalettePages();
// The page of that name (case counts), or nullptr.
const TPalettePage* FindPalettePage(std::string_view Page);

}  // namespace zedra
