#pragma once
// A SANE configuration folder that enables only SANE's own "test" backend,
// in use (SANE_CONFIG_DIR) while the object lives. Options are lines of the
// backend's test.conf ("mode Color", "three-pass true", ...).
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace zn::test {

class TSaneTestBackend {
 public:
  explicit TSaneTestBackend(const std::vector<std::string>& options = {}) {
    WriteTextFile(folder_ / "dll.conf", "test\n");
    // One device, a small page: 20 x 10 mm.
    std::string conf = "number_of_devices 1\ntl_x 0.0\ntl_y 0.0\nbr_x 20.0\nbr_y 10.0\n";
    for (const std::string& line : options) conf += line + "\n";
    WriteTextFile(folder_ / "test.conf", conf);
    env_.Set("SANE_CONFIG_DIR", folder_.Path());
  }

  static constexpr const char* kUnavailable =
      "SANE's test backend cannot be loaded on this machine (install libsane1, which scripts/bootstrap does)";

 private:
  TTempFolder folder_;
  TScopedEnv env_;
};

}  // namespace zn::test
