// Reads comparison tables and prints the order the canonical sort gives.
// Input: a case count, then per case "n budget" (budget -1: the default of
// canonicalSort) and n rows of n characters, row x column y = less(x, y).
#include <iostream>
#include <string>
#include <vector>

#include "dynamics/CanonicalSort.hpp"

int main() {
  int cases;
  std::cin >> cases;
  while (cases-- > 0) {
    std::size_t n;
    long long budget;
    std::cin >> n >> budget;
    std::vector<std::string> table(n);
    for (auto& row : table) std::cin >> row;
    auto less = [&](uint64_t x, uint64_t y) { return table[x][y] == '1'; };
    std::vector<uint64_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    if (budget < 0) {
      varn::canonicalSort(order, less);
    } else {
      varn::canonical_sort_detail::sortWithBudget(order, budget, less);
    }
    for (std::size_t i = 0; i < n; ++i) std::cout << (i ? " " : "") << order[i];
    std::cout << "\n";
  }
}
