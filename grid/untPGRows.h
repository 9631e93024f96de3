// The rows that the grid shows when an option changes them: one list of visible rows, built in
// one place from the selection's shared names (filtered, grouped under categories).
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "grid/untPGCategories.h"
#include "platform/rtl/classes.h"

namespace zedra {

enum class TPGRowKind { Property, Category };

// One shown row: a property, or a category's header.
struct TPGRow {
  TPGRowKind Kind = TPGRowKind::Property;
  std::string Name;       // the property's name, or the category's caption
  size_t MatchStart = 0;  // where the filter lies in a property's name, while it is not empty
};

// The visible rows, counted from 0 (the grid's row 1). Rebuild is the one place they change.
class TPGRows {
 public:
  // Keeps the names that contain AFilter, ignoring case (ASCII letters), in their order. With
  // AGroups, each group that keeps a name shows as a header followed, unless it is collapsed, by
  // the names it keeps.
  void Rebuild(const TStringList& ANames, const std::string& AFilter,
               const std::vector<TPGGroup>* AGroups = nullptr);
  int Count() const { return int(rows_.size()); }
  // Raises EListError for an index outside 0..Count-1.
  const TPGRow& At(int AIndex) const;
  // The index of the first row of that property, or -1.
  int IndexOf(const std::string& AName) const;
  // The index of that category's header, or -1.
  int IndexOfCategory(const std::string& ACaption) const;
  const std::string& GetFilter() const { return filter_; }
  // Whether the filter keeps no name (and is not empty).
  bool MatchesNothing() const { return !filter_.empty() && !anyKept_; }

  // Collapsed categories stay so across rebuilds; the caller rebuilds after a change.
  bool IsCollapsed(const std::string& ACaption) const { return collapsed_.count(ACaption) != 0; }
  void SetCollapsed(const std::string& ACaption, bool Value);

 private:
  std::vector<TPGRow> rows_;
  std::string filter_;
  bool anyKept_ = false;
  std::set<std::string> collapsed_;
};

}  // namespace zedra
