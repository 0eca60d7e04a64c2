#pragma once

#include "parameter/Network.hpp"
#include "parameter/ParameterGraph.hpp"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace varn {

// One distinct Morse graph met in a chunk, with everything a store keeps of it.
struct SweepGraph {
  std::string sha256;       // MorseGraph::SHA256()
  std::string json;         // MorseGraph::stringify()
  std::string graphviz;     // MorseGraph::graphviz()
  std::uint64_t vertices;   // number of Morse sets
  std::string annotations;  // "[" + annotation(v).stringify() for every v + "]"
  std::uint64_t stable;     // minimal Morse sets annotated "FP ..." (stable fixed points)
};

// The Morse graphs of the parameters begin .. end-1: graph_of[k] is the
// position in graphs of the Morse graph of parameter begin + k; graphs holds
// each distinct Morse graph once, in order of first appearance.
struct SweepChunk {
  std::uint64_t begin = 0;
  std::vector<std::uint32_t> graph_of;
  std::vector<SweepGraph> graphs;
};

// The inner loop of a parameter sweep: index -> Parameter -> DomainGraph ->
// MorseGraph -> digest, a whole chunk of indices per call, deduplicated by
// digest inside the chunk. The logic files are read once, at construction.
class Sweep {
 public:
  // specification is network text (never a file name); the logic files are
  // read under data_path + "/logic". The process-wide configuration is set to
  // data_path only while the files are read, then restored.
  Sweep(std::string const& specification, std::string const& data_path);

  std::uint64_t size() const;
  std::uint64_t dimension() const;
  std::string const& specification() const;
  // SHA-256 (64 uppercase hex digits) of every node's logic codes in file
  // order: two sweeps number their parameters alike exactly when their
  // specifications and logic digests agree.
  std::string const& logicDigest() const;

  // Throws std::out_of_range unless begin <= end <= size(). Calls on one
  // Sweep are serialised (the parameter graph fills caches on first use).
  SweepChunk compute(std::uint64_t begin, std::uint64_t end) const;

 private:
  Network network_;
  ParameterGraph graph_;
  std::string logic_digest_;
  mutable std::mutex mutex_;
};

}  // namespace varn
