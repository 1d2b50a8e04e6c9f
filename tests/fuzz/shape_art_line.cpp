// ctest-label: resources
// The shape-art list: whatever the lines, each shape line parses into an
// outline of 1 .. 100000 finite points or none, a parsed outline writes
// back into a line that parses equal, and the server groups the lines and
// shows every group without failing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "resources/list_file_lines.h"
#include "resources/shape_art/shape_art_line.h"
#include "resources/shape_art/shape_art_server.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  const std::vector<std::string> lines = SplitListLines(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const std::string& line : lines) {
    const std::unique_ptr<TCapPath> path = ParseShapeArtPath(line);
    if (!path) continue;
    const size_t count = path->Points().size();
    ZN_FUZZ_CHECK(count >= 1 && count <= 100000 && path->Types().size() == count);
    for (const TPoint2D& p : path->Points()) ZN_FUZZ_CHECK(std::isfinite(p.X) && std::isfinite(p.Y));
    const std::unique_ptr<TCapPath> again = ParseShapeArtPath(ShapeArtLine(*path));
    ZN_FUZZ_CHECK(again && again->Types() == path->Types() && again->Points() == path->Points());
  }
  auto server = MakeRef<TGlobalShapeArtServer>();
  server->LoadIndexList(&lines);
  for (int32_t g = 0; g < server->GetGroupCount(); ++g) {
    server->SelectGroup(g);
    ZN_FUZZ_CHECK(server->GetChoiceCount() == static_cast<int32_t>(server->GetGroup(g)->Items.size()));
  }
  server->ClearServer();
  return 0;
}
