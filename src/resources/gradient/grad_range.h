#pragma once
// TGradRange: a gradient fill. An ordered list of colour stops (a gradient
// in use has at least two, the first at 0 and the last at 1) and the
// settings of its kind: linear, radial (elliptic), square or conical.
// The gradient is shared by reference between the gradient server's
// palettes and the stored gradients of documents.
//
// Colours are 32-bit ARGB (alpha in bits 24..31). Rounding of channel
// values is to the nearest integer, ties to even.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/release_obj.h"
#include "geometry/affine_matrix.h"

namespace zn {

class TDataStream;

// The kinds a gradient paints as; other values paint as linear.
inline constexpr uint8_t kGradLinear = 0;
inline constexpr uint8_t kGradRadial = 1;
inline constexpr uint8_t kGradSquare = 2;
inline constexpr uint8_t kGradConical = 3;
// Bounds of the stop count of the stream form.
inline constexpr int32_t kGradMaxStops = 9999;
inline constexpr int32_t kGradEndMark = 1;

struct TGradColor {
  uint32_t Color = 0;
  float Position = 0;
};

class TGradRange : public TRefObj {
 public:
  bool Gamma = false;
  float Angle = 0;  // radians, about the centre of the object's box
  float Pad = 0;    // kept, compared and copied; no brush reads it
  uint8_t Kind = kGradLinear;
  std::string Name;  // 8-bit; empty for an unnamed gradient
  // Conical kind: the colours run once around instead of mirrored.
  bool FullCircle = false;
  // Set by the colour gatherers: a colour they took has alpha below 255.
  mutable std::atomic<bool> HasAlpha{false};

  void Clear() { stops_.clear(); }
  // The stops become exactly Start at 0 and End at 1.
  void SetTwoColors(uint32_t startColor, uint32_t endColor);
  // Position clamped to 0..1; inserted after the last stop at or below it
  // (at the front when none). Its index.
  int32_t AddStop(uint32_t color, float position);
  // Moves stop Index (not re-sorted) or deletes it for a negative Position;
  // returns Index. Index at or beyond the count inserts a stop of the
  // gradient's colour there before the first stop at or above Position
  // (-1 when none). -1 for a negative Index.
  int32_t MoveStop(int32_t index, float position);
  // Repaints stop Index; nothing out of range.
  void SetStopColor(int32_t index, uint32_t color) {
    if (index >= 0 && index < GetStopCount()) stops_[index].Color = color;
  }
  // Keeps the stops spanning 0..1: the end stops of a two-stop gradient are
  // repainted rather than deleted, and the rest is stretched back.
  void DeleteStop(int32_t index);
  // The nearest stop within 8 x Tolerance, the later one on a tie; -1.
  int32_t FindStopNear(float position, float tolerance) const;

  int32_t GetStopCount() const { return static_cast<int32_t>(stops_.size()); }
  // The colour painted at Position: GetColorAt, blended in linear light
  // when Gamma is set.
  uint32_t GetPaintColorAt(float position) const;
  // Null out of range.
  const TGradColor* GetStop(int32_t index) const;
  // 0 without stops.
  uint32_t GetFirstColor() const { return stops_.empty() ? 0 : stops_.front().Color; }
  uint32_t GetLastColor() const { return stops_.empty() ? 0 : stops_.back().Color; }
  uint32_t GetColorAt(float position) const;

  // Copies the stops and settings, not the name.
  TRef<TGradRange> Clone() const;
  // Same settings and stops, exactly; the name does not count.
  bool Equals(const TGradRange& other) const;

  // False for a stop count outside 1..kGradMaxStops (no stops then), an end
  // mark other than 1 or a stream that ends early; stops read so far stay.
  bool LoadFromStream(TDataStream& stream);
  void SaveToStream(TDataStream& stream) const;
  // The text form the gradient picker shows; carries neither Name nor
  // FullCircle.
  std::vector<std::string> ToStrings() const;
  // Reads the text form (stops cleared first); true with two stops or more.
  bool FromStrings(const std::vector<std::string>& lines);

  // The default frame of the kind, as fractions of the object's box.
  TTriPoints GetDefaultTransform() const;

  // Colours and positions for the brushes.
  std::vector<uint32_t> GetColors() const;
  std::vector<float> GetPositions() const;
  // First colour, every stop, last colour.
  std::vector<uint32_t> GetExtendedColors() const;
  // 0, (p - Min) / (Max - Min) per stop, 1.
  std::vector<float> GetExtendedPositions(float max, float min) const;
  // Last colour, then the stops from last to first.
  std::vector<uint32_t> GetPathColors() const;
  // 0, then 1 - p / R for the stops from last to first.
  std::vector<float> GetPathPositions(float r) const;

 private:
  void NoteAlpha(const std::vector<uint32_t>& colors) const;
  template <class TBlend>
  uint32_t ColorAt(float position, TBlend blend) const;

  std::vector<TGradColor> stops_;
};

// Each channel Round((1 - T) A + T B).
uint32_t BlendColors(uint32_t a, uint32_t b, float t);
// BlendColors in linear light: the colour channels are decoded with gamma
// 2.2, blended and encoded again (alpha blends as is), so that a blend of
// two saturated colours does not darken in the middle.
uint32_t BlendColorsGamma(uint32_t a, uint32_t b, float t);
// Scales the alpha by (255 - Transparency) / 255 in 16-bit fixed point;
// Transparency is clamped to 0..255, and 0 leaves the colour unchanged.
uint32_t ApplyTransparency(uint32_t color, int32_t transparency);
void ApplyTransparencyAll(int32_t transparency, std::vector<uint32_t>& colors);

}  // namespace zn
