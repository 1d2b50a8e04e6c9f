#pragma once
// TSingleMap: a Width x Height grid of floats (row-major: cell (X, Y) is
// Data[X + Y * Width]) with a recursive Gaussian blur. The font signature
// maker blurs glyph coverage with it; effects and image filters use the same
// blur.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zn {

class TSingleMap {
 public:
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  std::vector<float>& Data() { return data_; }
  const std::vector<float>& Data() const { return data_; }

  // Negative sizes count as 0. False (contents kept) for the current size;
  // otherwise the linear array keeps its leading values, new cells are 0.
  bool SetSize(int32_t width, int32_t height);
  void Fill(float value);
  // Unchecked: (X, Y) must lie inside the map.
  float* GetPtr(int32_t x, int32_t y) { return &data_[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * width_]; }
  float GetValue(int32_t x, int32_t y) const { return data_[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * width_]; }
  void SetValue(int32_t x, int32_t y, float value) { *GetPtr(x, y) = value; }

  // Young and van Vliet's recursive Gaussian, in place: a forward sweep over
  // rows 3.. (horizontal history starting at Border) and a backward sweep
  // over rows ..Height-4 (history starting at 0). Sigma below 0.5 counts as
  // 0.5; a map of fewer than 4 rows is left as it is. The cost per cell does
  // not depend on Sigma.
  void GaussianBlur(float sigma, float border);

 private:
  std::vector<float> data_;
  int32_t height_ = 0;
  int32_t width_ = 0;
};

}  // namespace zn
