// The rows that the grid shows when an option changes them: one list of visible rows, built in
// one place from the selection's shared names (filtered, grouped under categories).
#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "grid/untPGCategories.h"
#include "platform/rtl/classes.h"

namespace zedra {

// A property; a category's header; a property of an expanded sub-object; a member of an expanded set.
enum class TPGRowKind { Property, Category, SubProperty, Member };

// One shown row.
struct TPGRow {
  TPGRowKind Kind = TPGRowKind::Property;
  std::string Name;       // the property's name, the category's caption, the member's name
  size_t MatchStart = 0;  // where the filter lies in a property's name, while it is not empty
  std::string Parent;     // the expanded property that a sub-property or member belongs to
  // The row's key: the name, or "Parent.Name" under an expanded property.
  std::string Path() const { return Parent.empty() ? Name : Parent + "." + Name; }
};

// The rows under an expanded property, or none.
using TPGChildRows = std::function<std::vector<TPGRow>(const std::string& AName)>;

// The visible rows, counted from 0 (the grid's row 1). Rebuild is the one place they change.
class TPGRows {
 public:
  // Keeps the names that contain AFilter, ignoring case (ASCII letters), in their order. With
  // AGroups, each group that keeps a name shows as a header followed, unless it is collapsed, by
  // the names it keeps. With AChildren, an expanded property is followed by its rows.
  void Rebuild(const TStringList& ANames, const std::string& AFilter,
               const std::vector<TPGGroup>* AGroups = nullptr, const TPGChildRows& AChildren = {});
  int Count() const { return int(rows_.size()); }
  // Raises EListError for an index outside 0..Count-1.
  const TPGRow& At(int AIndex) const;
  // The index of the first row whose Path is APath, or -1.
  int IndexOf(const std::string& APath) const;
  // The index of that category's header, or -1.
  int IndexOfCategory(const std::string& ACaption) const;
  const std::string& GetFilter() const { return filter_; }
  // Whether the filter keeps no name (and is not empty).
  bool MatchesNothing() const { return !filter_.empty() && !anyKept_; }

  // Collapsed categories stay so across rebuilds; the caller rebuilds after a change.
  bool IsCollapsed(const std::string& ACaption) const { return collapsed_.count(ACaption) != 0; }
  void SetCollapsed(const std::string& ACaption, bool Value);
  // Expanded properties stay so across rebuilds, whatever the selection; the caller rebuilds.
  bool IsExpanded(const std::string& AName) const { return expanded_.count(AName) != 0; }
  void SetExpanded(const std::string& AName, bool Value);

 private:
  std::vector<TPGRow> rows_;
  std::string filter_;
  bool anyKept_ = false;
  std::set<std::string> collapsed_;
  std::set<std::string> expanded_;
};

}  // namespace zedra
