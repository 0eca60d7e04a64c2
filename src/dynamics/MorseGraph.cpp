#include "dynamics/MorseGraph.hpp"

#include <openssl/evp.h>

#include <stdexcept>

#include "common/Check.hpp"
#include "common/Json.hpp"
#include "dynamics/CanonicalSort.hpp"
#include "dynamics/DomainGraph.hpp"
#include "dynamics/MorseDecomposition.hpp"

namespace varn {
namespace {

// A vertex without annotation reads as an empty one in the comparator and the
// text forms (only parse or a partial map passed to the constructor leaves
// one without).
Annotation const* findAnnotation(std::unordered_map<std::uint64_t, Annotation> const& map, std::uint64_t v) {
  auto const found = map.find(v);
  return found == map.end() ? nullptr : &found->second;
}

// Annotation order: fewer strings first, then the first differing string,
// compared byte by byte (a proper prefix first).
int compareAnnotations(Annotation const* a, Annotation const* b) {
  std::uint64_t const na = a ? a->size() : 0;
  std::uint64_t const nb = b ? b->size() : 0;
  if (na != nb) return na < nb ? -1 : 1;
  for (std::uint64_t i = 0; i < na; ++i) {
    int const c = (*a)[i].compare((*b)[i]);
    if (c != 0) return c < 0 ? -1 : 1;
  }
  return 0;
}

}  // namespace

MorseGraph::MorseGraph() : data_(std::make_shared<MorseGraph_>()) {}

// The computing constructors install their record through assign only (no
// empty record built first).
MorseGraph::MorseGraph(TypedObject const& graph) {
  if (auto const* domainGraph = dynamic_cast<DomainGraph const*>(&graph)) {
    assign(graph, MorseDecomposition(domainGraph->digraph()));
  } else if (dynamic_cast<MorseDecomposition const*>(&graph) != nullptr) {
    throw std::invalid_argument("MorseGraph: Constructor requires either a DomainGraph or WallGraph");
  } else {
    throw std::invalid_argument("MorseGraph: Unsupported argument type");
  }
}

MorseGraph::MorseGraph(TypedObject const& a, TypedObject const& b) { assign(a, b); }

MorseGraph::MorseGraph(Poset const& poset, std::unordered_map<std::uint64_t, Annotation> const& annotations)
    : data_(std::make_shared<MorseGraph_>()) {
  data_->poset_ = poset;
  data_->vertex_annotations_ = annotations;
  canonicalize(*data_);
}

// The arguments are told apart by their dynamic types; the receiver keeps its
// record until the new one is complete.
void MorseGraph::assign(TypedObject const& a, TypedObject const& b) {
  auto const* decomposition = dynamic_cast<MorseDecomposition const*>(&a);
  TypedObject const* graph = &b;
  if (decomposition == nullptr) {
    decomposition = dynamic_cast<MorseDecomposition const*>(&b);
    graph = &a;
  }
  if (decomposition == nullptr) throw std::invalid_argument("MorseGraph: A MorseDecomposition argument is required");
  auto const* domainGraph = dynamic_cast<DomainGraph const*>(graph);
  if (domainGraph == nullptr) throw std::invalid_argument("MorseGraph: Unsupported argument type");

  auto record = std::make_shared<MorseGraph_>(decomposition->poset());
  // The component views point into this record; the handle keeps it alive.
  Components const components = decomposition->components();
  auto const& sets = components.recurrentComponents();
  std::uint64_t const n = record->poset_.size();
  record->vertex_annotations_.reserve(n);
  for (std::uint64_t i = 0; i < n; ++i) {
    record->vertex_annotations_.emplace(i, domainGraph->annotate(sets[static_cast<std::int64_t>(i)]));
  }
  canonicalize(*record);
  data_ = std::move(record);
}

// Canonical vertex order: a vertex comes before its descendants, then fewer
// parents, ancestors, descendants, children first, then the annotations, then
// the old number. The comparator is not a strict weak order on every poset
// (reachability and the counts can disagree), so the order is that of the
// one sorting algorithm in CanonicalSort.hpp.
// Time: O(n log n) comparisons, each O(1) expected plus the annotation texts;
// the list lengths are read once.
void MorseGraph::canonicalize(MorseGraph_& record) {
  Poset const& poset = record.poset_;
  std::uint64_t const n = poset.size();
  struct Counts {
    std::uint64_t parents, ancestors, descendants, children;
  };
  std::vector<Counts> counts(n);
  std::vector<Annotation const*> annotations(n);
  for (std::uint64_t v = 0; v < n; ++v) {
    counts[v] = {poset.parents(v).size(), poset.ancestors(v).size(), poset.descendants(v).size(),
                 poset.children(v).size()};
    annotations[v] = findAnnotation(record.vertex_annotations_, v);
  }
  auto less = [&](std::uint64_t x, std::uint64_t y) {
    if (x == y) return false;
    if (poset.compare(x, y)) return true;
    if (poset.compare(y, x)) return false;
    Counts const& cx = counts[x];
    Counts const& cy = counts[y];
    if (cx.parents != cy.parents) return cx.parents < cy.parents;
    if (cx.ancestors != cy.ancestors) return cx.ancestors < cy.ancestors;
    if (cx.descendants != cy.descendants) return cx.descendants < cy.descendants;
    if (cx.children != cy.children) return cx.children < cy.children;
    int const c = compareAnnotations(annotations[x], annotations[y]);
    if (c != 0) return c < 0;
    return x < y;
  };
  std::vector<std::uint64_t> order(n);
  for (std::uint64_t v = 0; v < n; ++v) order[v] = v;
  canonicalSort(order, less);

  record.permutation_.assign(n, 0);
  for (std::uint64_t k = 0; k < n; ++k) record.permutation_[order[k]] = k;
  std::unordered_map<std::uint64_t, Annotation> renumbered;
  renumbered.reserve(n);
  for (std::uint64_t v = 0; v < n; ++v) {
    if (annotations[v] != nullptr) renumbered.emplace(record.permutation_[v], *annotations[v]);
  }
  record.poset_ = poset.permute(record.permutation_);
  record.vertex_annotations_ = std::move(renumbered);
}

Poset MorseGraph::poset() const { return data_->poset_; }

Annotation MorseGraph::annotation(std::uint64_t v) const {
  auto const* found = findAnnotation(data_->vertex_annotations_, v);
  if (found == nullptr) {
    throw std::out_of_range("MorseGraph.annotation: vertex " + std::to_string(v) + " has no annotation");
  }
  return *found;
}

std::unordered_map<std::uint64_t, Annotation> const& MorseGraph::annotations() const {
  return data_->vertex_annotations_;
}

std::vector<std::uint64_t> MorseGraph::permutation() const { return data_->permutation_; }

std::string MorseGraph::SHA256() const {
  std::string const text = graphviz();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("MorseGraph.SHA256: digest failed");
  }
  static char const hex[] = "0123456789ABCDEF";
  std::string result(2 * length, '0');
  for (unsigned int i = 0; i < length; ++i) {
    result[2 * i] = hex[digest[i] >> 4];
    result[2 * i + 1] = hex[digest[i] & 15];
  }
  return result;
}

std::string MorseGraph::stringify() const {
  auto const& record = *data_;
  std::uint64_t const n = record.poset_.size();
  std::string text = "{\"poset\":" + record.poset_.stringify() + ",\"annotations\":[";
  for (std::uint64_t v = 0; v < n; ++v) {
    if (v) text += ",";
    auto const* annotation = findAnnotation(record.vertex_annotations_, v);
    text += annotation ? annotation->stringify() : "[]";
  }
  return text + "]}";
}

// Reads {"poset": ..., "annotations": [...]}; missing members read as null.
// The poset is replaced first, then the annotations one by one, so a failure
// leaves what was read so far. No canonical ordering; the permutation stays.
MorseGraph& MorseGraph::parse(std::string const& text) {
  json::Json value = json::parse(text);
  auto& record = *data_;
  json::read([&] {
    record.poset_.parse(json::dump(value["poset"]));
    record.vertex_annotations_.clear();
    auto& list = value["annotations"];
    for (std::size_t i = 0; i < list.size(); ++i) {
      Annotation annotation;
      annotation.parse(json::dump(list[i]));
      record.vertex_annotations_.emplace(i, annotation);
    }
  });
  return *this;
}

std::string MorseGraph::graphviz() const {
  auto const& record = *data_;
  std::uint64_t const n = record.poset_.size();
  std::string text = "digraph {\n";
  for (std::uint64_t v = 0; v < n; ++v) {
    text += std::to_string(v) + "[label=\"";
    if (auto const* annotation = findAnnotation(record.vertex_annotations_, v)) {
      bool first = true;
      for (auto const& s : *annotation) {
        if (!first) text += ", ";
        first = false;
        text += s;
      }
    }
    text += "\"];\n";
  }
  for (std::uint64_t u = 0; u < n; ++u) {
    for (auto w : record.poset_.children(u)) text += std::to_string(u) + " -> " + std::to_string(w) + ";\n";
  }
  return text + "}\n";
}

}  // namespace varn
