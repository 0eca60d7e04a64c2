#pragma once
// The sort that puts the vertices of a Morse graph into canonical order.
//
// The vertex comparator mixes reachability with list lengths and is not a
// strict weak order on every poset, so the order it produces depends on the
// sorting algorithm. This file fixes that algorithm: an unstable introsort
// (insertion sort for ranges of at most 32 entries, a median guess, a
// partition that gathers the entries equivalent to the pivot into one run,
// recursion on the smaller side, and heap sort once the division budget is
// used up). Every step is spelled out so that the result is the same on
// every platform and standard library.
//
// Time: O(n log n) comparisons; the budget shrinks by a quarter per division
// (about 1.5 log2 n divisions deep), after which a range is heap-sorted.
// Invariant: less is a pure function of its two arguments, so asking it twice
// about the same pair gives the same answer (the insertion sort and the
// partition rely on it to stay within their range).

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace varn {

namespace canonical_sort_detail {

using Position = std::ptrdiff_t;

template <class Less>
struct Sorter {
  std::vector<uint64_t>& e;
  Less& less;

  void swapAt(Position a, Position b) { std::swap(e[a], e[b]); }

  bool equivalent(uint64_t x, uint64_t y) { return !less(x, y) && !less(y, x); }

  // Insertion sort of [f, l).
  void insertionSort(Position f, Position l) {
    for (Position k = f + 1; k < l; ++k) {
      uint64_t v = e[k];
      if (less(v, e[f])) {
        for (Position j = k; j > f; --j) e[j] = e[j - 1];
        e[f] = v;
      } else {
        Position hole = k;
        // less(v, e[f]) is false, so the hole stops above f; the bound only
        // guards against a comparator that changes its mind.
        while (hole > f && less(v, e[hole - 1])) {
          e[hole] = e[hole - 1];
          --hole;
        }
        e[hole] = v;
      }
    }
  }

  void med3(Position a, Position b, Position c) {
    if (less(e[b], e[a])) swapAt(a, b);
    if (less(e[c], e[b])) {
      swapAt(b, c);
      if (less(e[b], e[a])) swapAt(a, b);
    }
  }

  // Partition of [f, l) around a median guess; returns the run [p1, p2) of
  // entries equivalent to the pivot, with entries placed below it before p1
  // and those placed above it from p2 on.
  std::pair<Position, Position> partition(Position f, Position l) {
    Position const c = l - f;
    Position const m = f + c / 2;
    Position const t = l - 1;
    if (t - f > 40) {
      Position const s = (t - f + 1) / 8;
      med3(f, f + s, f + 2 * s);
      med3(m - s, m, m + s);
      med3(t - 2 * s, t - s, t);
      med3(f + s, m, t - s);
    } else {
      med3(f, m, t);
    }

    Position pf = m;
    Position pl = m + 1;
    while (pf > f && equivalent(e[pf - 1], e[pf])) --pf;
    while (pl < l && equivalent(e[pl], e[pf])) ++pl;

    Position gf = pl;
    Position gl = pf;
    for (;;) {
      while (gf < l) {
        if (less(e[pf], e[gf])) {
          ++gf;
        } else if (less(e[gf], e[pf])) {
          break;
        } else {
          if (pl != gf) swapAt(pl, gf);
          ++pl;
          ++gf;
        }
      }
      while (gl > f) {
        if (less(e[gl - 1], e[pf])) {
          --gl;
        } else if (less(e[pf], e[gl - 1])) {
          break;
        } else {
          --pf;
          if (pf != gl - 1) swapAt(pf, gl - 1);
          --gl;
        }
      }
      if (gl == f && gf == l) return {pf, pl};
      if (gl == f) {
        // No room below: rotate the pivot run one place up.
        if (pl != gf) swapAt(pf, pl);
        ++pl;
        swapAt(pf, gf);
        ++pf;
        ++gf;
      } else if (gf == l) {
        // No room above: rotate the pivot run one place down.
        --gl;
        --pf;
        if (gl != pf) swapAt(gl, pf);
        --pl;
        swapAt(pf, pl);
      } else {
        --gl;
        swapAt(gf, gl);
        ++gf;
      }
    }
  }

  // Sifts v into the heap of the z entries from f, starting at hole i:
  // down along the larger children to a leaf, then back up while v is larger
  // than the parent, but not above the starting hole.
  void sift(Position f, Position i, Position z, uint64_t v) {
    Position const top = i;
    Position hole = i;
    Position const lastInner = (z - 1) / 2;
    while (hole < lastInner) {
      Position j = 2 * hole + 2;
      if (less(e[f + j], e[f + j - 1])) --j;
      e[f + hole] = e[f + j];
      hole = j;
    }
    if (hole == lastInner && z % 2 == 0) {
      e[f + hole] = e[f + z - 1];
      hole = z - 1;
    }
    while (hole > top && less(e[f + (hole - 1) / 2], v)) {
      Position const parent = (hole - 1) / 2;
      e[f + hole] = e[f + parent];
      hole = parent;
    }
    e[f + hole] = v;
  }

  // Heap sort of [f, l).
  void heapSort(Position f, Position l) {
    Position const h = l - f;
    for (Position i = h / 2 - 1; i >= 0; --i) sift(f, i, h, e[f + i]);
    for (Position size = h; size >= 2; --size) {
      uint64_t const v = e[f + size - 1];
      e[f + size - 1] = e[f];
      sift(f, 0, size - 1, v);
    }
  }

  void sort(Position f, Position l, Position budget) {
    for (;;) {
      if (l - f <= 32) {
        insertionSort(f, l);
        return;
      }
      if (budget <= 0) {
        heapSort(f, l);
        return;
      }
      auto const [p1, p2] = partition(f, l);
      budget = budget / 2 + budget / 4;
      if (p1 - f < l - p2) {
        sort(f, p1, budget);
        f = p2;
      } else {
        sort(p2, l, budget);
        l = p1;
      }
    }
  }
};

// The whole sort with an explicit starting budget (tests use small budgets to
// reach the heap sort).
template <class Less>
void sortWithBudget(std::vector<uint64_t>& order, std::ptrdiff_t budget, Less& less) {
  Sorter<Less>{order, less}.sort(0, static_cast<Position>(order.size()), budget);
}

}  // namespace canonical_sort_detail

// Sorts order by less with the algorithm above, starting with budget n.
template <class Less>
void canonicalSort(std::vector<uint64_t>& order, Less less) {
  canonical_sort_detail::sortWithBudget(order, static_cast<std::ptrdiff_t>(order.size()), less);
}

}  // namespace varn
