// How a fuzz target reports a broken invariant.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zedra::fuzz {

// libFuzzer keeps the input that led here.
[[noreturn]] inline void Fail(const std::string& What) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n", What.c_str());
  std::abort();
}

}  // namespace zedra::fuzz
