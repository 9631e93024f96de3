#include "grid/untPGRows.h"

#include <algorithm>
#include <utility>

#include "platform/rtl/sysutils.h"

namespace zedra {

namespace {

char LowerAscii(char C) { return C >= 'A' && C <= 'Z' ? char(C - 'A' + 'a') : C; }

// Where ALowerNeedle lies in AText ignoring case, or npos.
size_t FindIgnoringCase(const std::string& AText, const std::string& ALowerNeedle) {
  const auto at = std::search(AText.begin(), AText.end(), ALowerNeedle.begin(), ALowerNeedle.end(),
                              [](char A, char B) { return LowerAscii(A) == B; });
  return at == AText.end() && !ALowerNeedle.empty() ? std::string::npos : size_t(at - AText.begin());
}

}  // namespace

void TPGRows::Rebuild(const TStringList& ANames, const std::string& AFilter) {
  filter_ = AFilter;
  std::string needle = AFilter;
  std::transform(needle.begin(), needle.end(), needle.begin(), LowerAscii);
  rows_.clear();
  rows_.reserve(size_t(ANames.Count()));
  for (int i = 0; i < ANames.Count(); ++i) {
    std::string name = ANames.Get(i);
    const size_t at = FindIgnoringCase(name, needle);
    if (at != std::string::npos) rows_.push_back({std::move(name), at});
  }
}

const TPGRow& TPGRows::At(int AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    throw EListError("List index out of bounds (" + IntToStr(AIndex) + ")");
  return rows_[size_t(AIndex)];
}

int TPGRows::IndexOf(const std::string& AName) const {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].Name == AName) return int(i);
  return -1;
}

}  // namespace zedra
