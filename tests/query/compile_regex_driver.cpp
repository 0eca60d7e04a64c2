// Compiles each argument and prints the automaton's size or the error, so that
// a build under a leak checker sees every path of a compilation, errors included.
#include <cstdio>
#include <stdexcept>

#include "query/CompileRegexToNFA.hpp"

int main(int argc, char** argv) {
  for (int k = 1; k < argc; ++k) {
    try {
      varn::NFA a = varn::CompileRegexToNFA(argv[k]);
      std::printf("%llu\n", static_cast<unsigned long long>(a.num_vertices()));
    } catch (std::invalid_argument const& e) {
      std::printf("error: %s\n", e.what());
    }
  }
  auto [product, pairs] = varn::NFA::intersect(varn::CompileRegexToNFA("ab*"), varn::CompileRegexToNFA("a*b"));
  std::printf("%zu\n", pairs.size());
}
