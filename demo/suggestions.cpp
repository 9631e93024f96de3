/*
 * Keeps a small fixed table of property names with example texts and appends the texts of a
 * matching name to the caller's list.
 */
#include "demo/suggestions.h"

#include <string_view>
#include <vector>

namespace zedra {

namespace {

struct TSuggestion {
  std::string_view PropName;
  std::vector<std::string_view> Texts;
};

const std::vector<TSuggestion>& Suggestions() {
  static const std::vector<TSuggestion> suggestions = {
      {"Hint", {"Saves the customer card", "Closes without saving", "The customer's full name",
                "Where letters and invoices go", "Double-click to edit"}},
      {"Caption", {"OK", "Cancel", "Save", "Close", "Help", "Customer card"}},
  };
  return suggestions;
}

}  // namespace

void AddSuggestions(const std::string& APropName, TStrings* AStrings) {
  for (const TSuggestion& suggestion : Suggestions()) {
    // The comparison is case-sensitive: "Hint" adds five texts, "hint" adds none and leaves the
    // list as it was.
    if (suggestion.PropName != APropName) continue;
    for (std::string_view text : suggestion.Texts) AStrings->Add(std::string(text));
  }
}

}  // namespace zedra
