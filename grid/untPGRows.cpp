/*
 * Builds the flat list of visible rows in one pass: a name that passes the filter is appended,
 * followed by its descendants when it is expanded. With groups, the header goes in first and the
 * list is cut back once it is known what the group keeps. The collapsed and expanded sets outlive
 * the rows, and changing them shows nothing until the next Rebuild.
 */
#include "grid/untPGRows.h"

#include <algorithm>
#include <utility>

#include "platform/rtl/sysutils.h"

namespace zedra {

namespace {

// Maps one byte to one byte, so a position found in the lowered characters holds in the original
// text too.
char LowerAscii(char C) { return C >= 'A' && C <= 'Z' ? char(C - 'A' + 'a') : C; }

// Where ALowerNeedle lies in AText ignoring case, or npos.
size_t FindIgnoringCase(const std::string& AText, const std::string& ALowerNeedle) {
  const auto at = std::search(AText.begin(), AText.end(), ALowerNeedle.begin(), ALowerNeedle.end(),
                              [](char A, char B) { return LowerAscii(A) == B; });
  // An empty needle matches at 0, even in an empty text, where the match and the end coincide;
  // hence the second test. "font" in "ParentFont" gives 6.
  return at == AText.end() && !ALowerNeedle.empty() ? std::string::npos : size_t(at - AText.begin());
}

}  // namespace

void TPGRows::Rebuild(const TStringList& ANames, const std::string& AFilter,
                      const std::vector<TPGGroup>* AGroups, const TPGChildRows& AChildren) {
  filter_ = AFilter;
  std::string needle = AFilter;
  std::transform(needle.begin(), needle.end(), needle.begin(), LowerAscii);
  rows_.clear();
  rows_.reserve(size_t(ANames.Count()));
  anyKept_ = false;
  auto keep = [&](int AIndex) {
    std::string name = ANames.Get(AIndex);
    const size_t at = FindIgnoringCase(name, needle);
    if (at == std::string::npos) return false;
    const bool expanded = AChildren && IsExpanded(name);
    rows_.push_back({TPGRowKind::Property, name, at, {}});
    // The filter is not applied to the rows below: they all follow a name that it kept.
    if (expanded) AppendChildren(name, AChildren);
    return true;
  };
  if (AGroups == nullptr) {
    // keep stands first in the condition because it also appends the row; the other way round,
    // nothing would be appended after the first kept name.
    for (int i = 0; i < ANames.Count(); ++i) anyKept_ = keep(i) || anyKept_;
    return;
  }
  for (const TPGGroup& group : *AGroups) {
    const size_t header = rows_.size();
    rows_.push_back({TPGRowKind::Category, group.Caption, 0, {}});
    bool kept = false;
    for (int i : group.Names) kept = keep(i) || kept;
    // Noted before the group is cut back, so matches that lie only in collapsed groups still count
    // for MatchesNothing.
    anyKept_ = anyKept_ || kept;
    // A collapsed group shows its header only, and only when it would show names.
    if (!kept) rows_.resize(header);
    else if (IsCollapsed(group.Caption)) rows_.resize(header + 1);
  }
}

void TPGRows::AppendChildren(const std::string& APath, const TPGChildRows& AChildren) {
  // The rows end where the sub-objects do: the value model holds no object twice on one path.
  for (TPGRow& child : AChildren(APath)) {
    // The path is taken before the move, which may leave the child's strings empty.
    const std::string path = child.Path();
    rows_.push_back(std::move(child));
    if (IsExpanded(path)) AppendChildren(path, AChildren);
  }
}

const TPGRow& TPGRows::At(int AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    throw EListError("List index out of bounds (" + IntToStr(AIndex) + ")");
  return rows_[size_t(AIndex)];
}

int TPGRows::IndexOf(const std::string& APath) const {
  // Headers are passed over, so a category captioned like a property is not taken for it.
  // Top-level names are compared directly, without building a path.
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].Kind != TPGRowKind::Category &&
        (rows_[i].Parent.empty() ? rows_[i].Name == APath : rows_[i].Path() == APath))
      return int(i);
  return -1;
}

int TPGRows::IndexOfCategory(const std::string& ACaption) const {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].Kind == TPGRowKind::Category && rows_[i].Name == ACaption) return int(i);
  return -1;
}

void TPGRows::SetExpanded(const std::string& APath, bool Value) {
  if (Value) expanded_.insert(APath);
  else expanded_.erase(APath);
}

void TPGRows::SetCollapsed(const std::string& ACaption, bool Value) {
  if (Value) collapsed_.insert(ACaption);
  else collapsed_.erase(ACaption);
}

}  // namespace zedra
