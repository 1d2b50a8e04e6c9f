// ctest-label: platform
// The user's named-folders file (user-dirs.dirs). Whatever it holds, a named
// folder comes out as an absolute path: the one the file gives, or home.
#include "fuzz/fuzz_check.h"
#include "platform/host_folders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  const std::string home = "/home/user";
  for (const char* name : {"DOCUMENTS", "PICTURES", "PUBLICSHARE"}) {
    const std::string folder = UserDirFromText(fuzz::TextOf(data, size), name, home);
    ZN_FUZZ_CHECK(folder.starts_with('/'));
  }
  return 0;
}
