// The categorized view (pgoCategories): the shared names grouped by the categories that the class
// property map gives the selected objects' classes.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/classes.h"

namespace zedra {

// One category: its caption and its names, as positions in the shared names, in their order.
struct TPGGroup {
  std::string Caption;
  std::vector<int> Names;
};

// The caption of the last group: the names that no category holds.
inline constexpr const char* kOtherCategory = "Other";

// The categories of ClassPropertyMapList in their table order, each with the names that it holds
// for any of AClasses (ignoring case), then the names of no category. Empty groups are left out;
// a name in several categories shows in each.
std::vector<TPGGroup> GroupByCategory(const TStringList& ANames, const std::vector<TClass>& AClasses);

}  // namespace zedra
