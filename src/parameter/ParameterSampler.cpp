#include "parameter/ParameterSampler.hpp"

#include "common/Check.hpp"
#include "common/Json.hpp"
#include "parameter/Configuration.hpp"
#include "parameter/LogicParameter.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace varn {
namespace {

constexpr int sweeps = 10;
constexpr double infinity = std::numeric_limits<double>::infinity();

// std::stoll on the middle of an instance key ("L[12]" -> "12"): leading blanks
// and a sign allowed, trailing text ignored.
long long keyIndex(std::string const& key) {
  if (key.size() < 2) throw std::out_of_range("invalid string position");
  std::string const middle = key.substr(2, key.size() - 3);  // size 2: empty
  char const* begin = middle.c_str();
  char* end = nullptr;
  errno = 0;
  long long const value = std::strtoll(begin, &end, 10);
  if (end == begin) throw std::invalid_argument("invalid stoll argument");
  if (errno == ERANGE) throw std::out_of_range("stoll argument out of range");
  return value;
}

// Stores value at the 1-based index of the key, which must name one of the
// node's inputs (L, U) or thresholds (T).
void store(std::vector<double>& values, long long index, double value, std::string const& key,
           std::string const& node) {
  if (index < 1 || static_cast<unsigned long long>(index) > values.size()) {
    throw std::out_of_range("ParameterSampler::sample: instance key " + key + " of node " + node +
                            " has index " + std::to_string(index) + " out of range 1.." +
                            std::to_string(values.size()));
  }
  values[static_cast<std::size_t>(index - 1)] = value;
}

std::string local(char kind, std::uint64_t index) {
  return std::string(1, kind) + "[" + std::to_string(index) + "]";
}

double lookup(ParameterSampler::Instance const& values, std::string const& name) {
  auto found = values.find(name);
  if (found == values.end()) throw std::out_of_range("invalid map<K, T> key");
  return found->second;
}

}  // namespace

ParameterSampler::ParameterSampler() = default;

ParameterSampler::ParameterSampler(Network const& network) { assign(network); }

std::string ParameterSampler::fileName(Network const& network, std::uint64_t node) {
  std::string name = "/" + std::to_string(network.inputs(node).size()) + "_" +
                     std::to_string(network.num_thresholds(node));
  for (auto const& factor : network.logic(node)) name += "_" + std::to_string(factor.size());
  return name + ".json";
}

// Reads every file first, then builds the table, so that a failure leaves the
// sampler as it was. The generator is not touched.
void ParameterSampler::assign(Network const& network) {
  std::string const folder = configuration()->get_path() + "/CAD";
  std::vector<json::Json> documents;
  documents.reserve(network.size());
  for (std::uint64_t d = 0; d < network.size(); ++d) {
    std::string const path = folder + fileName(network, d);
    std::ifstream file(path, std::ios::binary);
    if (!file.good()) throw std::runtime_error("Missing CAD database " + path);
    std::string const text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    documents.push_back(json::parse(text));
  }
  std::vector<std::map<std::string, Instance>> table(network.size());
  json::read([&] {
    for (std::size_t d = 0; d < documents.size(); ++d) {
      for (auto& element : documents[d]) {
        auto hex = element["Hex"].get<std::string>();
        Instance instance;
        auto& values = element["Instance"];
        for (auto it = values.begin(); it != values.end(); ++it) instance[it.key()] = it.value().get<double>();
        table[d][std::move(hex)] = std::move(instance);
      }
    }
  });
  network_ = network;
  instance_table_ = std::move(table);
}

// A node without repressing inputs looks its code up as written, so codes are
// compared as texts just as the parameter graph compares them.
std::string ParameterSampler::activityCode(std::string const& code, std::uint64_t inputs, std::uint64_t mask) {
  if (mask == 0) return code;
  LogicParameter const logic(inputs, 1, code);
  std::uint64_t const combinations = std::uint64_t{1} << inputs;
  std::string activity(code.size(), '0');
  for (std::uint64_t c = 0; c < combinations && c / 4 < code.size(); ++c) {
    if (logic(c ^ mask, 0)) {
      char& digit = activity[code.size() - 1 - c / 4];
      digit = "0123456789ABCDEF"[LogicParameter::digitValue(digit) | (1u << (c % 4))];
    }
  }
  return activity;
}

// Far out on the axis e^-a leaves the normal range and the formula as written
// yields -ln(0) = +inf; there the same value is computed shifted by a,
// a - ln(1 + (e^(a-c) - 1) u), which loses nothing.
double ParameterSampler::draw(double a, double c, double u) {
  if (a <= 600.0) {
    double const low = std::exp(-a);
    return -std::log(low - (low - std::exp(-c)) * u);
  }
  return a - std::log1p(std::expm1(a - c) * u);
}

// The standard uniform real distribution on [0, 1) over a 32-bit generator.
// The sum can round up to 2^64; the result then stays below 1 as the standard
// library keeps it.
double ParameterSampler::unit() {
  double const low = static_cast<double>(generator_());
  double const high = static_cast<double>(generator_());
  double const u = (low + high * 4294967296.0) / 18446744073709551616.0;
  return u < 1.0 ? u : std::nextafter(1.0, 0.0);
}

// Coordinate-wise resampling of one node's instance. The sum of every factor
// and the product for every input combination are kept up to date in place.
// Time: O(sweeps * 2^n * (n + m)); relies on every stored instance satisfying
// the code, so that every interval drawn from is non-empty.
ParameterSampler::Instance ParameterSampler::sampleNode(std::uint64_t node, std::string const& code,
                                                        Instance const& stored) {
  auto const& factors = network_.logic(node);
  std::uint64_t const n = network_.inputs(node).size();
  std::uint64_t const m = network_.num_thresholds(node);
  std::string const& name = network_.name(node);

  std::vector<double> L(n, 0.0), U(n, 0.0), T(m, 0.0);
  for (auto const& [key, value] : stored) {
    long long const index = keyIndex(key);
    if (key[0] == 'L') store(L, index, value, key, name);
    else if (key[0] == 'T') store(T, index, value, key, name);
    else if (key[0] == 'U') store(U, index, value, key, name);
  }
  T.push_back(infinity);  // T[m]: no upper bound above the top level
  T.push_back(0.0);       // T[m + 1]: the lower bound of level 0

  std::size_t const F = factors.size();
  std::vector<std::size_t> factorOf;  // input position -> its factor
  for (std::size_t f = 0; f < F; ++f) factorOf.insert(factorOf.end(), factors[f].size(), f);

  std::uint64_t const combinations = std::uint64_t{1} << n;
  std::vector<double> s(combinations * F), P(combinations);
  for (std::uint64_t b = 0; b < combinations; ++b) {
    double product = 1.0;
    for (std::size_t f = 0, k = 0; f < F; ++f) {
      double sum = 0.0;
      for (std::size_t e = 0; e < factors[f].size(); ++e, ++k) sum += (b >> k & 1) ? U[k] : L[k];
      s[b * F + f] = sum;
      product *= sum;
    }
    P[b] = product;
  }

  LogicParameter const logic(n, m, code);
  std::vector<std::uint64_t> level(combinations), lower(combinations);
  for (std::uint64_t b = 0; b < combinations; ++b) {
    level[b] = logic.bin(b);
    lower[b] = level[b] > 0 ? level[b] - 1 : m + 1;
  }

  std::vector<double> rest(combinations), partial(combinations);
  // Redraws the contribution x of input k over the combinations whose bit k
  // equals high, keeping every product on its side of its thresholds.
  auto resample = [&](double& x, std::uint64_t k, bool high, double a, double c) {
    std::size_t const f = factorOf[k];
    for (std::uint64_t b = 0; b < combinations; ++b) {
      if (((b >> k & 1) != 0) != high) continue;
      double& sum = s[b * F + f];
      rest[b] = P[b] / sum;
      partial[b] = sum - x;
      double const floor = T[lower[b]] / rest[b] - partial[b];
      double const ceiling = T[level[b]] / rest[b] - partial[b];
      if (floor > a) a = floor;
      if (ceiling < c) c = ceiling;
    }
    x = draw(a, c, unit());
    for (std::uint64_t b = 0; b < combinations; ++b) {
      if (((b >> k & 1) != 0) != high) continue;
      double& sum = s[b * F + f];
      sum = partial[b] + x;
      P[b] = rest[b] * sum;
    }
  };

  for (int sweep = 0; sweep < sweeps; ++sweep) {
    for (std::uint64_t k = 0; k < n; ++k) resample(L[k], k, false, 0.0, U[k]);
    for (std::uint64_t k = 0; k < n; ++k) resample(U[k], k, true, L[k], infinity);
    for (std::uint64_t j = 0; j < m; ++j) {
      double a = j == 0 ? 0.0 : T[j - 1];
      double c = T[j + 1];  // T[m] is +inf
      for (std::uint64_t b = 0; b < combinations; ++b) {
        if (lower[b] == j && P[b] < c) c = P[b];
        if (level[b] == j && P[b] > a) a = P[b];
      }
      T[j] = draw(a, c, unit());
    }
  }

  Instance result;
  for (std::uint64_t k = 0; k < n; ++k) {
    result[local('L', k + 1)] = L[k];
    result[local('U', k + 1)] = U[k];
  }
  for (std::uint64_t j = 0; j < m; ++j) result[local('T', j + 1)] = T[j];
  return result;
}

std::string ParameterSampler::sample(Parameter const& parameter) {
  auto const& logics = parameter.logic();
  auto const& orders = parameter.order();
  std::map<std::string, double> named;
  for (std::uint64_t d = 0; d < network_.size(); ++d) {
    checkIndex(d, logics.size(), "ParameterSampler::sample (logic of node)");
    checkIndex(d, orders.size(), "ParameterSampler::sample (order of node)");
    auto const& inputs = network_.inputs(d);
    auto const& outputs = network_.outputs(d);
    std::string const& D = network_.name(d);

    std::uint64_t repressing = 0;
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      if (!network_.interaction(inputs[k], d)) repressing |= std::uint64_t{1} << k;
    }
    std::string const code = activityCode(logics[d].hex(), inputs.size(), repressing);
    auto found = instance_table_[d].find(code);
    if (found == instance_table_[d].end()) throw std::out_of_range("invalid map<K, T> key");
    Instance const values = sampleNode(d, code, found->second);

    for (std::size_t k = 0; k < inputs.size(); ++k) {
      std::string const edge = network_.name(inputs[k]) + "->" + D + "]";
      named["L[" + edge] = lookup(values, local('L', k + 1));
      named["U[" + edge] = lookup(values, local('U', k + 1));
    }
    auto const& permutation = orders[d].permutation();
    for (std::uint64_t j = 1; j <= network_.num_thresholds(d); ++j) {
      std::string target;
      if (!outputs.empty()) {
        checkIndex(j - 1, permutation.size(), "ParameterSampler::sample (threshold order)");
        checkIndex(permutation[j - 1], outputs.size(), "ParameterSampler::sample (threshold order)");
        target = network_.name(outputs[permutation[j - 1]]);
      }
      named["T[" + D + "->" + target + "]"] = lookup(values, local('T', j));
    }
  }

  std::ostringstream text;
  text.imbue(std::locale::classic());
  text.precision(17);
  text << "{\"Parameter\":{";
  bool first = true;
  for (auto const& [name, value] : named) {
    text << (first ? "" : ", ") << '"' << name << "\" : " << value;
    first = false;
  }
  text << "}}";
  return text.str();
}

}  // namespace varn
