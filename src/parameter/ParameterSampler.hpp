#pragma once

#include "parameter/Network.hpp"
#include "parameter/Parameter.hpp"

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace varn {

// Draws real-valued instances of combinatorial parameters: a low and a high
// contribution for every edge and a value for every threshold, such that the
// product over a node's factors of the summed input contributions lies above
// the node's threshold exactly where its logic says.
//
// The known instances (the CAD database, configuration().get_path() + "/CAD")
// are read once, when the sampler is built; each call of sample starts from
// the stored instance of every node's logic and moves it by ten sweeps of
// coordinate-wise resampling, drawing from one seeded generator that every
// call continues.
//
// Stored instances speak of activity: input k contributes U[k] when active
// and L[k] when not, an activating input being active at level 1 and a
// repressing one at level 0. So a parameter's logic code (which reads input
// levels) is looked up as its activity code, the code with the bits of the
// node's repressing inputs inverted; the edge S -> D then gets L[S->D] and
// U[S->D] from L[k] and U[k], and for a repressing edge U[S->D] is the
// contribution while S is low.
class ParameterSampler {
 public:
  // Local variable name -> value ("L[1]", "U[1]", ..., "T[1]").
  using Instance = std::map<std::string, double>;

  ParameterSampler();
  explicit ParameterSampler(Network const& network);
  // Reads one CAD file per node. Throws std::runtime_error "Missing CAD
  // database " + file name for a file that cannot be opened, and the JSON
  // reader's errors for malformed content.
  void assign(Network const& network);

  // One sampled instance of the parameter, as the JSON text
  // {"Parameter":{"L[S->D]" : v, ...}}. Throws std::out_of_range
  // "invalid map<K, T> key" when a node's activity code has no stored
  // instance.
  std::string sample(Parameter const& parameter);

  // The CAD file of a node: n inputs, its thresholds, then its factor sizes.
  static std::string fileName(Network const& network, std::uint64_t node);
  // The code with the bits of the given inputs inverted (bit i of mask =
  // input i), written in upper case with as many hexadecimal digits as code
  // has; the code itself when mask is 0.
  static std::string activityCode(std::string const& code, std::uint64_t inputs, std::uint64_t mask);
  // -ln(e^-a - (e^-a - e^-c) u): the exponential distribution of rate 1
  // restricted to [a, c], for u in [0, 1).
  static double draw(double a, double c, double u);

 private:
  // The next number in [0, 1): (x1 + x2 * 2^32) / 2^64 from two outputs.
  double unit();
  // Ten sweeps of resampling from the stored instance; returns the local names.
  Instance sampleNode(std::uint64_t node, std::string const& code, Instance const& stored);

  Network network_;
  std::vector<std::map<std::string, Instance>> instance_table_;  // per node: activity code -> instance
  std::mt19937 generator_{5489u};
};

}  // namespace varn
