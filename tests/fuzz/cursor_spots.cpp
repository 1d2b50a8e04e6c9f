// ctest-label: controls_core
// The cursor hot-spot table: any text is either refused with EReadError or
// read into spots whose names are plain names and whose hot spots lie in a
// cursor picture; written back as text, the spots read back equal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "controls/core/cursor_table.h"
#include "controls/core/icon_resources.h"
#include "foundation/read_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<zn::TCursorSpot> spots;
  try {
    spots = zn::ReadCursorSpots(text);
  } catch (const zn::EReadError&) {
    return 0;
  }
  std::string written;
  for (const zn::TCursorSpot& s : spots) {
    if (!zn::IsIconResourceName(s.Name) || s.HotX < 0 || s.HotY < 0 || s.HotX >= zn::kMaxCursorSide ||
        s.HotY >= zn::kMaxCursorSide)
      std::abort();
    written += s.Name + " " + std::to_string(s.HotX) + " " + std::to_string(s.HotY) + "\n";
  }
  if (zn::ReadCursorSpots(written) != spots) std::abort();
  return 0;
}
