#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace varn::ThompsonsConstruction_detail {

struct Node;

// Nodes hash by their creation number, so a compilation numbers its states the
// same way on every run.
struct NodeHash {
  std::size_t operator()(Node const* n) const;
};

using NodeSet = std::unordered_set<Node*, NodeHash>;
using LabelSet = std::unordered_set<char>;

// A node of the construction: its out-edges by target, and the nodes that have
// an edge into it (kept in step with their out-edges).
struct Node {
  std::uint64_t id;
  std::unordered_map<Node*, LabelSet, NodeHash> out;
  NodeSet in;
};

// The graph a compilation builds its fragments in. It owns every node: nodes die
// when they are destroyed or merged away, and all remaining ones with the graph,
// so no path through a compilation (its errors included) leaks one.
class ConstructionGraph {
 public:
  Node* fresh();
  void add(Node* m, Node* n, char label);
  // One node takes over both: self-loops of each, edges of each, and edges
  // between them as self-loops, except empty ones, which are dropped. Returns
  // the survivor (the node with more edges, so long chains of merges stay
  // linear); the other node is destroyed.
  Node* merge(Node* x, Node* y);
  void destroy(Node* n);
  void destroyReachable(Node* n);

  std::size_t in(Node const* n) const;
  std::size_t out(Node const* n) const;
  std::size_t loops(Node const* n) const;
  bool sameLoops(Node const* m, Node const* n) const;

  // The nodes reachable from s along out-edges, s first, in order of discovery.
  std::vector<Node*> reachable(Node* s) const;
  // Removes an intermediate node that only passes empty transitions along, when
  // its degrees are small enough not to multiply edges. Returns whether it did.
  bool bypass(Node* p);

 private:
  std::unordered_map<Node*, std::unique_ptr<Node>> nodes_;
  std::uint64_t next_ = 0;
};

}  // namespace varn::ThompsonsConstruction_detail
