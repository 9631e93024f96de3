// Expandable rows (pgoExpandable): a set opens into one check-box row per member, a sub-object
// into its own properties.
#pragma once

#include <string>
#include <vector>

#include "grid/untPGRows.h"
#include "model/untProp.h"
#include "platform/rtl/classes.h"

namespace zedra {

// A set, or a sub-object that is there (not nil), is no component and publishes properties.
bool IsExpandable(TPropertyValue* APV);
// The rows under the row at APath for its value APV (the first selected object's): the members
// of a set, the properties of a sub-object in the holder's order; none for anything else.
std::vector<TPGRow> ChildRowsOf(const std::string& APath, TPropertyValue* APV);

// Whether a set's text ("[a,b]") holds AMember.
bool SetTextHas(const std::string& ASetText, const std::string& AMember);
// ASetText with AMember in (AOn) or out, its members in the order of AMembers.
std::string SetTextWith(const TStrings& AMembers, const std::string& ASetText, const std::string& AMember,
                        bool AOn);

}  // namespace zedra
