#pragma once
// TEmfWriter collects enhanced-metafile records and puts the header in
// front of them: what the Windows-metafile translator writes and what tests
// build their metafiles with.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "import/emf/emf_bytes.h"
#include "import/model/mfp_text.h"

namespace zn {

class TEmfWriter {
 public:
  // A record of Type whose body is Fields (32-bit each) followed by Tail,
  // padded to whole 32-bit words.
  void Record(uint32_t type, std::initializer_list<int32_t> fields, TEmfBytes tail = {});
  // A poly record: empty bounds, the count, then the points as 16-bit
  // pairs (Small) or 32-bit ones. Points holds x, y alternately.
  void Poly(uint32_t type, const std::vector<int32_t>& points, bool small);
  // A font object in slot Handle.
  void Font(int32_t handle, const TLogFontW& font);
  // A Unicode text run whose reference point is (X, Y).
  void TextOut(int32_t x, int32_t y, std::u16string_view text);
  // The records of Other after these.
  void Append(const TEmfWriter& other);

  // The header and the records, closed by an end record. Bounds are in
  // device pixels; Dpi gives the device resolution; Handles sizes the
  // object table.
  std::vector<uint8_t> Finish(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t dpi,
                              uint16_t handles) const;

 private:
  std::vector<uint8_t> records_;
  uint32_t count_ = 0;
};

void PutU32(std::vector<uint8_t>& out, uint32_t value);

}  // namespace zn
