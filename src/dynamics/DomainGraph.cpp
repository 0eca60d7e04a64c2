#include "dynamics/DomainGraph.hpp"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "common/Check.hpp"

namespace varn {

DomainGraph::DomainGraph() : data_(std::make_shared<DomainGraph_>()) {}

DomainGraph::DomainGraph(Parameter const& parameter) { assign(parameter); }

// The edges of vertex i follow from its label u and the labels of its
// neighbours: i -> i ± w_d when u exits through that wall and the neighbour
// does not exit back through it (a wall both sides leave carries no edge);
// i -> i when, along every node, the domain exits through no wall or through
// both. An exit bit through the outer boundary of the grid (which a labelling
// of one-threshold logics never sets) is ignored instead of naming a vertex
// outside the graph.
// Each list is produced in ascending order: lower neighbours by decreasing
// weight, then the self-loop, then upper neighbours by increasing weight.
// Time: O(N·D) for the labels plus O(N + |E|) for the edges.
void DomainGraph::assign(Parameter const& parameter) {
  auto record = std::make_shared<DomainGraph_>();
  auto& r = *record;
  r.parameter = parameter;
  Network const& network = parameter.network();
  std::uint64_t const D = network.size();
  r.dimension = D;
  r.limits = network.domains();
  r.labelling = parameter.labelling();  // refuses networks whose words do not fit 64 bits

  std::uint64_t N = 1;
  r.weights.resize(D);
  for (std::uint64_t d = 0; d < D; ++d) {
    r.weights[d] = N;
    N *= r.limits[d];
    r.binary = r.binary && r.limits[d] == 2;
  }
  auto const& label = r.labelling;
  if (label.size() != N) {
    throw std::invalid_argument("DomainGraph: the labelling holds " + std::to_string(label.size()) +
                                " words for " + std::to_string(N) + " domains");
  }

  // Each out-list is allocated once, at its exact size, and the lists are
  // moved into the Digraph.
  std::vector<std::vector<std::uint64_t>> lists(N);
  std::uint64_t const low = D == 0 ? 0 : (~std::uint64_t{0} >> (64 - D));
  std::uint64_t targets[129];
  for (std::uint64_t i = 0; i < N; ++i) {
    std::uint64_t const u = label[i];
    std::uint64_t down = u & low;
    std::uint64_t up = (u >> D) & low;
    if (r.binary) {
      down &= i;   // coordinate 1: a lower wall exists
      up &= ~i;    // coordinate 0: an upper wall exists
    } else {
      for (std::uint64_t d = 0; d < D; ++d) {
        std::uint64_t const c = (i / r.weights[d]) % r.limits[d];
        if (c == 0) down &= ~(std::uint64_t{1} << d);
        if (c + 1 >= r.limits[d]) up &= ~(std::uint64_t{1} << d);
      }
    }
    std::size_t k = 0;
    while (down != 0) {
      auto const d = static_cast<std::uint64_t>(63 - std::countl_zero(down));
      down &= ~(std::uint64_t{1} << d);
      std::uint64_t const j = i - r.weights[d];
      if (((label[j] >> (D + d)) & 1U) == 0) targets[k++] = j;
    }
    if ((u & low) == (u >> D)) targets[k++] = i;
    while (up != 0) {
      auto const d = static_cast<std::uint64_t>(std::countr_zero(up));
      up &= up - 1;
      std::uint64_t const j = i + r.weights[d];
      if (((label[j] >> d) & 1U) == 0) targets[k++] = j;
    }
    lists[i].assign(targets, targets + k);
  }
  r.digraph = Digraph(std::move(lists));
  data_ = std::move(record);
}

Parameter DomainGraph::parameter() const { return data_->parameter; }

Digraph DomainGraph::digraph() const { return data_->digraph; }

std::uint64_t DomainGraph::dimension() const { return data_->dimension; }

std::vector<std::uint64_t> DomainGraph::coordinates(std::uint64_t domain) const {
  checkIndex(domain, vertexCount(), "DomainGraph.coordinates");
  std::vector<std::uint64_t> result(data_->dimension);
  for (std::uint64_t d = 0; d < data_->dimension; ++d) {
    result[d] = domain % data_->limits[d];
    domain /= data_->limits[d];
  }
  return result;
}

std::uint64_t DomainGraph::label(std::uint64_t domain) const {
  checkIndex(domain, vertexCount(), "DomainGraph.label");
  return data_->labelling[domain];
}

std::uint64_t DomainGraph::label(std::uint64_t source, std::uint64_t target) const {
  checkIndex(source, vertexCount(), "DomainGraph.label");
  checkIndex(target, vertexCount(), "DomainGraph.label");
  if (source == target) return 0;
  std::uint64_t const D = data_->dimension;
  std::uint64_t const d = direction(source, target);
  std::uint64_t const r = regulator(source, target);
  if (d == r || r == D) return 0;
  bool const activating = data_->parameter.network().interaction(d, r);
  return activating == (source < target) ? std::uint64_t{1} << (D + r) : std::uint64_t{1} << r;
}

std::uint64_t DomainGraph::direction(std::uint64_t source, std::uint64_t target) const {
  checkIndex(source, vertexCount(), "DomainGraph.direction");
  checkIndex(target, vertexCount(), "DomainGraph.direction");
  if (source == target) return data_->dimension;
  // The weights never decrease with d (a node of one domain repeats the
  // weight before it): the first d of weight |target - source|, else 0.
  auto const& weights = data_->weights;
  std::uint64_t const gap = source < target ? target - source : source - target;
  auto const found = std::lower_bound(weights.begin(), weights.end(), gap);
  return found == weights.end() || *found != gap ? 0 : static_cast<std::uint64_t>(found - weights.begin());
}

std::uint64_t DomainGraph::regulator(std::uint64_t source, std::uint64_t target) const {
  checkIndex(source, vertexCount(), "DomainGraph.regulator");
  checkIndex(target, vertexCount(), "DomainGraph.regulator");
  if (source == target) return data_->dimension;
  std::uint64_t const d = direction(source, target);
  std::uint64_t const t = (std::min(source, target) / data_->weights[d]) % data_->limits[d];
  return data_->parameter.regulator(d, t);
}

// The extent of the set along each node: the nodes where it spans more than
// one coordinate are "varying". With every limit 2 the coordinates are the
// bits of the vertex numbers, and the varying nodes are the bits where the
// OR and the AND of all vertices differ. Time: O(|set|) (O(|set|·D) otherwise).
Annotation DomainGraph::annotate(Component const& vertices) const {
  auto const& r = *data_;
  std::uint64_t const D = r.dimension;
  std::vector<std::uint64_t> lo(r.limits);
  std::vector<std::uint64_t> hi(D, 0);
  if (r.binary) {
    std::uint64_t const low = D == 0 ? 0 : (~std::uint64_t{0} >> (64 - D));
    std::uint64_t any = 0;
    std::uint64_t all = low;
    for (auto v : vertices) {
      any |= v;
      all &= v;
    }
    if (vertices.size() != 0) {
      for (std::uint64_t d = 0; d < D; ++d) {
        lo[d] = (all >> d) & 1U;
        hi[d] = (any >> d) & 1U;
      }
    }
  } else {
    for (auto v : vertices) {
      for (std::uint64_t d = 0; d < D; ++d) {
        std::uint64_t const c = (v / r.weights[d]) % r.limits[d];
        lo[d] = std::min(lo[d], c);
        hi[d] = std::max(hi[d], c);
      }
    }
  }
  std::vector<std::uint64_t> varying;
  for (std::uint64_t d = 0; d < D; ++d)
    if (lo[d] != hi[d]) varying.push_back(d);

  std::string text;
  if (varying.empty()) {
    text = "FP { ";
    for (std::uint64_t d = 0; d < D; ++d) {
      if (d) text += ", ";
      text += std::to_string(lo[d]);
    }
    text += " }";
  } else if (varying.size() == D) {
    text = "FC";
  } else {
    text = "PC {";
    Network const& network = r.parameter.network();
    for (std::size_t k = 0; k < varying.size(); ++k) {
      if (k) text += ", ";
      text += network.name(varying[k]);
    }
    text += "}";
  }
  Annotation annotation;
  annotation.append(text);
  return annotation;
}

std::string DomainGraph::graphviz() const { return data_->digraph.graphviz(); }

}  // namespace varn
