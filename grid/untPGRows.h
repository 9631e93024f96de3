// The rows that the grid shows when an option changes them: one list of visible rows, built in
// one place from the selection's shared names.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/rtl/classes.h"

namespace zedra {

// One shown row: the property it stands for and where the filter text lies in its name.
struct TPGRow {
  std::string Name;
  size_t MatchStart = 0;  // meaningful while the filter is not empty
};

// The visible rows, counted from 0 (the grid's row 1). Rebuild is the one place they change.
class TPGRows {
 public:
  // Keeps the names that contain AFilter, ignoring case (ASCII letters), in their order.
  void Rebuild(const TStringList& ANames, const std::string& AFilter);
  int Count() const { return int(rows_.size()); }
  // Raises EListError for an index outside 0..Count-1.
  const TPGRow& At(int AIndex) const;
  // The index of the row of that property, or -1.
  int IndexOf(const std::string& AName) const;
  const std::string& GetFilter() const { return filter_; }

 private:
  std::vector<TPGRow> rows_;
  std::string filter_;
};

}  // namespace zedra
