// Small helpers over the class library, shared by the test programs.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/classes.h"

namespace zedra::test {

// The lines of a string list, in order, for comparing with an expected list.
inline std::vector<std::string> Lines(const TStrings& List) {
  std::vector<std::string> lines;
  for (int i = 0; i < List.Count(); ++i) lines.push_back(List.Get(i));
  return lines;
}

// Hears of the destruction of the components that it watches.
class TDestructionProbe : public TComponent {
 public:
  std::vector<TComponent*> Destroyed;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove) Destroyed.push_back(AComponent);
  }
};

}  // namespace zedra::test
