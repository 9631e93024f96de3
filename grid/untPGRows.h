// The rows that the grid shows when an option changes them: one list of visible rows, built in
// one place from the selection's shared names (filtered, grouped under categories).
#pragma once

#include <algorithm>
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
  std::string Parent;     // the path of the expanded row that a sub-property or member belongs to
  // The row's key: the name, or "Parent.Name" under an expanded row ("Font.Style.fsBold").
  std::string Path() const { return Parent.empty() ? Name : Parent + "." + Name; }
  // How many expanded rows it lies under: 0 for a property or a category.
  int Depth() const { return Parent.empty() ? 0 : 1 + int(std::count(Parent.begin(), Parent.end(), '.')); }
};

// The rows under the expanded row at APath, or none.
using TPGChildRows = std::function<std::vector<TPGRow>(const std::string& APath)>;

// The visible rows, counted from 0 (the grid's row 1). Rebuild is the one place they change.
class TPGRows {
 public:
  // Keeps the names that contain AFilter, ignoring case (ASCII letters), in their order. With
  // AGroups, each group that keeps a name shows as a header followed, unless it is collapsed, by
  // the names it keeps. With AChildren, an expanded row is followed by its rows, at every depth.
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
  // Expanded rows stay so by path across rebuilds, whatever the selection, also while a row above
  // them is collapsed; the caller rebuilds.
  bool IsExpanded(const std::string& APath) const { return expanded_.count(APath) != 0; }
  void SetExpanded(const std::string& APath, bool Value);

 private:
  // Appends the rows under the expanded row at APath, each followed by its own when expanded.
  void AppendChildren(const std::string& APath, const TPGChildRows& AChildren);

  std::vector<TPGRow> rows_;
  std::string filter_;
  bool anyKept_ = false;
  std::set<std::string> collapsed_;
  std::set<std::string> expanded_;
};

}  // namespace zedra
