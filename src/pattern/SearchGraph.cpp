/*
 * Builds search graphs from a domain graph or from a list of labels. The domain graph can be used
 * whole or cut down to one Morse set, and named variables can be masked out. fromDomains does the
 * shared work: it renumbers the listed domains as vertices 0..k, copies their labels with the
 * masked bits cleared, and stores each kept edge's event as computed by domainEvent. The Morse-set
 * constructor and the label-list constructor also install text callables that read the record back
 * through a raw pointer. The public accessors check their indices, then call the unchecked forms
 * declared in the header.
 */
#include "pattern/SearchGraph.hpp"

#include <set>
#include <sstream>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "common/Check.hpp"
#include "dynamics/MorseDecomposition.hpp"
#include "parameter/Network.hpp"
#include "parameter/Parameter.hpp"
#include "pattern/LabelWord.hpp"

namespace varn {

namespace {

// The event of an edge s -> t of a domain graph: the node r regulated by the
// threshold crossed along direction h is pushed up (bit r + d) when the
// crossing goes up an activating edge or down a repressing one, and down
// (bit r) otherwise; 0 when no node other than h is regulated there.
std::uint64_t domainEvent(DomainGraph const& graph, Network const& network, std::uint64_t s, std::uint64_t t) {
  std::uint64_t const d = graph.dimension();
  // A self-loop crosses no threshold, so it has no event.
  if (s == t) return 0;
  std::uint64_t const h = graph.direction(s, t);
  std::uint64_t const r = graph.regulator(s, t);
  // A threshold that regulates the crossing variable itself gives no event, and so does regulator
  // returning d.
  if (h == r || r == d) return 0;
  // (s < t) marks an upward crossing and interaction(h, r) marks activation. Example with d = 3
  // and r = 1: going up an activating edge gives labelBit(4), and going down it gives labelBit(1).
  return (s < t) == network.interaction(h, r) ? labelBit(r + d) : labelBit(r);
}

// The indices of the named variables; the first unknown name throws.
std::unordered_set<std::uint64_t> maskedVariables(Network const& network, std::uint64_t d,
                                                  std::vector<std::string> const& names) {
  // Maps each of the first d variable names to its index. When a name repeats, emplace keeps the
  // first index.
  std::unordered_map<std::string, std::uint64_t> index;
  for (std::uint64_t i = 0; i < d; ++i) index.emplace(network.name(i), i);
  std::unordered_set<std::uint64_t> masked;
  for (auto const& name : names) {
    auto found = index.find(name);
    // This runs before fromDomains, so an unknown name throws and no graph is built.
    if (found == index.end()) throw std::runtime_error("Invalid variable name: " + name);
    masked.insert(found->second);
  }
  return masked;
}

// The domains of one Morse set of the graph, in their stored order.
std::vector<std::uint64_t> morseDomains(DomainGraph const& graph, std::uint64_t morse_set) {
  // The whole digraph is decomposed on every call.
  MorseDecomposition const decomposition(graph.digraph());
  // Morse sets are numbered by position in recurrent(). An index at or past its size throws before
  // morseset is called.
  checkIndex(morse_set, decomposition.recurrent().size(), "SearchGraph");
  return decomposition.morseset(morse_set);
}

// The identity list, so vertex k is domain k and the graph keeps the domain numbering.
std::vector<std::uint64_t> allDomains(DomainGraph const& graph) {
  std::vector<std::uint64_t> domains(graph.digraph().size());
  for (std::uint64_t i = 0; i < domains.size(); ++i) domains[i] = i;
  return domains;
}

// Vertex k stands for domains[k]; edges of the domain graph between listed
// domains become edges with their events. Masked variables lose their label
// bits and the events they regulate. Time: O((V + E) * |masked|) plus sorting.
void fromDomains(SearchGraph_& g, DomainGraph const& graph, std::vector<std::uint64_t> const& domains,
                 bool keepSelfLoops, std::unordered_set<std::uint64_t> const& masked) {
  std::uint64_t const d = graph.dimension();
  Network const network = graph.parameter().network();
  Digraph const digraph = graph.digraph();
  std::uint64_t clear = 0;
  // clear collects variableMask for every masked variable; these bits are removed from each label
  // below. An empty mask set leaves clear at 0.
  for (std::uint64_t v : masked) clear |= variableMask(v, d);
  std::unordered_map<std::uint64_t, std::uint64_t> vertexOf;
  // vertexOf maps each listed domain to its position. If a domain is listed twice, the first
  // position wins.
  for (std::uint64_t k = 0; k < domains.size(); ++k) vertexOf.emplace(domains[k], k);
  g.dimension_ = d;
  // All three per-vertex tables are sized up front, so the loop can index them by k and by target
  // vertex.
  g.digraph_.resize(domains.size());
  g.edge_events_.resize(domains.size());
  g.labels_.resize(domains.size());
  for (std::uint64_t k = 0; k < domains.size(); ++k) {
    std::uint64_t const s = domains[k];
    g.labels_[k] = graph.label(s) & ~clear;
    for (std::uint64_t t : digraph.adjacencies(s)) {
      auto found = vertexOf.find(t);
      // Drops edges that lead to unlisted domains, and drops self-loops unless keepSelfLoops is
      // set.
      if (found == vertexOf.end() || (t == s && !keepSelfLoops)) continue;
      g.digraph_.add_edge(k, found->second);
      // An edge whose threshold regulates a masked variable is kept but gets event 0. The t != s
      // guard means regulator is never asked about a self-loop.
      bool const silenced = t != s && masked.count(graph.regulator(s, t));
      // eventAt returns this stored value. It also returns 0 for a missing edge, so an edge with
      // event 0 reads the same as no edge.
      g.edge_events_[k][found->second] = silenced ? 0 : domainEvent(graph, network, s, t);
    }
  }
  // Called once, after every edge is added. The header states that each out-list is ascending
  // afterwards.
  g.digraph_.finalize();
}

}  // namespace

// Whole domain graph, no masking, self-loops dropped, and the text callables left empty.
SearchGraph::SearchGraph(DomainGraph const& graph) : data_(std::make_shared<SearchGraph_>()) {
  fromDomains(*data_, graph, allDomains(graph), false, {});
}

SearchGraph::SearchGraph(DomainGraph const& graph, std::vector<std::string> const& names)
    : data_(std::make_shared<SearchGraph_>()) {
  auto const masked = maskedVariables(graph.parameter().network(), graph.dimension(), names);
  // Same as the whole-graph constructor, but with masking; the callables stay empty.
  fromDomains(*data_, graph, allDomains(graph), false, masked);
}

SearchGraph::SearchGraph(DomainGraph const& graph, std::uint64_t morse_set, std::vector<std::string> const& names)
    : data_(std::make_shared<SearchGraph_>()) {
  auto const masked = maskedVariables(graph.parameter().network(), graph.dimension(), names);
  // One Morse set with masking. The domain list comes from morseDomains, so a bad set number
  // throws before building starts.
  fromDomains(*data_, graph, morseDomains(graph, morse_set), false, masked);
}

SearchGraph::SearchGraph(DomainGraph const& graph, std::uint64_t morse_set) : data_(std::make_shared<SearchGraph_>()) {
  // domains is kept as a local because both callables capture it to map vertex k back to its
  // domain.
  std::vector<std::uint64_t> const domains = morseDomains(graph, morse_set);
  fromDomains(*data_, graph, domains, true, {});
  std::uint64_t const d = graph.dimension();
  // The pointer targets the record that stores the callables. Any handle copy that can call them
  // also keeps the record alive.
  SearchGraph_ const* self = data_.get();  // the callables live in this record
  // graph and domains are captured by value, so the texts do not need the caller's DomainGraph to
  // outlive this one.
  data_->vertexInformation_ = [graph, domains](std::uint64_t k) {
    std::ostringstream text;
    text << "(";
    auto const coordinates = graph.coordinates(domains[k]);
    for (std::size_t i = 0; i < coordinates.size(); ++i) {
      if (i) text << ", ";
      // Each coordinate goes through float and is shifted by 0.5. Example: coordinate 2 prints
      // 2.5.
      text << static_cast<double>(static_cast<float>(coordinates[i])) + 0.5;
    }
    text << ")";
    return text.str();
  };
  // Through self, the text reuses vertexInformation_ and the stored event, so it matches what
  // eventAt reports.
  data_->edgeInformation_ = [graph, domains, d, self](std::uint64_t i, std::uint64_t j) {
    std::uint64_t const a = domains[i];
    std::uint64_t const b = domains[j];
    auto const& events = self->edge_events_[i];
    auto found = events.find(j);
    // A pair that is not an edge reads as event 0, the same as eventAt.
    std::uint64_t const event = found == events.end() ? 0 : found->second;
    std::string const si = std::to_string(i);
    std::string const sj = std::to_string(j);
    return "Transition from " + si + " to " + sj + " in searchgraph.\n" + si + " is domain " + std::to_string(a) +
           " with coordinates " + self->vertexInformation_(i) + "\n" + "  and label " +
           vertexLabelString(graph.label(a), d) + "\n" + sj + " is domain " + std::to_string(b) +
           " with coordinates " + self->vertexInformation_(j) + "\n" + "  and label " +
           vertexLabelString(graph.label(b), d) + "\n" + "The direction variable is " +
           std::to_string(graph.direction(a, b)) + "\n" + "The regulator variable is " +
           std::to_string(graph.regulator(a, b)) + "\n" + "(" + si + ", " + sj + ") has label " +
           edgeLabelString(event, d) + "(" + std::to_string(event) + ")\n";
  };
}

SearchGraph::SearchGraph() : data_(std::make_shared<SearchGraph_>()) {}

SearchGraph::SearchGraph(std::vector<std::uint64_t> const& labels, std::uint64_t dimension)
    : data_(std::make_shared<SearchGraph_>()) {
  SearchGraph_& g = *data_;
  g.dimension_ = dimension;
  g.labels_ = labels;
  // Consecutive labels form a path. Example: labels 1 and 3 give edge 0 -> 1 with event 3 & ~1 =
  // 2, the bit newly set.
  std::uint64_t const n = labels.size();
  g.digraph_.resize(n);
  g.edge_events_.resize(n);
  // Starting at 1 means an empty or one-element list produces no edges.
  for (std::uint64_t i = 1; i < n; ++i) {
    g.digraph_.add_edge(i - 1, i);
    g.edge_events_[i - 1][i] = labels[i] & ~labels[i - 1];
  }
  // The callables live in the record they read, so a plain pointer to it
  // cannot dangle (a shared one would keep the record alive forever).
  SearchGraph_ const* self = data_.get();
  g.vertexInformation_ = [self](std::uint64_t i) {
    // The label is shown as its raw number, not as a label string.
    return "[Vertex " + std::to_string(i) + "; Label " + std::to_string(self->labels_[i]) + "]";
  };
  g.edgeInformation_ = [self, dimension](std::uint64_t i, std::uint64_t j) {
    auto const& map = self->edge_events_[i];
    auto found = map.find(j);
    std::uint64_t const event = found == map.end() ? 0 : found->second;
    std::uint64_t const a = self->labels_[i];
    std::uint64_t const b = self->labels_[j];
    return "Transition from " + std::to_string(i) + " to " + std::to_string(j) + " in searchgraph.\n" +
           std::to_string(i) + " has label " + vertexLabelString(a, dimension) + "(" + std::to_string(a) + ")\n" +
           std::to_string(j) + " has label " + vertexLabelString(b, dimension) + "(" + std::to_string(b) + ")\n" +
           "(" + std::to_string(i) + ", " + std::to_string(j) + ") has label " +
           edgeLabelString(event, dimension) + "(" + std::to_string(event) + ")\n";
  };
}

std::uint64_t SearchGraph::label(std::uint64_t v) const {
  // size() counts labels, which is one per vertex.
  checkIndex(v, size(), "SearchGraph.label");
  return data_->labels_[v];
}

// The returned reference points into the shared record and stays valid while any handle holds it.
std::vector<std::uint64_t> const& SearchGraph::adjacencies(std::uint64_t v) const {
  checkIndex(v, size(), "SearchGraph.adjacencies");
  return data_->digraph_.adjacencies(v);
}

// Both ends are checked, and a valid pair with no edge gives 0.
std::uint64_t SearchGraph::event(std::uint64_t s, std::uint64_t t) const {
  checkIndex(s, size(), "SearchGraph.event");
  checkIndex(t, size(), "SearchGraph.event");
  return eventAt(s, t);
}

std::string SearchGraph::graphviz() const { return graphviz_with_highlighted_path({}); }

// Time: O(V * d + E * d + |path|).
std::string SearchGraph::graphviz_with_highlighted_path(std::vector<std::uint64_t> const& path) const {
  SearchGraph_ const& g = *data_;
  std::uint64_t const d = g.dimension_;
  std::unordered_set<std::uint64_t> vertices;
  std::set<std::pair<std::uint64_t, std::uint64_t>> edges;
  // Every path vertex is checked before any text is built, so a bad path throws with no partial
  // output.
  for (std::size_t i = 0; i < path.size(); ++i) {
    checkIndex(path[i], size(), "SearchGraph.graphviz_with_highlighted_path");
    vertices.insert(path[i]);
    // Consecutive path entries are highlighted as edges. A pair that is not an edge never matches
    // a printed edge, so nothing shows for it.
    if (i + 1 < path.size()) edges.emplace(path[i], path[i + 1]);
  }
  std::string text = "digraph {\n";
  for (std::uint64_t i = 0; i < size(); ++i) {
    text += std::to_string(i) + "[label=\"" + std::to_string(i) + ":" + vertexLabelString(g.labels_[i], d) + "\"";
    if (vertices.count(i)) text += " color=red";
    text += "];\n";
  }
  for (std::uint64_t j = 0; j < size(); ++j) {
    // Edges are printed in out-list order, each labelled with its event string.
    for (std::uint64_t t : g.digraph_.adjacencies(j)) {
      text += std::to_string(j) + " -> " + std::to_string(t) + " [label=\"" + edgeLabelString(eventAt(j, t), d) + "\"";
      if (edges.count({j, t})) text += " color=red";
      text += "];\n";
    }
  }
  text += "}\n";
  return text;
}

std::string SearchGraph::vertexInformation(std::uint64_t v) const {
  // The index is checked before the callable runs, because the Morse-set callable indexes domains
  // without checking.
  checkIndex(v, size(), "SearchGraph.vertexInformation");
  return data_->vertexInformation_(v);
}

std::string SearchGraph::edgeInformation(std::uint64_t s, std::uint64_t t) const {
  // Both ends are checked because the callables index the per-vertex tables directly.
  checkIndex(s, size(), "SearchGraph.edgeInformation");
  checkIndex(t, size(), "SearchGraph.edgeInformation");
  return data_->edgeInformation_(s, t);
}

}  // namespace varn
