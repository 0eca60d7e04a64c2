// Reads a JSON text through the adapter and prints the standard exception it turned into.
#include "common/Json.hpp"
#include <iostream>
int main(int argc, char** argv) {
  using namespace varn::json;
  // Expects two arguments: the kind of access to try and the JSON text.
  std::string kind = argv[1], text = argv[2];
  try {
    auto v = parse(text);
    // Each access runs inside read, so its failure reaches the catch clauses below as one of three
    // standard exceptions; an unknown kind performs no access.
    read([&] {
      if (kind == "index") { (void)v[0]; }
      else if (kind == "member") { (void)v["x"]; }
      else if (kind == "string") { (void)v.get<std::string>(); }
      else if (kind == "number") { (void)v.get<std::uint64_t>(); }
      else if (kind == "at") { (void)v.at(5); }
      return 0;
    });
    // Reached only when parsing and the access both succeed.
    std::cout << "ok " << dump(v) << "\n";
  } catch (std::invalid_argument const& e) { std::cout << "invalid_argument: " << e.what() << "\n"; }
  catch (std::domain_error const& e) { std::cout << "domain_error: " << e.what() << "\n"; }
  catch (std::out_of_range const& e) { std::cout << "out_of_range: " << e.what() << "\n"; }
}
