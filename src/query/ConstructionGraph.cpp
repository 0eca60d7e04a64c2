/*
 * Keeps the node graph that regex compilation builds in. fresh creates nodes, add joins them with
 * labelled edges, merge fuses two, and destroy or bypass removes one; each node's in-set is kept
 * equal to the set of nodes with an out-edge to it. nodes_ owns the nodes, so a node is erased
 * there last, after its neighbours have forgotten it. reachable returns nodes in discovery order.
 */
#include "query/ConstructionGraph.hpp"

#include <functional>

namespace varn::ThompsonsConstruction_detail {

std::size_t NodeHash::operator()(Node const* n) const { return std::hash<std::uint64_t>{}(n->id); }

Node* ConstructionGraph::fresh() {
  auto node = std::make_unique<Node>();
  // ids are dense from 0, which lets reachable index its seen vector by id.
  node->id = next_++;
  Node* n = node.get();
  nodes_.emplace(n, std::move(node));
  return n;
}

void ConstructionGraph::add(Node* m, Node* n, char label) {
  // Labels form a set, so adding an existing label changes nothing.
  m->out[n].insert(label);
  n->in.insert(m);
}

// Time: O(edges of the smaller node). Invariant: in-sets mirror out-edges.
Node* ConstructionGraph::merge(Node* x, Node* y) {
  if (x == y) return x;
  Node* z = y;
  Node* w = x;
  // The node with more edges survives. Example: x with 5 edges and y with 2 keeps x, and y's edges
  // move onto it.
  if (x->out.size() + x->in.size() > y->out.size() + y->in.size()) std::swap(z, w);
  // w's self-loop moves first, so it becomes a loop on z rather than an edge into a freed node.
  if (auto loop = w->out.find(w); loop != w->out.end()) {
    for (char c : loop->second) add(z, z, c);
    w->out.erase(loop);
    w->in.erase(w);
  }
  for (Node* p : std::vector<Node*>(w->in.begin(), w->in.end())) {
    LabelSet labels = std::move(p->out.at(w));
    p->out.erase(w);
    for (char c : labels) {
      // An empty edge from z into w would become an empty self-loop on z, so it is dropped;
      // labelled ones become self-loops.
      if (p == z && c == ' ') continue;
      add(p, z, c);
    }
  }
  w->in.clear();
  for (auto& [t, labels] : w->out) {
    t->in.erase(w);
    for (char c : labels) {
      if (t == z && c == ' ') continue;
      add(z, t, c);
    }
  }
  w->out.clear();
  // Both edge directions were cleared above, so erasing w here, which frees it, leaves no pointer
  // to it.
  nodes_.erase(w);
  return z;
}

void ConstructionGraph::destroy(Node* n) {
  for (Node* p : n->in) {
    // Self-loops are skipped because n itself is about to be freed.
    if (p != n) p->out.erase(n);
  }
  for (auto& [t, labels] : n->out) {
    if (t != n) t->in.erase(n);
  }
  nodes_.erase(n);
}

void ConstructionGraph::destroyReachable(Node* n) {
  for (Node* m : reachable(n)) destroy(m);
}

std::size_t ConstructionGraph::in(Node const* n) const {
  std::size_t count = 0;
  // Counts labels, not neighbours: an edge labelled {a, b} counts 2.
  for (Node* p : n->in) count += p->out.at(const_cast<Node*>(n)).size();
  return count;
}

std::size_t ConstructionGraph::out(Node const* n) const {
  std::size_t count = 0;
  for (auto const& [t, labels] : n->out) count += labels.size();
  return count;
}

std::size_t ConstructionGraph::loops(Node const* n) const {
  auto it = n->out.find(const_cast<Node*>(n));
  return it == n->out.end() ? 0 : it->second.size();
}

bool ConstructionGraph::sameLoops(Node const* m, Node const* n) const {
  // This empty set stands in for a node that has no self-loop.
  static LabelSet const none;
  auto im = m->out.find(const_cast<Node*>(m));
  auto in = n->out.find(const_cast<Node*>(n));
  LabelSet const& a = im == m->out.end() ? none : im->second;
  LabelSet const& b = in == n->out.end() ? none : in->second;
  return a == b;
}

// Time: O(nodes + edges reached).
std::vector<Node*> ConstructionGraph::reachable(Node* s) const {
  std::vector<Node*> order{s};
  std::vector<bool> seen(next_, false);  // by creation number
  seen[s->id] = true;
  for (std::size_t k = 0; k < order.size(); ++k) {
    for (auto const& [t, labels] : order[k]->out) {
      if (!seen[t->id]) {
        seen[t->id] = true;
        order.push_back(t);
      }
    }
  }
  return order;
}

// Time: O(in(p) * out(p)), at most O(edges of p) by the degree limits.
bool ConstructionGraph::bypass(Node* p) {
  // Nodes with self-loops, sources and sinks are kept.
  if (loops(p) > 0 || p->in.empty() || p->out.empty()) return false;
  std::size_t i = in(p);
  std::size_t o = out(p);
  // These limits keep the i * o new edges at or below i + o. Example: i = 1 and o = 3 adds 3 edges
  // and removes 4.
  if (!(i == 1 || o == 1 || (i == 2 && o == 2))) return false;
  auto onlyEmpty = [](LabelSet const& labels) { return labels.size() == 1 && *labels.begin() == ' '; };
  bool emptyIn = true;
  for (Node* u : p->in) emptyIn = emptyIn && onlyEmpty(u->out.at(p));
  bool emptyOut = true;
  for (auto const& [t, labels] : p->out) emptyOut = emptyOut && onlyEmpty(labels);
  // At least one side must carry only empty transitions, so the other side's labels survive
  // unchanged.
  if (!emptyIn && !emptyOut) return false;
  std::vector<std::pair<Node*, char>> into;  // (predecessor, label)
  for (Node* u : p->in) {
    for (char c : u->out.at(p)) into.emplace_back(u, c);
  }
  std::vector<std::pair<Node*, char>> from;  // (successor, label)
  for (auto const& [t, labels] : p->out) {
    for (char c : labels) from.emplace_back(t, c);
  }
  // If the incoming side is empty, each predecessor takes the outgoing labels; otherwise each
  // successor takes the incoming ones.
  if (emptyIn) {
    for (auto [u, ignored] : into) {
      for (auto [t, c] : from) add(u, t, c);
    }
  } else {
    for (auto [t, ignored] : from) {
      for (auto [u, c] : into) add(u, t, c);
    }
  }
  // Runs after rewiring, since destroy frees p.
  destroy(p);
  return true;
}

}  // namespace varn::ThompsonsConstruction_detail
