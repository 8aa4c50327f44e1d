#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

void FailOn(const std::optional<std::string>& fault) {
  if (!fault) return;
  std::fprintf(stderr, "nonolist fuzz fault: %s\n", fault->c_str());
  std::abort();
}

void Expect(bool holds, const std::string& what) {
  if (!holds) FailOn(what);
}
