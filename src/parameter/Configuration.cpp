/*
 * Holds the library's resource folder in one process-wide Configuration, shared by every caller of
 * configuration() and changed in place by set_path.
 */
#include "parameter/Configuration.hpp"

namespace varn {

Configuration::Configuration() : path_("/usr/local/share/KORVE/logic") {}

void Configuration::set_path(std::string const& path) { path_ = path; }

std::string Configuration::get_path() const { return path_; }

std::shared_ptr<Configuration> configuration() {
  // Function-local statics are initialised once, thread-safely.
  static auto const instance = std::make_shared<Configuration>();
  return instance;
}

}  // namespace varn
