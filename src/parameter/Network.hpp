#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace varn {

// Hash of a (source, target) edge key.
struct EdgeHash {
  std::size_t operator()(std::pair<std::uint64_t, std::uint64_t> const& edge) const noexcept {
    return std::hash<std::uint64_t>{}(edge.first * 0x9E3779B97F4A7C15ULL ^ edge.second);
  }
};

// The parsed network. Nodes are numbered in the order of their lines.
struct Network_ {
  using Edge = std::pair<std::uint64_t, std::uint64_t>;
  std::vector<std::vector<std::uint64_t>> input_lists;   // concatenated logic factors
  std::vector<std::vector<std::uint64_t>> output_lists;  // targets in increasing number
  std::unordered_map<std::string, std::uint64_t> node_index;
  std::vector<std::string> node_names;
  std::unordered_map<Edge, bool, EdgeHash> edge_sign;               // true = activating
  std::unordered_map<Edge, std::uint64_t, EdgeHash> edge_position;  // target's place in output_lists[source]
  std::vector<std::vector<std::vector<std::uint64_t>>> factors;
  std::vector<std::uint64_t> threshold_counts;  // always 1
  std::vector<bool> essential_bits;
  std::string spec_text;
  bool blowup = false;
};

// A regulatory network, parsed once from its specification text (or file).
// A handle: copies share one record; assign/load install a fresh record.
// References returned by the accessors stay valid while any handle to the
// same record lives.
class Network {
 public:
  Network();
  // Same as assign(spec) on a fresh network.
  explicit Network(std::string const& spec);

  // Reads the specification from a file.
  void load(std::string const& filename);
  // A text holding at least one ':' is a specification; anything else is a file name.
  void assign(std::string const& spec);
  // Parses spec as specification text, never as a file name (rebuilding a
  // pickled network, whose state is always text).
  void parse(std::string const& spec);

  std::uint64_t size() const;
  // Throws std::out_of_range for a name that no node has.
  std::uint64_t index(std::string const& name) const;
  // Node numbers >= size() throw std::out_of_range.
  std::string const& name(std::uint64_t index) const;
  std::vector<std::uint64_t> const& inputs(std::uint64_t index) const;
  std::vector<std::uint64_t> const& outputs(std::uint64_t index) const;
  std::vector<std::vector<std::uint64_t>> const& logic(std::uint64_t index) const;
  bool essential(std::uint64_t index) const;
  // Pairs that are not edges throw std::out_of_range.
  bool interaction(std::uint64_t source, std::uint64_t target) const;
  bool pos_edge_blowup() const;
  std::uint64_t num_thresholds(std::uint64_t index) const;
  std::uint64_t order(std::uint64_t source, std::uint64_t target) const;
  std::vector<std::uint64_t> domains() const;
  std::string const& specification() const;

  // Graphviz drawing; palette[0] background, [1] node fill, [2..] edge colours
  // (at least three colours).
  std::string graphviz(std::vector<std::string> const& palette) const;
  std::string graphviz() const;  // default palette
  static std::vector<std::string> const& defaultPalette();

 private:
  std::shared_ptr<Network_> data_;
};

}  // namespace varn
