// The texts that the demo suggests for a few string properties in the grid's drop-down list.
#pragma once

#include <string>

#include "platform/rtl/classes.h"

namespace zedra {

// Appends the suggestions for the property named APropName (none for most names) to AStrings.
void AddSuggestions(const std::string& APropName, TStrings* AStrings);

}  // namespace zedra
