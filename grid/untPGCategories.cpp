/*
 * Walks the category table and, for each category, the property map of each class, looking every
 * mapped name up in an index built once from the shared names. Groups hold positions, so a caller
 * reads a name back through the same list it passed in. A flag per name records whether some
 * category took it, and the names left unflagged form the last group.
 */
#include "grid/untPGCategories.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "model/untConst.h"

namespace zedra {

namespace {

std::string Lower(std::string S) {
  std::transform(S.begin(), S.end(), S.begin(), [](unsigned char C) { return char(std::tolower(C)); });
  return S;
}

}  // namespace

std::vector<TPGGroup> GroupByCategory(const TStringList& ANames, const std::vector<TClass>& AClasses) {
  std::unordered_map<std::string, int> positions;
  // emplace keeps the first position, so of two names that differ only in case the later one goes
  // to the last group.
  for (int i = 0; i < ANames.Count(); ++i) positions.emplace(Lower(ANames.Get(i)), i);
  std::vector<bool> grouped(size_t(ANames.Count()), false);
  std::vector<TPGGroup> groups;
  for (const TIdentMapEntry& category : ConstPropertyOptions) {
    TPGGroup group{std::string(category.Name), {}};
    for (TClass cls : AClasses) {
      const TPropertyMap* map = ClassPropertyMapList->FindMapList(cls, TPropertyOption(category.Value));
      if (map == nullptr) continue;
      for (int j = 0; j < map->GetProperties()->Count(); ++j)
        if (auto at = positions.find(Lower(map->GetProperties()->Get(j))); at != positions.end())
          group.Names.push_back(at->second);
    }
    // Several classes can map one property, so positions may repeat. unique drops only adjacent
    // repeats and so needs the sort: 4, 1, 4 becomes 1, 4.
    std::sort(group.Names.begin(), group.Names.end());
    group.Names.erase(std::unique(group.Names.begin(), group.Names.end()), group.Names.end());
    for (int i : group.Names) grouped[size_t(i)] = true;
    if (!group.Names.empty()) groups.push_back(std::move(group));
  }
  TPGGroup other{kOtherCategory, {}};
  for (int i = 0; i < ANames.Count(); ++i)
    if (!grouped[size_t(i)]) other.Names.push_back(i);
  if (!other.Names.empty()) groups.push_back(std::move(other));
  return groups;
}

}  // namespace zedra
