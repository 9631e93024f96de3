/*
 * Decides which values open into rows, builds those rows, and reads and rewrites a set's text for
 * its members. IsExpandable and ChildRowsOf both reach a sub-object through SubHolderOf, so they
 * agree on which objects open. Each child row carries the path of its parent, from which its own
 * path is built.
 */
#include "grid/untPGExpand.h"

namespace zedra {

namespace {

TPropertyHolder* SubHolderOf(TPropertyValue* APV) {
  auto* pv = As<TClassPropertyValue>(APV);
  if (pv == nullptr || pv->GetClassObject() == nullptr || Is<TComponent>(pv->GetClassObject())) return nullptr;
  return pv->GetSubHolder();
}

}  // namespace

bool IsExpandable(TPropertyValue* APV) {
  if (Is<TSetPropertyValue>(APV)) return true;
  const TPropertyHolder* holder = SubHolderOf(APV);
  return holder != nullptr && holder->GetPropertyCount() > 0;
}

std::vector<TPGRow> ChildRowsOf(const std::string& APath, TPropertyValue* APV) {
  std::vector<TPGRow> rows;
  if (auto* set = As<TSetPropertyValue>(APV)) {
    const TStrings& members = *set->GetEnumNames();
    for (int i = 0; i < members.Count(); ++i) rows.push_back({TPGRowKind::Member, members.Get(i), 0, APath});
  } else if (const TPropertyHolder* holder = SubHolderOf(APV)) {
    for (int i = 0; i < holder->GetPropertyCount(); ++i)
      rows.push_back({TPGRowKind::SubProperty, holder->GetItems(i)->GetPropName(), 0, APath});
  }
  return rows;
}

// Compares whole members and minds case: in "[a, bc]" it finds "bc" but neither "b" nor "BC".
// Blanks around a member are skipped, and an empty text never enters the loop.
bool SetTextHas(const std::string& ASetText, const std::string& AMember) {
  size_t at = ASetText.find_first_not_of("[ ");
  while (at < ASetText.size()) {
    const size_t end = ASetText.find_first_of(",]", at);
    std::string member = ASetText.substr(at, end == std::string::npos ? std::string::npos : end - at);
    while (!member.empty() && member.back() == ' ') member.pop_back();
    if (member == AMember) return true;
    if (end == std::string::npos || ASetText[end] == ']') break;
    at = ASetText.find_first_not_of(' ', end + 1);
  }
  return false;
}

// Builds the text anew from AMembers: with members a, b, c, turning b on in "[c,a]" gives
// "[a,b,c]". A name in ASetText that AMembers lacks is dropped.
std::string SetTextWith(const TStrings& AMembers, const std::string& ASetText, const std::string& AMember,
                        bool AOn) {
  std::string text = "[";
  for (int i = 0; i < AMembers.Count(); ++i) {
    const std::string member = AMembers.Get(i);
    const bool in = member == AMember ? AOn : SetTextHas(ASetText, member);
    if (!in) continue;
    if (text.size() > 1) text += ',';
    text += member;
  }
  return text + "]";
}

}  // namespace zedra
