/*
 * Folds bytes into one value, highest first: 0x01 0x02 gives 258. A count of 0 inside the data
 * answers 0.
 */
#include "import/fontprog/base_parser.h"

namespace zn {

uint32_t TBaseParser::ReadBytes(int64_t pos, int32_t count) {
  if (count < 0 || count > 4 || !InRange(pos, count)) {
    ok_ = false;
    return 0;
  }
  uint32_t value = 0;
  for (int32_t i = 0; i < count; ++i) value = value << 8 | static_cast<uint8_t>(data_[static_cast<size_t>(pos + i)]);
  return value;
}

}  // namespace zn
