// ctest-label: resources
// The end-cap list: whatever the file holds, the server loads the caps that
// parse (the no-cap item first) and every cap gives a curve or none without
// failing; parsed outlines hold 1 .. 100000 finite points.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "resources/end_cap_line.h"
#include "resources/end_cap_server.h"
#include "resources/list_file_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  const std::vector<std::string> lines = SplitListLines(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const std::string& line : lines) {
    const std::unique_ptr<TCapPath> path = ParseCapPath(line);
    if (!path) continue;
    const size_t count = path->Points().size();
    if (count < 1 || count > static_cast<size_t>(kMaxCapPoints) || path->Types().size() != count) std::abort();
    for (const TPoint2D& p : path->Points())
      if (!std::isfinite(p.X) || !std::isfinite(p.Y)) std::abort();
  }
  auto server = MakeRef<TGlobalEndCapServer>();
  server->LoadCaps(&lines);
  if (server->GetChoiceCount() < 1 || server->GetCapPath(0)) std::abort();
  // A few caps through the curve builder; each is the caller's to drop.
  for (int32_t i = 1; i < server->GetChoiceCount() && i < 8; ++i) server->GetCapCurve(i);
  return 0;
}
