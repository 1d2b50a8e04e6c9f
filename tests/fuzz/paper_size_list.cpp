// ctest-label: resources
// The paper-size list: whatever the file holds, the palettes read from it
// hold only named sizes of at least 1 mm that are finite, of a known kind,
// and a server loaded from it always offers palettes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "resources/list_file_lines.h"
#include "resources/paper_size_list.h"
#include "resources/paper_size_server.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  const std::vector<std::string> lines = SplitListLines(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const auto& palette : ReadPaperSizePalettes(lines)) {
    if (palette->Name.empty()) std::abort();
    for (const TStoredPaperSize* paper : palette->Items) {
      if (paper->Name.empty() || !std::isfinite(paper->Width) || !std::isfinite(paper->Height) ||
          paper->Width < 1 || paper->Height < 1 || (paper->Kind != kPaperSizeMetric && paper->Kind != kPaperSizeInch))
        std::abort();
    }
  }
  auto server = MakeRef<TGlobalPaperSizeServer>();
  server->LoadFromStrings(&lines);
  if (server->GetCategoryCount() == 0) std::abort();
  for (int32_t i = 0; i < server->GetCategoryCount(); ++i) server->SetCategoryIndex(i);
  server->ClearServer();
  return 0;
}
