/*
 * Builds an enhanced metafile in memory. Record appends one finished record to a byte buffer and
 * counts it; the poly, font and text methods only lay out a body and pass it on, so size, padding
 * and count are kept in one place. Finish leaves the buffer unchanged and puts a header and an end
 * record around a copy, since the header's totals are known only then.
 */
#include "import/emf/emf_writer.h"

#include "import/emf/emf_records.h"

namespace zn {

// Writes the low byte first, whatever the byte order of the machine.
void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void TEmfWriter::Record(uint32_t type, std::initializer_list<int32_t> fields, TEmfBytes tail) {
  // Rounded up to whole words: two fields and a tail of 5 bytes make 8 + 8 + 5 = 21, stored as 24,
  // and the resize below adds the 3 zero bytes.
  const size_t size = (8 + fields.size() * 4 + tail.Size() + 3) / 4 * 4;
  PutU32(records_, type);
  PutU32(records_, static_cast<uint32_t>(size));
  for (int32_t field : fields) PutU32(records_, static_cast<uint32_t>(field));
  records_.insert(records_.end(), tail.Data(), tail.Data() + tail.Size());
  records_.resize(records_.size() + (size - 8 - fields.size() * 4 - tail.Size()), 0);
  ++count_;
}

void TEmfWriter::Poly(uint32_t type, const std::vector<int32_t>& points, bool small) {
  std::vector<uint8_t> tail;
  for (int32_t v : points) {
    // The small form drops the upper 16 bits, so its values must lie within the signed 16-bit
    // range.
    tail.push_back(static_cast<uint8_t>(v));
    tail.push_back(static_cast<uint8_t>(v >> 8));
    if (!small) {
      tail.push_back(static_cast<uint8_t>(v >> 16));
      tail.push_back(static_cast<uint8_t>(v >> 24));
    }
  }
  Record(type, {0, 0, 0, 0, static_cast<int32_t>(points.size() / 2)}, TEmfBytes(tail.data(), tail.size()));
}

void TEmfWriter::Font(int32_t handle, const TLogFontW& font) {
  std::vector<uint8_t> tail;
  // Order and widths must match ReadLogFont, which reads these fields back at fixed offsets.
  for (int32_t v : {font.Height, font.Width, font.Escapement, font.Orientation, font.Weight})
    PutU32(tail, static_cast<uint32_t>(v));
  tail.insert(tail.end(), {font.Italic, font.Underline, font.StrikeOut, font.CharSet, font.OutPrecision,
                           font.ClipPrecision, font.Quality, font.PitchAndFamily});
  for (char16_t c : font.FaceName) tail.insert(tail.end(), {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8)});
  Record(EMR_EXTCREATEFONTINDIRECTW, {handle}, TEmfBytes(tail.data(), tail.size()));
}

void TEmfWriter::TextOut(int32_t x, int32_t y, std::u16string_view text) {
  std::vector<uint8_t> tail;
  for (char16_t c : text) tail.insert(tail.end(), {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8)});
  // Bounds, graphics mode, scales, then the text block: reference point,
  // count, where the characters lie, options, clip box, no spacing array.
  constexpr int32_t kStringOffset = 76;
  // The 17 fields after type and size end at 8 + 68 = 76; adding or removing one must change
  // kStringOffset too.
  Record(EMR_EXTTEXTOUTW,
         {0, 0, 0, 0, 1, 0, 0, x, y, static_cast<int32_t>(text.size()), kStringOffset, 0, 0, 0, 0, 0, 0},
         TEmfBytes(tail.data(), tail.size()));
}

void TEmfWriter::Append(const TEmfWriter& other) {
  records_.insert(records_.end(), other.records_.begin(), other.records_.end());
  count_ += other.count_;
}

std::vector<uint8_t> TEmfWriter::Finish(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t dpi,
                                        uint16_t handles) const {
  std::vector<uint8_t> out;
  // The 20 bytes are the end record written last. The list below writes 25 words, so this sum
  // holds only while kEmfHeaderSize is 100.
  const uint32_t total = kEmfHeaderSize + static_cast<uint32_t>(records_.size()) + 20;
  // Type, size, bounds, frame (0.01 mm), signature, version, bytes,
  // records, handles, description, palette, device and its millimetres.
  // The device is 10 inches of Dpi pixels on 254 mm, so that it resolves
  // Dpi pixels per inch exactly.
  for (uint32_t v : std::initializer_list<uint32_t>{EMR_HEADER, kEmfHeaderSize, uint32_t(left), uint32_t(top),
                                                    uint32_t(right), uint32_t(bottom), 0, 0, 0, 0, kEmfSignature,
                                                    0x10000, total, count_ + 2, handles, 0, 0, 0,
                                                    uint32_t(dpi * 10), uint32_t(dpi * 10), 254, 254, 0, 0, 0})
    PutU32(out, v);
  out.insert(out.end(), records_.begin(), records_.end());
  for (uint32_t v : {uint32_t(EMR_EOF), 20u, 0u, 16u, 20u}) PutU32(out, v);
  return out;
}

}  // namespace zn
