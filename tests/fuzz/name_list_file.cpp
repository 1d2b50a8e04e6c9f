// ctest-label: app
// The one-name-a-line lists (recent files, quick saves to recover): whatever
// the bytes, the names stay within their bounds, write back and read back
// equal, and a name counts as a work file only inside the work folder.
#include <filesystem>

#include "app/doc_files/name_list_file.h"
#include "app/doc_files/work_files.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  namespace fs = std::filesystem;
  const std::vector<std::string> names = ParseNameList(fuzz::TextOf(data, size));
  ZN_FUZZ_CHECK(names.size() <= kMaxNameListEntries);
  for (const std::string& name : names) {
    ZN_FUZZ_CHECK(!name.empty() && name.size() <= kMaxStoredNameLength);
    ZN_FUZZ_CHECK(name.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
  }
  ZN_FUZZ_CHECK(ParseNameList(NameListText(names)) == names);

  const std::string folder = "/zn-fuzz-work";
  const TWorkFiles files(folder, {}, {});
  for (const std::string& name : names)
    if (const std::optional<std::string> own = files.OwnWorkFile(name)) {
      const fs::path path(*own);
      ZN_FUZZ_CHECK(path.parent_path() == folder);
      ZN_FUZZ_CHECK(IsWorkFileName(path.filename().string()));
    }
  return 0;
}
