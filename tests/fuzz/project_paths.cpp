// ctest-label: document
// The project file of a split project: whatever its text, every companion
// file name it yields lies in the project file's folder and carries the
// extension of its role.
#include <filesystem>

#include "document/split/project_paths.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  namespace fs = std::filesystem;
  const fs::path folder = fs::weakly_canonical(fs::temp_directory_path()) / "zn-fuzz-project";
  std::string error;
  const std::optional<TProjectPaths> paths =
      ParseProjectPaths(fuzz::TextOf(data, size), (folder / "sign.zprj").string(), error);
  if (!paths) {
    ZN_FUZZ_CHECK(!error.empty());
    return 0;
  }
  const std::pair<const std::string*, std::string_view> companions[] = {
      {&paths->BlockData, kExtBlockData}, {&paths->BlockTable, kExtBlockTable}, {&paths->DocFile, kExtDocFile}};
  for (const auto& [name, extension] : companions) {
    if (name->empty()) continue;
    const fs::path path(*name);
    ZN_FUZZ_CHECK(path.parent_path() == folder);
    ZN_FUZZ_CHECK(path.extension() == extension);
  }
  return 0;
}
