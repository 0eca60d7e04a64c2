#pragma once

#include <memory>
#include <string>

namespace varn {

// The one setting of the library: the folder under which the logic resources
// ("/logic") and the sampler database ("/CAD") are read.
class Configuration {
 public:
  Configuration();
  void set_path(std::string const& path);
  std::string get_path() const;

 private:
  std::string path_;
};

// The process-wide instance, created on first use.
std::shared_ptr<Configuration> configuration();

}  // namespace varn
