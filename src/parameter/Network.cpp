#include "parameter/Network.hpp"

#include "common/Check.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <unordered_set>

namespace varn {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isSeparator(char c) {
  return c == ' ' || c == '\t' || c == '(' || c == ')' || c == '+' || c == '-' || c == '~';
}

// Splits as successive std::getline reads with this delimiter do: the text
// after the last delimiter counts only when non-empty.
std::vector<std::string> splitReads(std::string const& text, char delimiter) {
  std::vector<std::string> pieces;
  std::istringstream stream(text);
  std::string piece;
  while (std::getline(stream, piece, delimiter)) pieces.push_back(piece);
  return pieces;
}

std::string parseError(std::string const& what) {
  return "Problem parsing network specification file: " + what;
}

// Declared node, as read from its line.
struct NodeLine {
  std::string name;
  std::string logic;
  bool essential;
};

// Reads the logic text of node t into its list of factors (a product of sums),
// recording the sign of every edge into t.
// Time: O(L + k log k) for a text of L characters naming k inputs.
// Invariant: a completed name joins the current factor exactly when the
// previous separator run held '+' or '-' (in_sum); otherwise it starts a new one.
std::vector<std::vector<std::uint64_t>> parseLogic(Network_& net, std::uint64_t t, std::string const& text) {
  std::vector<std::vector<std::uint64_t>> result;
  std::vector<std::uint64_t> factor;
  std::string token;
  bool in_sum = true;
  bool positive = true;

  auto closeFactor = [&] {
    if (factor.empty()) return;
    // Repressing inputs first, each group in increasing node number.
    std::sort(factor.begin(), factor.end(), [&](std::uint64_t a, std::uint64_t b) {
      bool const sa = net.edge_sign[{a, t}];
      bool const sb = net.edge_sign[{b, t}];
      return sa != sb ? !sa : a < b;
    });
    result.push_back(std::move(factor));
    factor.clear();
  };
  auto completeToken = [&] {
    if (!in_sum) closeFactor();
    auto found = net.node_index.find(token);
    if (found == net.node_index.end()) {
      // Two blanks after the colon: the message has always read this way.
      throw std::runtime_error(parseError(" Invalid input variable " + token));
    }
    factor.push_back(found->second);
    net.edge_sign[{found->second, t}] = positive;
    token.clear();
    in_sum = false;
    positive = true;
  };

  for (char c : text) {
    if (!isSeparator(c)) {
      token.push_back(c);
      continue;
    }
    if (!token.empty()) completeToken();
    if (c == '+') {
      in_sum = true;
    } else if (c == '-') {
      in_sum = true;
      positive = false;
    } else if (c == '~') {
      positive = false;
    }
  }
  if (!token.empty()) completeToken();
  closeFactor();

  std::unordered_set<std::uint64_t> seen;
  for (auto const& f : result) {
    for (auto s : f) {
      if (!seen.insert(s).second) throw std::runtime_error(parseError("Repeated inputs in logic"));
    }
  }
  // Fewer inputs first; ties by largest node number (factors are disjoint, so
  // the order is total).
  std::sort(result.begin(), result.end(), [](auto const& a, auto const& b) {
    if (a.size() != b.size()) return a.size() < b.size();
    return *std::max_element(a.begin(), a.end()) < *std::max_element(b.begin(), b.end());
  });
  return result;
}

// Parses net.spec_text (quotes are dropped first) into the node tables.
// Time: O(T + E log E) for a text of T characters and E edges.
void parseSpecification(Network_& net) {
  std::erase(net.spec_text, '"');

  std::vector<NodeLine> nodes;
  for (auto const& line : splitReads(net.spec_text, '\n')) {
    auto fields = splitReads(line, ':');
    if (fields.empty()) continue;
    std::string name = fields[0];
    std::erase_if(name, isBlank);
    if (name.empty() || name[0] == '.' || name[0] == '@') continue;  // comments and directives
    nodes.push_back({name, fields.size() >= 2 ? fields[1] : std::string(" "), fields.size() >= 3});
  }

  std::uint64_t const n = nodes.size();
  net.essential_bits.assign(n, false);
  for (std::uint64_t i = 0; i < n; ++i) {
    net.node_names.push_back(nodes[i].name);
    if (!net.node_index.emplace(nodes[i].name, i).second) {
      throw std::runtime_error(parseError("Node " + nodes[i].name + " is declared twice"));
    }
    net.essential_bits[i] = nodes[i].essential;
  }

  // Second pass: every name is known now, so a logic may name later nodes.
  for (std::uint64_t t = 0; t < n; ++t) net.factors.push_back(parseLogic(net, t, nodes[t].logic));

  net.input_lists.resize(n);
  net.output_lists.resize(n);
  for (std::uint64_t t = 0; t < n; ++t) {
    for (auto const& factor : net.factors[t]) {
      for (auto s : factor) {
        net.input_lists[t].push_back(s);
        net.output_lists[s].push_back(t);
        net.edge_position[{s, t}] = net.output_lists[s].size() - 1;
      }
    }
  }
  net.threshold_counts.assign(n, 1);
}

}  // namespace

Network::Network() : data_(std::make_shared<Network_>()) {}

Network::Network(std::string const& spec) : Network() { assign(spec); }

void Network::load(std::string const& filename) {
  data_ = std::make_shared<Network_>();
  std::ifstream file(filename);
  std::error_code ignored;
  if (!file || std::filesystem::is_directory(filename, ignored)) {
    throw std::runtime_error("Problem loading network specification file " + filename);
  }
  std::string const contents((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Every line, with its LF or CR LF terminator dropped, gets one "\n".
  std::size_t begin = 0;
  while (begin < contents.size()) {
    auto end = contents.find('\n', begin);
    if (end == std::string::npos) {
      data_->spec_text.append(contents, begin, std::string::npos).push_back('\n');
      break;
    }
    auto stop = (end > begin && contents[end - 1] == '\r') ? end - 1 : end;
    data_->spec_text.append(contents, begin, stop - begin).push_back('\n');
    begin = end + 1;
  }
  parseSpecification(*data_);
}

void Network::assign(std::string const& spec) {
  if (spec.find(':') == std::string::npos) {
    load(spec);
  } else {
    parse(spec);
  }
}

void Network::parse(std::string const& spec) {
  data_ = std::make_shared<Network_>();
  data_->spec_text = spec;
  parseSpecification(*data_);
}

std::uint64_t Network::size() const { return data_->node_names.size(); }

std::uint64_t Network::index(std::string const& name) const {
  auto found = data_->node_index.find(name);
  if (found == data_->node_index.end()) {
    throw std::out_of_range("Network::index: no node is named '" + name + "'");
  }
  return found->second;
}

std::string const& Network::name(std::uint64_t index) const {
  checkIndex(index, size(), "Network::name");
  return data_->node_names[index];
}

std::vector<std::uint64_t> const& Network::inputs(std::uint64_t index) const {
  checkIndex(index, size(), "Network::inputs");
  return data_->input_lists[index];
}

std::vector<std::uint64_t> const& Network::outputs(std::uint64_t index) const {
  checkIndex(index, size(), "Network::outputs");
  return data_->output_lists[index];
}

std::vector<std::vector<std::uint64_t>> const& Network::logic(std::uint64_t index) const {
  checkIndex(index, size(), "Network::logic");
  return data_->factors[index];
}

bool Network::essential(std::uint64_t index) const {
  checkIndex(index, size(), "Network::essential");
  return data_->essential_bits[index];
}

namespace {
template <class Map>
auto const& edgeValue(Map const& map, std::uint64_t source, std::uint64_t target, char const* method) {
  auto found = map.find({source, target});
  if (found == map.end()) {
    throw std::out_of_range(std::string(method) + ": (" + std::to_string(source) + ", " +
                            std::to_string(target) + ") is not an edge");
  }
  return found->second;
}
}  // namespace

bool Network::interaction(std::uint64_t source, std::uint64_t target) const {
  // edge_sign may also hold signs of a failed parse; edge_position holds exactly the edges.
  edgeValue(data_->edge_position, source, target, "Network::interaction");
  return edgeValue(data_->edge_sign, source, target, "Network::interaction");
}

bool Network::pos_edge_blowup() const { return data_->blowup; }

std::uint64_t Network::num_thresholds(std::uint64_t index) const {
  checkIndex(index, size(), "Network::num_thresholds");
  return data_->threshold_counts[index];
}

std::uint64_t Network::order(std::uint64_t source, std::uint64_t target) const {
  return edgeValue(data_->edge_position, source, target, "Network::order");
}

std::vector<std::uint64_t> Network::domains() const {
  std::vector<std::uint64_t> result;
  result.reserve(size());
  for (auto count : data_->threshold_counts) result.push_back(count + 1);
  return result;
}

std::string const& Network::specification() const { return data_->spec_text; }

std::vector<std::string> const& Network::defaultPalette() {
  static std::vector<std::string> const palette{"aliceblue", "beige", "black", "darkgoldenrod",
                                                "blue",      "orange", "red",  "yellow"};
  return palette;
}

std::string Network::graphviz() const { return graphviz(defaultPalette()); }

// Edges into one node are coloured by factor, last factor first, cycling
// through palette[2..].
std::string Network::graphviz(std::vector<std::string> const& palette) const {
  if (palette.size() < 3) {
    throw std::invalid_argument("Network::graphviz: the palette needs at least three colours");
  }
  auto const& net = *data_;
  std::string out = "digraph {\nbgcolor = " + palette[0] + ";";
  for (auto const& name : net.node_names) {
    out += "\"" + name + "\" [style=filled fillcolor=" + palette[1] + "];\n";
  }
  for (std::uint64_t t = 0; t < net.node_names.size(); ++t) {
    std::size_t c = 0;
    auto const& factors = net.factors[t];
    for (auto factor = factors.rbegin(); factor != factors.rend(); ++factor) {
      for (auto s : *factor) {
        out += "\"" + net.node_names[s] + "\" -> \"" + net.node_names[t] + "\" [color=" + palette[c + 2] +
               " arrowhead=\"" + (interaction(s, t) ? "normal" : "tee") + "\"];\n";
      }
      c = (c + 3 == palette.size()) ? 0 : c + 1;
    }
  }
  out += "}\n";
  return out;
}

}  // namespace varn
