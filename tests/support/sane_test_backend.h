#pragma once
// A SANE configuration folder that enables only SANE's own "test" backend,
// with Options as the lines of its test.conf ("mode Color", "three-pass
// true", ...). SANE reads SANE_CONFIG_DIR once per process, so one folder
// serves every test of the process and each backend object rewrites its
// files; the backend reads them again at each start of the library.
//
// SANE's test backend reads the page in a thread of its own, which a cancel
// after the last line may stop before it frees its buffer. The backend stays
// loaded for the life of the process, so that LeakSanitizer can name that
// buffer's library (tests/lsan.supp) instead of an unloaded module.
#include <dlfcn.h>
#include <sane/sane.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace zn::test {

class TSaneTestBackend {
 public:
  explicit TSaneTestBackend(const std::vector<std::string>& options = {}) {
    const std::string& folder = Folder();
    WriteTextFile(folder + "/dll.conf", "test\n");
    // One device, a small page: 20 x 10 mm.
    std::string conf = "number_of_devices 1\ntl_x 0.0\ntl_y 0.0\nbr_x 20.0\nbr_y 10.0\n";
    for (const std::string& line : options) conf += line + "\n";
    WriteTextFile(folder + "/test.conf", conf);
  }

  static constexpr const char* kUnavailable =
      "SANE's test backend cannot be loaded on this machine (install libsane1, which scripts/bootstrap does)";

 private:
  static const std::string& Folder() {
    static TTempFolder folder;
    static const bool pointed = setenv("SANE_CONFIG_DIR", folder.Path().c_str(), 1) == 0;
    static const bool kept = KeepBackendLoaded();
    (void)pointed;
    (void)kept;
    return folder.Path();
  }

  // The backend lies in the folder "sane" beside the SANE library.
  static bool KeepBackendLoaded() {
    Dl_info library{};
    if (!dladdr(reinterpret_cast<void*>(&sane_init), &library) || !library.dli_fname) return false;
    const std::filesystem::path backend =
        std::filesystem::path(library.dli_fname).parent_path() / "sane" / "libsane-test.so.1";
    return dlopen(backend.c_str(), RTLD_NOW | RTLD_NODELETE) != nullptr;
  }
};

}  // namespace zn::test
