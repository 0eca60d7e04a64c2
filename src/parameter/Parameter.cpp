/*
 * Pairs a network with one logic parameter and one order parameter per node, held in a record that
 * copies share, and answers questions about domains: whether a domain attracts, whether a wall
 * absorbs, which target a threshold regulates, and the label word of every domain. An input
 * combination is a bit word whose bit h is set when the h-th input of the node, in the network's
 * input order, sits above bin 0. Most queries first check that the logic and order lists hold one
 * entry per node. It also writes the parameter as JSON-like text, reads that text back in place,
 * and writes input polynomials and partial orders.
 */
#include "parameter/Parameter.hpp"

#include "common/Check.hpp"
#include "common/Json.hpp"
#include "dynamics/Domain.hpp"

#include <stdexcept>

namespace varn {
namespace {

// Bit k of a combination number; inputs beyond the word are off.
bool combinationBit(std::uint64_t combination, std::uint64_t k) { return k < 64 && ((combination >> k) & 1U) != 0; }

// Drops trailing blanks only; text made only of blanks becomes empty because find_last_not_of
// returns npos.
std::string trimRight(std::string text) {
  auto const end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

std::string trimLeft(std::string text) {
  auto const begin = text.find_first_not_of(' ');
  text.erase(0, begin == std::string::npos ? text.size() : begin);
  return text;
}

}  // namespace

Parameter::Parameter() : data_(std::make_shared<Parameter_>()) {}

Parameter::Parameter(std::vector<LogicParameter> const& logic, std::vector<OrderParameter> const& order,
                     Network const& network)
    : data_(std::make_shared<Parameter_>(Parameter_{logic, order, network})) {}

Parameter::Parameter(std::vector<LogicParameter>&& logic, std::vector<OrderParameter>&& order,
                     Network const& network)
    : data_(std::make_shared<Parameter_>(Parameter_{std::move(logic), std::move(order), network})) {}

// Both lists start empty, so each method that calls checkShape throws on a network with nodes
// until parse fills the lists.
Parameter::Parameter(Network const& network) : data_(std::make_shared<Parameter_>(Parameter_{{}, {}, network})) {}

// The other methods index both lists by node number, so each list must hold exactly one entry per
// node.
void Parameter::checkShape(char const* method) const {
  auto const n = data_->network.size();
  if (data_->logic_list.size() != n || data_->order_list.size() != n) {
    throw std::invalid_argument(std::string(method) + ": the parameter holds " +
                                std::to_string(data_->logic_list.size()) + " logics and " +
                                std::to_string(data_->order_list.size()) + " orders for a network of " +
                                std::to_string(n) + " nodes");
  }
}

// Example: inputs [2, 0] with coordinates [0, 1, 3] give 1, since node 2 sits at 3 (bit 0 set) and
// node 0 sits at 0 (bit 1 clear). A node with 64 or more inputs is refused because its input bits
// cannot fit in one word.
std::uint64_t Parameter::combination(std::vector<std::uint64_t> const& coordinates, std::uint64_t node) const {
  auto const& inputs = data_->network.inputs(node);
  if (inputs.size() >= 64) {
    throw std::invalid_argument("Parameter: node " + std::to_string(node) + " has " + std::to_string(inputs.size()) +
                                " inputs, more than an input combination holds");
  }
  std::uint64_t result = 0;
  for (std::uint64_t h = 0; h < inputs.size(); ++h) {
    checkIndex(inputs[h], coordinates.size(), "Parameter: domain coordinate");
    if (coordinates[inputs[h]] > 0) result |= std::uint64_t{1} << h;
  }
  return result;
}

bool Parameter::attracting(Domain const& domain) const {
  return attracting(domain.coordinates(), domain.limits());
}

bool Parameter::attracting(std::vector<std::uint64_t> const& coordinates,
                           std::vector<std::uint64_t> const& limits) const {
  checkShape("Parameter::attracting");
  auto const& net = data_->network;
  for (std::uint64_t j = 0; j < net.size(); ++j) {
    checkIndex(j, coordinates.size(), "Parameter::attracting: domain coordinate");
    checkIndex(j, limits.size(), "Parameter::attracting: domain limit");
    std::uint64_t const c = coordinates[j];
    std::uint64_t const input = combination(coordinates, j);
    auto const& logic = data_->logic_list[j];
    // A coordinate c >= 1 has a wall below it at threshold c - 1; a logic that is off there sends
    // the node down and out of the domain.
    if (c >= 1 && !logic(input, c - 1)) return false;
    // A wall above exists only while c is below both the last bin of the limit and the threshold
    // count; a logic that is on there sends the node up. Example: with limit 2 and one threshold,
    // c = 0 fails when logic(input, 0) is on, and c = 1 has no wall above.
    if (c + 1 < limits[j] && c != net.num_thresholds(j) && logic(input, c)) return false;
  }
  return true;
}

bool Parameter::absorbing(Domain const& domain, int node, int direction) const {
  return absorbing(domain.coordinates(), node, direction);
}

bool Parameter::absorbing(std::vector<std::uint64_t> const& coordinates, int node, int direction) const {
  checkShape("Parameter::absorbing");
  auto const& net = data_->network;
  // A negative node goes through the same range check with a bound of 0, which no index passes.
  if (node < 0) checkIndex(UINT64_MAX, 0, "Parameter::absorbing: node");  // names no node
  auto const j = static_cast<std::uint64_t>(node);
  checkIndex(j, net.size(), "Parameter::absorbing: node");
  checkIndex(j, coordinates.size(), "Parameter::absorbing: domain coordinate");
  std::uint64_t const x = coordinates[j];
  // The wall between bins b and b + 1; bin -1 and the bin past the last
  // threshold have no wall.
  if (direction == -1 && x == 0) return false;
  // Example: x = 2 going down tests wall b = 1, and going up tests b = 2.
  std::uint64_t const b = direction == -1 ? x - 1 : x;
  if (b == net.num_thresholds(j)) return false;
  bool const above = data_->logic_list[j](combination(coordinates, j), b);
  // Going up, the wall absorbs when the logic is on at b; going down, it absorbs when the logic is
  // off.
  return direction == -1 ? !above : above;
}

// Maps a threshold of variable to a target through the order permutation into the output list; a
// variable with no outputs gives size(), which is the number of no node.
std::uint64_t Parameter::regulator(std::uint64_t variable, std::uint64_t threshold) const {
  auto const& net = data_->network;
  auto const& outs = net.outputs(variable);
  if (outs.empty()) return net.size();
  checkIndex(variable, data_->order_list.size(), "Parameter::regulator: order of variable");
  auto const& p = data_->order_list[variable].permutation();
  auto const target = [&](std::uint64_t k) {
    checkIndex(k, p.size(), "Parameter::regulator: threshold");
    checkIndex(p[k], outs.size(), "Parameter::regulator: output");
    return outs[p[k]];
  };
  // With one threshold per output, threshold k maps straight to outs[p[k]].
  if (outs.size() == net.num_thresholds(variable)) return target(threshold);
  // Otherwise the first order position whose output is the variable itself is found, and
  // thresholds past it shift down by one. Example: with the self edge at position 0, threshold 2
  // reads target(1).
  std::uint64_t selfEdge = net.size();
  for (std::uint64_t i = 0; i < outs.size() && i < p.size(); ++i) {
    if (p[i] < outs.size() && outs[p[i]] == variable) {
      selfEdge = i;
      break;
    }
  }
  return selfEdge < threshold ? target(threshold - 1) : target(threshold);
}

// The label word of every domain. For each node j and each combination l of
// its inputs, the domains matching l are base(l) | s for the subsets s of the
// free coordinates (neither an input of j nor j itself); they are walked with
// s = (s - free) & free, and the bit is or-ed in place.
// Time: O(sum_j n_j 2^{n_j} + N 2^N): each logic is evaluated once per input
// combination, and each (domain, node) pair is visited at most once.
// Invariant: the matching sets of the combinations of one node partition the
// domains, so no word is visited twice for the same node.
std::vector<std::uint64_t> Parameter::labelling() const {
  auto const& net = data_->network;
  std::uint64_t const n = net.size();
  // Bit n + j is set below, so n must stay small enough for that bit to fit; maxNodes sets the
  // bound.
  if (n > maxNodes) {
    throw std::invalid_argument("Parameter::labelling: a network of " + std::to_string(n) +
                                " nodes does not fit a label word (at most " + std::to_string(maxNodes) +
                                " nodes)");
  }
  checkShape("Parameter::labelling");
  // Domains here have coordinates 0 or 1 and are numbered by the set of nodes in bin 1, giving one
  // word per subset.
  std::uint64_t const all = (std::uint64_t{1} << n) - 1;
  std::vector<std::uint64_t> words(std::uint64_t{1} << n, 0);
  for (std::uint64_t j = 0; j < n; ++j) {
    auto const& inputs = net.inputs(j);
    auto const& logic = data_->logic_list[j];
    std::uint64_t inputMask = 0;
    for (auto s : inputs) inputMask |= std::uint64_t{1} << s;
    std::uint64_t const self = std::uint64_t{1} << j;
    bool const selfInput = (inputMask & self) != 0;
    std::uint64_t const free = all & ~inputMask & ~self;
    // The lower bit j marks a domain where x_j flows down, and the upper bit n + j marks one where
    // it flows up.
    std::uint64_t const lower = self;
    std::uint64_t const upper = std::uint64_t{1} << (n + j);
    auto mark = [&](std::uint64_t base, std::uint64_t bit) {
      std::uint64_t s = 0;
      do {
        words[base | s] |= bit;
        // Starting from s = 0, this visits every subset of free in increasing order and returns to
        // 0 after free itself. Example: free = 0b101 gives 0, 1, 4, 5.
        s = (s - free) & free;
      } while (s != 0);
    };
    std::uint64_t const combinations = std::uint64_t{1} << inputs.size();
    for (std::uint64_t l = 0; l < combinations; ++l) {
      // x_j is compared with this value: x below it marks upward flow, x above it marks downward
      // flow, and x equal to it marks neither.
      std::uint64_t const m = logic.bin(l);
      std::uint64_t base = 0;
      for (std::uint64_t h = 0; h < inputs.size(); ++h) {
        // Bit h of l sets the node bit of the h-th input, matching the order used by
        // combination().
        if ((l >> h) & 1U) base |= std::uint64_t{1} << inputs[h];
      }
      // x_j is 0 or 1: fixed by l for a self-regulating node, free otherwise.
      for (std::uint64_t x = 0; x < 2; ++x) {
        // For a node that is its own input, only the x that agrees with j's bit in base names a
        // real domain.
        if (selfInput && ((base & self) != 0) != (x == 1)) continue;
        std::uint64_t const at = selfInput ? base : base | (x * self);
        if (x < m) mark(at, upper);
        if (x > m) mark(at, lower);
      }
    }
  }
  return words;
}

Network const& Parameter::network() const { return data_->network; }

// Writes [["name",logic,order],...] with the names taken from the network; parse reads the same
// shape back.
std::string Parameter::stringify() const {
  checkShape("Parameter::stringify");
  auto const& net = data_->network;
  std::string text = "[";
  for (std::uint64_t i = 0; i < net.size(); ++i) {
    if (i) text += ",";
    text += "[\"" + net.name(i) + "\"," + data_->logic_list[i].stringify() + "," +
            data_->order_list[i].stringify() + "]";
  }
  return text + "]";
}

// Reads [[name, logic, order], ...] into the shared record; the names are not
// read. Entries read before a failing one stay.
void Parameter::parse(std::string const& text) {
  json::Json value = json::parse(text);
  // The record is changed in place rather than replaced, so every handle sharing data_ sees the
  // new lists.
  auto& record = *data_;
  record.logic_list.clear();
  record.order_list.clear();
  json::read([&] {
    for (auto& entry : value) {
      record.logic_list.emplace_back();
      record.order_list.emplace_back();
      // Subscripting a non-const null or short array reads null.
      record.logic_list.back().parse(json::dump(entry[1]));
      // Each logic and order is dumped back to text and handed to that parameter's own text
      // parser, so that parser's format governs what is accepted.
      record.order_list.back().parse(json::dump(entry[2]));
    }
  });
}

// Writes p<combination> = the weights W[source->node] of the inputs whose bit is on, with
// repressing inputs written with " - ", followed by b[node]; a node with no inputs gives B[node].
// Example: one activating input X of Z with combination 1 gives "p1 = W[X->Z] + b[Z]". Since first
// resets at each factor, terms from different factors are written side by side with no sign
// between them.
std::string Parameter::input_polynomial(std::uint64_t combination, std::uint64_t node) const {
  auto const& net = data_->network;
  std::string const& name = net.name(node);
  std::string text = "p" + std::to_string(combination) + " = ";
  auto const& factors = net.logic(node);
  if (factors.empty()) return text + "B[" + name + "]";
  std::uint64_t k = 0;
  bool any = false;
  for (auto const& factor : factors) {
    bool first = true;
    for (auto s : factor) {
      // k walks the inputs in factor order, which is the order of inputs(node), so bit k matches
      // combination().
      if (combinationBit(combination, k++)) {
        bool const activating = net.interaction(s, node);
        text += activating ? (first ? "" : " + ") : " - ";
        text += "W[" + net.name(s) + "->" + name + "]";
        first = false;
        any = true;
      }
    }
  }
  if (any) text += " + ";
  return text + "b[" + name + "]";
}

// Example: position 0 with output Y of node X gives "t0 = T[X->Y]".
std::string Parameter::output_threshold(std::uint64_t position, std::uint64_t node) const {
  auto const& net = data_->network;
  auto const& outs = net.outputs(node);
  checkIndex(position, outs.size(), "Parameter::output_threshold");
  return "t" + std::to_string(position) + " = T[" + net.name(node) + "->" + net.name(outs[position]) + "]";
}

// Per node: the input polynomials below its threshold, the threshold, those
// above it, read from the logic's table bit of each combination.
std::string Parameter::partialorders(std::string const& type) const {
  // An empty type means "t". The "t" kind writes the left side of the threshold, such as t0, and
  // the "T" kind writes the right side, such as T[X->Y].
  std::string const kind = type.empty() ? "t" : type;
  if (kind != "t" && kind != "T") throw std::runtime_error("Invalid threshold type!");
  checkShape("Parameter::partialorders");
  auto const& net = data_->network;
  std::string text;
  for (std::uint64_t i = 0; i < net.size(); ++i) {
    auto const& logic = data_->logic_list[i];
    std::uint64_t const inputs = net.inputs(i).size();
    if (inputs >= 64) throw std::invalid_argument("Parameter::partialorders: too many inputs");
    std::uint64_t const m = logic.numOutputs();
    std::vector<std::string> below;
    std::vector<std::string> above;
    for (std::uint64_t c = 0; c < (std::uint64_t{1} << inputs); ++c) {
      // table[c]; with one output that is the bit of combination c.
      bool const bit = m != 0 && logic(c / m, c % m);
      (bit ? above : below).push_back("p" + std::to_string(c));
    }
    std::string threshold;
    // A node with no outputs still gets a threshold item, with an empty target.
    if (net.outputs(i).empty()) {
      threshold = "t0 = T[" + net.name(i) + "->]";
    } else {
      auto const& p = data_->order_list[i].permutation();
      checkIndex(0, p.size(), "Parameter::partialorders: order");
      // The threshold item is the output named by the first position of the order.
      threshold = output_threshold(p[0], i);
    }
    auto const first = threshold.find('=');
    std::string item;
    if (kind == "t") {
      item = trimRight(threshold.substr(0, first));
    } else if (first != std::string::npos) {
      // Takes the text between the first '=' and any second one: "t2 = T[X->Y]" gives "T[X->Y]"
      // after left trimming, while the "t" branch gives "t2".
      auto const second = threshold.find('=', first + 1);
      item = trimLeft(threshold.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                              : second - first - 1));
    }
    if (i) text += "\n";
    // Example line: "X : (p0, t0, p1)" for a one-input node whose logic is on only for combination
    // 1.
    text += net.name(i) + " : (";
    bool firstItem = true;
    auto add = [&](std::string const& s) {
      if (!firstItem) text += ", ";
      text += s;
      firstItem = false;
    };
    for (auto const& s : below) add(s);
    add(item);
    for (auto const& s : above) add(s);
    text += ")";
  }
  return text;
}

// The reference is tied to the shared record, so a later parse changes what it shows.
std::vector<LogicParameter> const& Parameter::logic() const { return data_->logic_list; }

std::vector<OrderParameter> const& Parameter::order() const { return data_->order_list; }

}  // namespace varn
