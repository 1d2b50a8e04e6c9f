#pragma once
// The colour values every document and colour library stores: the 28-byte
// TUniColorRec with its eight colour models, the float triple TRGBFloat of
// the colour-space routines, the 380-byte spot colour record and the table of
// extra inks. The record layouts are file formats: they are read and written
// field by field, little-endian, never as raw memory.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace zn {

class TDataStream;

// The Model byte of a TUniColorRec.
enum TColorModel : uint8_t {
  cmSystem = 0,
  cmGrayScale = 1,
  cmRGB = 2,
  cmCieLab = 3,
  cmCMY = 4,
  cmCMYK = 5,
  cmExtraInk = 6,
  cmSpotColor = 7,
};
inline constexpr int32_t kColorModelCount = 8;

// Three Singles: R, G, B (0..1 when displayable), or the X, Y, Z / L, a, b /
// I, P, T / base, hue, chroma of the other colour spaces.
struct TRGBFloat {
  float R = 0;
  float G = 0;
  float B = 0;
  friend bool operator==(const TRGBFloat&, const TRGBFloat&) = default;
};

inline constexpr int32_t kColorChannelCount = 6;

// A colour in one of the eight models. Index is the system colour number
// (System), the spot colour ID (SpotColor) or two ink numbers (ExtraInk: high
// nibble the ink of channel 4, low nibble that of channel 5); else 0.
// Channels beyond the model's count are 0; a value-initialised record is all
// zeros, which every constructor of a colour starts from.
struct TUniColorRec {
  uint8_t Model = 0;
  uint8_t Index = 0;
  uint16_t Reserved = 0;
  std::array<float, kColorChannelCount> Channels{};

  static constexpr size_t kStoredSize = 28;
  using TStoredBytes = std::array<uint8_t, kStoredSize>;
  TStoredBytes ToBytes() const;
  static TUniColorRec FromBytes(const TStoredBytes& bytes);

  friend bool operator==(const TUniColorRec&, const TUniColorRec&) = default;
};
static_assert(TUniColorRec::kStoredSize == 4 + kColorChannelCount * sizeof(float));

// The 28 bytes of Color; False when they could not all be read (Color is
// then untouched). Never throws.
bool ReadUniColorRec(TDataStream& stream, TUniColorRec& color);
bool WriteUniColorRec(TDataStream& stream, const TUniColorRec& color);

// A document's spot colour: ID, name (length byte and up to 255 Windows-1252
// characters) and a display colour; the rest is carried unchanged.
struct TSpotColorRec {
  int32_t ID = 0;
  std::array<uint8_t, 256> Name{};
  std::array<uint8_t, 96> Data1{};
  TRGBFloat DisplayColor;
  std::array<uint8_t, 12> Data2{};

  int32_t GetID() const { return ID; }
  // The name as UTF-8 text.
  std::string GetName() const;

  static constexpr size_t kStoredSize = 380;
  using TStoredBytes = std::array<uint8_t, kStoredSize>;
  TStoredBytes ToBytes() const;
  static TSpotColorRec FromBytes(const TStoredBytes& bytes);

  friend bool operator==(const TSpotColorRec&, const TSpotColorRec&) = default;
};
static_assert(TSpotColorRec::kStoredSize == sizeof(int32_t) + 256 + 96 + 3 * sizeof(float) + 12);

// The cyan, magenta and yellow density of each of the 16 extra inks.
using TExtraInkTable = std::array<TRGBFloat, 16>;
extern const TExtraInkTable kExtraInks;

}  // namespace zn
