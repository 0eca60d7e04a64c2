#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "dynamics/Annotation.hpp"
#include "graph/Components.hpp"
#include "graph/Digraph.hpp"
#include "module/TypedObject.hpp"
#include "parameter/Parameter.hpp"

namespace varn {

struct DomainGraph_ {
  std::uint64_t dimension = 0;
  Digraph digraph;
  Parameter parameter;
  std::vector<std::uint64_t> labelling;
  // Not part of the record's contents proper: cached from the network so the
  // per-vertex queries need not rebuild them.
  std::vector<std::uint64_t> limits;
  std::vector<std::uint64_t> weights;  // w_d: product of the limits of nodes 0 .. d-1
  bool binary = true;  // every limit is 2: coordinate d of v is bit d of v
};

// State transition graph of one parameter: one vertex per domain (numbered
// with node 0 varying fastest), an edge through every wall the flow crosses,
// a self-loop on every domain without exit. Copies share the record; the
// graph is read-only once built.
class DomainGraph : public TypedObject {
 public:
  DomainGraph();
  explicit DomainGraph(Parameter const& parameter);
  void assign(Parameter const& parameter);

  Parameter parameter() const;
  Digraph digraph() const;
  std::uint64_t dimension() const;
  std::vector<std::uint64_t> coordinates(std::uint64_t domain) const;
  std::uint64_t label(std::uint64_t domain) const;
  std::uint64_t label(std::uint64_t source, std::uint64_t target) const;
  std::uint64_t direction(std::uint64_t source, std::uint64_t target) const;
  std::uint64_t regulator(std::uint64_t source, std::uint64_t target) const;
  // "FP { c_0, ..., c_{D-1} }" for one fixed domain, "FC" when the set varies
  // along every node, else "PC {X, Z}" naming the varying nodes.
  Annotation annotate(Component const& vertices) const;
  std::string graphviz() const;
  std::string type() const final { return "DomainGraph"; }

 private:
  std::uint64_t vertexCount() const { return data_->labelling.size(); }

  std::shared_ptr<DomainGraph_> data_;
};

}  // namespace varn
