// logicgen: writes the logic resource folder `logic/` into a directory.
//
//   logicgen DIR [--min N] [--max N] [--class threshold|monotone] [--verbose] [--verify]
//
// For every n in [min, max] (default 0 … 5) and every split n = r + a it writes
// DIR/logic/{n}_1_{r}n_{a}p.dat and DIR/logic/{n}_1_{r}n_{a}p_E.dat: the codes of
// the admissible logics of a node with r repressing inputs (positions 0 … r−1)
// and a activating inputs (positions r … n−1), one upper-case hexadecimal code
// of max(1, 2^n / 4) digits per line, ascending, LF endings. The _E file keeps
// the logics that depend on every input.
//
// Classes: `threshold` (default), the sign-respecting linear threshold
// functions, and `monotone`, every sign-respecting function. Both are built
// for positive (non-decreasing) functions and then moved to the sign pattern
// by complementing the repressing inputs. Truth tables are 64-bit words, so
// n ≤ 6.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Table = std::uint64_t;
constexpr int maxInputs = 6;

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "logicgen: %s\n", message.c_str());
  std::exit(2);
}

Table fullMask(int n) { return n == maxInputs ? ~Table{0} : (Table{1} << (1u << n)) - 1; }

// Positions c of a table of n inputs whose bit i is 0.
Table lowMask(int n, int i) {
  Table m = 0;
  for (unsigned c = 0; c < (1u << n); ++c)
    if (!((c >> i) & 1u)) m |= Table{1} << c;
  return m;
}

// f with input i complemented: the entries of c and c ^ 2^i swap places.
Table complementInput(Table f, int n, int i) {
  const Table low = lowMask(n, i);
  const unsigned s = 1u << i;
  return ((f & low) << s) | ((f >> s) & low);
}

bool dependsOnEveryInput(Table f, int n) {
  for (int i = 0; i < n; ++i) {
    const Table low = lowMask(n, i);
    if (((f >> (1u << i)) & low) == (f & low)) return false;
  }
  return true;
}

// The positive functions of n inputs, built as f = x_{n−1} ? f1 : f0 from pairs
// f0 ⊆ f1 of positive functions of n − 1 inputs; every positive function arises
// exactly once this way. Time: O(|M_{n−1}|^2) word operations.
std::vector<Table> extendPairs(const std::vector<Table>& lower, int n,
                               const auto& keep) {
  std::vector<Table> out;
  const unsigned half = 1u << (n - 1);
  for (Table f0 : lower)
    for (Table f1 : lower)
      if ((f0 & ~f1) == 0) {
        const Table f = f0 | (f1 << half);
        if (keep(f)) out.push_back(f);
      }
  return out;
}

// ---- exact rational arithmetic (overflow aborts, so a result is never wrong) ----

using Int = __int128;

Int gcdAbs(Int a, Int b) {
  if (a < 0) a = -a;
  if (b < 0) b = -b;
  while (b != 0) {
    Int t = a % b;
    a = b;
    b = t;
  }
  return a;
}

Int mulChecked(Int a, Int b) {
  Int r;
  if (__builtin_mul_overflow(a, b, &r)) fail("overflow in exact arithmetic");
  return r;
}

Int addChecked(Int a, Int b) {
  Int r;
  if (__builtin_add_overflow(a, b, &r)) fail("overflow in exact arithmetic");
  return r;
}

struct Rational {
  Int num = 0, den = 1;
  Rational() = default;
  Rational(Int n, Int d = 1) : num(n), den(d) {
    if (den < 0) num = -num, den = -den;
    const Int g = gcdAbs(num, den);
    if (g > 1) num /= g, den /= g;
  }
  bool negative() const { return num < 0; }
  bool positive() const { return num > 0; }
  bool zero() const { return num == 0; }
};
Rational operator+(const Rational& a, const Rational& b) {
  return {addChecked(mulChecked(a.num, b.den), mulChecked(b.num, a.den)), mulChecked(a.den, b.den)};
}
Rational operator-(const Rational& a) { return {-a.num, a.den}; }
Rational operator-(const Rational& a, const Rational& b) { return a + (-b); }
Rational operator*(const Rational& a, const Rational& b) { return {mulChecked(a.num, b.num), mulChecked(a.den, b.den)}; }
Rational operator/(const Rational& a, const Rational& b) {
  if (b.zero()) fail("division by zero in exact arithmetic");
  return {mulChecked(a.num, b.den), mulChecked(a.den, b.num)};
}
bool operator<(const Rational& a, const Rational& b) { return (a - b).negative(); }

// Feasibility of { x ≥ 0 : A x ≤ b } by phase-one simplex in exact rationals
// with Bland's rule (which cannot cycle). Time: exponential in the worst case,
// a handful of pivots on the small systems met here.
// Invariant: the tableau rows always describe the current basic solution,
// with every right-hand side ≥ 0.
bool feasible(const std::vector<std::vector<Rational>>& a, const std::vector<Rational>& b) {
  const std::size_t m = a.size();
  if (m == 0) return true;
  const std::size_t nx = a[0].size();
  // Columns: structural x, one slack per row, one artificial per row with b < 0.
  std::vector<std::size_t> artificialOf(m, SIZE_MAX);
  std::size_t columns = nx + m;
  for (std::size_t i = 0; i < m; ++i)
    if (b[i].negative()) artificialOf[i] = columns++;
  std::vector<std::vector<Rational>> t(m, std::vector<Rational>(columns + 1));
  std::vector<std::size_t> basis(m);
  for (std::size_t i = 0; i < m; ++i) {
    const bool flip = b[i].negative();
    for (std::size_t j = 0; j < nx; ++j) t[i][j] = flip ? -a[i][j] : a[i][j];
    t[i][nx + i] = Rational(flip ? -1 : 1);
    t[i][columns] = flip ? -b[i] : b[i];
    if (flip) {
      t[i][artificialOf[i]] = Rational(1);
      basis[i] = artificialOf[i];
    } else {
      basis[i] = nx + i;
    }
  }
  std::vector<bool> isArtificial(columns, false);
  for (std::size_t i = 0; i < m; ++i)
    if (artificialOf[i] != SIZE_MAX) isArtificial[artificialOf[i]] = true;
  // Minimise the sum of artificials: reduced cost d_j = c_j − Σ_i c_B(i) t[i][j].
  for (;;) {
    std::size_t enter = SIZE_MAX;
    for (std::size_t j = 0; j < columns && enter == SIZE_MAX; ++j) {
      Rational d = isArtificial[j] ? Rational(1) : Rational(0);
      for (std::size_t i = 0; i < m; ++i)
        if (isArtificial[basis[i]] && !t[i][j].zero()) d = d - t[i][j];
      if (d.negative()) enter = j;
    }
    if (enter == SIZE_MAX) break;
    std::size_t leave = SIZE_MAX;
    Rational best;
    for (std::size_t i = 0; i < m; ++i) {
      if (!t[i][enter].positive()) continue;
      const Rational ratio = t[i][columns] / t[i][enter];
      if (leave == SIZE_MAX || ratio < best || (!(best < ratio) && basis[i] < basis[leave])) {
        leave = i;
        best = ratio;
      }
    }
    if (leave == SIZE_MAX) fail("unbounded phase-one problem");
    const Rational pivot = t[leave][enter];
    for (auto& v : t[leave]) v = v / pivot;
    for (std::size_t i = 0; i < m; ++i) {
      if (i == leave || t[i][enter].zero()) continue;
      const Rational factor = t[i][enter];
      for (std::size_t j = 0; j <= columns; ++j)
        if (!t[leave][j].zero()) t[i][j] = t[i][j] - factor * t[leave][j];
    }
    basis[leave] = enter;
  }
  for (std::size_t i = 0; i < m; ++i)
    if (isArtificial[basis[i]] && !t[i][columns].zero()) return false;
  return true;
}

// ---- threshold test for positive functions ----

// Every pair of inputs is ordered by f: for i, j either f restricted to
// (x_i, x_j) = (1, 0) lies below f restricted to (0, 1) or above it. Threshold
// functions have this property (the input of larger weight dominates), so it is
// a cheap necessary test.
bool pairwiseOrdered(Table f, int n) {
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const Table iOnly = lowMask(n, j) & ~lowMask(n, i);  // x_i = 1, x_j = 0
      const Table a = f & iOnly;
      const Table b = (f >> ((1u << j) - (1u << i))) & iOnly;  // x_i = 0, x_j = 1, moved
      if ((a & ~b) != 0 && (b & ~a) != 0) return false;
    }
  return true;
}

// Integer weights w (last entry the bias) separate f exactly when
// Σ w_i x_i + bias > 0 on every true point and ≤ 0 on every false point.
bool separates(Table f, int n, const std::vector<long long>& w) {
  for (unsigned c = 0; c < (1u << n); ++c) {
    long long s = w[n];
    for (int i = 0; i < n; ++i)
      if ((c >> i) & 1u) s += w[i];
    if (((f >> c) & 1u) ? s <= 0 : s > 0) return false;
  }
  return true;
}

// Integer perceptron: a sound certificate search (every integer separator it
// returns is checked exactly), bounded in updates; failure proves nothing.
bool perceptronSeparates(Table f, int n, long long maxUpdates) {
  std::vector<long long> w(n + 1, 0);
  long long updates = 0;
  for (;;) {
    bool clean = true;
    for (unsigned c = 0; c < (1u << n); ++c) {
      long long s = w[n];
      for (int i = 0; i < n; ++i)
        if ((c >> i) & 1u) s += w[i];
      const bool wanted = (f >> c) & 1u;
      if (wanted ? s <= 0 : s > 0) {
        const long long y = wanted ? 1 : -1;
        for (int i = 0; i < n; ++i)
          if ((c >> i) & 1u) w[i] += y;
        w[n] += y;
        clean = false;
        if (++updates > maxUpdates) return false;
      }
    }
    if (clean) return separates(f, n, w);
  }
}

// Exact decision by linear programming: a positive f is threshold iff some
// w ≥ 0 and θ ≥ 0 give w·t − θ ≥ 0 on its minimal true points t and
// w·u − θ ≤ −1 on its maximal false points u (strict separation, scaled).
bool thresholdByProgram(Table f, int n) {
  const unsigned size = 1u << n;
  std::vector<std::vector<Rational>> a;
  std::vector<Rational> b;
  for (unsigned c = 0; c < size; ++c) {
    const bool value = (f >> c) & 1u;
    bool extreme = true;  // minimal true point or maximal false point
    for (int i = 0; i < n && extreme; ++i) {
      const unsigned d = c ^ (1u << i);
      if (value && ((c >> i) & 1u) && ((f >> d) & 1u)) extreme = false;
      if (!value && !((c >> i) & 1u) && !((f >> d) & 1u)) extreme = false;
    }
    if (!extreme) continue;
    std::vector<Rational> row(n + 1);
    for (int i = 0; i < n; ++i) row[i] = Rational(((c >> i) & 1u) ? (value ? -1 : 1) : 0);
    row[n] = Rational(value ? 1 : -1);
    a.push_back(std::move(row));
    b.push_back(Rational(value ? 0 : -1));
  }
  return feasible(a, b);
}

struct ThresholdStats {
  long long candidates = 0, byChow = 0, byPerceptron = 0, byProgram = 0, rejected = 0;
};

// Exact threshold test of a positive function. Cheap sound certificates first
// (Chow parameters as weights, then the integer perceptron); the exact linear
// program decides whatever they leave.
bool decideThreshold(Table f, int n, ThresholdStats& stats) {
  ++stats.candidates;
  if (f == 0 || f == fullMask(n)) return ++stats.byChow, true;
  if (!pairwiseOrdered(f, n)) return ++stats.rejected, false;
  // Chow weights: w_i = #true points with x_i = 1; threshold placed between
  // the largest false sum and the smallest true sum.
  std::vector<long long> w(n + 1, 0);
  for (int i = 0; i < n; ++i) w[i] = std::popcount(f & ~lowMask(n, i));
  long long maxFalse = -1, minTrue = -1;
  for (unsigned c = 0; c < (1u << n); ++c) {
    long long s = 0;
    for (int i = 0; i < n; ++i)
      if ((c >> i) & 1u) s += w[i];
    if ((f >> c) & 1u) minTrue = minTrue < 0 ? s : std::min(minTrue, s);
    else maxFalse = std::max(maxFalse, s);
  }
  if (maxFalse < minTrue) {
    for (auto& x : w) x *= 2;
    w[n] = -(maxFalse + minTrue);
    if (separates(f, n, w)) return ++stats.byChow, true;
  }
  if (perceptronSeparates(f, n, 20000)) return ++stats.byPerceptron, true;
  if (thresholdByProgram(f, n)) return ++stats.byProgram, true;
  return ++stats.rejected, false;
}

// With `verify`, every candidate is decided a second time by the linear
// program alone, and any disagreement stops the run.
bool isThreshold(Table f, int n, ThresholdStats& stats, bool verify) {
  const bool result = decideThreshold(f, n, stats);
  if (verify && thresholdByProgram(f, n) != result) fail("threshold tests disagree on a function of " + std::to_string(n) + " inputs");
  return result;
}

// ---- output ----

std::string hexLine(Table f, int n) {
  static const char digits[] = "0123456789ABCDEF";
  const int count = std::max(1, (1 << n) / 4);
  std::string s(count + 1, '\n');
  for (int k = 0; k < count; ++k) s[count - 1 - k] = digits[(f >> (4 * k)) & 0xF];
  return s;
}

void writeFile(const std::filesystem::path& path, std::vector<Table> codes, int n) {
  std::sort(codes.begin(), codes.end());
  std::string text;
  text.reserve(codes.size() * (std::max(1, (1 << n) / 4) + 1));
  for (Table f : codes) text += hexLine(f, n);
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) fail("cannot write " + path.string());
  if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fclose(out) != 0)
    fail("cannot write " + path.string());
}

// Writes every r + a = n file pair from the positive functions of n inputs.
void writeLevel(const std::filesystem::path& folder, const std::vector<Table>& positive, int n) {
  std::vector<Table> essential;
  for (Table f : positive)
    if (dependsOnEveryInput(f, n)) essential.push_back(f);
  for (int r = 0; r <= n; ++r) {
    auto signs = [&](std::vector<Table> codes) {
      for (auto& f : codes)
        for (int i = 0; i < r; ++i) f = complementInput(f, n, i);
      return codes;
    };
    const std::string stem = std::to_string(n) + "_1_" + std::to_string(r) + "n_" + std::to_string(n - r) + "p";
    writeFile(folder / (stem + ".dat"), signs(positive), n);
    writeFile(folder / (stem + "_E.dat"), signs(essential), n);
  }
}

int parseCount(const char* text) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || v < 0 || v > maxInputs)
    fail(std::string("input count must be 0 … 6, got '") + text + "'");
  return static_cast<int>(v);
}

}  // namespace

int main(int argc, char** argv) {
  std::string directory;
  int low = 0, high = 5;
  bool monotone = false, verbose = false, verify = false;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if ((arg == "--min" || arg == "--max" || arg == "--class") && k + 1 >= argc) fail(arg + " needs a value");
    if (arg == "--min") low = parseCount(argv[++k]);
    else if (arg == "--max") high = parseCount(argv[++k]);
    else if (arg == "--class") {
      const std::string c = argv[++k];
      if (c == "monotone") monotone = true;
      else if (c != "threshold") fail("class must be threshold or monotone, got '" + c + "'");
    } else if (arg == "--verbose") verbose = true;
    else if (arg == "--verify") verify = true;
    else if (!arg.empty() && arg[0] == '-') fail("unknown option " + arg);
    else if (directory.empty()) directory = arg;
    else fail("more than one directory given");
  }
  if (directory.empty())
    fail("usage: logicgen DIR [--min N] [--max N] [--class threshold|monotone] [--verbose] [--verify]");
  if (low > high) fail("--min exceeds --max");

  const std::filesystem::path folder = std::filesystem::path(directory) / "logic";
  std::filesystem::create_directories(folder);
  std::vector<Table> level{0, 1};  // positive functions of 0 inputs: the constants
  ThresholdStats stats;
  for (int n = 0; n <= high; ++n) {
    if (n > 0) {
      if (monotone) level = extendPairs(level, n, [](Table) { return true; });
      else level = extendPairs(level, n, [&](Table f) { return isThreshold(f, n, stats, verify); });
    }
    if (n >= low) writeLevel(folder, level, n);
    if (verbose)
      std::fprintf(stderr, "n=%d: %zu functions (candidates %lld: chow %lld, perceptron %lld, program %lld, rejected %lld)\n",
                   n, level.size(), stats.candidates, stats.byChow, stats.byPerceptron, stats.byProgram, stats.rejected);
  }
  return 0;
}
