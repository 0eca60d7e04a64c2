#include "query/ThompsonsConstruction.hpp"

#include <stdexcept>
#include <vector>

namespace varn::ThompsonsConstruction_detail {

namespace {

using Fragment = ThompsonsConstruction;
constexpr char kEmpty = ' ';

// The optional fragment: adds the empty word without letting anything come back
// into the start or out of the final node that could not before.
Fragment optional(ConstructionGraph& g, Fragment a) {
  Node* s = a.start();
  Node* f = a.final();
  if (s == f) return a;
  bool inS = g.in(s) > 0;
  bool outF = g.out(f) > 0;
  if (!inS && !outF) {
    g.add(s, f, kEmpty);
    return a;
  }
  if (inS && !outF) {
    Node* n = g.fresh();
    g.add(n, s, kEmpty);
    g.add(n, f, kEmpty);
    return {n, f};
  }
  if (inS && outF) {
    Node* n = g.fresh();
    Node* m = g.fresh();
    g.add(n, s, kEmpty);
    g.add(n, m, kEmpty);
    g.add(f, m, kEmpty);
    return {n, m};
  }
  Node* m = g.fresh();
  g.add(s, m, kEmpty);
  g.add(f, m, kEmpty);
  return {s, m};
}

Fragment star(ConstructionGraph& g, Fragment a) {
  Node* s = a.start();
  Node* f = a.final();
  if (s == f) return a;
  if (g.in(s) > 0 || g.out(f) > 0) {
    g.add(f, s, kEmpty);
    return optional(g, a);
  }
  Node* z = g.merge(f, s);
  return {z, z};
}

Fragment plus(ConstructionGraph& g, Fragment a) {
  if (a.start() != a.final()) g.add(a.final(), a.start(), kEmpty);
  return a;
}

// Appends b to a, merging a's final node into b's start node unless both carry
// other edges (or different self-loops), in which case an empty edge joins them.
Fragment concatenate(ConstructionGraph& g, Fragment a, Fragment b) {
  Node* x = a.final();
  Node* y = b.start();
  std::size_t outX = g.out(x);
  std::size_t inY = g.in(y);
  if (outX > 0 && inY > 0 && (outX != g.loops(x) || inY != g.loops(y) || !g.sameLoops(x, y))) {
    g.add(x, y, kEmpty);
    return {a.start(), b.final()};
  }
  Node* z = g.merge(x, y);
  return {a.start() == x ? z : a.start(), b.final() == y ? z : b.final()};
}

// True when nothing but self-loops enters the start and leaves the final node,
// so joining them by an empty edge adds only the words of their self-loops.
bool closedEnds(ConstructionGraph& g, Node* start, Node* final) {
  return g.in(start) == g.loops(start) && g.out(final) == g.loops(final);
}

Fragment unite(ConstructionGraph& g, Fragment a, Fragment b) {
  Node* a1 = a.start();
  Node* a2 = a.final();
  Node* b1 = b.start();
  Node* b2 = b.final();
  // Rules 1 and 2: a one-node fragment whose language is the star of its
  // self-loops is absorbed by the other fragment when an empty edge between
  // that fragment's ends yields exactly those words. Without closed ends the
  // edge would let words come back into the start or out of the final node.
  if (a1 == a2 && g.in(a1) == g.loops(a1) && closedEnds(g, b1, b2) &&
      ((g.sameLoops(a1, b1) && g.loops(b2) == 0) || (g.sameLoops(a1, b2) && g.loops(b1) == 0))) {
    g.add(b1, b2, kEmpty);
    g.destroyReachable(a1);
    return b;
  }
  if (b1 == b2 && g.in(b1) == g.loops(b1) && closedEnds(g, a1, a2) &&
      ((g.sameLoops(a1, b1) && g.loops(a2) == 0) || (g.sameLoops(a2, b1) && g.loops(a1) == 0))) {
    g.add(a1, a2, kEmpty);
    g.destroyReachable(b1);
    return a;
  }
  if (a1 == a2) {
    Node* x = a1;
    Node* start = b1;
    if (g.in(b1) == 0) {
      g.add(b1, x, kEmpty);
    } else {
      start = g.fresh();
      g.add(start, x, kEmpty);
      g.add(start, b1, kEmpty);
    }
    Node* final = b2;
    if (g.out(b2) == 0) {
      g.add(x, b2, kEmpty);
    } else {
      final = g.fresh();
      g.add(x, final, kEmpty);
      g.add(b2, final, kEmpty);
    }
    return {start, final};
  }
  if (b1 == b2) {
    Node* y = b1;
    Node* start = a1;
    if (g.in(a1) > 0) {
      start = g.fresh();
      g.add(start, a1, kEmpty);
    }
    g.add(start, y, kEmpty);
    Node* final = a2;
    if (g.out(a2) == 0) {
      g.add(y, a2, kEmpty);
    } else {
      final = g.fresh();
      g.add(a2, final, kEmpty);
      g.add(y, final, kEmpty);
    }
    return {start, final};
  }
  Node* start;
  if (g.sameLoops(a1, b1) && g.in(a1) == g.loops(a1) && g.in(b1) == g.loops(b1)) {
    start = g.merge(b1, a1);
  } else {
    start = g.fresh();
    g.add(start, a1, kEmpty);
    g.add(start, b1, kEmpty);
  }
  Node* final;
  if (g.sameLoops(a2, b2) && g.out(a2) == g.loops(a2) && g.out(b2) == g.loops(b2)) {
    final = g.merge(a2, b2);
  } else {
    final = g.fresh();
    g.add(a2, final, kEmpty);
    g.add(b2, final, kEmpty);
  }
  return {start, final};
}

// For every "(", the position of its ")" (or npos when unbalanced). A group's
// match found by counting nesting inside any enclosing range is this one.
// Time: O(length).
std::vector<std::size_t> matchingParentheses(std::string const& regex, std::size_t begin, std::size_t end) {
  std::vector<std::size_t> match(regex.size(), std::string::npos);
  std::vector<std::size_t> open;
  for (std::size_t i = begin; i < end; ++i) {
    if (regex[i] == '(') {
      open.push_back(i);
    } else if (regex[i] == ')' && !open.empty()) {
      match[open.back()] = i;
      open.pop_back();
    }
  }
  return match;
}

// The scan of one range: its alternatives so far and the current sequence.
struct Frame {
  std::size_t position;
  std::size_t end;
  std::vector<std::vector<Fragment>> alternatives;
  std::vector<Fragment> sequence;
};

}  // namespace

ThompsonsConstruction::ThompsonsConstruction(Node* start, Node* final) : start_(start), final_(final) {}

Node* ThompsonsConstruction::start() const { return start_; }
Node* ThompsonsConstruction::final() const { return final_; }

// Builds the fragment of a range, its groups handled on an explicit stack of
// frames rather than by recursion, so that deep nesting cannot exhaust the
// native stack.
// Time: O(length) operations on the graph, each costing at most the degree of
// the nodes it touches; O(length^2) in the worst case.
// Invariant: fragments in the frames are disjoint parts of the graph, and only
// their start and final nodes are touched by later operations.
ThompsonsConstruction::ThompsonsConstruction(std::string const& regex,
                                             std::pair<std::size_t, std::size_t> range,
                                             ConstructionGraph& graph)
    : start_(nullptr), final_(nullptr) {
  if (range.first > range.second || range.second > regex.size()) {
    throw std::out_of_range("ThompsonsConstruction constructor: range out of the expression");
  }
  auto invalid = [&] {
    return std::invalid_argument("ThompsonsConstruction constructor: invalid regex " + regex);
  };
  auto literal = [&](std::size_t position) {
    Node* s = graph.fresh();
    Node* f = graph.fresh();
    graph.add(s, f, regex[position]);
    return Fragment{s, f};
  };
  auto [b, e] = range;
  if (e == b + 1) {
    *this = literal(b);
    return;
  }
  std::vector<std::size_t> const match = matchingParentheses(regex, b, e);
  std::vector<Frame> stack;
  stack.push_back(Frame{b, e, {}, {}});
  while (true) {
    Frame& frame = stack.back();
    if (frame.position < frame.end) {
      std::size_t i = frame.position++;
      char c = regex[i];
      if (c == '(') {
        std::size_t close = match[i];
        if (close == std::string::npos || close >= frame.end) throw invalid();
        frame.position = close + 1;
        if (close == i + 2) {
          frame.sequence.push_back(literal(i + 1));
        } else {
          stack.push_back(Frame{i + 1, close, {}, {}});  // invalidates frame
        }
      } else if (c == '|') {
        frame.alternatives.push_back(std::move(frame.sequence));
        frame.sequence.clear();
      } else if (c == '*' || c == '+' || c == '?') {
        if (frame.sequence.empty()) throw invalid();
        Fragment& last = frame.sequence.back();
        last = c == '*' ? star(graph, last) : c == '+' ? plus(graph, last) : optional(graph, last);
      } else {
        frame.sequence.push_back(literal(i));
      }
      continue;
    }
    frame.alternatives.push_back(std::move(frame.sequence));
    std::vector<Fragment> joined;
    for (auto const& alternative : frame.alternatives) {
      if (alternative.empty()) continue;
      Fragment f = alternative.front();
      for (std::size_t k = 1; k < alternative.size(); ++k) f = concatenate(graph, f, alternative[k]);
      joined.push_back(f);
    }
    if (joined.empty()) throw invalid();
    Fragment result = joined.front();
    for (std::size_t k = 1; k < joined.size(); ++k) result = unite(graph, result, joined[k]);
    stack.pop_back();
    if (stack.empty()) {
      *this = result;
      return;
    }
    stack.back().sequence.push_back(result);
  }
}

}  // namespace varn::ThompsonsConstruction_detail
