#pragma once
// TFocusInfo: what an edit mode shows for the object under the pointer: a
// highlight layer, the cursor, a hint text.
#include <cstdint>
#include <memory>
#include <string>

#include "drawing/overlay/layer_object.h"

namespace zn {

struct TFocusInfo {
  // The highlight layer, owned; may be null.
  std::unique_ptr<TVectorLayer> Layer;
  // Cursor id: positive ids are the program's cursors, negative ones the
  // system's.
  int16_t Cursor = 0;
  std::string Hint;
  uint8_t Kind = 0;
};

}  // namespace zn
