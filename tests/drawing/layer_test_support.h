#pragma once
// A clock driven by hand for fading layers, and a paint box that records what
// the layer manager asks it to show again.
#include <cstdint>
#include <vector>

#include "drawing/overlay/layer_manager.h"
#include "platform/perf_counter.h"

namespace zn::layer_test {

// Counts milliseconds.
class TManualClock final : public IPerfCounter {
 public:
  int64_t Frequency() const override { return 1000; }
  int64_t Counter() const override { return now; }
  void Advance(int64_t ms) { now += ms; }
  int64_t now = 5000;
};

class TRecordingBox final : public ILayerPaintBox {
 public:
  TRecordingBox(int32_t w, int32_t h) : width(w), height(h) {}
  int32_t BoxWidth() const override { return width; }
  int32_t BoxHeight() const override { return height; }
  void ScreenChanged(const TRect& r) override { shown.push_back(r); }

  int32_t width, height;
  std::vector<TRect> shown;
};

}  // namespace zn::layer_test
