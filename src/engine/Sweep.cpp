/*
 * Builds a parameter graph from network text and a logic directory, then turns ranges of parameter
 * indices into deduplicated Morse graph descriptions. The constructor parses the network, reads
 * the parameter graph while the process-wide configuration path points at data_path, and digests
 * the logic codes. compute takes each index through DomainGraph and MorseGraph and keys the result
 * by its SHA-256, so a graph repeated within a chunk is described once. A static mutex guards the
 * shared configuration across sweeps, and each sweep's own mutex serialises its compute calls.
 */
#include "engine/Sweep.hpp"

#include "dynamics/DomainGraph.hpp"
#include "dynamics/MorseGraph.hpp"
#include "parameter/Configuration.hpp"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>
#include <unordered_map>

namespace varn {

namespace {

// Serialises the sweeps of one process around the shared configuration path.
std::mutex& configurationMutex() {
  // A function-local static is initialised once, thread-safely, and shared by every Sweep in the
  // process.
  static std::mutex mutex;
  return mutex;
}

std::string hexDigest(std::string const& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("Sweep: SHA-256 failed");
  static char const hex[] = "0123456789ABCDEF";
  // Each byte becomes two uppercase hex digits, high nibble first, so a 32-byte SHA-256 digest
  // gives 64 characters.
  std::string text(2 * length, '0');
  for (unsigned int k = 0; k < length; ++k) {
    text[2 * k] = hex[digest[k] >> 4];
    text[2 * k + 1] = hex[digest[k] & 15];
  }
  return text;
}

ParameterGraph readGraph(Network const& network, std::string const& data_path) {
  // The lock is held across the whole read, so another sweep cannot change the path between
  // set_path and the restore.
  std::lock_guard lock(configurationMutex());
  auto const config = configuration();
  std::string const saved = config->get_path();
  config->set_path(data_path);
  try {
    ParameterGraph graph(network);
    // The saved path is put back both on return and on any exception thrown while the graph is
    // read.
    config->set_path(saved);
    return graph;
  } catch (...) {
    config->set_path(saved);
    throw;
  }
}

SweepGraph describe(MorseGraph const& graph, std::string digest) {
  Poset const poset = graph.poset();
  std::uint64_t const n = poset.size();
  // vertices is the Morse set count n. annotations starts as "[" and stable starts at 0, and the
  // loop fills both.
  SweepGraph row{std::move(digest), graph.stringify(), graph.graphviz(), n, "[", 0};
  for (std::uint64_t v = 0; v < n; ++v) {
    // annotation(v) throws when v has none. Graphs built from a DomainGraph carry an annotation
    // for every vertex.
    Annotation const annotation = graph.annotation(v);
    if (v) row.annotations += ',';
    row.annotations += annotation.stringify();
    // A minimal Morse set (nothing below it) that is a single fixed domain.
    if (poset.children(v).empty() && annotation.size() > 0 && annotation[0].rfind("FP", 0) == 0) ++row.stable;
  }
  row.annotations += ']';
  return row;
}

}  // namespace

Sweep::Sweep(std::string const& specification, std::string const& data_path) {
  network_.parse(specification);
  graph_ = readGraph(network_, data_path);
  std::string codes;
  for (std::uint64_t d = 0; d < graph_.dimension(); ++d) {
    // Each line is node index, tab, code, so equal codes under different nodes still give
    // different digest input.
    for (auto const& code : graph_.factorgraph(d)) codes += std::to_string(d) + '\t' + code + '\n';
  }
  logic_digest_ = hexDigest(codes);
}

std::uint64_t Sweep::size() const { return graph_.size(); }

std::uint64_t Sweep::dimension() const { return graph_.dimension(); }

std::string const& Sweep::specification() const { return network_.specification(); }

std::string const& Sweep::logicDigest() const { return logic_digest_; }

// One DomainGraph and MorseGraph per index; a digest seen earlier in the chunk
// costs a hash lookup instead of the JSON and Graphviz texts.
// Time: O((end - begin) * cost of one Morse graph).
SweepChunk Sweep::compute(std::uint64_t begin, std::uint64_t end) const {
  // begin == end is accepted and yields an empty chunk.
  if (begin > end || end > graph_.size()) {
    throw std::out_of_range("Sweep::compute: range " + std::to_string(begin) + ":" + std::to_string(end) +
                            " out of range (size " + std::to_string(graph_.size()) + ")");
  }
  std::lock_guard lock(mutex_);
  SweepChunk chunk;
  chunk.begin = begin;
  chunk.graph_of.reserve(end - begin);
  std::unordered_map<std::string, std::uint32_t> position;
  for (std::uint64_t index = begin; index < end; ++index) {
    DomainGraph const domains(graph_.parameter(index));
    MorseGraph const morse(domains);
    std::string digest = morse.SHA256();
    // try_emplace inserts only an unseen digest, paired with the next free position. For example,
    // digests A, B, A give graph_of 0, 1, 0 and two graphs.
    auto const [it, fresh] = position.try_emplace(digest, static_cast<std::uint32_t>(chunk.graphs.size()));
    // The map key was copied from digest, so moving digest here leaves the key intact.
    if (fresh) chunk.graphs.push_back(describe(morse, std::move(digest)));
    chunk.graph_of.push_back(it->second);
  }
  return chunk;
}

}  // namespace varn
